/*
 * Shows one number in four radixes as rows of a caption and a digits label, and turns a click on
 * the digits into a command. showEntry fills the labels from a snapshot and keeps its integer-mode
 * flag, which eventFilter reads when a click comes later. One line index runs through the text
 * table, both label arrays, the list of texts and Radixes, so their orders must agree.
 */
#include "ui/main/base_strip.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace velkor {
namespace {

struct StripLine {
    const char* digitsName;
    const char* captionName;
    const char* caption;
    // What a screen reader says the digits are.
    const char* description;
};

const StripLine Lines[] = {
    {"hexadecimalLabel", "hexadecimalCaption", "HEX", QT_TRANSLATE_NOOP("velkor::BaseStrip", "шестнадцатеричное")},
    {"decimalLabel", "decimalCaption", "DEC", QT_TRANSLATE_NOOP("velkor::BaseStrip", "десятичное")},
    {"octalLabel", "octalCaption", "OCT", QT_TRANSLATE_NOOP("velkor::BaseStrip", "восьмеричное")},
    {"binaryLabel", "binaryCaption", "BIN", QT_TRANSLATE_NOOP("velkor::BaseStrip", "двоичное")},
};

}  // namespace

BaseStrip::BaseStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("baseStrip"));
    resize(StripSize);
    QFont digitsFont = font();
    digitsFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    digitsFont.setPixelSize(11);
    QFont captionFont = font();
    captionFont.setPixelSize(10);
    for (std::size_t line = 0; line < digits_.size(); ++line) {
        const StripLine& texts = Lines[line];
        const int top = int(line) * LineHeight;
        auto* caption = new QLabel(QString::fromLatin1(texts.caption), this);
        caption->setObjectName(QString::fromLatin1(texts.captionName));
        caption->setFont(captionFont);
        caption->setGeometry(0, top, CaptionWidth - 4, LineHeight);
        auto* digits = new QLabel(this);
        digits->setObjectName(QString::fromLatin1(texts.digitsName));
        digits->setFont(digitsFont);
        digits->setGeometry(CaptionWidth, top, StripSize.width() - CaptionWidth, LineHeight);
        // The table only marks this text for translation; the lookup happens here, in the context
        // named in the marks.
        digits->setAccessibleDescription(tr(texts.description));
        digits->setToolTip(tr("Перейти к этому основанию"));
        digits->setCursor(Qt::PointingHandCursor);
        // The caption says the same radix to a screen reader as its line.
        caption->setBuddy(digits);
        digits->installEventFilter(this);
        captions_.at(line) = caption;
        digits_.at(line) = digits;
    }
}

void BaseStrip::showEntry(const Snapshot& snapshot)
{
    integerMode_ = snapshot.integer.enabled;
    const bool shown = snapshot.entryBases.hasValue();
    // Gives the loop strings to read when the snapshot has no texts; the labels are hidden in that
    // case as well.
    const EntryBases none;
    const EntryBases& bases = shown ? *snapshot.entryBases : none;
    const std::string* texts[] = {&bases.hexadecimal, &bases.decimal, &bases.octal, &bases.binary};
    for (std::size_t line = 0; line < digits_.size(); ++line) {
        const QString text = QString::fromStdString(*texts[line]);
        if (digits_.at(line)->text() != text)
            digits_.at(line)->setText(text);
        digits_.at(line)->setVisible(shown);
        captions_.at(line)->setVisible(shown);
    }
}

// isVisibleTo leaves the strip's own hiding out of the answer, and one label can speak for all
// because showEntry shows or hides them together.
bool BaseStrip::showsEntry() const { return digits_.front()->isVisibleTo(this); }

bool BaseStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (std::size_t line = 0; line < digits_.size(); ++line) {
            if (watched == digits_.at(line)) {
                // In the integer mode the numbers stay whatever the radix;
                // outside it the entry is converted, so that it keeps its
                // value.
                const int radix = Radixes.at(line);
                emit commandRequested(integerMode_ ? commands::setRadix(radix) : commands::convertEntry(radix));
                // The release ends here and does not reach the label's own handling.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velkor
