/*
 * Owns the calculator's windows, makes the secondary ones at once or on the first request, and
 * wires them together. Requests go through the nested Directory, whose created() spends the
 * createOnRequest_ flag on one pass of creating, placing and calling the hook, and afterwards just
 * hands out what exists. Creation ends in connectWindows(), which ties the other windows to the
 * main one, so the main window has to be made first and destroyed last. Finished calculations flow
 * from the main window into the tape model, and a result chosen on the tape goes back to it as a
 * command.
 */
#include "app/windows.h"

#include <utility>

#include "ui/common/error_report.h"
#include "ui/common/radix_prompt.h"
#include "ui/common/window_behaviour.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/form_windows.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/tape_model.h"
#include "ui/forms/tape_window.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor {

namespace {

// Where the main window shows its rows, in screen coordinates, when its
// outer rectangle is `outer`: the band above the keypad, the client area's
// width.
QRect rowsOf(const MainWindow& main, const QRect& outer)
{
    // The frame's offset is measured on the window as it stands and added to the rectangle passed
    // in, which may lie elsewhere. With the frame at (100, 100), the client area at (104, 130) and
    // outer at (300, 200), the offset (4, 30) gives a client corner of (304, 230).
    const QPoint client = outer.topLeft() + (main.geometry().topLeft() - main.frameGeometry().topLeft());
    return {client, QSize(main.width(), main.keypadTop())};
}

void placeMenuBeside(MenuWindow& menu, const MainWindow& main, const QRect& mainOuter)
{
    menu.placeBesideMainWindow(mainOuter, rowsOf(main, mainOuter));
}

}  // namespace

// What the windows ask of one another: the main window a base, the menu
// window the windows it opens, the graph window its field. When the windows
// were made for the first frame, the first question creates the secondary
// windows and places them: the menu window beside the main window, the
// field under the graph window.
class WindowSet::Directory final : public FormWindows, public RadixPrompt {
public:
    explicit Directory(WindowSet& windows) : windows_(windows) {}

    MenuWindow* menuWindow() { return created().menuWindow(); }
    std::optional<std::int32_t> askRadix(const QString& caption) override
    {
        // Null while the secondary windows are still being built or are already being destroyed;
        // the caller then gets no radix.
        RadixDialog* dialog = created().radixDialog();
        return dialog ? dialog->askRadix(caption) : std::nullopt;
    }
    AboutBox* aboutBox() override { return created().aboutBox(); }
    FractionCalculator* fractionCalculator() override { return created().fractionCalculator(); }
    GraphWindow* graphWindow() override { return created().graphWindow(); }
    GraphField* graphField() override { return created().graphField(); }
    TriangleWindow* triangleWindow() override { return created().triangleWindow(); }
    TapeWindow* tapeWindow() { return created().tapeWindow(); }

private:
    const WindowSet& created()
    {
        // Cleared first: creating the windows asks again.
        if (std::exchange(windows_.createOnRequest_, false)) {
            windows_.createSecondaryWindows();
            guarded([this] { placeMenuBeside(*windows_.menuWindow_, *windows_.mainWindow_, windows_.mainWindow_->frameGeometry()); });
            guarded([this] { windows_.graphWindow_->placeFieldUnder(windows_.graphWindow_->frameGeometry()); });
            // The tape window is placed only here: unlike the menu window and the field, it is not
            // glued, so it does not follow its neighbour later.
            guarded([this] { windows_.tapeWindow_->placeBesideMainWindow(windows_.mainWindow_->frameGeometry()); });
            // Runs after the placing above, so a position the hook sets is not overwritten by the
            // default one.
            if (windows_.secondaryWindowsHook_)
                guarded(windows_.secondaryWindowsHook_);
        }
        return windows_;
    }

    WindowSet& windows_;
};

WindowSet::WindowSet(Start start)
    : directory_(std::make_unique<Directory>(*this)), tape_(std::make_unique<TapeModel>())
{
    if (start == Start::FirstFrame) {
        mainWindow_ = std::make_unique<MainWindow>(directory_.get(), MainWindowBuild::FirstFrame);
        // Set only after the main window is built: a request from its constructor would otherwise
        // create windows that connectWindows() ties to a main window still null.
        createOnRequest_ = true;
    } else {
        mainWindow_ = std::make_unique<MainWindow>(directory_.get(), MainWindowBuild::Complete);
        createSecondaryWindows();
    }
    MainWindow* main = mainWindow_.get();
    QObject::connect(main, &MainWindow::menuRequested, main, [this] { showMenuWindow(); });
    QObject::connect(main, &MainWindow::tapeRequested, main, [this] { showTapeWindow(); });
    // The model is the receiver, so lines are recorded even before a tape window exists to show
    // them.
    QObject::connect(main, &MainWindow::calculationFinished, tape_.get(),
                     [this](const QString& line, double result, int base) { tape_->append({line, result, base}); });
}

