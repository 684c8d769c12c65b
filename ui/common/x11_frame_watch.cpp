/*
 * Asks the X server, over the toolkit's own connection, about a window's iconic state, its size
 * and the frame put around it, and marks windows to stay out of task lists. A question to the
 * server waits for its reply, while the functions given a native message judge from that event
 * whether it concerns the window. FrameWatch shares one piece of state between its methods, the
 * frame window it listens to: watch() has to find it before outer() and read() can tell where the
 * frame stands. When read() reports Framed, the window has a new parent, and only another watch()
 * takes up the new frame.
 */
#include "x11_frame_watch.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velkor::widgets {
namespace {

// The X connection when the program runs on X11, else null.
xcb_connection_t* xConnection()
{
    // qApp is null before the application object exists and after it is gone; the native interface
    // is null on any platform but X11. Both cases end at the null below.
    if (auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

// The window that the window manager has put around `window` (the child of
// the root that holds it), or `window` itself when nobody has.
xcb_window_t outermostWindow(xcb_connection_t* connection, xcb_window_t window)
{
    // A window manager may nest the client several windows deep, so climb until the parent is the
    // root: client in A, A in B, B in the root gives B. Each step waits for the server, and the
    // limit bounds the climb.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return window;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        // The reply belongs to the caller, so the two ids are copied out before it is freed.
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
    return window;
}

// The 0 asks the server to create an atom it does not know yet, so XCB_ATOM_NONE comes back only
// when the request itself fails.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

bool onX11() { return xConnection() != nullptr; }

namespace {

// The atoms of an ATOM list property of `window` (none when it has none).
std::vector<xcb_atom_t> atomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    std::vector<xcb_atom_t> atoms;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        // A missing property still gets a reply, with format 0 and no type; it leaves the list
        // empty, as a property of another type does.
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            // The length is in bytes: 12 bytes are 3 atoms.
            atoms.assign(values, values + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
        }
        std::free(reply);
    }
    return atoms;
}

bool contains(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom)
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

// Writes the property directly, which a window manager reads when the window is mapped, so the
// window needs its native id but should not be shown yet.
void leaveOutOfTaskList(const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    // The write below replaces the whole property, so the states already there are read first and
    // written back with the new ones.
    std::vector<xcb_atom_t> states = atomList(connection, xcb_window_t(id), state);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = internAtom(connection, name);
        if (!contains(states, atom))
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(id), state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    // No reply is awaited here, so without the flush the request could sit in the output buffer.
    xcb_flush(connection);
}

// Iconic in WM_STATE and, where the window manager says it knows the
// state, hidden in _NET_WM_STATE (a window on another desktop is iconic
// too, but not hidden).
bool isIconic(const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return window->windowState() & Qt::WindowMinimized;
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    // The toolkit's own view stands when WM_STATE is missing or malformed.
    bool iconic = window->windowState() & Qt::WindowMinimized;
    // The property's type is the WM_STATE atom itself, hence the same atom twice.
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, xcb_window_t(id), wmState, wmState, 0, 2), nullptr)) {
        constexpr uint32_t iconicState = 3;
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof(uint32_t)))
            iconic = *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == iconicState;
        std::free(reply);
    }
    if (!iconic)
        return false;
    const xcb_atom_t hidden = internAtom(connection, "_NET_WM_STATE_HIDDEN");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // A window manager that does not list the hidden state will not set it, so there WM_STATE
    // alone decides.
    if (!contains(atomList(connection, root, internAtom(connection, "_NET_SUPPORTED")), hidden))
        return true;
    return contains(atomList(connection, xcb_window_t(id), internAtom(connection, "_NET_WM_STATE")), hidden);
}

// True only means that isIconic() is worth asking again; the event does not give the new state.
bool mayChangeIconicState(const void* message, const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; masking it lets 0x9c match
    // PropertyNotify, 28, like the server's own.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window != xcb_window_t(id))
            return false;
        // Atoms keep their numbers as long as the server runs, so they are asked for once and not
        // at every property change.
        static const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
        static const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
        return property->atom == wmState || property->atom == netWmState;
    }
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == xcb_window_t(id);
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == xcb_window_t(id);
    default:
        return false;
    }
}

