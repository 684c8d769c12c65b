#pragma once
// MainWindow, the main window: the skinned calculator. It draws its keypad
// (KeypadView) and the register display (RegisterView) into an image of its
// client area, hit-tests the mouse against the key rectangles, hands every
// command to the calculator and shows the snapshot the calculator answers
// with, and connects the function panels (ScientificPanel, BitwisePanel...),
// each built the first time it shows. Its controls are its own: tests and
// screen readers find them by their object names.

#include <QWidget>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "ui/main/backing_canvas.h"
#include "ui/main/keypad.h"
#include "ui/main/bitwise_panel.h"
#include "ui/main/chain_editor_panel.h"
#include "ui/main/diagnostics_panel.h"
#include "ui/main/extra_functions_panel.h"
#include "ui/main/function_panel.h"
#include "ui/main/keypad_view.h"
#include "ui/main/main_controls.h"
#include "ui/main/memory_panel.h"
#include "ui/main/radix_panel.h"
#include "ui/main/scientific_panel.h"
#include "ui/main/main_window_accessible.h"
#include "ui/main/register_display.h"
#include "ui/main/register_view.h"
#include "ui/skin/skin_store.h"

class QAction;
class QKeyEvent;
class QMenu;
class QTimer;

namespace velkor {
class RadixPrompt;

// What the main window's constructor builds: everything, or only what its
// first frame shows (the window, its engine and its drawing). In the second
// case each panel comes when something first shows it (a panel key, a width
// that shows its group, the popup menu's "Показать"), the popup menu when it
// first opens, the icon right after the first frame. A key press builds
// nothing.
enum class MainWindowBuild { Complete, FirstFrame };

// The changes of the main window's layout: a control group shown or hidden,
// after which the movable controls are placed again. PlaceControls only
// places the movable controls.
enum class LayoutChange {
    PlaceControls = 0,
    ShowRadixGroup = 1,
    HideRadixGroup = 2,
    ShowScientificGroup = 3,
    HideScientificGroup = 4,
    ShowBitwisePanel = 5,
    HideBitwisePanel = 6,
    ShowMemoryPanel = 7,
    HideMemoryPanel = 8,
    ShowExtraGroup = 9,
    HideExtraGroup = 10,
};

// What the main window shows that the calculator does not hold: the
// register rows, the angle unit, the inverse box and the control groups
// that are open.
struct MainWindowView {
    DisplayMode displayMode = DisplayMode::ThreeRows;
    bool radians = false;
    bool inverse = false;
    // In the order of ControlGroup.
    std::vector<ControlGroup> openPanels;

