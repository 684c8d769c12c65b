#include <QApplication>
#include <QEvent>

#include <optional>

#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "app/command_line.h"
#include "app/skin_switcher.h"
#include "app/windows.h"
#include "ui/main/main_window.h"

namespace {

// The program places its own windows: the menu window sits against the main
// window's right edge and the field window under the graph window. A Wayland
// client cannot place its windows, so in a Wayland session, unless the user
// chose a platform, the program runs on the X11 platform through XWayland;
// without an X server it falls back to Wayland itself.
void preferX11InWaylandSessions()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

// The end of the desktop session: its manager tells the program to die, and
// Qt turns that into a quit request, which first asks every window to close.
// The main window refuses, and the program would outlive the session; so a
// quit request ends the loop as "Выход" does.
class QuitRequestFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            QCoreApplication::exit(0);
            return true;
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    preferX11InWaylandSessions();
    // What only prints needs no display.
    if (velkor::needsNoDisplay(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velkor-calc"));
    // Read once Qt has taken its own options out.
    const velkor::StartOptions options = velkor::readCommandLine(QApplication::arguments());
    if (options.exitStatus)
        return *options.exitStatus;
    QApplication::setDesktopFileName(QStringLiteral("net.velkor.calc"));
    // The main window refuses to close; the program ends only by the end
    // request of the two exit commands, or by a quit request (the session's
    // end).
    QApplication::setQuitOnLastWindowClosed(false);
    QuitRequestFilter quitRequestFilter;
    app.installEventFilter(&quitRequestFilter);
    velkor::SkinSwitcher skinSwitcher;
    std::optional<velkor::WindowSet> windows;
    try {
        // Only the main window shows at start, and its first frame only the
        // display and the keypad: the rest is built when first needed.
        // The skin named on the command line is for this run; else the one
        // chosen last time. Chosen before the first window draws.
        if (options.skin)
            velkor::SkinChoice::instance().setChosen(*options.skin);
        else
            skinSwitcher.recallChoice();
        skinSwitcher.applyActiveSkin();
        windows.emplace(velkor::WindowSet::Start::FirstFrame);
        skinSwitcher.setWindows(&*windows);
        // Error reports are modal boxes of the main window, like its dialogs.
        velkor::setReportPresenter(velkor::widgets::errorBoxOf(windows->mainWindow()));
        windows->mainWindow()->show();
        QApplication::exec();
    } catch (...) {
        velkor::reportCurrentException();
    }
    skinSwitcher.setWindows(nullptr);
    windows.reset();
    return 0;
}
