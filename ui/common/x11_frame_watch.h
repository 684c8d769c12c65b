#pragma once
// What the windows ask of the X server when the program runs on X11: the
// frame a window manager puts around a window, watched for its moves, and
// two window-manager states of a window. Off X11 each does nothing, or
// answers as Qt knows it.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace velkor::widgets {

// Whether the program talks to an X server.
bool onX11();

// Asks the window manager to leave `window` out of the task bar and the
// pager. Done before the window is mapped: the toolkit keeps the states it
// finds there and adds its own.
void leaveOutOfTaskList(const QWidget* window);

// Whether `window` is minimised. On X, as the window manager has it now:
// one that minimises a window together with those that belong to it tells
// the program of each in turn.
bool isIconic(const QWidget* window);

// Whether a native event (of the type "xcb_generic_event_t") says that the
// window manager may have minimised or restored `window`: a change of its
// WM_STATE or _NET_WM_STATE, or its window mapped or unmapped.
bool mayChangeIconicState(const void* message, const QWidget* window);

// Whether a native event says that the window manager may have given
// `window` its frame or changed it: the window put into a frame, or the
// frame's extents (_NET_FRAME_EXTENTS) told. The toolkit then reads the
// frame margins anew, but the window hears of it only with its next move or
// resize, which need not come.
bool mayChangeFrameMargins(const void* message, const QWidget* window);

// Whether a native event says that `window` has been mapped: a window
// manager maps a window once it has framed and placed it.
bool isMapNotifyOf(const void* message, const QWidget* window);

// The size of `window` that a native event (a configure notify of its own
// X window) tells, in the X server's pixels; nothing for any other event.
std::optional<QSize> configuredSizeOf(const void* message, const QWidget* window);

// The size the X server has for `window` now, in its pixels: a round trip.
std::optional<QSize> sizeOnServer(const QWidget* window);

// The frame around one window, watched on the X server: its configure
// events say each step of a drag, which the window itself hears of only at
// the end.
class FrameWatch {
public:
    explicit FrameWatch(QWidget* window) : window_(window) {}

    // Asks the X server for the configure events of the frame around the
    // window, once it has one (none without a window manager: the window's
    // own events say it all).
    void watch();
    // The window was hidden or has another native window: no frame yet.
    void forget() { frame_ = 0; }

    // The window's outer rectangle in Qt's pixels as the X server has its
    // frame, once the frame is watched.
    std::optional<QRect> outer() const;

    // What a native event (of the type "xcb_generic_event_t") says of the
    // window: that a window manager has put it into a frame, or where its
    // watched frame stands now.
    enum class Change { None, Framed, FrameMoved };
    Change read(const void* message, QRect* outer) const;

private:
    QRect frameRect(int x, int y, int width, int height, int borderWidth) const;

    QPointer<QWidget> window_;
    std::uint32_t frame_ = 0;  // the X window of the frame, 0 for none
};

}  // namespace velkor::widgets