    friend bool operator==(const MainWindowView&, const MainWindowView&) = default;
};
// The groups a MainWindowView names: those the keys, the popup menu and the
// width open and close.
inline constexpr ControlGroup KeptPanels[] = {ControlGroup::RadixGroup,   ControlGroup::ScientificGroup,
                                              ControlGroup::BitwisePanel, ControlGroup::MemoryPanel,
                                              ControlGroup::ExtraGroup,   ControlGroup::DiagnosticControls};
}  // namespace velkor

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // A main window on its own: it has no menu window and no radix prompt.
    explicit MainWindow(QWidget* parent = nullptr);
    // A main window that asks radixPrompt for a base (none: it asks nobody
    // and keeps its base).
    MainWindow(velkor::RadixPrompt* radixPrompt, velkor::MainWindowBuild build, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- window state
    // Vertical offset of the keypad and of every movable control: 20, 70, 120.
    int keypadTop() const { return keypad_->top(); }
    // The register rows shown.
    velkor::DisplayMode displayMode = velkor::DisplayMode::ThreeRows;
    // The look of every key of the keypad.
    const velkor::KeyStateArray& keyLooks() const { return keypad_->looks(); }

    // The calculator as the last command left it.
    const velkor::Snapshot& snapshot() const { return engine_->snapshot(); }
    // Hands one command to the calculator, with the user's decimal
    // separator, and shows what it answers; a fault it answers with is
    // thrown once the display is drawn.
    const velkor::Snapshot& run(velkor::Command command);

    // Puts the calculator in a kept state and shows it; a state it cannot be
    // in changes nothing and its fault is thrown.
    const velkor::Snapshot& restoreCalculation(const velkor::CalculatorState& state);
    // The view as it is, and the view put back as it was: the window keeps
    // the size it has, and its width opens or closes no group until the user
    // gives it another.
    velkor::MainWindowView viewState() const;
    void restoreViewState(const velkor::MainWindowView& view);

    // The image of the client area that the window shows.
    const QImage& backingImage() const { return keypad_->image(); }
    // The members of one control group (none while its panel is not built).
    const std::vector<QWidget*>& groupMembers(velkor::ControlGroup group) const;

    // The key under (x, keypadY), keypadY relative to the keypad's top, that
    // works in the radix.
    std::optional<int> keyAt(int x, int keypadY) const;
    // One keypad pass in the looks the pointer left.
    void redrawKeypad();
    // The width the rows are aligned against: the outer width, frame included.
    int displayWidth() const;
    // Wipes the window to its ground with the keypad drawn again.
    void wipeMainWindow();
    // Wipes the window and draws the registers of the snapshot.
    virtual void refreshDisplay();

    // ---- layout and display modes
    void setDisplayMode(velkor::DisplayMode mode);
    void applyLayout(velkor::LayoutChange change);

    // What a click on key k does: its command goes to the calculator, or
    // the window does its own action, unless the radix shuts the key off.
    // Also the press action a screen reader offers.
    void pressKey(int k);
    // "Ввести систему счисления": asks for a new radix and switches to it,
    // the digits read in it. (The other windows' tests open the radix
    // prompt through it.)
    void askRadixAndSwitch();

    // The longest text a trace field keeps; older text is dropped first.
    static constexpr int TraceFieldLimit = velkor::DiagnosticsPanel::TraceFieldLimit;

signals:
    // The menu key asks for the menu window.
    void menuRequested();
    // F4 and the popup menu's "Лента" ask for the tape window.
    void tapeRequested();
    // A command finished a calculation: its tape line, its result and the
    // base it was computed in.
    void calculationFinished(const QString& line, double result, int base);
    // Something the next start shows as it was may have changed: a command
    // ran, the view changed.
    void stateChanged();

protected:
    bool event(QEvent* event) override;
    // Watches the controls (each panel's, once built).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Mouse events sent to the window itself (rather than to the widget
    // under the pointer, as a test tool does) go to the keypad view, which
    // lies under the whole client area.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void setVisible(bool visible) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // ---- keypad
    // What the keypad view says the user did with the pointer.
    void connectKeypad();
    // What a typed character does.
    void typeCharacter(char key);
    // Backspace, Delete, Escape, copy and paste: true when the key was one.
    bool handleEditingKey(const QKeyEvent& event);
    // The menu key: asks for the menu window and keeps the keyboard.
    void showMenuWindow();
    // The keys "Функции" and "Основание".
    void toggleFunctionPanels();
    void toggleRadixGroup();

    // ---- panels
    // The panel of a group, none for the groups without one.
    velkor::FunctionPanel* panelOf(velkor::ControlGroup group) const;
    // A panel just built: its controls take their place among the others
    // as if every panel had been built at once.
    void takePanelControls();
    void connectPanels();
    void setDiagnosticControlsVisible(bool visible);
    void applyWidthRule();
    // "Перевести": asks for a base and writes the typed number in it.
    void convertEntry();
    // Asks for a base with the given caption; none when cancelled or when
    // nobody is asked.
    std::optional<std::int32_t> askRadix(const QString& caption);

    // ---- popup menu
    // The popup menu, built the first time it is asked for.
    QMenu* popupMenu();
    void createPopupMenu();
    void connectPopupMenu();
    // The last item's caption: the last logarithm.
    void showLogarithm();
    // Checks the display mode's item.
    void checkDisplayMode();
    // Fills "Обложка" with the skins found.
    void listSkins();
    void createKeyShortcuts();
    // The end request: the loop stops after this event.
    void exitProgram();

    // Shows what a command answered: the diagnostic texts, the logarithm,
    // the display when the command draws it.
    void showSnapshot(const velkor::Snapshot& snapshot);
    std::string decimalSeparator() const;
    void showWindowIcon();
    void prepareForInput();
    // Reports fault from the event loop once the event in progress is done.
    void reportAfterThisEvent(std::exception_ptr fault);
    // A group just shown lies wholly inside the client area: the window
    // grows (never shrinks) as far as the group needs, within the screen.
    void growToShow(velkor::ControlGroup group);
    // A client size the program chooses; the width rule of applyWidthRule is for
    // sizes the user sets, so this one changes no group's visibility.
    void resizeByProgram(QSize client);
    // The window cannot be made smaller than its keypad and the rows above
    // it.
    void keepKeypadAndRowsInside();

    // Redraws the keypad 50 ms after a skin file changed on disk, once the
    // writing has settled. It runs only then: the keypad is drawn at every
    // mouse event and after every wipe, and needs nothing at rest.
    QTimer* skinRedrawTimer_ = nullptr;

    // The popup menu and its items; displayModeMenu opens the submenu oneRowAction, twoRowsAction, threeRowsAction.
    QMenu* popupMenu_ = nullptr;
    // "Обложка": the skins found.
    QMenu* skinMenu_ = nullptr;
    QAction *evaluateAction_ = nullptr, *displayModeMenu_ = nullptr, *oneRowAction_ = nullptr, *twoRowsAction_ = nullptr, *threeRowsAction_ = nullptr,
            *clearEntryAction_ = nullptr, *hideDiagnosticsAction_ = nullptr, *showDiagnosticsAction_ = nullptr, *exitAction_ = nullptr, *logarithmAction_ = nullptr,
            *tapeAction_ = nullptr;

    velkor::RadixPrompt* radixPrompt_ = nullptr;

    // The keypad and the window's canvas; the register display draws into
    // the same canvas.
    velkor::KeypadView* keypad_;
    velkor::RegisterView registers_;
    // Tells a screen reader what the display shows after every repaint.
    velkor::DisplayAnnouncer displayAnnouncer_;
    std::unique_ptr<velkor::Calculator> engine_;

    // What the panels ask of the window.
    velkor::PanelHost panelHost_;
    // The function panels, in the order of their controls (the tab order).
    velkor::RadixPanel* radixPanel_ = nullptr;
    velkor::ScientificPanel* scientificPanel_ = nullptr;
    velkor::BitwisePanel* bitwisePanel_ = nullptr;
    velkor::MemoryPanel* memoryPanel_ = nullptr;
    velkor::ExtraFunctionsPanel* extraFunctionsPanel_ = nullptr;
    velkor::ChainEditorPanel* chainEditorPanel_ = nullptr;
    velkor::DiagnosticsPanel* diagnosticsPanel_ = nullptr;
    std::vector<velkor::FunctionPanel*> panels_;

    // Whether the last click's command failed: the double click it belongs
    // to then evaluates nothing more.
    bool clickFailed_ = false;
    // Wheel rotation not yet worth a whole notch (120 = one notch, up positive).
    int wheelRemainder_ = 0;
    // The last logarithm's text, for the popup menu whenever it is built.
    std::optional<QString> logarithmText_;
    bool iconShown_ = false;
    // The last client size the program asked for, until the window has
    // another size.
    std::optional<QSize> programSize_;
    // Set while applyWidthRule applies the width rule: its groups never grow the
    // window.
    bool applyingWidthRule_ = false;
};
