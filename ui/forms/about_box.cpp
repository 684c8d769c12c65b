#include "ui/forms/about_box.h"

#include <QCloseEvent>
#include <QShowEvent>

#include <array>

#include "ui/common/error_report.h"
#include "ui/common/window_support.h"

namespace {

using Row = velkor::widgets::ControlRow<AboutBox, QPlainTextEdit, QPushButton>;

const std::array<Row, 2> AboutControls{{
    {&AboutBox::textField, "textField", {16, 8, 425, 161}, "", 16},
    {&AboutBox::okButton, "okButton", {16, 176, 425, 25},
     "Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!"},
}};

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Помощь"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(456, 215);

    velkor::widgets::buildControls(this, std::span<const Row>(AboutControls));
    QPalette memoColours = textField->palette();
    memoColours.setColor(QPalette::Base, QColor(0, 255, 255));
    textField->setPalette(memoColours);
    textField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is only read: Tab and Enter reach the button.
    textField->setReadOnly(true);
    textField->setTabChangesFocus(true);

    velkor::widgets::connectClicks<AboutBox>(this, {{okButton, &AboutBox::confirmAndClose}});
}

void AboutBox::resetConfirmation()
{
    confirmed_ = false;
}

bool AboutBox::queryClose()
{
    return confirmed_;
}

void AboutBox::confirmAndClose()
{
    confirmed_ = true;
    close();
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The text changes before every showing; all of it shows.
    velkor::widgets::fitText(textField);
    QDialog::showEvent(event);
    velkor::guarded([&] { resetConfirmation(); });
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    velkor::guarded([&] { mayClose = queryClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void AboutBox::reject()
{
    bool mayClose = false;
    velkor::guarded([&] { mayClose = queryClose(); });
    if (mayClose)
        QDialog::reject();
}