void WindowSet::showTapeWindow()
{
    // Asked through the directory and not the member, so that the first request creates the
    // window.
    if (TapeWindow* tape = directory_->tapeWindow()) {
        // A window minimised through the window manager comes back as it was.
        tape->setWindowState(tape->windowState() & ~Qt::WindowMinimized);
        tape->show();
        tape->raise();
        tape->activateWindow();
    }
}

void WindowSet::showMenuWindow()
{
    if (MenuWindow* menu = directory_->menuWindow()) {
        menu->show();
        menu->raise();
    }
}

WindowSet::~WindowSet()
{
    // A window that asks for another while it is being destroyed must get null, not a freshly
    // created set.
    createOnRequest_ = false;
    tapeWindow_.reset();
    triangleWindow_.reset();
    fractionCalculator_.reset();
    aboutBox_.reset();
    radixDialog_.reset();
    graphField_.reset();
    graphWindow_.reset();
    menuWindow_.reset();
    mainWindow_.reset();
}

MainWindow* WindowSet::mainWindow() const { return mainWindow_.get(); }
MenuWindow* WindowSet::menuWindow() const { return menuWindow_.get(); }
GraphWindow* WindowSet::graphWindow() const { return graphWindow_.get(); }
GraphField* WindowSet::graphField() const { return graphField_.get(); }
RadixDialog* WindowSet::radixDialog() const { return radixDialog_.get(); }
AboutBox* WindowSet::aboutBox() const { return aboutBox_.get(); }
FractionCalculator* WindowSet::fractionCalculator() const { return fractionCalculator_.get(); }
TriangleWindow* WindowSet::triangleWindow() const { return triangleWindow_.get(); }
TapeWindow* WindowSet::tapeWindow() const { return tapeWindow_.get(); }
TapeModel& WindowSet::tape() const { return *tape_; }

void WindowSet::createSecondaryWindows()
{
    // The menu window is made first and stands for the whole set; a second pass would replace the
    // windows and connect the signals twice.
    if (menuWindow_)
        return;
    // Cleared before the constructors run, since they receive the directory and may ask it for
    // windows. A direct call therefore also uses up the request: the default placing and the hook
    // in created() will not follow.
    createOnRequest_ = false;
    menuWindow_ = std::make_unique<MenuWindow>(*directory_);
    graphWindow_ = std::make_unique<GraphWindow>(*directory_);
    graphField_ = std::make_unique<GraphField>();
    radixDialog_ = std::make_unique<RadixDialog>();
    aboutBox_ = std::make_unique<AboutBox>();
    fractionCalculator_ = std::make_unique<FractionCalculator>();
    triangleWindow_ = std::make_unique<TriangleWindow>();
    tapeWindow_ = std::make_unique<TapeWindow>(*tape_);
    connectWindows();
}

// The menu window itself is not wanted here; asking for it triggers created(), which does nothing
// more once the flag is spent.
void WindowSet::prepareSecondaryWindows() { directory_->menuWindow(); }

void WindowSet::connectWindows()
{
    using namespace velkor::widgets;
    MainWindow* main = mainWindow_.get();
    MenuWindow* menu = menuWindow_.get();
    GraphWindow* graph = graphWindow_.get();
    glueTo(menu, main, [menu, main](const QRect& mainOuter) { placeMenuBeside(*menu, *main, mainOuter); });
    glueTo(graphField_.get(), graph, [graph](const QRect& graphOuter) { graph->placeFieldUnder(graphOuter); });

    // Closing a secondary window hides it, and the calculator takes the
    // keyboard back.
    const auto backToCalculator = [main] { giveKeyboardTo(main); };
    hideWhenClosed(menu, backToCalculator);
    // The field belongs to the graph window and is closed along with it, before the calculator
    // takes the keyboard.
    hideWhenClosed(graph, [graph, main] {
        graph->closeField();
        giveKeyboardTo(main);
    });
    hideWhenClosed(graphField_.get());
    hideWhenClosed(fractionCalculator_.get(), backToCalculator);
    hideWhenClosed(triangleWindow_.get(), backToCalculator);
    // The tape window hides itself when closed.
    TapeWindow* tape = tapeWindow_.get();
    QObject::connect(tape, &TapeWindow::closedByUser, main, backToCalculator);
    // A line's result goes into the entry, and the calculator takes the
    // keyboard back.
    QObject::connect(tape, &TapeWindow::resultChosen, main, [main](double result, int) {
        // The base stored with the line is ignored: the result is entered as a plain number.
        guarded([main, result] { main->run(velkor::commands::enterValue(result)); });
        giveKeyboardTo(main);
    });
    QObject::connect(menu, &MenuWindow::tapeRequested, main, [this] { showTapeWindow(); });

    makeModalBoxOf(radixDialog_.get(), main);
    makeModalBoxOf(aboutBox_.get(), main);

    // The radix dialog and the about box are left out, being tied to the main window as modal
    // boxes above.
    minimiseTogether(main, {menu, graph, graphField_.get(), fractionCalculator_.get(), triangleWindow_.get(), tape});
}

}  // namespace velkor
