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

#include "app/error_report.h"
#include "app/window_refs.h"
#include "engine/radix_conversion.h"
#include "engine/text_forms.h"
#include "ui/common/window_support.h"
#include "ui/forms/radix_dialog.h"

namespace {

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
    const auto n = velkor::parseInteger(text.toStdString());
    return n && *n >= velkor::MinRadix && *n <= velkor::MaxRadix ? *n : DefaultRadix;
}

}  // namespace

void TForm1::ConnectExtendedFunctions()
{
    const std::pair<QAbstractButton*, void (TForm1::*)()> clicks[] = {
        {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},
        {Button3, &TForm1::Button3Click},   {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},
        {Button9, &TForm1::Button9Click},   {Button10, &TForm1::Button10Click},
        {Button11, &TForm1::Button11Click}, {Button12, &TForm1::Button12Click},
        {Button13, &TForm1::Button13Click}, {Button14, &TForm1::Button14Click},
        {Button15, &TForm1::Button15Click}, {Button16, &TForm1::Button16Click},
        {Button17, &TForm1::Button17Click}, {Button18, &TForm1::Button18Click},
        {Button19, &TForm1::Button19Click}, {Button20, &TForm1::Button20Click},
        {Button21, &TForm1::Button21Click}, {Button22, &TForm1::Button22Click},
        {Button23, &TForm1::Button23Click}, {Button24, &TForm1::Button24Click},
        {Button25, &TForm1::Button25Click}, {Button26, &TForm1::Button26Click},
        {Button27, &TForm1::Button27Click}, {Button28, &TForm1::Button28Click},
        {Button29, &TForm1::Button29Click}, {Button30, &TForm1::Button30Click},
        {SysBtn, &TForm1::SysBtnClick},     {BitBtn1, &TForm1::BitBtn1Click},
        {SpeedButton1, &TForm1::SpeedButton1Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this,
                velkor::GuardedSlot([this, handler = handler] { (this->*handler)(); }));
    connect(TrackBar1, &QSlider::valueChanged, this, velkor::GuardedSlot([this] { TrackBar1Change(); }));
}

// ---------------------------------------------------------------- scientific functions

void TForm1::EvaluateFunction(velkor::ScientificFunction function)
{
    Engine().evaluateFunction(function, RadioButton1->isChecked(), CheckBox1->isChecked());
}

void TForm1::Button3Click() { EvaluateFunction(velkor::ScientificFunction::SquareRoot); }
void TForm1::Button4Click() { EvaluateFunction(velkor::ScientificFunction::Square); }
void TForm1::Button5Click() { EvaluateFunction(velkor::ScientificFunction::Sine); }
void TForm1::Button6Click() { EvaluateFunction(velkor::ScientificFunction::Cosine); }
void TForm1::Button7Click() { EvaluateFunction(velkor::ScientificFunction::Tangent); }
void TForm1::Button8Click() { EvaluateFunction(velkor::ScientificFunction::Cotangent); }
void TForm1::Button10Click() { Engine().enterPi(); }
void TForm1::Button11Click() { Engine().commonLogarithm(); }
void TForm1::Button12Click() { Engine().naturalLogarithm(); }
void TForm1::Button13Click() { Engine().reciprocal(); }

// ---------------------------------------------------------------- integer operations

void TForm1::Button14Click() { Engine().bitwiseNot(); }
void TForm1::Button15Click() { Engine().pushOperator('|'); }
void TForm1::Button16Click() { Engine().pushOperator('&'); }
void TForm1::Button17Click() { Engine().pushOperator('S'); }
void TForm1::Button18Click() { Engine().pushOperator('X'); }
void TForm1::Button19Click() { Engine().pushOperator('M'); }
void TForm1::Button20Click() { applyLayout(Button14->isVisibleTo(this) ? velkor::LayoutChange::HideBitwisePanel : velkor::LayoutChange::ShowBitwisePanel); }
// The entry becomes its integer part; the chain is left alone.
void TForm1::Button21Click() { Engine().integerPart(); }

// ---------------------------------------------------------------- radix

bool TForm1::AskRadix(const QString& caption)
{
    velkor::EnsureSecondaryWindows();
    TDlgVvod* dialog = DlgVvod;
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
void TForm1::SysBtnClick()
{
    if (AskRadix(QString::fromUtf8(SetRadixCaption)))
        Engine().setRadix(RadixFromText(DlgVvod->Edit1->text()));
    // The digit keys the new radix switches on or off.
    displayAnnouncer_.Announce(*this);
}

// The typed number keeps its value and is written in the new base; the
// operand line keeps the digits as they were typed. A cancelled dialog
// rewrites the entry in the same base.
void TForm1::Button9Click()
{
    const bool accepted = AskRadix(QString::fromUtf8(ConvertCaption));
    Engine().convertEntry(accepted ? std::optional(RadixFromText(DlgVvod->Edit1->text())) : std::nullopt);
}

// ---------------------------------------------------------------- memory cells

void TForm1::ShowSelectedCell() { Edit7->setText(QString::fromStdString(Engine().selectedCellText())); }

void TForm1::TrackBar1Change()
{
    Engine().selectCell(TrackBar1->value());
    Label1->setText(QString::number(Engine().selectedCell()));
    Label1->resize(Label1->sizeHint().width(), Label1->height());
    ShowSelectedCell();
}

void TForm1::Button24Click() { applyLayout(Button25->isVisibleTo(this) ? velkor::LayoutChange::HideMemoryPanel : velkor::LayoutChange::ShowMemoryPanel); }

void TForm1::Button25Click()
{
    Engine().recallCell();
    ShowSelectedCell();
}

void TForm1::Button26Click()
{
    Engine().storeInCell();
    ShowSelectedCell();
}

void TForm1::Button27Click()
{
    Engine().clearCells();
    ShowSelectedCell();
}

void TForm1::Button28Click()
{
    Engine().addToCell();
    ShowSelectedCell();
}

// ---------------------------------------------------------------- chain editor

// The next click on an operator key of the keypad replaces an operator.
void TForm1::Button29Click()
{
    Engine().requestOperatorChange();
    ShowChainEditHint();
}

// Appends the pending operations with the entry and the result; nothing
// separates one listing from the next.
void TForm1::Button30Click()
{
    const QString listing = QString::fromStdString(Engine().chainListing());
    Memo2->moveCursor(QTextCursor::End);
    Memo2->insertPlainText(listing);
    // The memo takes no input, so it keeps its newest text in view itself.
    Memo2->ensureCursorVisible();
}

void TForm1::Timer2Timer() { ShowChainEditHint(); }

void TForm1::ShowChainEditHint()
{
    if (!Memo1)
        return;
    const int hint = Engine().operatorChangePending() ? 1 : 0;
    if (hint == shownHint_)
        return;
    shownHint_ = hint;
    Memo1->setPlainText(hint == 1 ? velkor::ChainEditPendingHint : velkor::ChainEditHint);
    velkor::widgets::FitText(Memo1);
}

// ---------------------------------------------------------------- clipboard

// The clipboard always carries the number as decimal text.
void TForm1::Button22Click()
{
    const std::string text = Engine().copyText();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

void TForm1::Button23Click()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    Engine().pasteText(text.toStdString());
}

// ---------------------------------------------------------------- diagnostic controls

void TForm1::Button1Click() { appendTraceText(velkor::TraceField::CellCodes, velkor::cellCodesText(velkor::integerToDigits(50, 16))); }

void TForm1::Button2Click()
{
    setTraceText(velkor::TraceField::CellCodes, velkor::decimalText(velkor::roundToEightPlaces(124.123), decimalSeparator()));
}

void TForm1::BitBtn1Click()
{
    appendTraceText(velkor::TraceField::CellCodes, velkor::cellCodesText(Engine().entryRegister()));
    appendTraceText(velkor::TraceField::ResultCellCodes, velkor::cellCodesText(Engine().resultRegister()));
}

void TForm1::SpeedButton1Click()
{
    for (int field = 1; field <= velkor::TraceFieldCount; ++field)
        setTraceText(static_cast<velkor::TraceField>(field), std::string());
}

void TForm1::FormMouseWheelUp() { SpeedButton1Click(); }
void TForm1::FormMouseWheelDown() { BitBtn1Click(); }

void TForm1::wheelEvent(QWheelEvent* event)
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
