/*
 * Carries the program's state between runs: the calculation, the main window's view, the tape, the
 * skin and the windows' places. The constructor loads kept_, restore() and
 * restoreSecondaryWindows() put it into the windows, and showOpenWindows() shows them and starts
 * the watch for changes. From then on noteChange() compares currentState() with lastSeen_ and
 * tells the store when they differ. The flag keeping_ holds that watch, and the showing of
 * reports, off during start, forget() and finish(). finish() must run while the windows still
 * exist, since the last save reads them.
 */
#include "app/state_keeper.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/windows.h"
#include "engine/calculator.h"
#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "ui/common/window_support.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/tape_model.h"
#include "ui/forms/tape_window.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor {

// The saved state and the calculator declare these sizes separately; a change to one alone stops
// the build here.
static_assert(SavedMemoryCells == MemoryCellCount);
static_assert(SavedPendingOperations == MaxPendingOperations);

namespace {

// The windows whose place, size and visibility are kept, by their names in
// the file, with the outer rectangle (frame included) they had on screen. A
// glued window keeps only whether it was open: its place is its leader's.
// A window that keeps its outer size itself takes the kept size as its
// outer size when its frame becomes known; another is made to keep it.
enum class Sizing { Glued, KeepsOuterSize, ClientOnly };
struct KeptWindow {
    const char* name;
    // Finds the window in a WindowSet; null while it has not been made, which the loops over the
    // table check for.
    QWidget* (*of)(const WindowSet&);
    Sizing sizing;
};
const KeptWindow KeptWindows[] = {
    {"main", [](const WindowSet& w) -> QWidget* { return w.mainWindow(); }, Sizing::KeepsOuterSize},
    {"menu", [](const WindowSet& w) -> QWidget* { return w.menuWindow(); }, Sizing::Glued},
    {"graph", [](const WindowSet& w) -> QWidget* { return w.graphWindow(); }, Sizing::KeepsOuterSize},
    {"fraction", [](const WindowSet& w) -> QWidget* { return w.fractionCalculator(); }, Sizing::KeepsOuterSize},
    {"triangle", [](const WindowSet& w) -> QWidget* { return w.triangleWindow(); }, Sizing::ClientOnly},
    {"tape", [](const WindowSet& w) -> QWidget* { return w.tapeWindow(); }, Sizing::KeepsOuterSize},
};

// The groups of the main window by their names in the file.
struct KeptPanel {
    ControlGroup group;
    const char* name;
};
// currentState() writes the open groups in this order, whatever order the view lists them in, so
// the same set of groups compares equal in noteChange().
const KeptPanel PanelNames[] = {
    {ControlGroup::RadixGroup, "RadixGroup"},     {ControlGroup::ScientificGroup, "ScientificGroup"},
    {ControlGroup::BitwisePanel, "BitwisePanel"}, {ControlGroup::MemoryPanel, "MemoryPanel"},
    {ControlGroup::ExtraGroup, "ExtraGroup"},     {ControlGroup::DiagnosticControls, "DiagnosticControls"},
};
static_assert(std::size(PanelNames) == std::size(KeptPanels));

// The pointer leads into state.windows and holds only while that list is unchanged. Of two entries
// with one name the first counts.
const SavedWindow* savedWindow(const SavedState& state, const QString& name)
{
    const auto found = std::find_if(state.windows.begin(), state.windows.end(),
                                    [&](const SavedWindow& w) { return w.name == name; });
    return found == state.windows.end() ? nullptr : &*found;
}

// The kept outer place, when some screen still shows the top of the window
// there; the kept outer size in any case. Before the window first shows.
void placeWindow(QWidget* window, const QRect& outer, Sizing sizing)
{
    if (outer.isEmpty() || sizing == Sizing::Glued)
        return;
    if (sizing == Sizing::KeepsOuterSize)
        widgets::setOuterSize(window, outer.size());
    else
        widgets::keepOuterSize(window, outer.size());
    // The strip stands for the title bar, by which the user can drag the window. A window kept at
    // (3000, 200) and 400 wide gives x 3000 to 3399 and y 200 to 231; on a single 1920 wide screen
    // at the origin nothing meets it, so the size is taken and the place is not.
    const QRect top(outer.left(), outer.top(), outer.width(), 32);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (std::any_of(screens.begin(), screens.end(),
                    [&](const QScreen* screen) { return screen->availableGeometry().intersects(top); }))
        window->move(outer.topLeft());
}

// The counterpart of the calculator's part of currentState(): a field added to one must be added
// to the other, or it is lost between runs.
CalculatorState calculatorStateOf(const SavedState& saved)
{
    CalculatorState state;
    state.radix = saved.base;
    state.entryText = saved.entryText.toStdString();
    state.entryValue = saved.entryValue;
    for (const PendingOperation& operation : saved.chain)
        state.chain.push_back(ChainEntry{operation.value, operation.op});
    state.calculationFinished = saved.entryFinished;
    state.memoryCells = saved.memoryCells;
    state.selectedCell = saved.selectedCell;
    state.integerMode = saved.integerMode;
    state.wordFormat = WordFormat{WordSize(saved.wordSize), saved.signedWords ? Signedness::Signed : Signedness::Unsigned};
    return state;
}

MainWindowView viewOf(const SavedState& saved)
{
    MainWindowView view;
    view.displayMode = DisplayMode(saved.displayMode);
    view.radians = saved.angleUnit == AngleUnit::Radians;
    view.inverse = saved.inverse;
    // Going through the table, not the saved list, drops a name that no group bears.
    for (const KeptPanel& panel : PanelNames)
        if (saved.openPanels.contains(QLatin1String(panel.name)))
            view.openPanels.push_back(panel.group);
    return view;
}

}  // namespace

