// The windows on a desktop with a window manager (openbox on a private X
// server), driven by real pointer and key events from xdotool and read back
// from what the X server and the window manager say about them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "tests/windows_under_test.h"
#include "app/windows.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"
#include "tests/private_xdg.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

// Runs a shell command against the display while the program's own events
// go on being delivered; its standard output.
QString onDisplay(const QString& command)
{
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    if (!process.waitForStarted(5000))
        return {};
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000))
        process.kill();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString id(WId id) { return QString::number(id); }
QString id(const QWidget* window) { return id(window->winId()); }

// Waits for condition with a cap generous enough for a busy machine: the
// window manager and the X server share it with a parallel test suite.
bool eventually(const std::function<bool()>& condition, int ms = 20000) { return QTest::qWaitFor(condition, ms); }

// The window that holds `window` directly under the root: the window
// manager's frame around it.
WId outermostOf(WId window)
{
    for (int depth = 0; depth < 10; ++depth) {
        const QString tree = onDisplay(QStringLiteral("xwininfo -tree -id %1").arg(window));
        const auto root = QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)")).match(tree);
        const auto parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree);
        if (!root.hasMatch() || !parent.hasMatch() || parent.captured(1) == root.captured(1))
            return window;
        window = parent.captured(1).toULongLong(nullptr, 16);
    }
    return window;
}

// Where the X server shows the window with its frame, in screen pixels.
QRect outerOnScreen(const QWidget* window)
{
    const QString info = onDisplay(QStringLiteral("xwininfo -id %1").arg(outermostOf(window->winId())));
    auto number = [&](const char* label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)))
            .match(info)
            .captured(1)
            .toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

bool viewable(const QWidget* window)
{
    return onDisplay(QStringLiteral("xwininfo -id %1").arg(window->winId())).contains(QStringLiteral("IsViewable"));
}

QString property(const QWidget* window, const char* name)
{
    return onDisplay(QStringLiteral("xprop -id %1 %2").arg(id(window), QLatin1String(name)));
}

// The windows of the root's property `name`, as ids.
QList<WId> rootWindows(const char* name)
{
    QList<WId> ids;
    const QString text = onDisplay(QStringLiteral("xprop -root %1").arg(QLatin1String(name)));
    for (const auto& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text.section('#', 1)))
        ids << m.captured(0).toULongLong(nullptr, 16);
    return ids;
}

WId activeWindow()
{
    const QList<WId> ids = rootWindows("_NET_ACTIVE_WINDOW");
    return ids.isEmpty() ? 0 : ids.first();
}

bool above(const QWidget* upper, const QWidget* lower)
{
    const QList<WId> stacking = rootWindows("_NET_CLIENT_LIST_STACKING");
    return stacking.indexOf(upper->winId()) > stacking.indexOf(lower->winId()) && stacking.contains(lower->winId());
}

void show(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Shown, mapped by the window manager, in its frame.
bool managed(const QWidget* window)
{
    return window->isVisible() && viewable(window) && outermostOf(window->winId()) != window->winId();
}

QPoint centreOnScreen(const QWidget* control) { return control->mapToGlobal(control->rect().center()); }

void click(const QWidget* control)
{
    const QPoint p = centreOnScreen(control);
    onDisplay(QStringLiteral("xdotool mousemove %1 %2 click 1").arg(p.x()).arg(p.y()));
}

// A point on the title bar of a window, away from its buttons.
QPoint onTitleBar(const QWidget* window)
{
    const QRect outer = outerOnScreen(window);
    const int titleHeight = window->geometry().top() - window->frameGeometry().top();
    return {outer.left() + 60, outer.top() + std::max(titleHeight / 2, 3)};
}

// Whether the window manager has moved `window` from `start` (its outer
// rectangle on the screen): at the same size elsewhere. A read of another
// size is no move: a frame the window is just given, or a read that failed
// on a busy machine.
bool movedFrom(const QWidget* window, const QRect& start)
{
    const QRect now = outerOnScreen(window);
    return now.size() == start.size() && now.topLeft() != start.topLeft();
}

// Whether a client other than this program holds the pointer. A press on a
// window's frame gives it to the window manager (its grab of the button
// there) until the release, and a drag keeps it there until the window
// manager has handled the release. Asked of the X server by grabbing the
// pointer, let go of again at once when the grab is had.
bool pointerHeldElsewhere()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    if (!reply)
        return false;
    const uint8_t status = reply->status;
    std::free(reply);
    if (status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    return status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

// The window directly under the root that the pointer is over: the frame
// of a managed window, or a window that has none.
WId topLevelUnderPointer()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 0;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!reply)
        return 0;
    const WId child = reply->child;
    std::free(reply);
    return child;
}

// What a window of the desktop is, for a failure's message.
QString described(WId window)
{
    return QStringLiteral("0x%1 (%2)").arg(window, 0, 16).arg(onDisplay(QStringLiteral("xwininfo -id %1 -children").arg(window)).simplified().left(400));
}

// Where the X server shows the window with its frame, read again until a
// read succeeds: on a busy machine one can fail and read as nothing.
QRect outerOnScreenRead(const QWidget* window)
{
    QRect outer;
    eventually([&] {
        outer = outerOnScreen(window);
        return !outer.isEmpty();
    });
    return outer;
}

