#pragma once
// The help and about box: a modal box with one text field and one button.
// Whoever shows it fills caption and text first; only its button closes it.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

class QCloseEvent;
class QShowEvent;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QPlainTextEdit* textField = nullptr;
    QPushButton* okButton = nullptr;

    void resetConfirmation();
    bool queryClose();
    void confirmAndClose();
    // True once the box's button has been pressed since the box was last shown.
    bool isConfirmed() const { return confirmed_; }

    // Escape comes here; it is a close request like any other.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool confirmed_ = false;
};
