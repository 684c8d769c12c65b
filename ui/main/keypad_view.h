#pragma once
// The keypad as the main window shows it: the skinned keys drawn into the
// window's canvas in the looks the pointer gives them (normal, hover,
// pressed), hit-tested against their rectangles. It tells the window which
// key a click went to and knows nothing of what the key does.

#include <QHash>
#include <QImage>
#include <QObject>

#include <cstdint>
#include <optional>
#include <utility>

#include "ui/main/backing_canvas.h"
#include "ui/main/keypad.h"
#include "ui/skin/skin_store.h"

class QWidget;

namespace velkor {

class KeypadView : public QObject {
    Q_OBJECT
public:
    // Draws into canvas, which window shows.
    KeypadView(BackingCanvas& canvas, QWidget& window);

    // The top of the keypad in the window: 20, 70 or 120.
    int top() const { return top_; }
    void setTop(int top) { top_ = top; }
    const KeyStateArray& looks() const { return looks_; }

    // The key under (x, y), y relative to the keypad's top, that works in
    // the radix (and in the integer mode, when it is on: keyWorks).
    std::optional<int> keyAt(int x, int keypadY, int radix) const;
    // Whether the calculator is in the integer mode, where the keys without
    // an integer meaning do not work and are drawn dimmed.
    void setIntegerMode(bool on) { integerMode_ = on; }

    // The pointer over the window (window coordinates), gone from it,
    // pressed and released; each draws the keypad in the looks it leaves.
    void pointerMoved(int x, int y, int radix);
    void pointerLeft();
    void pointerPressed(int radix);
    void pointerReleased();
    // The key a click where the pointer is goes to, if any.
    std::optional<int> keyUnderPointer(int radix) const;

    // One keypad pass: every key in its look, the keys the radix lacks
    // dimmed; keys that look as they were drawn last are not drawn again.
    void draw(int radix);

    // How much of a key the radix lacks shows over the window's ground.
    static constexpr qreal DimmedOpacity = 0.35;

private:
    void clearLooks() { looks_.fill(LookNormal); }
    // The normal look of a key the radix lacks: picture at DimmedOpacity
    // over the ground, made once per picture.
    const QImage& dimmed(const QImage& picture);

    BackingCanvas& canvas_;
    QWidget& window_;
    RepeatedPass pass_;
    // The picture loaded last; never shown.
    PictureHolder skin_;
    KeyStateArray looks_{};
    int top_ = 120;
    int pointerX_ = 0;
    int pointerKeypadY_ = 0;
    // The radix of the last pass.
    int radix_ = 10;
    bool integerMode_ = false;
    // The dimmed pictures, by the cache key of the normal look and the ground.
    QHash<std::pair<qint64, QRgb>, QImage> dimmed_;
};

}  // namespace velkor