QString shown(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Presses the left button on `grip` of `window`'s title bar and moves the
// pointer a little at a time, past the window manager's drag threshold,
// until the window manager has started to move the window; where the
// pointer is then, or nothing, with what went wrong in `trace`. The button
// stays pressed. Each press waits for the window manager to be done with
// the pointer, and must give it the pointer: one that does not (the window
// manager still busy with what came before) is released and made again. A
// busy window manager may take long to follow a press it has: once the
// pointer is well past the threshold, the window's move is waited for with
// a generous cap, and only then is the drag begun again, a few times at
// most.
std::optional<QPoint> startDrag(const QWidget* window, QPoint grip, QString* trace = nullptr)
{
    QString said;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!eventually([] { return !pointerHeldElsewhere(); }))
            said += QStringLiteral("; the pointer stayed grabbed before press %1").arg(attempt + 1);
        const QRect start = outerOnScreenRead(window);
        const auto moved = [&] { return movedFrom(window, start); };
        QPoint at = grip;
        // The press must land on the window's own frame: a window that has
        // just been shown or raised over the grip is waited for to settle.
        onDisplay(QStringLiteral("xdotool mousemove %1 %2").arg(grip.x()).arg(grip.y()));
        const WId frame = outermostOf(window->winId());
        if (!eventually([&] { return topLevelUnderPointer() == frame; }))
            said += QStringLiteral("; before press %1 the pointer at %2,%3 was over %4, not the frame %5")
                        .arg(attempt + 1).arg(grip.x()).arg(grip.y()).arg(described(topLevelUnderPointer()), described(frame));
        onDisplay(QStringLiteral("xdotool mousedown 1"));
        if (!eventually(pointerHeldElsewhere, 5000)) {
            said += QStringLiteral("; press %1 at %2,%3 on the window at %4 gave nobody the pointer")
                        .arg(attempt + 1).arg(grip.x()).arg(grip.y()).arg(shown(start));
            onDisplay(QStringLiteral("xdotool mouseup 1"));
            continue;
        }
        for (int nudge = 0; nudge < 10; ++nudge) {
            at += QPoint(4, 0);
            onDisplay(QStringLiteral("xdotool mousemove %1 %2").arg(at.x()).arg(at.y()));
            // Each nudge is given a moment; the next one follows either way.
            if (QTest::qWaitFor(moved, 300))
                return at;
        }
        if (eventually(moved))
            return at;
        said += QStringLiteral("; press %1 at %2,%3: the window stayed at %4, now %5; under the pointer %6; %7")
                    .arg(attempt + 1).arg(grip.x()).arg(grip.y()).arg(shown(start), shown(outerOnScreen(window)))
                    .arg(described(topLevelUnderPointer()),
                         onDisplay(QStringLiteral("xprop -id %1 _NET_WM_ALLOWED_ACTIONS _NET_WM_STATE WM_STATE").arg(window->winId())).simplified());
        onDisplay(QStringLiteral("xdotool mouseup 1"));
    }
    if (trace)
        *trace = said;
    return std::nullopt;
}

// Releases the button of a drag and waits for the window manager to be done
// with it: until then it may pass over what is asked of the window.
void endDrag()
{
    onDisplay(QStringLiteral("xdotool mouseup 1"));
    EXPECT_TRUE(eventually([] { return !pointerHeldElsewhere(); })) << "the window manager kept the pointer after the drag";
}

// Drags `window` by its title bar from `grip` by about `offset`.
void dragBy(const QWidget* window, QPoint grip, QPoint offset)
{
    QString trace;
    const std::optional<QPoint> from = startDrag(window, grip, &trace);
    ASSERT_TRUE(from) << window->metaObject()->className() << ": no drag" << trace.toStdString();
    for (int step = 1; step <= 4; ++step) {
        const QPoint p = *from + offset * step / 4;
        onDisplay(QStringLiteral("xdotool mousemove %1 %2").arg(p.x()).arg(p.y()));
    }
    endDrag();
}

class UnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        previous_ = setReportPresenter([this](const QString&, const QString& text) { reports_ << text; });
        createTestWindows(start());
        windows().mainWindow()->move(200, 150);
        show(windows().mainWindow());
        ASSERT_TRUE(eventually([] { return managed(windows().mainWindow()) && windows().mainWindow()->frameGeometry() != windows().mainWindow()->geometry(); }))
            << "the main window did not get a frame";
        ASSERT_TRUE(eventually([] { return activeWindow() == windows().mainWindow()->winId(); }));
    }

    void TearDown() override
    {
        onDisplay(QStringLiteral("xdotool mouseup 1"));
        destroyTestWindows();
        setReportPresenter(previous_);
        EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
    }

    // Runs `inside` once `box` is open in its modal loop, started by `open`;
    // a box still open afterwards is ended so that the test cannot hang.
    static void whileOpen(QDialog* box, const std::function<void()>& open, const std::function<void()>& inside)
    {
        bool ran = false;
        QTimer::singleShot(0, box, [&] {
            EXPECT_TRUE(eventually([&] { return managed(box); })) << "the box did not appear";
            inside();
            ran = true;
            if (box->isVisible()) {
                ADD_FAILURE() << "the box is still open";
                if (auto* about = qobject_cast<AboutBox*>(box))
                    findControl<QPushButton>(*about, "okButton")->click();
                box->done(QDialog::Rejected);
            }
        });
        open();
        EXPECT_TRUE(ran);
    }

    // How the windows are made: all at once, or as the program makes them,
    // the secondary windows only when first asked for.
    virtual WindowSet::Start start() const { return WindowSet::Start::Complete; }

    QStringList reports_;

