#pragma once
// The radix dialog: asks for a number base. It has no handlers of its own:
// "Ввёл!" (also Enter) closes it with Accepted, "Оставить как есть" (also
// Escape and the close box) with Rejected. The text of radixField stays from one
// showing to the next.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class RadixDialog : public QDialog {
    Q_OBJECT
public:
    explicit RadixDialog(QWidget* parent = nullptr);

    QLabel* promptLabel = nullptr;
    QLabel* rangeLabel = nullptr;
    QLineEdit* radixField = nullptr;  // the base typed
    QLabel* warningLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The caption and the three labels, set by the caller before exec().
    void setPrompt(const QString& caption, const QString& label1, const QString& label2,
                   const QString& label3);
};