StateKeeper::StateKeeper(const QString& directory, QObject* parent) : QObject(parent), store_(directory)
{
    // Asked before load(), and taken back below if loading has something to report: then restore()
    // leaves the windows as they start, and the skin is not recalled.
    fromFile_ = QFile::exists(store_.filePath());
    StateStore::Loaded loaded = store_.load();
    if (!loaded.report.isEmpty()) {
        fromFile_ = false;
        reportLater(loaded.report);
    }
    kept_ = std::move(loaded.state);
    if (fromFile_)
        skin_ = kept_.skin;
    store_.setSnapshot([this] { return currentState(); });
    connect(&store_, &StateStore::savingFailed, this, [this](const QString& report) { reportLater(report); });
    // The session's manager asks the program to save before the session
    // ends.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { store_.saveNow(); });
}

StateKeeper::~StateKeeper() = default;

// Both functions hold this keeper's address, so it must outlive whoever uses them; main() makes it
// before the SkinSwitcher.
SkinChoiceKeeper StateKeeper::skinKeeper()
{
    return {
        [this] { return skin_; },
        [this](const QString& choice) {
            // Kept apart from kept_.skin, because currentState() takes the skin from skin_. It is
            // set even while noteChange() ignores changes.
            skin_ = choice;
            noteChange();
        },
    };
}

void StateKeeper::restore(WindowSet& windows)
{
    windows_ = &windows;
    MainWindow* main = windows.mainWindow();
    if (fromFile_) {
        windows.tape().setLines(kept_.tape);
        // A calculation that cannot be restored is reported later, and the window's place and view
        // are still restored.
        try {
            main->restoreCalculation(calculatorStateOf(kept_));
        } catch (...) {
            reportLater(std::current_exception());
        }
        if (const SavedWindow* saved = savedWindow(kept_, QStringLiteral("main")))
            placeWindow(main, saved->geometry, Sizing::KeepsOuterSize);
        guarded([&] { main->restoreViewState(viewOf(kept_)); });
    }
    main->installEventFilter(this);
    connect(main, &MainWindow::stateChanged, this, [this] { noteChange(); });
    connect(&windows.tape(), &TapeModel::changed, this, [this] { noteChange(); });
    // Set before prepareSecondaryWindows() below, so that the hook is in place when those windows
    // are made.
    windows.setSecondaryWindowsHook([this] { restoreSecondaryWindows(); });
    if (windows.menuWindow()) {
        restoreSecondaryWindows();
    } else if (fromFile_) {
        // A window that was open comes now; the others when first asked for.
        const bool secondaryOpen = std::any_of(kept_.windows.begin(), kept_.windows.end(), [](const SavedWindow& w) {
            return w.open && w.name != QLatin1String("main");
        });
        if (secondaryOpen)
            windows.prepareSecondaryWindows();
    }
}

