// The handlers of the function panels: scientific functions, integer
// operations, the radix, the memory cells and the chain editor, the clipboard
// and the diagnostic controls. Each hands its command to the calculator, and
// every one runs through the error report.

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
#include "engine/radix_conversion.h"
#include "engine/text_forms.h"
#include "ui/common/radix_prompt.h"
#include "ui/common/window_support.h"

using velkor::LayoutChange;

namespace {

// Angle delta of one notch of a mouse wheel.
constexpr int WheelNotch = 120;
// No wheel turns further than this between two events; a larger delta is a
// device's fault and must not run the dump thousands of times.
constexpr int MostNotchesPerEvent = 10;

const char* const SetRadixCaption = QT_TRANSLATE_NOOP("MainWindow", "Установка системы счисления");
const char* const ConvertCaption = QT_TRANSLATE_NOOP("MainWindow", "Перевод в и-чную систему счисления");

}  // namespace

void MainWindow::connectExtendedFunctions()
{
    velkor::widgets::connectClicks<MainWindow>(this, {
        {cellCodesTraceButton_, &MainWindow::traceCellCodes},
        {decimalTraceButton_, &MainWindow::traceDecimal},
        {squareRootButton_, &MainWindow::applySquareRoot},
        {squareButton_, &MainWindow::applySquare},
        {sineButton_, &MainWindow::applySine},
        {cosineButton_, &MainWindow::applyCosine},
        {tangentButton_, &MainWindow::applyTangent},
        {cotangentButton_, &MainWindow::applyCotangent},
        {convertButton_, &MainWindow::convertEntry},
        {piButton_, &MainWindow::enterPi},
        {commonLogButton_, &MainWindow::applyCommonLog},
        {naturalLogButton_, &MainWindow::applyNaturalLog},
        {reciprocalButton_, &MainWindow::applyReciprocal},
        {bitwiseNotButton_, &MainWindow::applyBitwiseNot},
        {bitwiseOrButton_, &MainWindow::applyBitwiseOr},
        {bitwiseAndButton_, &MainWindow::applyBitwiseAnd},
        {shiftButton_, &MainWindow::applyShift},
        {bitwiseXorButton_, &MainWindow::applyBitwiseXor},
        {remainderButton_, &MainWindow::applyRemainder},
        {bitwisePanelButton_, &MainWindow::toggleBitwisePanel},
        {integerPartButton_, &MainWindow::applyIntegerPart},
        {copyButton_, &MainWindow::copyEntry},
        {pasteButton_, &MainWindow::pasteEntry},
        {memoryPanelButton_, &MainWindow::toggleMemoryPanel},
        {recallButton_, &MainWindow::recallCell},
        {storeButton_, &MainWindow::storeInCell},
        {clearCellsButton_, &MainWindow::clearCells},
        {addToCellButton_, &MainWindow::addToCell},
        {changeOperationButton_, &MainWindow::changeOperation},
        {showChainButton_, &MainWindow::showChain},
        {radixButton_, &MainWindow::askRadixAndSwitch},
        {registersTraceButton_, &MainWindow::traceRegisters},
        {clearTracesButton_, &MainWindow::clearTraces},
    });
    connect(cellSlider_, &QSlider::valueChanged, this, velkor::guardedSlot([this] { selectCell(); }));
}

// ---------------------------------------------------------------- scientific functions

void MainWindow::evaluateFunction(velkor::ScientificFunction function)
{
    run(velkor::commands::function(function, degreesButton_->isChecked(), inverseFunctionBox_->isChecked()));
}

void MainWindow::applySquareRoot() { evaluateFunction(velkor::ScientificFunction::SquareRoot); }
void MainWindow::applySquare() { evaluateFunction(velkor::ScientificFunction::Square); }
void MainWindow::applySine() { evaluateFunction(velkor::ScientificFunction::Sine); }
void MainWindow::applyCosine() { evaluateFunction(velkor::ScientificFunction::Cosine); }
void MainWindow::applyTangent() { evaluateFunction(velkor::ScientificFunction::Tangent); }
void MainWindow::applyCotangent() { evaluateFunction(velkor::ScientificFunction::Cotangent); }
void MainWindow::enterPi() { run(velkor::commands::plain(velkor::Action::Pi)); }
void MainWindow::applyCommonLog() { run(velkor::commands::plain(velkor::Action::CommonLogarithm)); }
void MainWindow::applyNaturalLog() { run(velkor::commands::plain(velkor::Action::NaturalLogarithm)); }
void MainWindow::applyReciprocal() { run(velkor::commands::plain(velkor::Action::Reciprocal)); }

// ---------------------------------------------------------------- integer operations

void MainWindow::applyBitwiseNot() { run(velkor::commands::plain(velkor::Action::BitwiseNot)); }
void MainWindow::applyBitwiseOr() { run(velkor::commands::plain(velkor::Action::BitwiseOr)); }
void MainWindow::applyBitwiseAnd() { run(velkor::commands::plain(velkor::Action::BitwiseAnd)); }
void MainWindow::applyShift() { run(velkor::commands::plain(velkor::Action::ShiftLeft)); }
void MainWindow::applyBitwiseXor() { run(velkor::commands::plain(velkor::Action::BitwiseXor)); }
void MainWindow::applyRemainder() { run(velkor::commands::plain(velkor::Action::Remainder)); }
void MainWindow::toggleBitwisePanel() { applyLayout(bitwiseNotButton_->isVisibleTo(this) ? LayoutChange::HideBitwisePanel : LayoutChange::ShowBitwisePanel); }
// The entry becomes its integer part; the chain is left alone.
void MainWindow::applyIntegerPart() { run(velkor::commands::plain(velkor::Action::IntegerPart)); }