private:
    ReportPresenter previous_;
};

// The windows as the program makes them at start: the main window first,
// the rest when first needed.
class FromTheFirstFrame : public UnderWindowManager {
protected:
    WindowSet::Start start() const override { return WindowSet::Start::FirstFrame; }
};

// Drags `leader` by its title bar in four steps and expects `follower` at
// its place beside it at every step, before the button is released.
void expectGluedThroughoutADrag(QWidget* leader, QWidget* follower, const std::function<QPoint(const QRect&)>& gluedAt)
{
    const std::string name = follower->metaObject()->className();
    const QPoint grip = onTitleBar(leader);
    QString trace;
    const std::optional<QPoint> start = startDrag(leader, grip, &trace);
    ASSERT_TRUE(start) << name << ": no drag" << trace.toStdString();
    const QPoint from = *start;
    for (int step = 1; step <= 4; ++step) {
        const QRect leaderBefore = outerOnScreen(leader);
        onDisplay(QStringLiteral("xdotool mousemove %1 %2").arg(from.x() + 30 * step).arg(from.y() - 12 * step));
        ASSERT_TRUE(eventually([&] { return movedFrom(leader, leaderBefore); }))
            << name << ": the window manager did not move the leader from " << leaderBefore.x() << ","
            << leaderBefore.y() << " gripped at " << grip.x() << "," << grip.y();
        QRect leaderNow, followerNow;
        EXPECT_TRUE(eventually(
            [&] {
                leaderNow = outerOnScreen(leader);
                followerNow = outerOnScreen(follower);
                return followerNow.topLeft() == gluedAt(leaderNow);
            },
            2000))
            << name << " step " << step << ": at " << followerNow.x() << "," << followerNow.y() << ", leader at "
            << leaderNow.x() << "," << leaderNow.y() << " " << leaderNow.width() << "x" << leaderNow.height();
    }
    endDrag();
    EXPECT_TRUE(eventually([&] { return follower->frameGeometry().topLeft() == gluedAt(leader->frameGeometry()); }))
        << name << " after the drag";
}

QPoint besideMain(const QRect& main) { return {main.right() + 1, main.top()}; }
QPoint underGraph(const QRect& graph) { return {graph.left(), graph.bottom() + 1}; }

// Closed with the title-bar button or Alt+F4 and opened again, a window is
// where the user left it, at the same outer size.
TEST_F(UnderWindowManager, AClosedWindowComesBackWhereItWasAtItsSize)
{
    struct Case {
        QWidget* window;
        QPushButton* opener;
        bool byAltF4;
        QSize outer;
    };
    for (const Case& c : {Case{windows().fractionCalculator(), findControl<QPushButton>(*windows().menuWindow(), "fractionsButton"), true, {503, 238}}, Case{windows().graphWindow(), findControl<QPushButton>(*windows().menuWindow(), "graphsButton"), false, {734, 253}},
                          Case{windows().fractionCalculator(), findControl<QPushButton>(*windows().menuWindow(), "fractionsButton"), false, {503, 238}}}) {
        const std::string name = c.window->metaObject()->className() + std::string(c.byAltF4 ? " Alt+F4" : " button");
        c.opener->click();
        ASSERT_TRUE(eventually([&] { return managed(c.window); })) << name;
        EXPECT_TRUE(eventually([&] { return outerOnScreen(c.window).size() == c.outer; }))
            << name << " is " << outerOnScreen(c.window).width() << "x" << outerOnScreen(c.window).height();
        // The user drags it to a place of their own.
        const QPoint grip = onTitleBar(c.window);
        const QPoint placed = c.window->frameGeometry().topLeft();
        dragBy(c.window, grip, QPoint(45, 60));
        // Dragged, and the program has heard where the drag ended.
        ASSERT_TRUE(eventually([&] {
            return c.window->frameGeometry().topLeft() != placed && c.window->frameGeometry() == outerOnScreen(c.window);
        })) << name << " was not dragged";
        const QRect before = outerOnScreen(c.window);

        if (c.byAltF4) {
            onDisplay(QStringLiteral("xdotool windowactivate --sync %1 key alt+F4").arg(id(c.window)));
        } else {
            // The close button at the right end of the title bar.
            const QRect outer = outerOnScreen(c.window);
            const int titleHeight = c.window->geometry().top() - c.window->frameGeometry().top();
            onDisplay(QStringLiteral("xdotool mousemove %1 %2 click 1")
                    .arg(outer.right() - titleHeight / 2)
                    .arg(outer.top() + titleHeight / 2));
        }
        ASSERT_TRUE(eventually([&] { return !c.window->isVisible() && !viewable(c.window); })) << name
                                                                                                << " did not close";

        c.opener->click();
        ASSERT_TRUE(eventually([&] { return managed(c.window); })) << name;
        EXPECT_TRUE(eventually([&] { return outerOnScreen(c.window) == before; }))
            << name << ": back at " << outerOnScreen(c.window).x() << "," << outerOnScreen(c.window).y() << " "
            << outerOnScreen(c.window).width() << "x" << outerOnScreen(c.window).height() << ", was at "
            << before.x() << "," << before.y() << " " << before.width() << "x" << before.height();
    }
}

