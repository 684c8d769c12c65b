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

#include "ui/common/decimal_separator.h"
#include "ui/common/error_report.h"
#include "ui/common/secondary_windows.h"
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
const char* const RadixWarning = "Enter — ввести, Escape — оставить как есть";

// The base typed into the dialog: a decimal integer from 2 to 30; any other
// text gives 10.
std::int32_t radixFromText(const QString& text)
{
    const auto n = velkor::parseInteger(text.toStdString());
    return n && *n >= velkor::MinRadix && *n <= velkor::MaxRadix ? *n : DefaultRadix;
}

}  // namespace

void MainWindow::connectExtendedFunctions()
{
    velkor::widgets::connectClicks<MainWindow>(this, {
        {cellCodesTraceButton, &MainWindow::traceCellCodes},
        {decimalTraceButton, &MainWindow::traceDecimal},
        {squareRootButton, &MainWindow::applySquareRoot},
        {squareButton, &MainWindow::applySquare},
        {sineButton, &MainWindow::applySine},
        {cosineButton, &MainWindow::applyCosine},
        {tangentButton, &MainWindow::applyTangent},
        {cotangentButton, &MainWindow::applyCotangent},
        {convertButton, &MainWindow::convertEntry},
        {piButton, &MainWindow::enterPi},
        {commonLogButton, &MainWindow::applyCommonLog},
        {naturalLogButton, &MainWindow::applyNaturalLog},
        {reciprocalButton, &MainWindow::applyReciprocal},
        {bitwiseNotButton, &MainWindow::applyBitwiseNot},
        {bitwiseOrButton, &MainWindow::applyBitwiseOr},
        {bitwiseAndButton, &MainWindow::applyBitwiseAnd},
        {shiftButton, &MainWindow::applyShift},
        {bitwiseXorButton, &MainWindow::applyBitwiseXor},
        {remainderButton, &MainWindow::applyRemainder},
        {bitwisePanelButton, &MainWindow::toggleBitwisePanel},
        {integerPartButton, &MainWindow::applyIntegerPart},
        {copyButton, &MainWindow::copyEntry},
        {pasteButton, &MainWindow::pasteEntry},
        {memoryPanelButton, &MainWindow::toggleMemoryPanel},
        {recallButton, &MainWindow::recallCell},
        {storeButton, &MainWindow::storeInCell},
        {clearCellsButton, &MainWindow::clearCells},
        {addToCellButton, &MainWindow::addToCell},
        {changeOperationButton, &MainWindow::changeOperation},
        {showChainButton, &MainWindow::showChain},
        {radixButton, &MainWindow::askRadixAndSwitch},
        {registersTraceButton, &MainWindow::traceRegisters},
        {clearTracesButton, &MainWindow::clearTraces},
    });
    connect(cellSlider, &QSlider::valueChanged, this, velkor::guardedSlot([this] { selectCell(); }));
}

// ---------------------------------------------------------------- scientific functions

void MainWindow::evaluateFunction(velkor::ScientificFunction function)
{
    calculator().evaluateFunction(function, degreesButton->isChecked(), inverseFunctionBox->isChecked());
}

void MainWindow::applySquareRoot() { evaluateFunction(velkor::ScientificFunction::SquareRoot); }
void MainWindow::applySquare() { evaluateFunction(velkor::ScientificFunction::Square); }
void MainWindow::applySine() { evaluateFunction(velkor::ScientificFunction::Sine); }
void MainWindow::applyCosine() { evaluateFunction(velkor::ScientificFunction::Cosine); }
void MainWindow::applyTangent() { evaluateFunction(velkor::ScientificFunction::Tangent); }
void MainWindow::applyCotangent() { evaluateFunction(velkor::ScientificFunction::Cotangent); }
void MainWindow::enterPi() { calculator().enterPi(); }
void MainWindow::applyCommonLog() { calculator().commonLogarithm(); }
void MainWindow::applyNaturalLog() { calculator().naturalLogarithm(); }
void MainWindow::applyReciprocal() { calculator().reciprocal(); }

// ---------------------------------------------------------------- integer operations

void MainWindow::applyBitwiseNot() { calculator().bitwiseNot(); }
void MainWindow::applyBitwiseOr() { calculator().pushOperator('|'); }
void MainWindow::applyBitwiseAnd() { calculator().pushOperator('&'); }
void MainWindow::applyShift() { calculator().pushOperator('S'); }
void MainWindow::applyBitwiseXor() { calculator().pushOperator('X'); }
void MainWindow::applyRemainder() { calculator().pushOperator('M'); }
void MainWindow::toggleBitwisePanel() { applyLayout(bitwiseNotButton->isVisibleTo(this) ? velkor::LayoutChange::HideBitwisePanel : velkor::LayoutChange::ShowBitwisePanel); }
// The entry becomes its integer part; the chain is left alone.
void MainWindow::applyIntegerPart() { calculator().integerPart(); }

// ---------------------------------------------------------------- radix

