/*
 * Shows either an about text that only its button can dismiss or a scrolling help text that closes
 * like an ordinary dialog. The constructor builds the controls from a table, and setContent then
 * switches caption, sizes and closing rule together. The button, the title bar and Escape all end
 * in queryClose, which decides from confirmed_ and content_. Each showing clears confirmed_ again.
 */
#include "ui/forms/about_box.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTextCursor>

#include <array>

#include "ui/common/error_report.h"
#include "ui/common/window_support.h"

namespace {

using Row = velkor::widgets::ControlRow<AboutBox, QPlainTextEdit, QPushButton>;

// Only marked for translation here; setContent passes it through tr() when it sets the caption.
const char* const AboutConfirmation =
    QT_TRANSLATE_NOOP("AboutBox", "Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!");
const char* const HelpClose = QT_TRANSLATE_NOOP("AboutBox", "Закрыть");

}  // namespace

struct AboutBoxControls {
    static std::span<const Row> rows()
    {
        // The order matters: setContent takes the about places by index, 0 for the text and 1 for
        // the button.
        static const std::array<Row, 2> controls{{
            {&AboutBox::textField_, "textField", {16, 8, 425, 161}, "", 16},
            {&AboutBox::okButton_, "okButton", {16, 176, 425, 25}, AboutConfirmation},
        }};
        return controls;
    }
};

namespace {

constexpr QSize AboutSize(456, 215);
// The sizes of the box and its controls for the help text; the about text
// keeps the table's.
constexpr QSize HelpSize(600, 420);
constexpr QRect HelpTextPlace(16, 8, 569, 367);
// The text ends at 8 + 367 = 375, so the button at 383 leaves a gap of 8.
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

    // Must come before the lines below, since textField_ and okButton_ are null until the controls
    // are built.
    velkor::widgets::buildControls(this, AboutBoxControls::rows());
    textField_->setAccessibleName(tr("о программе"));
    QPalette memoColours = textField_->palette();
    memoColours.setColor(QPalette::Base, QColor(0, 255, 255));
    textField_->setPalette(memoColours);
    textField_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is only read: Tab and Enter reach the button.
    textField_->setReadOnly(true);
    textField_->setTabChangesFocus(true);

    velkor::widgets::connectClicks<AboutBox>(this, {{okButton_, &AboutBox::confirmAndClose}});
}

void AboutBox::setLines(const QList<QString>& lines)
{
    textField_->clear();
    for (const QString& line : lines)
        textField_->appendPlainText(line);
}

void AboutBox::setContent(Content content)
{
    content_ = content;
    const bool help = content == Content::Help;
    okButton_->setText(tr(help ? HelpClose : AboutConfirmation));
    textField_->setAccessibleName(help ? tr("помощь") : tr("о программе"));
    setFixedSize(help ? HelpSize : AboutSize);
    textField_->setGeometry(help ? HelpTextPlace : AboutBoxControls::rows()[0].place);
    okButton_->setGeometry(help ? HelpButtonPlace : AboutBoxControls::rows()[1].place);
    velkor::widgets::fitText(okButton_);
    if (help) {
        // Long: it scrolls, at a size that reads well.
        QFont font = textField_->font();
        font.setPixelSize(HelpTextPixels);
        textField_->setFont(font);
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
    // Set before close(), which runs closeEvent at once and would otherwise be refused in the
    // about text.
    confirmed_ = true;
    close();
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The about text changes before every showing; all of it shows. The
    // help scrolls.
    if (content_ == Content::About)
        velkor::widgets::fitText(textField_);
    // Appending lines can leave the view at the end, so the text is brought back to its start.
    textField_->moveCursor(QTextCursor::Start);
    QDialog::showEvent(event);
    velkor::guarded([&] { resetConfirmation(); });
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    // Starts false, so the box stays open unless queryClose says yes.
    bool mayClose = false;
    velkor::guarded([&] { mayClose = queryClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // QDialog's handler calls reject(), which asks queryClose a second time; confirmed_ must
    // therefore stay true until the next showing.
    QDialog::closeEvent(event);
}

void AboutBox::reject()
{
    bool mayClose = false;
    velkor::guarded([&] { mayClose = queryClose(); });
    if (mayClose)
        QDialog::reject();
}