// Minimised through the window manager (there is no task bar to bring it
// back from), a window comes back when its button in the menu window is
// pressed again.
TEST_F(UnderWindowManager, AMinimisedWindowComesBackFromTheMenu)
{
    show(windows().menuWindow());
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()); }));
    struct Case {
        QWidget* window;
        QPushButton* opener;
    };
    const Case cases[] = {
        {windows().fractionCalculator(), findControl<QPushButton>(*windows().menuWindow(), "fractionsButton")},
        {windows().triangleWindow(), findControl<QPushButton>(*windows().menuWindow(), "trianglesButton")},
        {windows().graphWindow(), findControl<QPushButton>(*windows().menuWindow(), "graphsButton")},
    };
    for (const Case& c : cases) {
        const std::string name = c.window->metaObject()->className();
        click(c.opener);
        ASSERT_TRUE(eventually([&] { return managed(c.window); })) << name;
        onDisplay(QStringLiteral("xdotool windowminimize %1").arg(id(c.window)));
        ASSERT_TRUE(eventually([&] { return !viewable(c.window); })) << name << " was not minimised";

        click(c.opener);
        EXPECT_TRUE(eventually([&] { return viewable(c.window) && !c.window->isMinimized(); }))
            << name << " stayed minimised";
        // Out of the way of the menu window's next button.
        c.window->hide();
        ASSERT_TRUE(eventually([&] { return !viewable(c.window); })) << name;
    }
}

// While the user drags a window by its title bar, what is glued to it comes
// along at every step, before the button is released.
TEST_F(UnderWindowManager, TheGlueHoldsDuringADrag)
{
    windows().menuWindow()->show();
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();  // the field
    windows().graphWindow()->move(150, 420);
    show(windows().graphWindow());
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()) && managed(windows().graphWindow()) && managed(windows().graphField()); }));

    expectGluedThroughoutADrag(windows().mainWindow(), windows().menuWindow(), besideMain);
    expectGluedThroughoutADrag(windows().graphWindow(), windows().graphField(), underGraph);
}

// The first drag after start carries the menu window and the field as later
// ones do: the menu window, made when the user first asks for it, beside a
// main window that has long been on the desktop.
TEST_F(FromTheFirstFrame, TheFirstDragAfterStartCarriesTheMenuWindowAndTheField)
{
    ASSERT_EQ(windows().menuWindow(), nullptr) << "the menu window exists before it is asked for";
    onDisplay(QStringLiteral("xdotool key shift+m"));
    ASSERT_TRUE(eventually([] { return windows().menuWindow() && managed(windows().menuWindow()); }))
        << "the menu window did not open";
    ASSERT_TRUE(eventually([] { return outerOnScreen(windows().menuWindow()).topLeft() == besideMain(outerOnScreen(windows().mainWindow())); }));
    expectGluedThroughoutADrag(windows().mainWindow(), windows().menuWindow(), besideMain);

    click(findControl<QPushButton>(*windows().menuWindow(), "graphsButton"));
    ASSERT_TRUE(eventually([] { return managed(windows().graphWindow()); }));
    click(findControl<QPushButton>(*windows().graphWindow(), "fieldButton"));
    ASSERT_TRUE(eventually([] { return managed(windows().graphField()); }));
    ASSERT_TRUE(eventually([] { return outerOnScreen(windows().graphField()).topLeft() == underGraph(outerOnScreen(windows().graphWindow())); }));
    expectGluedThroughoutADrag(windows().graphWindow(), windows().graphField(), underGraph);
}

// Dragged away by its own title bar, resized from outside, or moved by the
// window manager, a glued window goes back to its place; the field keeps the
// height it was given.
TEST_F(UnderWindowManager, AGluedWindowMovedAwayGoesBack)
{
    windows().menuWindow()->show();
    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();  // the field with a title bar
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    windows().graphWindow()->move(150, 420);
    show(windows().graphWindow());
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()) && managed(windows().graphWindow()) && managed(windows().graphField()); }));

    auto fieldUnderGraph = [] {
        const QRect graph = outerOnScreen(windows().graphWindow());
        const QRect field = outerOnScreen(windows().graphField());
        return field.topLeft() == QPoint(graph.left(), graph.bottom() + 1) && field.width() == graph.width();
    };
    auto menuBesideMain = [] {
        const QRect main = outerOnScreen(windows().mainWindow());
        return outerOnScreen(windows().menuWindow()).topLeft() == QPoint(main.right() + 1, main.top());
    };
    auto where = [](const QWidget* window) {
        const QRect r = outerOnScreen(window);
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    ASSERT_TRUE(eventually(fieldUnderGraph))
        << "the field at " << where(windows().graphField()) << ", the graph window at " << where(windows().graphWindow())
        << "; Qt has the field's client area at " << windows().graphField()->geometry().x() << ","
        << windows().graphField()->geometry().y() << " " << windows().graphField()->width() << "x"
        << windows().graphField()->height() << "; xwininfo of the client: "
        << onDisplay(QStringLiteral("xwininfo -id %1").arg(windows().graphField()->winId())).simplified().toStdString();
    ASSERT_TRUE(eventually(menuBesideMain));

    dragBy(windows().graphField(), onTitleBar(windows().graphField()), QPoint(80, 60));
    EXPECT_TRUE(eventually(fieldUnderGraph)) << "dragged by its title bar";

    onDisplay(QStringLiteral("xdotool windowsize %1 300 150").arg(id(windows().graphField())));
    EXPECT_TRUE(eventually([&] { return fieldUnderGraph() && windows().graphField()->height() == 150; }))
        << "resized: " << windows().graphField()->width() << "x" << windows().graphField()->height();

    onDisplay(QStringLiteral("xdotool windowmove %1 20 30").arg(id(windows().menuWindow())));
    EXPECT_TRUE(eventually(menuBesideMain)) << "the menu window moved";
}

