#pragma once
// The keypad as the main window shows it: the skinned keys drawn into the
// window's canvas in the looks the pointer gives them (normal, hover,
// pressed), hit-tested against their rectangles. It tells the window which
// key a click went to and knows nothing of what the key does.

#include <QObject>

#include <cstdint>
#include <optional>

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
    // the radix.
    std::optional<int> keyAt(int x, int keypadY, int radix) const;

    // The pointer over the window (window coordinates), gone from it,
    // pressed and released; each draws the keypad in the looks it leaves.
    void pointerMoved(int x, int y, int radix);
    void pointerLeft();
    void pointerPressed(int radix);
    void pointerReleased();
    // The key a click where the pointer is goes to, if any.
    std::optional<int> keyUnderPointer(int radix) const;

    // One keypad pass: every key in its look; keys that look as they were
    // drawn last are not drawn again.
    void draw();

private:
    void clearLooks() { looks_.fill(LookNormal); }

    BackingCanvas& canvas_;
    QWidget& window_;
    RepeatedPass pass_;
    // The picture loaded last; never shown.
    PictureHolder skin_;
    KeyStateArray looks_{};
    int top_ = 120;
    int pointerX_ = 0;
    int pointerKeypadY_ = 0;
};

}  // namespace velkor
