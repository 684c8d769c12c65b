#pragma once
// The keypad view: the child widget that covers the main window's client
// area, lowest of its children, and shows the window's canvas, into which
// it draws the skinned keys in the looks the pointer gives them (normal,
// hover, pressed) and the register display draws its rows. It takes the
// pointer over the window, hit-tests it against the keys' rectangles and
// says what the user did: a click (on a key or beside the keys), the double
// click, the middle press, the right click that asks for the popup menu.
// It knows nothing of what a key does.

#include <QHash>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>

#include "ui/main/backing_canvas.h"
#include "ui/main/keypad.h"
#include "ui/skin/skin_store.h"

namespace velkor {

class KeypadView : public QWidget {
    Q_OBJECT
public:
    // A view of `window`'s client area; background is the canvas's ground.
    KeypadView(QWidget& window, QColor background);

    BackingCanvas& canvas() { return canvas_; }
    const QImage& image() const { return canvas_.image(); }

    // The top of the keypad in the window: 20, 70 or 120.
    int top() const { return top_; }
    void setTop(int top) { top_ = top; }
    const KeyStateArray& looks() const { return looks_; }
    // The radix the keys are shown and hit-tested in.
    void setRadix(int radix) { radix_ = radix; }

    // The key under (x, keypadY), keypadY relative to the keypad's top, that
    // works in the radix (and in the integer mode, when it is on: keyWorks).
    std::optional<int> keyAt(int x, int keypadY) const;
    // Whether the calculator is in the integer mode, where the keys without
    // an integer meaning do not work and are drawn dimmed.
    void setIntegerMode(bool on) { integerMode_ = on; }

    // One keypad pass: every key in its look, the keys the radix lacks
    // dimmed; keys that look as they were drawn last are not drawn again.
    void draw();
    // Whether the frame that says "the calculator has the keyboard" shows.
    void setFocusSign(bool shown);
    // Brings the canvas to the window's device pixel ratio, when it has
    // another one (and says so with devicePixelRatioChanged).
    void takeDevicePixelRatio();

    // How much of a key the radix lacks shows over the window's ground.
    static constexpr qreal DimmedOpacity = 0.35;

signals:
    // A left click: pressed and released inside the window, over `key` or
    // over no key (-1).
    void clicked(int key);
    // The release of a double click's second press, after its click
    // (`afterClick`) or without one (released outside).
    void doubleClicked(bool afterClick);
    void middlePressed();
    // A right click released inside the window: the popup menu at `where`.
    void menuRequested(QPoint where);
    // The canvas took a new device pixel ratio: everything is to be drawn
    // again.
    void devicePixelRatioChanged();
    // The first frame is on the screen.
    void firstFramePainted();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The pointer over the window (window coordinates), gone from it,
    // pressed and released; each draws the keypad in the looks it leaves.
    void pointerMoved(int x, int y);
    void pointerLeft();
    void pointerPressed();
    void pointerReleased();
    void clearLooks() { looks_.fill(LookNormal); }
    // The normal look of a key the radix lacks: picture at DimmedOpacity
    // over the ground, made once per picture.
    const QImage& dimmed(const QImage& picture);
    BackingCanvas canvas_;
    // The window's own ground, where the canvas does not reach.
    QColor ground_;
    RepeatedPass pass_;
    // The picture loaded last; never shown.
    PictureHolder skin_;
    KeyStateArray looks_{};
    int top_ = 120;
    int pointerX_ = 0;
    int pointerKeypadY_ = 0;
    int radix_ = 10;
    bool integerMode_ = false;
    // The dimmed pictures, by the cache key of the normal look and the ground.
    QHash<std::pair<qint64, QRgb>, QImage> dimmed_;
    bool leftPressedInside_ = false;
    // The left press under way is the second of a double click.
    bool doubleClickPending_ = false;
    bool pressDelivered_ = false;
    bool focusSign_ = false;
    bool painted_ = false;
};

}  // namespace velkor