// Stops the window manager until the end of the scope: the requests of the
// program wait for it, as on a machine too busy to answer at once.
class WindowManagerPaused {
public:
    WindowManagerPaused() : pid_(qEnvironmentVariable("WINDOW_MANAGER_PID"))
    {
        if (!pid_.isEmpty())
            onDisplay(QStringLiteral("kill -STOP %1").arg(pid_));
    }
    ~WindowManagerPaused() { resume(); }
    bool paused() const { return !pid_.isEmpty(); }
    void resume()
    {
        if (!pid_.isEmpty())
            onDisplay(QStringLiteral("kill -CONT %1").arg(std::exchange(pid_, QString())));
    }

private:
    QString pid_;
};

// Waits until the X server has `window` mapped, handling none of the
// program's events meanwhile: what the window manager tells the program
// while it takes the window in reaches it only afterwards, as on a busy
// machine. True when it was mapped within the cap.
bool mappedUnheard(const QWidget* window)
{
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        xcb_flush(x11->connection());
    QProcess poll;
    poll.start(QStringLiteral("sh"),
               {QStringLiteral("-c"), QStringLiteral("for i in $(seq 400); do xwininfo -id %1 | grep -q IsViewable && "
                                                     "exit 0; sleep 0.05; done; exit 1")
                                          .arg(id(window))});
    return poll.waitForFinished(60000) && poll.exitCode() == 0;
}

// The graph window and its field shown while the window manager is slow to
// take them in or to be heard: once it has, the field hangs under the graph
// window, exactly as wide, and the graph window has its outer size. The
// window manager's first placing of the field, heard after the glue placed
// it, is no window manager keeping it there; the graph window's frame, told
// after its last move and resize, still gives way to its client area. A
// field with a title bar, whose frame the window manager tells after the
// glue placed it, is placed again with that frame, as wide outside as the
// graph window.
TEST_F(UnderWindowManager, WindowsShownWhileTheWindowManagerIsBusyTakeTheirPlaces)
{
    enum class Busy { Paused, Unheard };
    struct Case {
        const char* name;
        Busy busy;
        bool fieldFirst;
        bool fieldFramed = false;
    };
    const Case cases[] = {
        {"the field taken in before the program hears of it", Busy::Unheard, true},
        {"the window manager paused, the field shown first", Busy::Paused, true},
        {"the window manager paused, the graph window shown first", Busy::Paused, false},
        {"the window manager paused, a field with a title bar shown first", Busy::Paused, true, true},
        {"a field with a title bar taken in before the program hears of it", Busy::Unheard, true, true},
    };
    GraphWindow* graph = windows().graphWindow();
    GraphField* field = windows().graphField();
    for (const Case& c : cases) {
        QPushButton* fieldButton = findControl<QPushButton>(*graph, "fieldButton");
        QPushButton* frameButton = findControl<QPushButton>(*graph, "frameButton");
        if (c.fieldFramed)
            frameButton->click();
        if (c.busy == Busy::Paused) {
            WindowManagerPaused busy;
            ASSERT_TRUE(busy.paused()) << "no window manager to pause";
            if (c.fieldFirst)
                fieldButton->click();
            graph->move(150, 420);
            show(graph);
            if (!c.fieldFirst)
                fieldButton->click();
            // The program's requests go out while its events are handled.
            onDisplay(QStringLiteral("true"));
        } else {
            fieldButton->click();
            ASSERT_TRUE(mappedUnheard(field)) << c.name << ": the field was not mapped";
            graph->move(150, 420);
            show(graph);
        }
        ASSERT_TRUE(eventually([&] { return managed(graph) && managed(field); })) << c.name;
        QRect graphOuter, fieldOuter;
        EXPECT_TRUE(eventually([&] {
            graphOuter = outerOnScreen(graph);
            fieldOuter = outerOnScreen(field);
            return graphOuter.size() == QSize(734, 253) &&
                   fieldOuter.topLeft() == QPoint(graphOuter.left(), graphOuter.bottom() + 1) &&
                   fieldOuter.width() == graphOuter.width();
        })) << c.name << ": the graph window at " << graphOuter.x() << "," << graphOuter.y() << " "
            << graphOuter.width() << "x" << graphOuter.height() << ", the field at " << fieldOuter.x() << ","
            << fieldOuter.y() << " " << fieldOuter.width() << "x" << fieldOuter.height();
        field->hide();
        graph->hide();
        ASSERT_TRUE(eventually([&] { return !viewable(graph) && !viewable(field); })) << c.name;
        if (c.fieldFramed)
            frameButton->click();
    }
}