// Either the window manager has written the frame's extents or the window has been given another
// parent. The margins themselves are not read here.
bool mayChangeFrameMargins(const void* message, const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        static const xcb_atom_t frameExtents = internAtom(connection, "_NET_FRAME_EXTENTS");
        return property->window == xcb_window_t(id) && property->atom == frameExtents;
    }
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == xcb_window_t(id);
    default:
        return false;
    }
}

bool isMapNotifyOf(const void* message, const QWidget* window)
{
    const WId id = window->internalWinId();
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The id and the connection are tested first, so that off X11 the message is not read as an
    // xcb event.
    return id && xConnection() && (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
           reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == xcb_window_t(id);
}

std::optional<QSize> configuredSizeOf(const void* message, const QWidget* window)
{
    const WId id = window->internalWinId();
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!id || !xConnection() || (event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
        return std::nullopt;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    if (configure->window != xcb_window_t(id))
        return std::nullopt;
    // These are X's device pixels, not divided by the pixel ratio as frameRect() does.
    return QSize(configure->width, configure->height);
}

// Waits for the server's present answer, which may be ahead of the widget's size while configure
// events are still queued. The size is in device pixels.
std::optional<QSize> sizeOnServer(const QWidget* window)
{
    xcb_connection_t* connection = xConnection();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return std::nullopt;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(id)), nullptr);
    if (!geometry)
        return std::nullopt;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    return size;
}

void FrameWatch::watch()
{
    xcb_connection_t* connection = xConnection();
    const WId client = window_ ? window_->internalWinId() : 0;
    // A hidden window leaves the frame found earlier as it is.
    if (!connection || !client || !window_->isVisible())
        return;
    const xcb_window_t frame = outermostWindow(connection, xcb_window_t(client));
    if (frame == frame_)
        return;
    // Forget the old frame before anything else, so that a window no longer framed makes outer()
    // and read() report nothing instead of following a stale one.
    frame_ = 0;
    if (frame == xcb_window_t(client))
        return;  // no window manager: the window's own events say it all
    // Event masks are kept per client, so this selection on the window manager's window leaves the
    // manager's own untouched.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, frame, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    frame_ = frame;
}

std::optional<QRect> FrameWatch::outer() const
{
    xcb_connection_t* connection = xConnection();
    if (!connection || frame_ == 0 || !window_)
        return std::nullopt;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame_), nullptr);
    if (!geometry)
        return std::nullopt;
    // The position is relative to the parent, which for a frame is the root, so it is a place on
    // the whole X screen.
    const QRect outer = frameRect(geometry->x, geometry->y, geometry->width, geometry->height, geometry->border_width);
    std::free(geometry);
    return outer;
}

// Fills `outer` only when it returns FrameMoved; otherwise the caller's rectangle is untouched.
FrameWatch::Change FrameWatch::read(const void* message, QRect* outer) const
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Tested before frame_, because a first frame arrives by reparenting while frame_ is still 0.
    if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY) {
        const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (window_ && reparent->window == xcb_window_t(window_->internalWinId()))
            return Change::Framed;
        return Change::None;
    }
    if (frame_ == 0 || !window_ || (event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
        return Change::None;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    // `event` is the window the notice was selected on; asking for the frame in both fields drops
    // a copy delivered through its parent.
    if (configure->window != frame_ || configure->event != frame_)
        return Change::None;
    *outer = frameRect(configure->x, configure->y, configure->width, configure->height, configure->border_width);
    return Change::FrameMoved;
}

// The window's outer rectangle in Qt's pixels, from its frame's X geometry.
QRect FrameWatch::frameRect(int x, int y, int width, int height, int borderWidth) const
{
    // Needs window_ set; both callers check it first.
    const qreal ratio = window_->devicePixelRatioF();
    // X leaves the border out of the width, while x and y already name its outer corner. At ratio
    // 2, x 100, width 796 and border 2 give left 50 and width (796 + 4) / 2 = 400.
    const int border = 2 * borderWidth;
    return {qRound(x / ratio), qRound(y / ratio), qRound((width + border) / ratio), qRound((height + border) / ratio)};
}

}  // namespace velkor::widgets
