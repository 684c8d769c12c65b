#pragma once
// A connection of the test's own to an X server: reads single pixels of the
// screen as the server holds them and presses keys through XTest, fast
// enough to watch what the screen shows between two frames of the program.

#include <memory>
#include <string>

namespace velkor::testing {

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // Whether the server answered and has the XTest extension.
    bool usable() const;
    // The colour of the screen's pixel at (x, y) as 0xRRGGBB.
    unsigned pixel(int x, int y) const;
    // Presses and releases the key of an X keysym name ("1", "plus",
    // "Return"), with Shift held when shift is set.
    void pressKey(const char* keysymName, bool shift);
    // Asks a top-level window to close, as its close button and Alt+F4 do
    // through a window manager: the WM_DELETE_WINDOW message of
    // WM_PROTOCOLS.
    void askToClose(unsigned long window);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace velkor::testing
