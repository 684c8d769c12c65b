#pragma once
// The radix dialog: asks for a number base. It has no handlers of its own:
// "Ввёл!" (also Enter) closes it with Accepted, "Оставить как есть" (also
// Escape and the close box) with Rejected. The text of radixField stays from one
// showing to the next.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/radix_prompt.h"

class RadixDialog : public QDialog, public velkor::RadixPrompt {
    Q_OBJECT
public:
    explicit RadixDialog(QWidget* parent = nullptr);

    // Shows the dialog with the caption and the program's prompt; the base
    // typed when it closed with "Ввёл!" (a text that is no base from 2 to 30
    // gives 10), none when it closed otherwise.
    std::optional<std::int32_t> askRadix(const QString& caption) override;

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
