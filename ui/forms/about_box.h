#pragma once
// The help and about box: a modal box with one text field and one button.
// Whoever shows it fills caption and text first. The about text is left only
// through the box's button; the help text, longer and scrolled, also closes
// with Escape and the title bar's close button.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

class QCloseEvent;
class QShowEvent;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // What the box shows: the about text, or the help, which is larger, keeps
    // its font size and scrolls, and closes like any dialog.
    enum class Content { About, Help };
    void setContent(Content content);
    // The text shown, one paragraph a line.
    void setLines(const QList<QString>& lines);

    // Escape comes here; it is a close request like any other.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend struct AboutBoxControls;

    void resetConfirmation();
    bool queryClose();
    void confirmAndClose();

    // The controls (those of the table built through AboutBoxControls).
    QPlainTextEdit* textField_ = nullptr;
    QPushButton* okButton_ = nullptr;

    // True once the box's button has been pressed since the box was last shown.
    bool confirmed_ = false;
    Content content_ = Content::About;
};
