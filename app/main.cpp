#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ui/common/error_report.h"
#include "ui/common/termination_signals.h"
#include "ui/common/window_behaviour.h"
#include "app/command_line.h"
#include "app/state_keeper.h"
#include "app/skin_switcher.h"
#include "app/translations.h"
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

// Qt ends the program with abort() when no platform can be started (no
// DISPLAY, a display without its server, Wayland without a compositor),
// after a few lines of its own. While the application object is made, Qt's
// messages are held back: on that failure the program says what is wrong
// in one line and ends with status 1; otherwise they are written out once
// the platform is there.
std::vector<QString> heldMessages;
// The program's language, known before the application object is made.
const velkor::ProgramTranslations* startupTranslations = nullptr;

QString startupText(const char* sourceText)
{
    return startupTranslations ? startupTranslations->translate("main", sourceText) : QString::fromUtf8(sourceText);
}

QString environmentValue(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QString::fromLatin1(name) +
           (value.isEmpty() ? startupText(QT_TRANSLATE_NOOP("main", " не задан")) : QLatin1Char('=') + value);
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QString line = startupText(QT_TRANSLATE_NOOP("main", "velkor-calc: нет дисплея, на котором можно открыть "
                                                                   "окно (%1, %2); запустите программу в графическом "
                                                                   "сеансе\n"))
                                 .arg(environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back(qFormatLogMessage(type, context, text));
}

void writeHeldMessages()
{
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    preferX11InWaylandSessions();
    // The locale chooses the language of every text, the message that no
    // display can be opened included.
    velkor::ProgramTranslations translations;
    startupTranslations = &translations;
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdStartupMessage);
    // What only prints needs no display.
    if (velkor::needsNoDisplay(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    startupTranslations = nullptr;
    translations.install();
    writeHeldMessages();
    QApplication::setApplicationName(QStringLiteral("velkor-calc"));
    // Read once Qt has taken its own options out.
    const velkor::StartOptions options = velkor::readCommandLine(QApplication::arguments());
    if (options.exitStatus)
        return *options.exitStatus;
    QApplication::setDesktopFileName(QStringLiteral("net.velkor.calc"));
    // The main window refuses to close; the program ends only by the end
    // request of the exit commands and the close button, by a quit request
    // (the session's end) or by a termination signal.
    QApplication::setQuitOnLastWindowClosed(false);
    QuitRequestFilter quitRequestFilter;
    app.installEventFilter(&quitRequestFilter);
    // SIGTERM, SIGINT and SIGHUP end the program as "Выход" does, heard on
    // this thread: the state is saved and the status is 0.
    velkor::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &velkor::TerminationSignals::terminationRequested, &app,
                     [] { QCoreApplication::exit(0); });
    // The saved state is read before the skin is chosen and the windows
    // are made; it outlives the windows.
    velkor::StateKeeper stateKeeper;
    velkor::SkinSwitcher skinSwitcher(stateKeeper.skinKeeper());
    std::optional<velkor::WindowSet> windows;
    try {
        // The skin named on the command line is for this run; else the one
        // chosen last time. Chosen before the first window draws.
        if (options.skin)
            velkor::SkinChoice::instance().setChosen(*options.skin);
        else
            skinSwitcher.recallChoice();
        skinSwitcher.applyActiveSkin();
        // Only the main window shows at start, and its first frame only the
        // display and the keypad: the rest is built when first needed.
        windows.emplace(velkor::WindowSet::Start::FirstFrame);
        skinSwitcher.setWindows(&*windows);
        // Error reports are modal boxes of the main window, like its dialogs.
        velkor::setReportPresenter(velkor::widgets::errorBoxOf(windows->mainWindow()));
        // The windows as they were at the end of the last run.
        stateKeeper.restore(*windows);
        windows->mainWindow()->show();
        stateKeeper.showOpenWindows();
        QApplication::exec();
    } catch (...) {
        velkor::reportCurrentException();
    }
    // Every way out comes here: "Выход", the close button, the session's
    // end and the three signals.
    stateKeeper.finish();
    skinSwitcher.setWindows(nullptr);
    windows.reset();
    return 0;
}
