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
    setFont(velkor::widgets::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(456, 215);

    velkor::widgets::BuildControls(this, std::span<const Row>(AboutControls));
    QPalette memoColours = textField->palette();
    memoColours.setColor(QPalette::Base, QColor(0, 255, 255));
    textField->setPalette(memoColours);
    textField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is only read: Tab and Enter reach the button.
    textField->setReadOnly(true);
    textField->setTabChangesFocus(true);

    velkor::widgets::OnClick(okButton, [this] { confirmAndClose(); });
}

void AboutBox::FormShow()
{
    confirmed_ = false;
}

bool AboutBox::FormCloseQuery()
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
    velkor::widgets::FitText(textField);
    QDialog::showEvent(event);
    velkor::Guarded([&] { FormShow(); });
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    velkor::Guarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void AboutBox::reject()
{
    bool mayClose = false;
    velkor::Guarded([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        QDialog::reject();
}