// ---------------------------------------------------------------- radix

std::optional<std::int32_t> MainWindow::askRadix(const QString& caption)
{
    if (!radixPrompt_)
        return std::nullopt;
    const std::optional<std::int32_t> radix = radixPrompt_->askRadix(caption);
    // The main window gets the keyboard back, also where no window manager
    // hands it back.
    activateWindow();
    return radix;
}

// Only the base changes: the digits stay and are read in the new base.
void MainWindow::askRadixAndSwitch()
{
    if (const auto radix = askRadix(tr(SetRadixCaption)))
        run(velkor::commands::setRadix(*radix));
    // The digit keys the new radix switches on or off.
    displayAnnouncer_.announce(*this);
}

// The typed number keeps its value and is written in the new base. A
// cancelled prompt changes nothing.
void MainWindow::convertEntry()
{
    if (const auto radix = askRadix(tr(ConvertCaption)))
        run(velkor::commands::convertEntry(*radix));
}

// ---------------------------------------------------------------- memory cells

void MainWindow::showCellNumber()
{
    const QSignalBlocker quiet(cellSlider_);
    cellSlider_->setValue(snapshot().selectedCell);
    const QString number = QString::number(snapshot().selectedCell);
    if (cellNumberLabel_->text() == number)
        return;
    cellNumberLabel_->setText(number);
    cellNumberLabel_->resize(cellNumberLabel_->sizeHint().width(), cellNumberLabel_->height());
}

void MainWindow::showSelectedCell()
{
    const velkor::Snapshot& state = snapshot();
    const double value = state.memoryCells[std::size_t(state.selectedCell)];
    cellValueField_->setText(QString::fromStdString(velkor::decimalText(value, decimalSeparator())));
}

void MainWindow::selectCell()
{
    run(velkor::commands::selectCell(cellSlider_->value()));
    showCellNumber();
    showSelectedCell();
}

void MainWindow::toggleMemoryPanel() { applyLayout(recallButton_->isVisibleTo(this) ? LayoutChange::HideMemoryPanel : LayoutChange::ShowMemoryPanel); }

// A command of the memory cells, then the selected cell shown (unless the
// command failed).
void MainWindow::runOnCells(velkor::Action action)
{
    run(velkor::commands::plain(action));
    showSelectedCell();
}

void MainWindow::recallCell() { runOnCells(velkor::Action::RecallCell); }
void MainWindow::storeInCell() { runOnCells(velkor::Action::StoreInCell); }
void MainWindow::clearCells() { runOnCells(velkor::Action::ClearCells); }
void MainWindow::addToCell() { runOnCells(velkor::Action::AddToCell); }

// ---------------------------------------------------------------- chain editor

// The next click on an operator key of the keypad replaces an operator.
void MainWindow::changeOperation()
{
    run(velkor::commands::plain(velkor::Action::RequestOperatorChange));
    showChainEditHint();
}

// Shows the pending operations, one a line, and the result in place of the
// listing shown before.
void MainWindow::showChain()
{
    const QString listing = QString::fromStdString(run(velkor::commands::plain(velkor::Action::ListChain)).answer);
    chainListing_->setPlainText(listing);
}

void MainWindow::refreshChainEditHint() { showChainEditHint(); }

void MainWindow::showChainEditHint()
{
    if (!chainEditHintField_)
        return;
    const int hint = snapshot().operatorChangePending ? 1 : 0;
    if (hint == shownHint_)
        return;
    shownHint_ = hint;
    chainEditHintField_->setPlainText(hint == 1 ? velkor::chainEditPendingHint() : velkor::chainEditHint());
    velkor::widgets::fitText(chainEditHintField_);
}

// ---------------------------------------------------------------- clipboard

// The clipboard always carries the number as decimal text.
void MainWindow::copyEntry()
{
    const std::string text = run(velkor::commands::plain(velkor::Action::CopyEntry)).answer;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

// Ctrl+C: the result row, as decimal text.
void MainWindow::copyResult()
{
    const std::string text = run(velkor::commands::plain(velkor::Action::CopyResult)).answer;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

// A number grouped as the locale groups it, or with the minus sign U+2212,
// reads as the same number written plain.
void MainWindow::pasteEntry()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    run(velkor::commands::paste(velkor::ungroupedNumber(text).toStdString()));
}

// ---------------------------------------------------------------- diagnostic controls

void MainWindow::traceCellCodes()
{
    writeTrace(velkor::Trace::CellCodes, {false, velkor::cellCodesText(velkor::integerToDigits(50, 16))});
}

void MainWindow::traceDecimal()
{
    writeTrace(velkor::Trace::CellCodes,
               {true, velkor::decimalText(velkor::roundToEightPlaces(124.123), decimalSeparator())});
}

void MainWindow::traceRegisters()
{
    writeTrace(velkor::Trace::CellCodes, {false, velkor::cellCodesText(snapshot().entry)});
    writeTrace(velkor::Trace::ResultCellCodes, {false, velkor::cellCodesText(snapshot().result)});
}

void MainWindow::clearTraces()
{
    for (int field = 1; field <= velkor::TraceCount; ++field)
        writeTrace(static_cast<velkor::Trace>(field), {true, std::string()});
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
