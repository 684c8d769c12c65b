#include "ui/common/window_support.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "ui/common/error_report.h"
#include "x11_frame_watch.h"

namespace velkor::widgets {

namespace {
int widestLine(const QFontMetrics& metrics, const QString& text);
}  // namespace

QFont pixelFont(const QString& family, int pixels)
{
    // The Windows families are rarely installed; after them come families of
    // about the same widths, so that the texts fit their places, and only
    // then the desktop's sans font.
    QStringList families{family};
    if (family == QLatin1String("MS Sans Serif"))
        families << QStringLiteral("Arial") << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo")
                 << QStringLiteral("Nimbus Sans");
    else if (family == QLatin1String("Comic Sans MS"))
        families << QStringLiteral("Comic Neue") << QStringLiteral("Comic Relief");
    // Last, the desktop's own sans font (not whatever family fontconfig
    // finds nearest to a missing name, which may be a mathematical one).
    families << QStringLiteral("sans-serif");
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

void fitLabel(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
        const int inner = 2 * (label->margin() + std::max(0, label->indent()));
        if (widestLine(label->fontMetrics(), label->text()) + inner <= label->contentsRect().width())
            return;
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

namespace {

// The size a control was built with, kept so that a refit may grow back.
constexpr char BuiltPixelsProperty[] = "velkorBuiltPixels";
constexpr int SmallestPixels = 6;
// QLineEdit keeps this much room on either side of its text.
constexpr int LineEditTextMargin = 2;
// A button's caption keeps this much room between its ink and the edges of
// the style's contents rectangle, so that no glyph touches the frame.
constexpr int CaptionPadding = 3;

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int lineCount(const QString& text) { return int(text.count(QLatin1Char('\n'))) + 1; }

// The height of text laid out as a text field lays it out: each line a
// paragraph, wrapped at words (or anywhere a word is too long) at `width`.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    qreal height = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    return int(std::ceil(height));
}

// Whether text in `font` fits a box of `room`: one or more lines as they
// stand, or wrapped at words when `wrap` is set.
bool fitsRoom(const QFont& font, const QString& text, QSize room, bool wrap)
{
    const QFontMetrics metrics(font);
    if (wrap)
        return wrappedHeight(font, text, room.width()) <= room.height();
    const int height = (lineCount(text) - 1) * metrics.lineSpacing() + metrics.ascent() + metrics.descent();
    return widestLine(metrics, text) <= room.width() && height <= room.height();
}

// Where the ink of a one-line caption falls when the style centres it in
// `contents`, as a push button draws it.
QRect captionInk(const QFont& font, const QString& text, const QRect& contents)
{
    const QFontMetrics metrics(font);
    const QRect line = metrics.boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    const QRect ink = metrics.tightBoundingRect(shown);
    // The ink of a caption lies about its baseline; the pen starts at the
    // line's left edge.
    return ink.translated(line.left(), line.top() + metrics.ascent());
}

bool captionInkFits(const QFont& font, const QString& text, const QRect& contents)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > contents.width() - 2 * CaptionPadding)
        return false;
    const QRect padded = contents.adjusted(CaptionPadding, CaptionPadding, -CaptionPadding, -CaptionPadding);
    return padded.contains(captionInk(font, text, contents));
}

QString controlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return {};
}

// A label grows with its text, up to its window's edge or the next control to
// its right on the same line, whichever comes first.
int labelRoomWidth(const QLabel* label)
{
    const QWidget* parent = label->parentWidget();
    const QRect place = label->geometry();
    if (!parent)
        return place.width();
    int limit = parent->width();
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == label || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        if (other.left() >= place.right() && other.top() <= place.bottom() && other.bottom() >= place.top())
            limit = std::min(limit, other.left());
    }
    return std::max(place.width(), limit - place.left());
}

}  // namespace

bool textFits(const QWidget* control, const QFont& font)
{
    QString text = controlText(control);
    if (text.isEmpty())
        return true;
    const QFontMetrics metrics(font);
    const QStyle* style = control->style();
    if (auto* box = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = text;
        const QSize needed =
            style->sizeFromContents(QStyle::CT_CheckBox, &option, metrics.size(Qt::TextShowMnemonic, text), box);
        return needed.width() <= box->width() && metrics.ascent() + metrics.descent() <= box->height();
    }
    if (auto* radio = qobject_cast<const QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = text;
        const QSize needed = style->sizeFromContents(QStyle::CT_RadioButton, &option,
                                                     metrics.size(Qt::TextShowMnemonic, text), radio);
        return needed.width() <= radio->width() && metrics.ascent() + metrics.descent() <= radio->height();
    }
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (!button->icon().isNull())
            contents.setWidth(contents.width() - button->iconSize().width() - 4);
        return fitsRoom(font, text, contents.size(), false) && captionInkFits(font, text, contents);
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return fitsRoom(font, text, button->size() - QSize(2 * frame, 2 * frame), false);
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        const int frame = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const QSize room = edit->size() - QSize(2 * (frame + LineEditTextMargin), 2 * frame);
        return fitsRoom(font, text, room, false);
    }
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        const int margin = int(std::ceil(memo->document()->documentMargin()));
        const int frame = memo->frameWidth();
        // The layout keeps room for the text cursor at the end of a line.
        const int cursor = memo->cursorWidth();
        const QSize room = memo->size() - QSize(2 * (frame + margin) + cursor, 2 * (frame + margin));
        return fitsRoom(font, text, room, memo->lineWrapMode() != QPlainTextEdit::NoWrap);
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        const int inner = 2 * (label->margin() + std::max(0, label->indent()));
        QSize room = label->contentsRect().size() - QSize(inner, 0);
        room.rwidth() += labelRoomWidth(label) - label->width();
        return fitsRoom(font, text, room, label->wordWrap());
    }
    return true;
}

