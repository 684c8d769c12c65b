// How long the calculator takes from a real key press to the changed entry
// row on screen. A small X client: it finds the calculator's main window,
// gives it the keyboard focus, presses keys through the XTest extension
// (alternately "C", which clears all, and "1", so that every press changes
// the entry row) and reads the row back from the X server with XGetImage
// until it shows the new picture. Times come from a steady clock; the
// median and the 90th percentile are printed. The very first key after the
// start ("1") is timed on its own against the median of the later ones;
// given the process ids, the calculator's resident memory after that first
// key is set beside a bare Qt window's.
//
//   key_latency [--presses N] [--title PREFIX] [--pid PID --beside BARE_PID]
//
// Start the calculator first (on the same DISPLAY, in display mode 3, the
// window as it opens).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The entry row: the second of the three register rows, 46 pixels high
// (the height of a display glyph), across the whole window.
constexpr int EntryRowY = 60;
constexpr int EntryRowHeight = 46;
constexpr double FrameMs = 1000.0 / 60.0;

std::string windowTitle(Display* dpy, Window w)
{
    static const Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(dpy, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

std::optional<Window> findWindow(Display* dpy, Window w, const std::string& prefix)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, w, &attributes) && attributes.map_state == IsViewable &&
        windowTitle(dpy, w).rfind(prefix, 0) == 0)
        return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findWindow(dpy, children[i], prefix);
    if (children)
        XFree(children);
    return found;
}

