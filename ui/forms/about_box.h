#pragma once
// The help and about box: a modal box with one text field and one button.
// Whoever shows it fills caption and text first; only its button closes it.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdint>

class QCloseEvent;
class QShowEvent;

namespace velkor {
// 1 once the box's button has been pressed since the box was last shown.
extern std::int32_t AboutConfirmed;
}  // namespace velkor

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QPlainTextEdit* textField = nullptr;
    QPushButton* okButton = nullptr;

    void FormShow();
    bool FormCloseQuery();
    void confirmAndClose();

    // Escape comes here; it is a close request like any other.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