void StateKeeper::restoreSecondaryWindows()
{
    for (const KeptWindow& kept : KeptWindows) {
        QWidget* window = kept.of(*windows_);
        if (!window || window == windows_->mainWindow())
            continue;
        // Without a state from the file the window keeps its own place and size, but its events
        // are still watched.
        const SavedWindow* saved = fromFile_ ? savedWindow(kept_, QLatin1String(kept.name)) : nullptr;
        if (saved)
            placeWindow(window, saved->geometry, kept.sizing);
        window->installEventFilter(this);
    }
    // Comes after the loop, because the field's place is worked out from the graph's restored
    // frame.
    if (GraphWindow* graph = windows_->graphWindow())
        guarded([graph] { graph->placeFieldUnder(graph->frameGeometry()); });
    if (MenuWindow* menu = windows_->menuWindow())
        connect(menu, &MenuWindow::forgetRequested, this, [this] { forget(); });
}

void StateKeeper::showOpenWindows()
{
    if (fromFile_ && windows_) {
        for (const KeptWindow& kept : KeptWindows) {
            QWidget* window = kept.of(*windows_);
            const SavedWindow* saved = savedWindow(kept_, QLatin1String(kept.name));
            if (window && saved && saved->open && window != windows_->mainWindow())
                window->show();
        }
        // Done after the others are shown, so that the main window ends on top with the keyboard.
        if (MainWindow* main = windows_->mainWindow()) {
            main->raise();
            widgets::giveKeyboardTo(main);
        }
    }
    // The state once the windows are shown is the baseline, so starting the program does not
    // itself count as a change. The empty pointer below adds no report; it only releases those
    // queued while keeping_ was off.
    lastSeen_ = currentState();
    keeping_ = true;
    reportLater(std::exception_ptr());
}

void StateKeeper::finish()
{
    // The event loop is over, so a timer would no longer show a report: failures of the last save
    // go to stderr instead.
    keeping_ = false;
    disconnect(&store_, &StateStore::savingFailed, this, nullptr);
    connect(&store_, &StateStore::savingFailed, this,
            [](const QString& report) { std::fprintf(stderr, "velkor-calc: %s\n", report.toLocal8Bit().constData()); });
    // Must come before windows_ is cleared: without windows, currentState() returns just what was
    // loaded.
    store_.saveNow();
    windows_ = nullptr;
}

void StateKeeper::forget()
{
    const QString report = store_.forget();
    // Queued while keeping_ is still set, so that the report gets its timer.
    if (!report.isEmpty())
        reportLater(report);
    if (!windows_)
        return;
    // Emptying the tape and the cells is no change to keep.
    keeping_ = false;
    windows_->tape().clear();
    MainWindow* main = windows_->mainWindow();
    guarded([main] { main->run(commands::plain(Action::ClearCells)); });
    // The windows not made in this run will start where they start.
    kept_ = SavedState{};
    // Stops restoreSecondaryWindows() from looking for saved places. The new baseline is taken
    // after the clearing, so the next real change is measured against the emptied state.
    fromFile_ = false;
    lastSeen_ = currentState();
    keeping_ = true;
}

