#pragma once
// MainWindow, the main window: the skinned calculator. It draws its keypad and
// the register display itself into an image of its client area, hit-tests
// the mouse against the key rectangles, feeds every command to the
// calculator, and carries the controls of the extended functions, most of
// them hidden.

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
#include "engine/engine_host.h"
#include "ui/main/backing_canvas.h"
#include "ui/main/keypad.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window_accessible.h"
#include "ui/main/skin_assets.h"

class QAction;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class QToolButton;

namespace velkor {
class SecondaryWindows;
class LetterDigitButton;

// What the main window's constructor builds: everything, or only what its
// first frame shows (the window, its engine and its drawing). In the second
// case the controls, the popup menu and the window icon come when they are
// first needed (completeBuild), or the icon right after the first frame.
enum class MainWindowBuild { Complete, FirstFrame };
}

class MainWindow : public QWidget, public velkor::EngineHost {
    Q_OBJECT
public:
    // A main window on its own: it has no menu window and no radix dialog.
    explicit MainWindow(QWidget* parent = nullptr);
    // A main window that asks windows for the menu window and the radix
    // dialog (none: it has neither).
    MainWindow(velkor::SecondaryWindows* windows, velkor::MainWindowBuild build, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Builds what the first frame does not show: the controls, the popup
    // menu and the window icon. Every input event and every handler that
    // reaches them calls it first; it does nothing once they are there.
    void completeBuild();
    bool isComplete() const { return complete_; }

    // ---- controls (built from the table in main_controls.cpp)
    QPushButton *cellCodesTraceButton = nullptr, *decimalTraceButton = nullptr, *squareRootButton = nullptr, *squareButton = nullptr,
                *sineButton = nullptr, *cosineButton = nullptr, *tangentButton = nullptr, *cotangentButton = nullptr,
                *convertButton = nullptr, *piButton = nullptr, *commonLogButton = nullptr, *naturalLogButton = nullptr,
                *reciprocalButton = nullptr, *bitwiseNotButton = nullptr, *bitwiseOrButton = nullptr, *bitwiseAndButton = nullptr,
                *shiftButton = nullptr, *bitwiseXorButton = nullptr, *remainderButton = nullptr, *bitwisePanelButton = nullptr,
                *integerPartButton = nullptr, *copyButton = nullptr, *pasteButton = nullptr, *memoryPanelButton = nullptr,
                *recallButton = nullptr, *storeButton = nullptr, *clearCellsButton = nullptr, *addToCellButton = nullptr,
                *changeOperationButton = nullptr, *showChainButton = nullptr;
    // Asks for a new radix; the digits stay and are read in it.
    QPushButton* radixButton = nullptr;
    QPushButton* registersTraceButton = nullptr;
    QLineEdit *entryRegisterTrace = nullptr, *resultRegisterTrace = nullptr, *entryValuesTrace = nullptr, *entryCellsTrace = nullptr,
              *resultTrace = nullptr, *resultCopyTrace = nullptr, *cellValueField = nullptr, *stepsBackField = nullptr;
    // The clipboard's go-between, never shown.
    QLineEdit* clipboardBuffer = nullptr;
    QLabel *cellNumberLabel = nullptr, *stepsBackLabel = nullptr;
    QSlider* cellSlider = nullptr;
    QFrame* angleUnitPanel = nullptr;
    QRadioButton *degreesButton = nullptr, *radiansButton = nullptr;
    QCheckBox* inverseFunctionBox = nullptr;
    QPlainTextEdit *chainEditHintField = nullptr, *chainListing = nullptr;
    QToolButton* clearTracesButton = nullptr;
    // The letter-digit keys a to t: the digit values 10 to 29.
    std::array<velkor::LetterDigitButton*, 20> letterDigitButtons{};

    // Redraws the keypad 50 ms after a skin file changed on disk, once the
    // writing has settled. It runs only then: the keypad is drawn at every
    // mouse event and after every wipe, and needs nothing at rest.
    QTimer* skinRedrawTimer = nullptr;

    // The popup menu and its items; displayModeMenu opens the submenu oneRowAction, twoRowsAction, threeRowsAction.
    QMenu* popupMenu = nullptr;
    QAction *evaluateAction = nullptr, *displayModeMenu = nullptr, *oneRowAction = nullptr, *twoRowsAction = nullptr, *threeRowsAction = nullptr,
            *clearEntryAction = nullptr, *hideDiagnosticsAction = nullptr, *showDiagnosticsAction = nullptr, *exitAction = nullptr, *logarithmAction = nullptr;

    // The picture holders: key skins go through keySkinHolder, glyphs through glyphHolder.
    velkor::PictureHolder keySkinHolder;
    velkor::PictureHolder glyphHolder;

    // ---- window state
    // Vertical offset of the keypad and of every movable control: 20, 70, 120.
    std::int32_t keypadTop = 120;
    // Register rows shown: 1, 2 or 3.
    std::int32_t displayRows = 3;
    velkor::KeyStateArray keyLooks{};
    std::int32_t lastPointerX = 0;
    std::int32_t lastPointerKeypadY = 0;

    velkor::Calculator& calculator() { return *engine_; }
    const velkor::Calculator& calculator() const { return *engine_; }

    // The image of the client area that the window shows.
    const QImage& backingImage() const { return canvas_.image(); }
    // The members of one control group.
    const std::vector<QWidget*>& groupMembers(velkor::ControlGroup group) const;

    // ---- skin operations
    void loadKeySkin(int slot);
    void drawKeySkin(int x, int y);
    void loadGlyph(int slot);
    void loadOperatorGlyph(int slot);
    void drawGlyph(int x, int y);

    // ---- keypad
    std::optional<int> keyAt(int x, int keypadY) const;
    void clearKeyStates();
    void drawKeypad();

    // ---- register display
    // The width the rows are aligned against: the outer width, frame included.
    int displayWidth() const;
    void wipeMainWindow();
    void drawRegisterRow(const velkor::DigitRegister& reg, int y);

    // ---- layout and display modes
    void setDisplayMode(int mode);

    // ---- handlers
    void showStartDisplay();
    void queryClose(bool& canClose);
    void clickKeyUnderPointer();
    // What a click on key k does: its command goes to the calculator, unless
    // the radix shuts the key off. Also the press action a screen reader
    // offers.
    void pressKey(int k);
    void evaluateOnDoubleClick();
    void pointerMoved(int x, int y);
    void pointerLeftKeypad();
    void pointerPressed(Qt::MouseButton button);
    void pointerReleased(Qt::MouseButton button);
    void takeResultOnEnter(int key);
    void typeCharacter(char key);
    // Backspace, Delete, Escape, copy and paste: true when the key was one.
    bool handleEditingKey(const QKeyEvent& event);
    void applyWidthRule();
    void redrawKeypad();
    // A click on a letter-digit key: the digit value 10 + index (a to t).
    void letterDigitClick(int index);
    void evaluateChain();
    void showOneRow();
    void showTwoRows();
    void showThreeRows();
    void clearEntry();
    void hideDiagnostics();
    void showDiagnostics();
    void exitProgram();
    void chooseLogarithm();
    void setDiagnosticControlsVisible(bool visible);

    // ---- extended functions (extended_functions.cpp)
    // Scientific functions: the evaluator reads the angle unit and the
    // inverse box afresh at every call.
    void evaluateFunction(velkor::ScientificFunction function);
    void applySquareRoot();
    void applySquare();
    void applySine();
    void applyCosine();
    void applyTangent();
    void applyCotangent();
    void enterPi();
    void applyCommonLog();
    void applyNaturalLog();
    void applyReciprocal();
    // Integer operations.
    void applyBitwiseNot();
    void applyBitwiseOr();
    void applyBitwiseAnd();
    void applyShift();
    void applyBitwiseXor();
    void applyRemainder();
    void toggleBitwisePanel();
    void applyIntegerPart();
    // Radix.
    void askRadixAndSwitch();
    void convertEntry();
    // Memory cells and the chain editor.
    void selectCell();
    void toggleMemoryPanel();
    void recallCell();
    void storeInCell();
    void clearCells();
    void addToCell();
    void changeOperation();
    void showChain();
    // chainEditHintField shows the hint that fits OperatorChangePending; run whenever the
    // flag changes. refreshChainEditHint does the same.
    void showChainEditHint();
    void refreshChainEditHint();
    // Clipboard.
    void copyEntry();
    // Ctrl+C: the result row, as decimal text.
    void copyResult();
    void pasteEntry();
    // Diagnostic controls; one notch of the wheel up or down does what
    // clearTracesButton or registersTraceButton does.
    void traceCellCodes();
    void traceDecimal();
    void traceRegisters();
    void clearTraces();
    void wheelNotchUp();
    void wheelNotchDown();

    // ---- velkor::EngineHost
    void setTraceText(velkor::TraceField field, const std::string& text) override;
    void appendTraceText(velkor::TraceField field, const std::string& text) override;
    void refreshDisplay() override;
    void applyLayout(velkor::LayoutChange change) override;
    void showMenuWindow() override;
    bool isScientificGroupShown() const override;
    bool isRadixGroupShown() const override;
    std::string stepsBackText() const override;
    std::string decimalSeparator() const override;
    void showLogarithm(const std::string& text) override;

    // The longest text a trace field keeps; older text is dropped first.
    static constexpr int TraceFieldLimit = 4096;

protected:
    bool event(QEvent* event) override;
    // Watches the controls (createMainControls installs it on each).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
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
    void wheelEvent(QWheelEvent* event) override;

private:
    velkor::SecondaryWindows* windows_ = nullptr;
    friend void velkor::createMainControls(MainWindow& form);
    void createPopupMenu();
    void createKeyShortcuts();
    void connectHandlers();
    // The handlers of the extended functions (extended_functions.cpp).
    void connectExtendedFunctions();
    QLineEdit* traceField(int field) const;
    // Shows the base dialog with the given caption; true when it closed with OK.
    bool askRadix(const QString& caption);
    // cellValueField shows the selected cell.
    void showSelectedCell();
    void draw(const QImage& picture, int x, int y);
    void showWindowIcon();
    // Reports fault from the event loop once the event in progress is done.
    void reportAfterThisEvent(std::exception_ptr fault);
    // A group just shown lies wholly inside the client area: the window
    // grows (never shrinks) as far as the group needs, within the screen.
    void growToShow(velkor::ControlGroup group);
    // A client size the program chooses; the width rule of applyWidthRule is for
    // sizes the user sets, so this one changes no group's visibility.
    void resizeByProgram(QSize client);
    // Brings the canvas to the window's device pixel ratio, when it has
    // another one, and draws it again.
    void takeDevicePixelRatio();

    velkor::BackingCanvas canvas_;
    velkor::RepeatedPass keypadPass_;
    // Tells a screen reader what the display shows after every repaint.
    velkor::DisplayAnnouncer displayAnnouncer_;
    std::unique_ptr<velkor::Calculator> engine_;
    std::array<std::vector<QWidget*>, velkor::ControlGroupCount> groups_;
    struct Movable {
        QWidget* control;
        int offset;
    };
    std::vector<Movable> movables_;
    bool leftPressedInside_ = false;
    // The left press under way is the second of a double click.
    bool doubleClickPending_ = false;
    bool pressDelivered_ = false;
    // Whether the frame that says "the calculator has the keyboard" shows.
    bool keyboardFocusSign_ = false;
    // Wheel rotation not yet worth a whole notch (120 = one notch, up positive).
    int wheelRemainder_ = 0;
    // Which hint chainEditHintField shows: -1 the text it starts with, 0 the first hint,
    // 1 the one that asks for an operation key.
    int shownHint_ = -1;
    bool complete_ = false;
    bool iconShown_ = false;
    // The last client size the program asked for, until the window has
    // another size.
    std::optional<QSize> programSize_;
    // Set while applyWidthRule applies the width rule: its groups never grow the
    // window.
    bool applyingWidthRule_ = false;
};
