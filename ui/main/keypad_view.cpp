#include "ui/main/keypad_view.h"

#include <QWidget>

namespace velkor {

KeypadView::KeypadView(BackingCanvas& canvas, QWidget& window) : QObject(&window), canvas_(canvas), window_(window) {}

std::optional<int> KeypadView::keyAt(int x, int keypadY, int radix) const { return velkor::keyAt(x, keypadY, radix); }

void KeypadView::pointerMoved(int x, int y, int radix)
{
    pointerX_ = x;
    pointerKeypadY_ = y - top_;
    clearLooks();
    if (const auto k = keyAt(pointerX_, pointerKeypadY_, radix))
        looks_[std::size_t(*k)] = LookHover;
    draw();
}

void KeypadView::pointerLeft()
{
    clearLooks();
    draw();
}

void KeypadView::pointerPressed(int radix)
{
    if (const auto k = keyAt(pointerX_, pointerKeypadY_, radix))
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

std::optional<int> KeypadView::keyUnderPointer(int radix) const { return keyAt(pointerX_, pointerKeypadY_, radix); }

// The pictures come at the screen's device pixel ratio, so that a screen of
// ratio 2 shows the finer twins where the skin has them.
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
            skin_.picture = skins().load(keySkinFile(k, look), window_.devicePixelRatioF());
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
