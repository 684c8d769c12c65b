#include "ui/main/keypad_view.h"

#include <QPainter>
#include <QWidget>

namespace velkor {

KeypadView::KeypadView(BackingCanvas& canvas, QWidget& window) : QObject(&window), canvas_(canvas), window_(window) {}

std::optional<int> KeypadView::keyAt(int x, int keypadY, int radix) const
{
    const std::optional<int> key = velkor::keyAt(x, keypadY, radix);
    if (key && !keyWorks(*key, radix, integerMode_))
        return std::nullopt;
    return key;
}

void KeypadView::pointerMoved(int x, int y, int radix)
{
    pointerX_ = x;
    pointerKeypadY_ = y - top_;
    clearLooks();
    if (const auto k = keyAt(pointerX_, pointerKeypadY_, radix))
        looks_[std::size_t(*k)] = LookHover;
    draw(radix);
}

void KeypadView::pointerLeft()
{
    clearLooks();
    draw(radix_);
}

void KeypadView::pointerPressed(int radix)
{
    if (const auto k = keyAt(pointerX_, pointerKeypadY_, radix))
        looks_[std::size_t(*k)] = LookPressed;
    else
        clearLooks();
    draw(radix);
}

void KeypadView::pointerReleased()
{
    clearLooks();
    draw(radix_);
}

std::optional<int> KeypadView::keyUnderPointer(int radix) const { return keyAt(pointerX_, pointerKeypadY_, radix); }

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

void KeypadView::draw(int radix)
{
    radix_ = radix;
    pass_.begin(canvas_);
    struct PassEnd {
        KeypadView& view;
        ~PassEnd() { view.pass_.end(view.canvas_); }
    } passEnd{*this};
    for (std::uint8_t look : {LookNormal, LookPressed, LookHover}) {
        for (int k = 0; k < KeyCount; ++k) {
            if (looks_[std::size_t(k)] != look)
                continue;
            skin_.picture = skins().load(keySkinFile(k, look), window_.devicePixelRatioF());
            if (!keyWorks(k, radix, integerMode_))
                skin_.picture = dimmed(skin_.picture);
            const int x = Keys[std::size_t(k)].xFrom;
            const int y = top_ + Keys[std::size_t(k)].yFrom;
            if (pass_.skip({skin_.picture.cacheKey(), x, y}))
                continue;
            const QRect changed = canvas_.draw(skin_.picture, x, y);
            if (!changed.isEmpty())
                window_.update(changed);
        }
    }
}

}  // namespace velkor