// The pixels of the entry row, as the X server holds them now.
std::vector<unsigned char> grab(Display* dpy, Window w, int width)
{
    XImage* image = XGetImage(dpy, w, 0, EntryRowY, unsigned(width), EntryRowHeight, AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<unsigned char> pixels(image->data, image->data + std::size_t(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

void press(Display* dpy, KeySym symbol, bool shift)
{
    const KeyCode shiftKey = XKeysymToKeycode(dpy, XK_Shift_L);
    const KeyCode key = XKeysymToKeycode(dpy, symbol);
    if (shift)
        XTestFakeKeyEvent(dpy, shiftKey, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(dpy, shiftKey, False, CurrentTime);
    XFlush(dpy);
}

// The resident memory of a process in MiB (0 when it cannot be read).
double residentMiB(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Polls the entry row until it differs from `before`; the time that took,
// or none after 2 s.
std::optional<double> untilChanged(Display* dpy, Window w, int width, const std::vector<unsigned char>& before,
                                   Clock::time_point start)
{
    for (Clock::time_point now = Clock::now(); now - start < std::chrono::seconds(2); now = Clock::now()) {
        if (grab(dpy, w, width) != before)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return std::nullopt;
}

double percentile(std::vector<double> sorted, double p)
{
    // Nearest rank.
    const std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv)
{
    int presses = 100;
    std::string title = "Velkor-";
    long pid = 0, barePid = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--presses") && i + 1 < argc)
            presses = std::max(2, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--title") && i + 1 < argc)
            title = argv[++i];
        else if (!std::strcmp(argv[i], "--pid") && i + 1 < argc)
            pid = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--beside") && i + 1 < argc)
            barePid = std::atol(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--presses N] [--title PREFIX] [--pid PID --beside BARE_PID]\n", argv[0]);
            return 2;
        }
    }

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "the X server has no XTest extension\n");
        return 1;
    }

    std::optional<Window> window;
    for (int i = 0; i < 200 && !window; ++i) {
        window = findWindow(dpy, DefaultRootWindow(dpy), title);
        if (!window)
            std::this_thread::sleep_for(milliseconds(50));
    }
    if (!window) {
        std::fprintf(stderr, "no window titled %s... on the display\n", title.c_str());
        return 1;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy, *window, &attributes);
    XRaiseWindow(dpy, *window);
    XSetInputFocus(dpy, *window, RevertToParent, CurrentTime);
    XSync(dpy, False);
    std::this_thread::sleep_for(milliseconds(300));

    // The key codes are looked up before any key is timed: the first lookup
    // fetches the server's keyboard mapping, a round trip of this client's
    // own that the program has no part in.
    for (KeySym symbol : {XK_1, XK_c, XK_Shift_L})
        (void)XKeysymToKeycode(dpy, symbol);

    // The first key after the start, "1", timed until the row changes.
    const std::vector<unsigned char> atStart = grab(dpy, *window, attributes.width);
    const Clock::time_point firstPress = Clock::now();
    press(dpy, XK_1, false);
    const std::optional<double> firstKey = untilChanged(dpy, *window, attributes.width, atStart, firstPress);
    std::this_thread::sleep_for(milliseconds(300));
    const double memory = pid ? residentMiB(pid) : 0, bareMemory = barePid ? residentMiB(barePid) : 0;
    // The two pictures of the row: after "C" (0) and after "1".
    press(dpy, XK_c, true);
    std::this_thread::sleep_for(milliseconds(300));
    const std::vector<unsigned char> cleared = grab(dpy, *window, attributes.width);
    press(dpy, XK_1, false);
    std::this_thread::sleep_for(milliseconds(300));
    const std::vector<unsigned char> one = grab(dpy, *window, attributes.width);
    if (cleared.empty() || cleared == one) {
        std::fprintf(stderr, "the entry row does not change when a key is pressed (is the window focused?)\n");
        return 1;
    }

    std::vector<double> latencies;
    std::vector<double> grabs;
    int timeouts = 0;
    std::mt19937 random(12345);
    for (int i = 0; i < presses; ++i) {
        // Presses at irregular moments, so that they do not keep step with
        // the keypad's 50 ms timer.
        std::this_thread::sleep_for(milliseconds(40 + random() % 25));
        const bool clear = i % 2 == 0;
        const std::vector<unsigned char>& expected = clear ? cleared : one;
        const Clock::time_point start = Clock::now();
        press(dpy, clear ? XK_c : XK_1, clear);
        bool shown = false;
        int polls = 0;
        Clock::time_point now = start;
        while (now - start < std::chrono::seconds(2)) {
            const bool same = grab(dpy, *window, attributes.width) == expected;
            ++polls;
            now = Clock::now();
            if (same) {
                shown = true;
                break;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(now - start).count();
        if (!shown) {
            ++timeouts;
            continue;
        }
        latencies.push_back(ms);
        grabs.push_back(ms / polls);
    }
    XCloseDisplay(dpy);

    if (latencies.empty()) {
        std::fprintf(stderr, "the entry row never showed the pressed key\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    std::sort(grabs.begin(), grabs.end());
    const double median = percentile(latencies, 50), p90 = percentile(latencies, 90);
    std::printf("  key press to changed entry row on screen, %zu presses (window %dx%d):\n", latencies.size(),
                attributes.width, attributes.height);
    std::printf("    median %6.2f ms   p90 %6.2f ms   min %6.2f ms   max %6.2f ms   (one read-back %.3f ms)\n",
                median, p90, latencies.front(), latencies.back(), percentile(grabs, 50));
    std::printf("    goal: median within one 60 Hz frame (%.1f ms): %s\n", FrameMs,
                median <= FrameMs ? "ok" : "OVER GOAL");
    if (firstKey) {
        std::printf("    first key after the start: %6.2f ms = %.2f x the median; goal: within 2 x: %s\n", *firstKey,
                    *firstKey / median, *firstKey <= 2 * median ? "ok" : "OVER GOAL");
    } else {
        std::printf("    the first key showed no change within 2 s\n");
    }
    if (memory > 0 && bareMemory > 0)
        std::printf("    resident memory after the first key: %.1f MiB = %.2f x a bare Qt window's %.1f MiB;"
                    " goal: within 1.15 x: %s\n",
                    memory, memory / bareMemory, bareMemory, memory <= 1.15 * bareMemory ? "ok" : "OVER GOAL");
    if (timeouts)
        std::printf("    %d presses showed no change within 2 s\n", timeouts);
    return timeouts ? 1 : 0;
}