// Maximised from its title bar and restored, the main window has its old
// size again.
TEST_F(UnderWindowManager, RestoreAfterMaximiseGivesTheOldSizeBack)
{
    const QRect before = outerOnScreen(windows().mainWindow());
    ASSERT_EQ(before.size(), QSize(407, 343));
    QPoint grip = onTitleBar(windows().mainWindow());
    onDisplay(QStringLiteral("xdotool mousemove %1 %2 click --repeat 2 --delay 80 1").arg(grip.x()).arg(grip.y()));
    ASSERT_TRUE(eventually([] { return windows().mainWindow()->isMaximized() && outerOnScreen(windows().mainWindow()).width() > 1000; }))
        << "not maximised";
    grip = onTitleBar(windows().mainWindow());
    onDisplay(QStringLiteral("xdotool mousemove %1 %2 click --repeat 2 --delay 80 1").arg(grip.x()).arg(grip.y()));
    ASSERT_TRUE(eventually([] { return !windows().mainWindow()->isMaximized(); })) << "not restored";
    EXPECT_TRUE(eventually([&] { return outerOnScreen(windows().mainWindow()) == before; }))
        << outerOnScreen(windows().mainWindow()).width() << "x" << outerOnScreen(windows().mainWindow()).height();
    // And it stays so.
    EXPECT_FALSE(QTest::qWaitFor([&] { return outerOnScreen(windows().mainWindow()).size() != before.size(); }, 1000));
    EXPECT_EQ(windows().mainWindow()->frameGeometry().size(), before.size());
}

bool calculatorHasTheKeyboard()
{
    return activeWindow() == windows().mainWindow()->winId() && windows().mainWindow()->isActiveWindow() && windows().mainWindow()->hasFocus();
}

// After a secondary window closes, the next typed digit goes to the
// calculator; a press on the menu window leaves the keyboard there too.
TEST_F(UnderWindowManager, TheKeyboardGoesBackToTheCalculator)
{
    windows().menuWindow()->show();
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()); }));

    struct Case {
        const char* name;
        std::function<void()> openAndClose;
    };
    const auto closeByAltF4 = [](QWidget* window, QPushButton* opener) {
        click(opener);
        ASSERT_TRUE(eventually([&] { return managed(window) && activeWindow() == window->winId(); }));
        onDisplay(QStringLiteral("xdotool key alt+F4"));
        ASSERT_TRUE(eventually([&] { return !window->isVisible(); }));
    };
    const Case cases[] = {
        {"fraction calculator", [&] { closeByAltF4(windows().fractionCalculator(), findControl<QPushButton>(*windows().menuWindow(), "fractionsButton")); }},
        {"graph window", [&] { closeByAltF4(windows().graphWindow(), findControl<QPushButton>(*windows().menuWindow(), "graphsButton")); }},
        {"help box", [] {
             whileOpen(windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); },
                       [] {
                           EXPECT_TRUE(eventually([] { return activeWindow() == windows().aboutBox()->winId(); }));
                           click(findControl<QPushButton>(*windows().aboutBox(), "okButton"));
                           EXPECT_TRUE(eventually([] { return !windows().aboutBox()->isVisible(); }));
                       });
         }},
        {"triangle solver", [&] { closeByAltF4(windows().triangleWindow(), findControl<QPushButton>(*windows().menuWindow(), "trianglesButton")); }},
        // Pressed on a menu button and released away from it: the button
        // does nothing, and the menu window must not keep the keyboard.
        {"a press on the menu window", [] {
             const QPoint p = centreOnScreen(findControl<QPushButton>(*windows().menuWindow(), "trianglesButton"));
             onDisplay(QStringLiteral("xdotool mousemove %1 %2 mousedown 1").arg(p.x()).arg(p.y()));
             onDisplay(QStringLiteral("xdotool mousemove %1 %2 mouseup 1").arg(p.x() - 120).arg(p.y()));
         }},
    };
    for (const Case& c : cases) {
        c.openAndClose();
        EXPECT_TRUE(eventually(calculatorHasTheKeyboard)) << c.name;
        EXPECT_NE(activeWindow(), windows().menuWindow()->winId()) << c.name;
        const DigitRegister entry = windows().mainWindow()->snapshot().entry;
        onDisplay(QStringLiteral("xdotool key 7"));
        EXPECT_TRUE(eventually([&] {
            const DigitRegister& now = windows().mainWindow()->snapshot().entry;
            return now != entry && std::find(now.begin(), now.end(), 7) != now.end();
        })) << c.name << ": the digit was lost";
    }
}

