#pragma once
// TForm1, the main window: the skinned calculator. It draws its keypad and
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
class LetterDigitButton;

// What the main window's constructor builds: everything, or only what its
// first frame shows (the window, its engine and its drawing). In the second
// case the controls, the popup menu and the window icon come when they are
// first needed (CompleteBuild), or the icon right after the first frame.
enum class MainWindowBuild { Complete, FirstFrame };
}

class TForm1 : public QWidget, public velkor::EngineHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    explicit TForm1(velkor::MainWindowBuild build, QWidget* parent = nullptr);
    ~TForm1() override;

    // Builds what the first frame does not show: the controls, the popup
    // menu and the window icon. Every input event and every handler that
    // reaches them calls it first; it does nothing once they are there.
    void CompleteBuild();
    bool IsComplete() const { return complete_; }

    // ---- controls (built from the table in main_controls.cpp)
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr,
                *Button13 = nullptr, *Button14 = nullptr, *Button15 = nullptr, *Button16 = nullptr,
                *Button17 = nullptr, *Button18 = nullptr, *Button19 = nullptr, *Button20 = nullptr,
                *Button21 = nullptr, *Button22 = nullptr, *Button23 = nullptr, *Button24 = nullptr,
                *Button25 = nullptr, *Button26 = nullptr, *Button27 = nullptr, *Button28 = nullptr,
                *Button29 = nullptr, *Button30 = nullptr;
    QPushButton* SysBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
    QLineEdit* buffer = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QFrame* Panel1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    velkor::LetterDigitButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                              *SpeedButton4 = nullptr, *SpeedButton5 = nullptr,
                              *SpeedButton6 = nullptr, *SpeedButton7 = nullptr,
                              *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                              *SpeedButton10 = nullptr, *SpeedButton11 = nullptr,
                              *SpeedButton12 = nullptr, *SpeedButton13 = nullptr,
                              *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
                              *SpeedButton16 = nullptr, *SpeedButton17 = nullptr,
                              *SpeedButton18 = nullptr, *SpeedButton19 = nullptr,
                              *SpeedButton20 = nullptr, *SpeedButton21 = nullptr;

    // Redraws the keypad 50 ms after a skin file changed on disk, once the
    // writing has settled. It runs only then: the keypad is drawn at every
    // mouse event and after every wipe, and needs nothing at rest.
    QTimer* Timer1 = nullptr;

    // The popup menu and its items; N1 opens the submenu N11, N21, N31.
    QMenu* PopupMenu1 = nullptr;
    QAction *N3 = nullptr, *N1 = nullptr, *N11 = nullptr, *N21 = nullptr, *N31 = nullptr,
            *N2 = nullptr, *N4 = nullptr, *N5 = nullptr, *N6 = nullptr, *N12 = nullptr;

    // The picture holders: key skins go through Image1, glyphs through Image2.
    velkor::PictureHolder Image1;
    velkor::PictureHolder Image2;

    // ---- window state
    // Vertical offset of the keypad and of every movable control: 20, 70, 120.
    std::int32_t KeypadTop = 120;
    // Register rows shown: 1, 2 or 3.
    std::int32_t DisplayLines = 3;
    velkor::KeyStateArray KeyStates{};
    std::int32_t LastMouseX = 0;
    std::int32_t LastMouseKeypadY = 0;

    velkor::Calculator& Engine() { return *engine_; }
    const velkor::Calculator& Engine() const { return *engine_; }

    // The image of the client area that the window shows.
    const QImage& BackingImage() const { return canvas_.Image(); }
    // The members of one control group.
    const std::vector<QWidget*>& GroupMembers(velkor::ControlGroup group) const;

    // ---- skin operations
    void LoadKeySkin(int slot);
    void DrawKeySkin(int x, int y);
    void LoadGlyph(int slot);
    void LoadOperatorGlyph(int slot);
    void DrawGlyph(int x, int y);

    // ---- keypad
    std::optional<int> KeyAt(int x, int keypadY) const;
    void ClearKeyStates();
    void DrawKeypad();

    // ---- register display
    // The width the rows are aligned against: the outer width, frame included.
    int DisplayWidth() const;
    void WipeMainWindow();
    void DrawRegisterRow(const velkor::DigitRegister& reg, int y);

    // ---- layout and display modes
    void SetDisplayMode(int mode);

    // ---- handlers
    void FormCreate();
    void FormCloseQuery(bool& canClose);
    void FormClick();
    // What a click on key k does: its command goes to the calculator, unless
    // the radix shuts the key off. Also the press action a screen reader
    // offers.
    void PressKey(int k);
    void FormDblClick();
    void FormMouseMove(int x, int y);
    void FormMouseDown(Qt::MouseButton button);
    void FormMouseUp(Qt::MouseButton button);
    void FormKeyDown(int key);
    void FormKeyPress(char key);
    // Backspace, Delete, Escape, copy and paste: true when the key was one.
    bool FormEditingKey(const QKeyEvent& event);
    void FormResize();
    void Timer1Timer();
    // SpeedButton2Click to SpeedButton21Click: the letter-digit key for the
    // digit value 10 + index (a to t).
    void LetterDigitClick(int index);
    void N3Click();
    void N11Click();
    void N21Click();
    void N31Click();
    void N2Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N12Click();
    void SetDiagnosticControlsVisible(bool visible);

    // ---- extended functions (extended_functions.cpp)
    // Scientific functions: the evaluator reads the angle unit and the
    // inverse box afresh at every call.
    void EvaluateFunction(velkor::ScientificFunction function);
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    // Integer operations.
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    // Radix.
    void SysBtnClick();
    void Button9Click();
    // Memory cells and the chain editor.
    void TrackBar1Change();
    void Button24Click();
    void Button25Click();
    void Button26Click();
    void Button27Click();
    void Button28Click();
    void Button29Click();
    void Button30Click();
    // Memo1 shows the hint that fits OperatorChangePending; run whenever the
    // flag changes. Timer2Timer does the same.
    void ShowChainEditHint();
    void Timer2Timer();
    // Clipboard.
    void Button22Click();
    void Button23Click();
    // Diagnostic controls; one notch of the wheel up or down does what
    // SpeedButton1 or BitBtn1 does.
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void SpeedButton1Click();
    void FormMouseWheelUp();
    void FormMouseWheelDown();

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
    friend void velkor::CreateMainControls(TForm1& form);
    void CreatePopupMenu();
    void CreateKeyShortcuts();
    void ConnectHandlers();
    // The handlers of the extended functions (extended_functions.cpp).
    void ConnectExtendedFunctions();
    QLineEdit* TraceField(int field) const;
    // Shows the base dialog with the given caption; true when it closed with OK.
    bool AskRadix(const QString& caption);
    // Edit7 shows the selected cell.
    void ShowSelectedCell();
    void Draw(const QImage& picture, int x, int y);
    void ShowWindowIcon();
    // Reports fault from the event loop once the event in progress is done.
    void ReportAfterThisEvent(std::exception_ptr fault);
    // A group just shown lies wholly inside the client area: the window
    // grows (never shrinks) as far as the group needs, within the screen.
    void GrowToShow(velkor::ControlGroup group);
    // A client size the program chooses; the width rule of FormResize is for
    // sizes the user sets, so this one changes no group's visibility.
    void ResizeByProgram(QSize client);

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
    std::vector<velkor::LetterDigitButton*> letterDigits_;
    bool leftPressedInside_ = false;
    // The left press under way is the second of a double click.
    bool doubleClickPending_ = false;
    bool pressDelivered_ = false;
    // Whether the frame that says "the calculator has the keyboard" shows.
    bool keyboardFocusSign_ = false;
    // Wheel rotation not yet worth a whole notch (120 = one notch, up positive).
    int wheelRemainder_ = 0;
    // Which hint Memo1 shows: -1 the text it starts with, 0 the first hint,
    // 1 the one that asks for an operation key.
    int shownHint_ = -1;
    bool complete_ = false;
    bool iconShown_ = false;
    // The last client size the program asked for, until the window has
    // another size.
    std::optional<QSize> programSize_;
    // Set while FormResize applies the width rule: its groups never grow the
    // window.
    bool applyingWidthRule_ = false;
};
