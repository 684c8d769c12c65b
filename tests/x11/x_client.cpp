/*
 * Drives an X server from a test over a connection of its own: it reads pixels of the root window
 * and sends key events and close requests. The constructor opens the display and asks for XTest
 * once, and usable() gives both answers. The other methods use the display without checking it, so
 * call them only after usable() has returned true.
 */
#include "x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace velkor::testing {

struct XClient::Connection {
    Display* display = nullptr;
    bool xtest = false;
};

XClient::XClient(const std::string& display) : connection_(std::make_unique<Connection>())
{
    connection_->display = XOpenDisplay(display.c_str());
    if (!connection_->display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    connection_->xtest = XTestQueryExtension(connection_->display, &event, &error, &major, &minor);
}

XClient::~XClient()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
}

bool XClient::usable() const { return connection_->display && connection_->xtest; }

unsigned XClient::pixel(int x, int y) const
{
    Display* dpy = connection_->display;
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0u;
    // Masking to 24 bits keeps each colour apart from ~0u, the answer when no image came.
    const unsigned pixel = unsigned(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

void XClient::pressKey(const char* keysymName, bool shift)
{
    Display* dpy = connection_->display;
    const KeyCode shiftKey = XKeysymToKeycode(dpy, XK_Shift_L);
    const KeyCode key = XKeysymToKeycode(dpy, XStringToKeysym(keysymName));
    // Shift goes down before the key and up after it, so the key's press and release both fall
    // under it.
    if (shift)
        XTestFakeKeyEvent(dpy, shiftKey, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(dpy, shiftKey, False, CurrentTime);
    XFlush(dpy);
}

void XClient::askToClose(unsigned long window)
{
    Display* dpy = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the server sends the event to the client that created the window.
    XSendEvent(dpy, window, False, NoEventMask, &event);
    XFlush(dpy);
}

}  // namespace velkor::testing