// The two modal boxes belong to the main window: no minimise or maximise,
// in front whenever the main window is activated, and a minimise request
// of the window manager leaves neither them nor the main window minimised.
TEST_F(UnderWindowManager, AModalBoxCannotStrandTheUser)
{
    struct Case {
        QDialog* box;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Case cases[] = {
        {windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); }, [] { click(findControl<QPushButton>(*windows().aboutBox(), "okButton")); }},
        {windows().radixDialog(), [] { windows().mainWindow()->askRadixAndSwitch(); }, [] { click(findControl<QPushButton>(*windows().radixDialog(), "cancelButton")); }},
    };
    for (const Case& c : cases) {
        const std::string name = c.box->metaObject()->className();
        whileOpen(c.box, c.open, [&] {
            EXPECT_TRUE(property(c.box, "WM_TRANSIENT_FOR").contains(QStringLiteral("0x%1").arg(windows().mainWindow()->winId(), 0, 16)))
                << name << property(c.box, "WM_TRANSIENT_FOR").toStdString();
            const QString actions = property(c.box, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << name << actions.toStdString();
            // The buttons the box asks for: move and close only (no minimise
            // 0x8, no maximise 0x10).
            const QString motif = property(c.box, "_MOTIF_WM_HINTS");
            const QStringList fields = motif.section('=', 1).split(',', Qt::SkipEmptyParts);
            ASSERT_GE(fields.size(), 2) << motif.toStdString();
            const unsigned functions = fields[1].trimmed().toUInt(nullptr, 16);
            EXPECT_EQ(functions & 0x18u, 0u) << name << motif.toStdString();

            // Minimised anyway by the window manager: both come back.
            onDisplay(QStringLiteral("xdotool windowminimize %1").arg(id(c.box)));
            EXPECT_TRUE(eventually([&] {
                return viewable(c.box) && viewable(windows().mainWindow()) && !windows().mainWindow()->isMinimized() &&
                       activeWindow() == c.box->winId();
            })) << name << " stayed minimised";

            // The main window activated: the box comes to the front.
            onDisplay(QStringLiteral("xdotool windowactivate %1").arg(id(windows().mainWindow())));
            EXPECT_TRUE(eventually([&] { return above(c.box, windows().mainWindow()) && activeWindow() == c.box->winId(); }))
                << name << " not in front";
            c.close();
            EXPECT_TRUE(eventually([&] { return !c.box->isVisible(); })) << name;
        });
        EXPECT_TRUE(eventually(calculatorHasTheKeyboard)) << name;
    }
}

// The graph window's settings box is modal as well: minimised by the window
// manager (which takes the graph window with it), neither stays minimised,
// and activating the graph window brings the box to the front.
TEST_F(UnderWindowManager, TheGraphSettingsBoxCannotStrandTheUser)
{
    GraphWindow* graph = windows().graphWindow();
    show(graph);
    ASSERT_TRUE(eventually([&] { return managed(graph); }));
    PlotSettingsDialog* box = findControl<PlotSettingsDialog>(*graph, "settingsDialog");
    whileOpen(box, [&] { findControl<QPushButton>(*graph, "settingsButton")->click(); }, [&] {
        onDisplay(QStringLiteral("xdotool windowminimize %1").arg(id(box)));
        EXPECT_TRUE(eventually([&] {
            return viewable(box) && viewable(graph) && !graph->isMinimized() && !box->isMinimized() &&
                   activeWindow() == box->winId();
        })) << "stayed minimised";

        onDisplay(QStringLiteral("xdotool windowactivate %1").arg(id(graph)));
        EXPECT_TRUE(eventually([&] { return above(box, graph) && activeWindow() == box->winId(); })) << "not in front";
        click(findControl<QPushButton>(*box, "cancelButton"));
        EXPECT_TRUE(eventually([&] { return !box->isVisible(); }));
    });
}

// The error report is a modal box of the main window too: minimised by the
// window manager, neither it nor the main window stays minimised.
TEST_F(UnderWindowManager, AnErrorBoxCannotStrandTheUserEither)
{
    const ReportPresenter recorder = setReportPresenter(widgets::errorBoxOf(windows().mainWindow()));
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QDialog* box = nullptr;
        ASSERT_TRUE(eventually([&] {
            box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return box && viewable(box);
        })) << "no error box";
        EXPECT_TRUE(property(box, "WM_TRANSIENT_FOR").contains(QStringLiteral("0x%1").arg(windows().mainWindow()->winId(), 0, 16)))
            << property(box, "WM_TRANSIENT_FOR").toStdString();
        onDisplay(QStringLiteral("xdotool windowminimize %1").arg(id(box)));
        EXPECT_TRUE(eventually([&] {
            return viewable(box) && viewable(windows().mainWindow()) && !windows().mainWindow()->isMinimized();
        })) << "the error box or the main window stayed minimised";
        box->accept();
        checked = true;
    });
    guarded([] { throw std::runtime_error("Проверка"); });
    setReportPresenter(recorder);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(eventually(calculatorHasTheKeyboard));
}

