#include "ui/main/keypad_view.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/common/error_report.h"

namespace velkor {
namespace {
constexpr int FocusSignWidth = 2;
}  // namespace

KeypadView::KeypadView(QWidget& window, QColor background) : QWidget(&window), canvas_(background), ground_(background)
{
    setObjectName(QStringLiteral("keypadView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Shown by the window once it is mapped (MainWindow::setVisible).
    hide();
}

std::optional<int> KeypadView::keyAt(int x, int keypadY) const
{
    const std::optional<int> key = velkor::keyAt(x, keypadY, radix_);
    if (key && !keyWorks(*key, radix_, integerMode_))
        return std::nullopt;
    return key;
}

void KeypadView::pointerMoved(int x, int y)
{
    pointerX_ = x;
    pointerKeypadY_ = y - top_;
    clearLooks();
    if (const auto k = keyAt(pointerX_, pointerKeypadY_))
        looks_[std::size_t(*k)] = LookHover;
    draw();
}

void KeypadView::pointerLeft()
{
    clearLooks();
    draw();
}

void KeypadView::pointerPressed()
{
    if (const auto k = keyAt(pointerX_, pointerKeypadY_))
        looks_[std::size_t(*k)] = LookPressed;
    else
        clearLooks();
    draw();
}

void KeypadView::pointerReleased()
{
    clearLooks();
    draw();
}

// The pictures come at the screen's device pixel ratio, so that a screen of
// ratio 2 shows the finer twins where the skin has them.
const QImage& KeypadView::dimmed(const QImage& picture)
{
    const QColor ground = canvas_.background();
    const std::pair<qint64, QRgb> key{picture.cacheKey(), ground.rgb()};
    auto found = dimmed_.find(key);
    if (found == dimmed_.end()) {
        // A new skin brings new pictures: the old ones go.
        if (dimmed_.size() > 2 * KeyCount)
            dimmed_.clear();
        QImage faded(picture.size(), QImage::Format_RGB32);
        faded.setDevicePixelRatio(picture.devicePixelRatio());
        faded.fill(ground);
        QPainter painter(&faded);
        painter.setOpacity(DimmedOpacity);
        painter.drawImage(QPointF(0, 0), picture);
        painter.end();
        found = dimmed_.insert(key, faded);
    }
    return found.value();
}

void KeypadView::draw()
{
    pass_.begin(canvas_);
    struct PassEnd {
        KeypadView& view;
        ~PassEnd() { view.pass_.end(view.canvas_); }
    } passEnd{*this};
    for (std::uint8_t look : {LookNormal, LookPressed, LookHover}) {
        for (int k = 0; k < KeyCount; ++k) {
            if (looks_[std::size_t(k)] != look)
                continue;
            skin_.picture = skins().load(keySkinFile(k, look), devicePixelRatioF());
            if (!keyWorks(k, radix_, integerMode_))
                skin_.picture = dimmed(skin_.picture);
            const int x = Keys[std::size_t(k)].xFrom;
            const int y = top_ + Keys[std::size_t(k)].yFrom;
            if (pass_.skip({skin_.picture.cacheKey(), x, y}))
                continue;
            const QRect changed = canvas_.draw(skin_.picture, x, y);
            if (!changed.isEmpty())
                update(changed);
        }
    }
}

void KeypadView::setFocusSign(bool shown)
{
    if (shown == focusSign_)
        return;
    focusSign_ = shown;
    update();
}

// ---------------------------------------------------------------- Qt events

bool KeypadView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // (A new screen's ratio reaches the canvas through the window, which
    // gets the screen's events: takeDevicePixelRatio.)
    switch (event->type()) {
    case QEvent::Enter: {
        // The pointer can arrive without a move (a warped pointer, a tap):
        // the key under it is the one the next click goes to.
        const QPoint p = static_cast<QEnterEvent*>(event)->position().toPoint();
        guarded([&] { pointerMoved(p.x(), p.y()); });
        break;
    }
    case QEvent::Leave:
        // No key is under a pointer that left the window or went onto one
        // of its controls.
        guarded([this] { pointerLeft(); });
        break;
    default:
        break;
    }
    return handled;
}

// The canvas takes the window's device pixel ratio when it has another one,
// and everything is drawn again at it, the skin's pictures chosen for it.
void KeypadView::takeDevicePixelRatio()
{
    if (canvas_.image().devicePixelRatio() == devicePixelRatioF())
        return;
    canvas_.resize(size(), devicePixelRatioF());
    emit devicePixelRatioChanged();
    update();
}

void KeypadView::paintEvent(QPaintEvent* event)
{
    // Before Qt 6.6 no event tells of a ratio that changes on the same
    // screen (its scale set anew); the frame it is painted at does.
    takeDevicePixelRatio();
    if (!std::exchange(painted_, true))
        emit firstFramePainted();
    QPainter painter(this);
    const QImage& image = canvas_.image();
    // The canvas holds device pixels; the region is in logical ones.
    const qreal ratio = image.devicePixelRatio();
    for (const QRect& r : event->region())
        painter.drawImage(QRectF(r), image, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    const QRect drawn(QPoint(0, 0), image.deviceIndependentSize().toSize());
    for (const QRect& r : event->region().subtracted(QRegion(drawn)))
        painter.fillRect(r, ground_);
    if (focusSign_) {
        // A frame around the client area: the calculator has the keyboard.
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), FocusSignWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void KeypadView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    guarded([&] { pointerMoved(p.x(), p.y()); });
}

void KeypadView::mousePressEvent(QMouseEvent* event)
{
    pressDelivered_ = true;
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = rect().contains(event->position().toPoint());
    guarded([this] { pointerPressed(); });
    if (event->button() == Qt::MiddleButton)
        emit middlePressed();
}

void KeypadView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like the first (unless
    // Qt delivered it already as a press of its own): its release is a
    // click, and the double click's own action follows that click.
    const bool pressed = std::exchange(pressDelivered_, true);
    if (event->button() == Qt::LeftButton) {
        leftPressedInside_ = rect().contains(event->position().toPoint());
        doubleClickPending_ = true;
    }
    if (!pressed) {
        guarded([this] { pointerPressed(); });
        if (event->button() == Qt::MiddleButton)
            emit middlePressed();
    }
}

void KeypadView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool inside = rect().contains(p);
    const Qt::MouseButton button = event->button();
    const bool click = button == Qt::LeftButton && leftPressedInside_ && inside;
    const bool doubleClick = button == Qt::LeftButton && doubleClickPending_;
    pressDelivered_ = false;
    if (button == Qt::LeftButton) {
        leftPressedInside_ = false;
        doubleClickPending_ = false;
    }
    if (click)
        emit clicked(keyAt(pointerX_, pointerKeypadY_).value_or(-1));
    if (doubleClick)
        emit doubleClicked(click);
    // The release clears the looks even when the click's command failed.
    guarded([this] { pointerReleased(); });
    if (button == Qt::RightButton && inside)
        emit menuRequested(event->globalPosition().toPoint());
}

}  // namespace velkor
