#include "ui/forms/about_box.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTextCursor>

#include <array>

#include "ui/common/error_report.h"
#include "ui/common/window_support.h"

namespace {

using Row = velkor::widgets::ControlRow<AboutBox, QPlainTextEdit, QPushButton>;

const char* const AboutConfirmation =
    QT_TRANSLATE_NOOP("AboutBox", "Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!");
const char* const HelpClose = QT_TRANSLATE_NOOP("AboutBox", "Закрыть");

const std::array<Row, 2> AboutControls{{
    {&AboutBox::textField, "textField", {16, 8, 425, 161}, "", 16},
    {&AboutBox::okButton, "okButton", {16, 176, 425, 25}, AboutConfirmation},
}};

constexpr QSize AboutSize(456, 215);
// The sizes of the box and its controls for the help text; the about text
// keeps the table's.
constexpr QSize HelpSize(600, 420);
constexpr QRect HelpTextPlace(16, 8, 569, 367);
constexpr QRect HelpButtonPlace(16, 383, 569, 25);
constexpr int HelpTextPixels = 14;

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Помощь"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(AboutSize);

    velkor::widgets::buildControls(this, std::span<const Row>(AboutControls));
    textField->setAccessibleName(tr("о программе"));
    QPalette memoColours = textField->palette();
    memoColours.setColor(QPalette::Base, QColor(0, 255, 255));
    textField->setPalette(memoColours);
    textField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is only read: Tab and Enter reach the button.
    textField->setReadOnly(true);
    textField->setTabChangesFocus(true);

    velkor::widgets::connectClicks<AboutBox>(this, {{okButton, &AboutBox::confirmAndClose}});
}

void AboutBox::setContent(Content content)
{
    content_ = content;
    const bool help = content == Content::Help;
    okButton->setText(tr(help ? HelpClose : AboutConfirmation));
    textField->setAccessibleName(help ? tr("помощь") : tr("о программе"));
    setFixedSize(help ? HelpSize : AboutSize);
    textField->setGeometry(help ? HelpTextPlace : AboutControls[0].place);
    okButton->setGeometry(help ? HelpButtonPlace : AboutControls[1].place);
    velkor::widgets::fitText(okButton);
    if (help) {
        // Long: it scrolls, at a size that reads well.
        QFont font = textField->font();
        font.setPixelSize(HelpTextPixels);
        textField->setFont(font);
    }
}

void AboutBox::resetConfirmation()
{
    confirmed_ = false;
}

bool AboutBox::queryClose()
{
    return confirmed_ || content_ == Content::Help;
}

void AboutBox::confirmAndClose()
{
    confirmed_ = true;
    close();
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The about text changes before every showing; all of it shows. The
    // help scrolls.
    if (content_ == Content::About)
        velkor::widgets::fitText(textField);
    textField->moveCursor(QTextCursor::Start);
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