void fitText(QWidget* control)
{
    QVariant built = control->property(BuiltPixelsProperty);
    if (!built.isValid()) {
        const int pixels = control->font().pixelSize() > 0 ? control->font().pixelSize()
                                                            : QFontInfo(control->font()).pixelSize();
        built = pixels;
        control->setProperty(BuiltPixelsProperty, built);
    }
    QFont font = control->font();
    int pixels = built.toInt();
    for (; pixels > SmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        if (textFits(control, font))
            break;
    }
    font.setPixelSize(pixels);
    if (font.pixelSize() != control->font().pixelSize())
        control->setFont(font);
    fitLabel(control);
}

void showMessage(QLabel* label, const QString& text, bool alarming)
{
    const QString before = label->text();
    // The label's name is its text, so that a screen reader says the message
    // itself.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(QCoreApplication::translate("velkor::widgets", "сообщение"));
    label->setText(text);
    fitText(label);
    QPalette colours = label->parentWidget() ? label->parentWidget()->palette() : label->palette();
    if (alarming)
        colours.setColor(QPalette::WindowText, QColor(190, 0, 0));
    label->setPalette(colours);
    announceTextChange(label, before);
}

void announceTextChange(QLabel* label, const QString& before)
{
    const QString text = label->text();
    if (before == text || !QAccessible::isActive())
        return;
    QAccessibleEvent nameChanged(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleTextUpdateEvent textChanged(label, 0, before, text);
    QAccessible::updateAccessibility(&textChanged);
}

void placeControl(QWidget* control, const QRect& place)
{
    control->setGeometry(place);
    fitText(control);
}

void setInitialText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
}

void applyOptions(QWidget* control, unsigned options)
{
    if (options & ReadOnly) {
        // Tab passes a read-only field by, as it would a disabled one; a
        // click still selects its text for copying.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::ClickFocus);
        }
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setReadOnly(true);
        else
            control->setEnabled(false);
    }
    if (options & DefaultButton) {
        if (auto* button = qobject_cast<QPushButton*>(control))
            button->setDefault(true);
    }
    if (options & FlatButton) {
        if (auto* tool = qobject_cast<QToolButton*>(control))
            tool->setAutoRaise(true);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setFlat(true);
    }
    if (options & NoTabStop)
        control->setFocusPolicy(Qt::NoFocus);
    if (options & StartsHidden)
        control->hide();
}

void onClick(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, guardedSlot(std::move(handler)));
}

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle)
        return {};
    // Before the window manager has told the frame, the toolkit measures it
    // from the window tree, and while the window manager takes the window
    // in, that measure can set the window's size as the server had it a
    // moment ago against the size asked for since: a side of the frame
    // comes out negative, several hundred pixels. No frame is that: it is
    // no frame yet.
    const QMargins margins = handle->frameMargins();
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    return margins;
}

const QScreen* screenAround(const QRect& outer, const QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::screenAt(outer.center()))
        return screen;
    return window->screen();
}

namespace {

// The frame margins become known to the toolkit when the window manager
// tells them, which may come after the window's last move and resize of its
// first showing: on X each such word of the window manager reads them again.
class OuterSizeKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    OuterSizeKeeper(QWidget* window, QSize outer) : QObject(window), window_(window)
    {
        applied_ = frameMargins(window);
        setOuterSize(window, outer);
        window->installEventFilter(this);
        if (onX11())
            QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~OuterSizeKeeper() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Read once the event is handled: the toolkit's margins come with it.
        if (eventType == "xcb_generic_event_t" && mayChangeFrameMargins(message, window_))
            QMetaObject::invokeMethod(this, [this] { guarded([this] { follow(); }); }, Qt::QueuedConnection);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WinIdChange:
            case QEvent::WindowStateChange:
            case QEvent::PlatformSurface:
                guarded([&] { follow(); });
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    // The frame has become known: give its margins to the client area, so
    // that the outer size stays put.
    void follow()
    {
        // A maximised, full-screen or minimised window has no size of its
        // own: the size to restore is the one from before.
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const QMargins now = frameMargins(window_);
        // While a hidden window is away, and for a moment while the window
        // manager takes it in again, its frame reads as none: the frame has
        // not gone away, and resizing then would also move the window to
        // wherever it stands for that moment.
        if (now == applied_ || now.isNull())
            return;
        // A frame that the window manager changes later (maximising and
        // restoring change it, and the state may be heard only after the
        // new frame) is the window manager's: a request for another size
        // then would become the size it restores.
        const bool firstFrame = applied_.isNull();
        const int dw = (applied_.left() + applied_.right()) - (now.left() + now.right());
        const int dh = (applied_.top() + applied_.bottom()) - (now.top() + now.bottom());
        applied_ = now;
        if (firstFrame)
            window_->resize(window_->width() + dw, window_->height() + dh);
    }

    QWidget* window_;
    QMargins applied_;
};

}  // namespace

void setOuterSize(QWidget* window, QSize outer)
{
    const QMargins margins = frameMargins(window);
    window->resize(outer.width() - margins.left() - margins.right(),
                   outer.height() - margins.top() - margins.bottom());
}

void keepOuterSize(QWidget* window, QSize outer)
{
    new OuterSizeKeeper(window, outer);
}

}  // namespace velkor::widgets
