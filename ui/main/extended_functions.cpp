// The handlers of the extended functions: scientific functions, integer
// operations, the radix, the memory cells and the chain editor, the clipboard
// and the diagnostic controls. They call the calculator directly, not
// through the command dispatcher, and every one runs through the error
// report.

#include "ui/main/main_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "ui/common/error_report.h"
#include "ui/common/secondary_windows.h"
#include "engine/radix_conversion.h"
#include "engine/text_forms.h"
#include "ui/common/window_support.h"
#include "ui/forms/radix_dialog.h"

namespace {

constexpr int TraceEdit1 = 1;
constexpr int TraceEdit2 = 2;
constexpr int TraceFieldCount = 6;
constexpr int DefaultRadix = 10;
// Angle delta of one notch of a mouse wheel.
constexpr int WheelNotch = 120;
// No wheel turns further than this between two events; a larger delta is a
// device's fault and must not run the dump thousands of times.
constexpr int MostNotchesPerEvent = 10;

const char* const SetRadixCaption = "Установка системы счисления";
const char* const ConvertCaption = "Перевод в и-чную систему счисления";
const char* const RadixPrompt = "Введите основание системы счисления:";
const char* const RadixRange = "(2-30)";
const char* const RadixWarning = "Если вы неправильно напишете, будет 10";

// The base typed into the dialog: a decimal integer from 2 to 30; any other
// text gives 10.
std::int32_t RadixFromText(const QString& text)
{
    const auto n = velkor::ParseInteger(text.toStdString());
    return n && *n >= velkor::MinRadix && *n <= velkor::MaxRadix ? *n : DefaultRadix;
}

}  // namespace