bool MainWindow::askRadix(const QString& caption)
{
    RadixDialog* dialog = windows_ ? windows_->radixDialog() : nullptr;
    if (!dialog)
        return false;
    dialog->setPrompt(caption, QString::fromUtf8(RadixPrompt), QString::fromUtf8(RadixRange),
                      QString::fromUtf8(RadixWarning));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The main window gets the keyboard back, also where no window manager
    // hands it back.
    activateWindow();
    return accepted;
}

// Only the base changes: the digits stay and are read in the new base.
void MainWindow::askRadixAndSwitch()
{
    if (askRadix(QString::fromUtf8(SetRadixCaption)))
        calculator().setRadix(radixFromText(windows_->radixDialog()->radixField->text()));
    // The digit keys the new radix switches on or off.
    displayAnnouncer_.announce(*this);
}

// The typed number keeps its value and is written in the new base. A
// cancelled dialog changes nothing.
void MainWindow::convertEntry()
{
    if (askRadix(QString::fromUtf8(ConvertCaption)))
        calculator().convertEntry(radixFromText(windows_->radixDialog()->radixField->text()));
}

// ---------------------------------------------------------------- memory cells

void MainWindow::showSelectedCell() { cellValueField->setText(QString::fromStdString(calculator().selectedCellText())); }

void MainWindow::selectCell()
{
    calculator().selectCell(cellSlider->value());
    cellNumberLabel->setText(QString::number(calculator().selectedCell()));
    cellNumberLabel->resize(cellNumberLabel->sizeHint().width(), cellNumberLabel->height());
    showSelectedCell();
}

void MainWindow::toggleMemoryPanel() { applyLayout(recallButton->isVisibleTo(this) ? velkor::LayoutChange::HideMemoryPanel : velkor::LayoutChange::ShowMemoryPanel); }

void MainWindow::recallCell()
{
    calculator().recallCell();
    showSelectedCell();
}

void MainWindow::storeInCell()
{
    calculator().storeInCell();
    showSelectedCell();
}

void MainWindow::clearCells()
{
    calculator().clearCells();
    showSelectedCell();
}

void MainWindow::addToCell()
{
    calculator().addToCell();
    showSelectedCell();
}

// ---------------------------------------------------------------- chain editor

// The next click on an operator key of the keypad replaces an operator.
void MainWindow::changeOperation()
{
    calculator().requestOperatorChange();
    showChainEditHint();
}

// Appends the pending operations with the entry and the result; nothing
// separates one listing from the next.
void MainWindow::showChain()
{
    const QString listing = QString::fromStdString(calculator().chainListing());
    chainListing->moveCursor(QTextCursor::End);
    chainListing->insertPlainText(listing);
    // The memo takes no input, so it keeps its newest text in view itself.
    chainListing->ensureCursorVisible();
}

void MainWindow::refreshChainEditHint() { showChainEditHint(); }

void MainWindow::showChainEditHint()
{
    if (!chainEditHintField)
        return;
    const int hint = calculator().operatorChangePending() ? 1 : 0;
    if (hint == shownHint_)
        return;
    shownHint_ = hint;
    chainEditHintField->setPlainText(hint == 1 ? velkor::ChainEditPendingHint : velkor::ChainEditHint);
    velkor::widgets::fitText(chainEditHintField);
}

// ---------------------------------------------------------------- clipboard

// The clipboard always carries the number as decimal text.
void MainWindow::copyEntry()
{
    const std::string text = calculator().copyText();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

void MainWindow::copyResult()
{
    const std::string text = calculator().resultCopyText();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

// A number grouped as the locale groups it, or with the minus sign U+2212,
// reads as the same number written plain.
void MainWindow::pasteEntry()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    calculator().pasteText(velkor::ungroupedNumber(text).toStdString());
}

// ---------------------------------------------------------------- diagnostic controls

void MainWindow::traceCellCodes() { appendTraceText(velkor::TraceField::CellCodes, velkor::cellCodesText(velkor::integerToDigits(50, 16))); }

void MainWindow::traceDecimal()
{
    setTraceText(velkor::TraceField::CellCodes, velkor::decimalText(velkor::roundToEightPlaces(124.123), decimalSeparator()));
}

void MainWindow::traceRegisters()
{
    appendTraceText(velkor::TraceField::CellCodes, velkor::cellCodesText(calculator().entryRegister()));
    appendTraceText(velkor::TraceField::ResultCellCodes, velkor::cellCodesText(calculator().resultRegister()));
}

void MainWindow::clearTraces()
{
    for (int field = 1; field <= velkor::TraceFieldCount; ++field)
        setTraceText(static_cast<velkor::TraceField>(field), std::string());
}

void MainWindow::wheelNotchUp() { clearTraces(); }
void MainWindow::wheelNotchDown() { traceRegisters(); }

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
        velkor::guarded([this] { wheelNotchUp(); });
    }
    while (wheelRemainder_ <= -WheelNotch) {
        wheelRemainder_ += WheelNotch;
        velkor::guarded([this] { wheelNotchDown(); });
    }
}