SavedState StateKeeper::currentState() const
{
    // Starting from kept_ carries over what the code below does not overwrite.
    SavedState state = kept_;
    if (!windows_)
        return state;
    const MainWindow* main = windows_->mainWindow();
    const CalculatorState calculator = keptState(main->snapshot());
    state.base = calculator.radix;
    state.entryText = QString::fromStdString(calculator.entryText);
    state.entryValue = calculator.entryValue;
    state.entryFinished = calculator.calculationFinished;
    state.chain.clear();
    for (const ChainEntry& entry : calculator.chain)
        state.chain.append(PendingOperation{entry.value, entry.op});
    state.memoryCells = calculator.memoryCells;
    state.selectedCell = calculator.selectedCell;
    state.integerMode = calculator.integerMode;
    state.wordSize = calculator.wordFormat.bitCount();
    state.signedWords = calculator.wordFormat.isSigned();

    const MainWindowView view = main->viewState();
    state.displayMode = int(view.displayMode);
    state.angleUnit = view.radians ? AngleUnit::Radians : AngleUnit::Degrees;
    state.inverse = view.inverse;
    state.openPanels.clear();
    for (const KeptPanel& panel : PanelNames)
        if (std::find(view.openPanels.begin(), view.openPanels.end(), panel.group) != view.openPanels.end())
            state.openPanels.append(QLatin1String(panel.name));

    state.tape = windows_->tape().lines();
    state.skin = skin_;
    // Every kept window by name, in the table's order; one not made in this
    // run as it was kept.
    QList<SavedWindow> windows;
    // If the tape window was never made in this run, its entry from the last run is written again,
    // place and open flag included.
    for (const KeptWindow& kept : KeptWindows) {
        const QString name = QLatin1String(kept.name);
        if (const QWidget* window = kept.of(*windows_))
            windows.append(SavedWindow{name, outerGeometry(window), window->isVisible()});
        else if (const SavedWindow* saved = savedWindow(kept_, name))
            windows.append(*saved);
    }
    state.windows = windows;
    return state;
}

QRect StateKeeper::outerGeometry(const QWidget* window) const
{
    // A hidden window's frame reads as none: it stands where it stood when
    // it was last seen.
    if (!window->isVisible() || widgets::frameMargins(window).isNull()) {
        // A window never seen on screen has no entry here and falls through to its present frame
        // geometry.
        const auto seen = seenOuter_.find(window);
        if (seen != seenOuter_.end())
            return seen->second;
    }
    return window->frameGeometry();
}

bool StateKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Recorded only while the window is visible and its frame is known, so a rectangle without
        // the frame never replaces a good one.
        if (auto* window = qobject_cast<QWidget*>(watched);
            window && window->isVisible() && !widgets::frameMargins(window).isNull())
            seenOuter_[window] = window->frameGeometry();
        noteChange();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StateKeeper::noteChange()
{
    if (!keeping_ || !windows_)
        return;
    SavedState now = currentState();
    // Many events leave the state as it was, such as a resize that ends at the same rectangle;
    // these do not reach the store.
    if (now == lastSeen_)
        return;
    lastSeen_ = std::move(now);
    store_.markChanged();
}

// Wrapping the text in an exception lets texts and caught faults share one queue and one way of
// being shown.
void StateKeeper::reportLater(const QString& text)
{
    reportLater(std::make_exception_ptr(std::runtime_error(text.toStdString())));
}

void StateKeeper::reportLater(std::exception_ptr fault)
{
    if (fault)
        reports_.push_back(fault);
    // While keeping_ is off the report just waits in the queue; showOpenWindows() starts the timer
    // for what gathered.
    if (!keeping_ || reports_.empty())
        return;
    // The zero timer runs from the event loop, so no report opens inside the call that found the
    // fault.
    QTimer::singleShot(0, this, [this] {
        // The queue is emptied before the first report is shown: one added meanwhile waits for its
        // own timer, and a second timer that finds the queue empty does nothing.
        const std::vector<std::exception_ptr> reports = std::exchange(reports_, {});
        for (const std::exception_ptr& report : reports)
            guarded([&] { std::rethrow_exception(report); });
    });
}

}  // namespace velkor