// Minimising the main window takes the open windows with it; restoring it
// brings back those that were open. Clicking the main window raises the
// menu window with it.
TEST_F(UnderWindowManager, TheWindowsGoAndComeTogether)
{
    windows().menuWindow()->show();
    windows().graphWindow()->move(150, 520);
    windows().graphWindow()->show();
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();  // the field
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()) && managed(windows().graphWindow()) && managed(windows().graphField()); }));
    ASSERT_FALSE(windows().fractionCalculator()->isVisible());

    onDisplay(QStringLiteral("xdotool windowminimize %1").arg(id(windows().mainWindow())));
    ASSERT_TRUE(eventually([] { return !viewable(windows().mainWindow()); })) << "the main window was not minimised";
    const auto onTheDesktop = [] {
        QStringList left;
        for (const QWidget* w : std::initializer_list<const QWidget*>{windows().menuWindow(), windows().graphWindow(), windows().graphField()})
            if (viewable(w))
                left << QString::fromLatin1(w->metaObject()->className());
        return left;
    };
    EXPECT_TRUE(eventually([&] { return onTheDesktop().isEmpty(); }))
        << "still on the desktop: " << onTheDesktop().join(QStringLiteral(", ")).toStdString();

    onDisplay(QStringLiteral("xdotool windowactivate %1").arg(id(windows().mainWindow())));
    EXPECT_TRUE(eventually([] {
        return viewable(windows().mainWindow()) && viewable(windows().menuWindow()) && viewable(windows().graphWindow()) && viewable(windows().graphField()) && !windows().mainWindow()->isMinimized();
    })) << "not all came back";
    EXPECT_FALSE(windows().fractionCalculator()->isVisible()) << "a window that was closed came back";
    EXPECT_TRUE(eventually([] { return outerOnScreen(windows().menuWindow()).topLeft() == outerOnScreen(windows().mainWindow()).topRight() + QPoint(1, 0); }));

    // The fraction calculator over the menu window; a click on the main
    // window brings the menu window up with it.
    windows().fractionCalculator()->move(windows().menuWindow()->frameGeometry().topLeft() + QPoint(-20, 10));
    show(windows().fractionCalculator());
    ASSERT_TRUE(eventually([] { return managed(windows().fractionCalculator()) && above(windows().fractionCalculator(), windows().menuWindow()); }));
    const QPoint onMain = windows().mainWindow()->mapToGlobal(QPoint(200, 40));
    onDisplay(QStringLiteral("xdotool mousemove %1 %2 click 1").arg(onMain.x()).arg(onMain.y()));
    EXPECT_TRUE(eventually([] { return above(windows().menuWindow(), windows().fractionCalculator()) && above(windows().mainWindow(), windows().fractionCalculator()); }));
}

// The menu window and the field are helpers of the window they follow: no
// task of their own, left out of Alt+Tab, and showing them leaves the
// keyboard where it is.
TEST_F(UnderWindowManager, HelpersAreNotTasks)
{
    windows().menuWindow()->show();
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()); }));
    ASSERT_TRUE(eventually([] { return activeWindow() == windows().mainWindow()->winId(); }));
    onDisplay(QStringLiteral("xdotool key alt+Tab"));
    EXPECT_FALSE(QTest::qWaitFor([] { return activeWindow() != windows().mainWindow()->winId(); }, 1500))
        << "Alt+Tab went to a helper";

    show(windows().graphWindow());
    ASSERT_TRUE(eventually([] { return managed(windows().graphWindow()) && activeWindow() == windows().graphWindow()->winId(); }));
    click(findControl<QPushButton>(*windows().graphWindow(), "fieldButton"));  // "Поле"
    ASSERT_TRUE(eventually([] { return managed(windows().graphField()); }));
    EXPECT_FALSE(QTest::qWaitFor([] { return activeWindow() != windows().graphWindow()->winId(); }, 1500))
        << "showing the field took the focus";

    struct Helper {
        QWidget* window;
        QWidget* leader;
    };
    for (const Helper& h : {Helper{windows().menuWindow(), windows().mainWindow()}, Helper{windows().graphField(), windows().graphWindow()}}) {
        const std::string name = h.window->metaObject()->className();
        const QString state = property(h.window, "_NET_WM_STATE");
        EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << name << state.toStdString();
        EXPECT_TRUE(property(h.window, "WM_TRANSIENT_FOR").contains(QStringLiteral("0x%1").arg(h.leader->winId(), 0, 16)))
            << name;
        EXPECT_TRUE(property(h.window, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("UTILITY"))) << name;
    }
}

// Near the right edge of the screen the menu window stands at the main
// window's left.
TEST_F(UnderWindowManager, TheMenuWindowStaysOnTheScreen)
{
    windows().menuWindow()->show();
    ASSERT_TRUE(eventually([] { return managed(windows().menuWindow()); }));
    const QRect screen = windows().mainWindow()->screen()->geometry();
    const QPoint grip = onTitleBar(windows().mainWindow());
    // Dragged by the user to 60 pixels before the right edge.
    const int dx = screen.right() - 60 - outerOnScreen(windows().mainWindow()).right();
    dragBy(windows().mainWindow(), grip, QPoint(dx, 0));
    ASSERT_TRUE(eventually([&] { return outerOnScreen(windows().mainWindow()).right() > screen.right() - 100; }));
    EXPECT_TRUE(eventually([] {
        const QRect main = outerOnScreen(windows().mainWindow());
        const QRect menu = outerOnScreen(windows().menuWindow());
        return menu.right() + 1 == main.left() && menu.top() == main.top();
    })) << "menu at " << outerOnScreen(windows().menuWindow()).x() << ", main at " << outerOnScreen(windows().mainWindow()).x();
    EXPECT_LE(outerOnScreen(windows().menuWindow()).right(), screen.right());
}

}  // namespace
}  // namespace velkor::test

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