void MainWindow::ConnectExtendedFunctions()
{
    const std::pair<QAbstractButton*, void (MainWindow::*)()> clicks[] = {
        {Button1, &MainWindow::Button1Click},   {Button2, &MainWindow::Button2Click},
        {Button3, &MainWindow::Button3Click},   {Button4, &MainWindow::Button4Click},
        {Button5, &MainWindow::Button5Click},   {Button6, &MainWindow::Button6Click},
        {Button7, &MainWindow::Button7Click},   {Button8, &MainWindow::Button8Click},
        {Button9, &MainWindow::Button9Click},   {Button10, &MainWindow::Button10Click},
        {Button11, &MainWindow::Button11Click}, {Button12, &MainWindow::Button12Click},
        {Button13, &MainWindow::Button13Click}, {Button14, &MainWindow::Button14Click},
        {Button15, &MainWindow::Button15Click}, {Button16, &MainWindow::Button16Click},
        {Button17, &MainWindow::Button17Click}, {Button18, &MainWindow::Button18Click},
        {Button19, &MainWindow::Button19Click}, {Button20, &MainWindow::Button20Click},
        {Button21, &MainWindow::Button21Click}, {Button22, &MainWindow::Button22Click},
        {Button23, &MainWindow::Button23Click}, {Button24, &MainWindow::Button24Click},
        {Button25, &MainWindow::Button25Click}, {Button26, &MainWindow::Button26Click},
        {Button27, &MainWindow::Button27Click}, {Button28, &MainWindow::Button28Click},
        {Button29, &MainWindow::Button29Click}, {Button30, &MainWindow::Button30Click},
        {SysBtn, &MainWindow::SysBtnClick},     {BitBtn1, &MainWindow::BitBtn1Click},
        {SpeedButton1, &MainWindow::SpeedButton1Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this,
                velkor::GuardedSlot([this, handler = handler] { (this->*handler)(); }));
    connect(TrackBar1, &QSlider::valueChanged, this, velkor::GuardedSlot([this] { TrackBar1Change(); }));
}

// ---------------------------------------------------------------- scientific functions

void MainWindow::EvaluateFunction(std::string_view key)
{
    Engine().EvaluateFunction(key, RadioButton1->isChecked(), CheckBox1->isChecked());
}

void MainWindow::Button3Click() { EvaluateFunction("koren"); }
void MainWindow::Button4Click() { EvaluateFunction("quadrat"); }
void MainWindow::Button5Click() { EvaluateFunction("sinus"); }
void MainWindow::Button6Click() { EvaluateFunction("cosinus"); }
void MainWindow::Button7Click() { EvaluateFunction("tangens"); }
void MainWindow::Button8Click() { EvaluateFunction("cotangens"); }
void MainWindow::Button10Click() { Engine().EnterPi(); }
void MainWindow::Button11Click() { Engine().CommonLogarithm(); }
void MainWindow::Button12Click() { Engine().NaturalLogarithm(); }
void MainWindow::Button13Click() { Engine().Reciprocal(); }

// ---------------------------------------------------------------- integer operations

void MainWindow::Button14Click() { Engine().BitwiseNot(); }
void MainWindow::Button15Click() { Engine().PushOperator('|'); }
void MainWindow::Button16Click() { Engine().PushOperator('&'); }
void MainWindow::Button17Click() { Engine().PushOperator('S'); }
void MainWindow::Button18Click() { Engine().PushOperator('X'); }
void MainWindow::Button19Click() { Engine().PushOperator('M'); }
void MainWindow::Button20Click() { ApplyLayout(Button14->isVisibleTo(this) ? 6 : 5); }
// The entry becomes its integer part; the chain is left alone.
void MainWindow::Button21Click() { Engine().IntegerPart(); }

// ---------------------------------------------------------------- radix

bool MainWindow::AskRadix(const QString& caption)
{
    RadixDialog* dialog = windows_ ? windows_->radixDialog() : nullptr;
    if (!dialog)
        return false;
    dialog->SetPrompt(caption, QString::fromUtf8(RadixPrompt), QString::fromUtf8(RadixRange),
                      QString::fromUtf8(RadixWarning));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The main window gets the keyboard back, also where no window manager
    // hands it back.
    activateWindow();
    return accepted;
}

// Only the base changes: the digits stay and are read in the new base.
void MainWindow::SysBtnClick()
{
    if (AskRadix(QString::fromUtf8(SetRadixCaption)))
        Engine().SetRadix(RadixFromText(windows_->radixDialog()->radixField->text()));
    // The digit keys the new radix switches on or off.
    displayAnnouncer_.Announce(*this);
}

// The typed number keeps its value and is written in the new base; the
// operand line keeps the digits as they were typed. A cancelled dialog
// rewrites the entry in the same base.
void MainWindow::Button9Click()
{
    const bool accepted = AskRadix(QString::fromUtf8(ConvertCaption));
    Engine().ConvertEntry(accepted ? std::optional(RadixFromText(windows_->radixDialog()->radixField->text())) : std::nullopt);
}

// ---------------------------------------------------------------- memory cells

void MainWindow::ShowSelectedCell() { Edit7->setText(QString::fromStdString(Engine().SelectedCellText())); }

void MainWindow::TrackBar1Change()
{
    Engine().SelectCell(TrackBar1->value());
    Label1->setText(QString::number(Engine().SelectedCell));
    Label1->resize(Label1->sizeHint().width(), Label1->height());
    ShowSelectedCell();
}

void MainWindow::Button24Click() { ApplyLayout(Button25->isVisibleTo(this) ? 8 : 7); }

void MainWindow::Button25Click()
{
    Engine().RecallCell();
    ShowSelectedCell();
}

void MainWindow::Button26Click()
{
    Engine().StoreInCell();
    ShowSelectedCell();
}

void MainWindow::Button27Click()
{
    Engine().ClearCells();
    ShowSelectedCell();
}

void MainWindow::Button28Click()
{
    Engine().AddToCell();
    ShowSelectedCell();
}

// ---------------------------------------------------------------- chain editor

// The next click on an operator key of the keypad replaces an operator.
void MainWindow::Button29Click()
{
    Engine().OperatorChangePending = 1;
    ShowChainEditHint();
}

// Appends the pending operations with the entry and the result; nothing
// separates one listing from the next.
void MainWindow::Button30Click()
{
    const QString listing = QString::fromStdString(Engine().ChainListing());
    Memo2->moveCursor(QTextCursor::End);
    Memo2->insertPlainText(listing);
    // The memo takes no input, so it keeps its newest text in view itself.
    Memo2->ensureCursorVisible();
}

void MainWindow::Timer2Timer() { ShowChainEditHint(); }

void MainWindow::ShowChainEditHint()
{
    if (!Memo1)
        return;
    const int hint = Engine().OperatorChangePending ? 1 : 0;
    if (hint == shownHint_)
        return;
    shownHint_ = hint;
    Memo1->setPlainText(hint == 1 ? velkor::ChainEditPendingHint : velkor::ChainEditHint);
    velkor::widgets::FitText(Memo1);
}

// ---------------------------------------------------------------- clipboard

// The clipboard always carries the number as decimal text.
void MainWindow::Button22Click()
{
    const std::string text = Engine().CopyText();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

void MainWindow::Button23Click()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    Engine().PasteText(text.toStdString());
}

// ---------------------------------------------------------------- diagnostic controls

void MainWindow::Button1Click() { AppendTraceText(TraceEdit1, velkor::CellCodesText(velkor::IntegerToDigits(50, 16))); }

void MainWindow::Button2Click()
{
    SetTraceText(TraceEdit1, velkor::DecimalText(velkor::RoundToEightPlaces(124.123), DecimalSeparator()));
}

void MainWindow::BitBtn1Click()
{
    AppendTraceText(TraceEdit1, velkor::CellCodesText(Engine().EntryRegister));
    AppendTraceText(TraceEdit2, velkor::CellCodesText(Engine().ResultRegister));
}

void MainWindow::SpeedButton1Click()
{
    for (int field = 1; field <= TraceFieldCount; ++field)
        SetTraceText(field, std::string());
}

void MainWindow::FormMouseWheelUp() { SpeedButton1Click(); }
void MainWindow::FormMouseWheelDown() { BitBtn1Click(); }

void MainWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // The direction the wheel turned, whatever the desktop's scrolling
    // direction: up is the top of the wheel moving away from the hand.
    int delta = event->angleDelta().y();
    if (event->inverted())
        delta = -delta;
    if (delta == 0)
        return;
    delta = std::clamp(delta, -MostNotchesPerEvent * WheelNotch, MostNotchesPerEvent * WheelNotch);
    // A turn the other way starts counting afresh.
    if ((delta > 0) != (wheelRemainder_ > 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= WheelNotch) {
        wheelRemainder_ -= WheelNotch;
        velkor::Guarded([this] { FormMouseWheelUp(); });
    }
    while (wheelRemainder_ <= -WheelNotch) {
        wheelRemainder_ += WheelNotch;
        velkor::Guarded([this] { FormMouseWheelDown(); });
    }
}
