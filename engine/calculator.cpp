/*
 * Runs the calculator one command at a time. execute clears what belongs to the previous command,
 * lets perform change the registers, the chain, the memory cells or the settings, evaluates when
 * the action calls for it, and publishes the outcome as a snapshot. The digit registers hold what
 * is typed and shown; numbers are read out of them in the current radix and written back after
 * computing. Pending operations wait in a chain, whose slot at chainLength_ takes the entry's
 * value when evaluate folds it. A fault raised while performing or evaluating is stored in the
 * snapshot.
 */
#include "calculator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "arithmetic_faults.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {

// Gives nothing for actions that are not chain operators, which repaintsAfter uses as a test.
// perform dereferences the result without checking, so an action that it passes to pushOperator
// needs a case here.
std::optional<char> chainOperatorOf(Action action)
{
    switch (action) {
    case Action::Add: return chainOperator::Add;
    case Action::Subtract: return chainOperator::Subtract;
    case Action::Multiply: return chainOperator::Multiply;
    case Action::Divide: return chainOperator::Divide;
    case Action::BitwiseOr: return chainOperator::BitwiseOr;
    case Action::BitwiseXor: return chainOperator::BitwiseXor;
    case Action::BitwiseAnd: return chainOperator::BitwiseAnd;
    case Action::ShiftLeft: return chainOperator::ShiftLeft;
    case Action::Remainder: return chainOperator::Remainder;
    case Action::ShiftRight: return chainOperator::ShiftRight;
    case Action::LogicalShiftRight: return chainOperator::LogicalShiftRight;
    case Action::RotateLeft: return chainOperator::RotateLeft;
    case Action::RotateRight: return chainOperator::RotateRight;
    default: return std::nullopt;
    }
}

namespace {

// Limits changeOperator to these four; a bitwise, shift or remainder operator is not accepted as
// the new one.
bool isArithmeticOperator(Action action)
{
    return action == Action::Add || action == Action::Subtract || action == Action::Multiply ||
           action == Action::Divide;
}

// One step of the fold: a combined with b by op.
double applyOperator(char op, double a, double b)
{
    using namespace checked;
    switch (op) {
    case chainOperator::Add:
        return add(a, b);
    case chainOperator::Subtract:
        return sub(a, b);
    case chainOperator::Multiply:
        return mul(a, b);
    case chainOperator::Divide:
        try {
            return div(a, b);
        } catch (const ArithmeticFault&) {
            return 0.0;
        }
    // The bitwise operators work on the 32-bit integer views, so fractions are dropped first: 5.9
    // or 2.2 is 5 | 2 = 7. An operand that does not truncate into 64 bits throws.
    case chainOperator::BitwiseOr:
        return integerView(a) | integerView(b);
    case chainOperator::BitwiseXor:
        return integerView(a) ^ integerView(b);
    case chainOperator::BitwiseAnd:
        return integerView(a) & integerView(b);
    case chainOperator::ShiftLeft: {
        // The shift is done on unsigned bits, so that bits may move into or past the sign
        // position. The count keeps its low five bits: 33 shifts by 1, and -1 shifts by 31.
        const auto bits = static_cast<std::uint32_t>(integerView(a));
        const auto count = static_cast<std::uint32_t>(integerView(b)) & 31u;
        return static_cast<std::int32_t>(bits << count);
    }
    case chainOperator::Remainder: {
        const std::int32_t x = integerView(a);
        const std::int32_t y = integerView(b);
        // The test is made on the truncated divisor, so 0.5 counts as zero too. Otherwise the
        // result takes the sign of the left operand: -7 and 3 give -1.
        if (y == 0)
            throw ArithmeticFault(FaultKind::IntegerDivisionByZero);
        if (y == -1)
            return 0.0;  // also for INT32_MIN, whose quotient does not fit
        return x % y;
    }
    case chainOperator::ShiftRight:
    case chainOperator::LogicalShiftRight:
    case chainOperator::RotateLeft:
    case chainOperator::RotateRight:
        return applyViewShift(op, a, b);
    default:
        return a;  // blank, NUL and any unknown character: no operation
    }
}

}  // namespace

// There is no precedence: 2 + 3 * 4 is held as {2,+} {3,*} {4,none} and gives 5, then 20. Each
// operator is stored with its left number, hence the index i - 1. The loop runs over the unused
// slots as well, which is harmless because their blank operator returns the accumulated value.
double foldChain(const std::array<ChainEntry, ChainSlots>& chain)
{
    double a = chain[0].value;
    for (int i = 1; i < ChainSlots; ++i)
        a = applyOperator(chain[i - 1].op, a, chain[i].value);
    return a;
}

Calculator::Calculator()
    : entryRegister_(resetForm()),
      operandRegister_(initialDisplayForm()),
      resultRegister_(initialDisplayForm())
{
    // Fills the snapshot from the initial state, before any command has run.
    takeSnapshot();
}

// A pair is a register and the number that belongs to it; this and valueOf must pick matching
// members. The operand register belongs to no pair, as it is only a copy for display.
DigitRegister& Calculator::registerOf(Pair pair) { return pair == Pair::Entry ? entryRegister_ : resultRegister_; }

double& Calculator::valueOf(Pair pair) { return pair == Pair::Entry ? entryValue_ : resultValue_; }

// The qualifier is needed: inside the class the plain name finds this member and hides the free
// function that edits a register.
void Calculator::enterCell(std::int32_t code) { velkor::enterCell(entryRegister_, code); }

void Calculator::registerToValue(Pair pair) { valueOf(pair) = valueOfRegister(registerOf(pair), radix_); }

void Calculator::setTrace(Trace trace, std::string text)
{
    // Trace values are used from 1 upwards, so the index is one less. This replaces whatever the
    // command has already written to that trace.
    snapshot_.traceWrites[std::size_t(trace) - 1] = TraceWrite{true, std::move(text)};
}

void Calculator::appendTrace(Trace trace, const std::string& text)
{
    // Adds to an earlier write of the same command and keeps its flag; only a first write creates
    // an entry, with the flag false.
    std::optional<TraceWrite>& write = snapshot_.traceWrites[std::size_t(trace) - 1];
    if (!write)
        write = TraceWrite{false, {}};
    write->text += text;
}

void Calculator::valueToRegister(Pair pair)
{
    WrittenParts parts;
    // The register is formed in a local and assigned last, so a throw on the way leaves the old
    // digits in place. Only the entry pair is traced here; evaluate traces the result itself.
    const DigitRegister reg = registerOfValue(valueOf(pair), radix_, &parts);
    if (pair == Pair::Entry) {
        // Every whole part a register shows is below 2^133; the trace spells the
        // ones below 2^63 digit by digit.
        constexpr double int64Limit = 9223372036854775808.0;
        const std::string integer = parts.integer < int64Limit ? integerText(static_cast<std::int64_t>(parts.integer))
                                                               : decimalText(parts.integer, separator_);
        appendTrace(Trace::WrittenParts, " " + integer + " " + decimalText(parts.fraction, separator_));
        appendTrace(Trace::WrittenCells, cellCodesText(parts.untrimmed));
    }
    registerOf(pair) = reg;
}

void Calculator::resetChain()
{
    for (ChainEntry& entry : operationChain_)
        entry = ChainEntry{0.0, chainOperator::None};
    chainLength_ = 0;
}

// Moves the typed number into the chain together with the operator that follows it. Afterwards
// chainLength_ is at most MaxPendingOperations, and the array needs one slot beyond that, because
// evaluate writes the entry's value at index chainLength_.
void Calculator::pushOperator(char op)
{
    registerToValue(Pair::Entry);
    if (chainLength_ >= MaxPendingOperations) {
        // A full chain folds its two oldest operations into one value. The
        // fold runs left to right, so the result stays what it was.
        const double folded = applyOperator(operationChain_[0].op, operationChain_[0].value, operationChain_[1].value);
        // The folded value is computed before the chain is touched, so a fault leaves the chain
        // whole. With {2,+} {3,*} {4,-} the second slot becomes {5,*}, and the move down leaves
        // {5,*} {4,-}. The last slot is then a leftover duplicate and has to be blanked.
        operationChain_[1].value = folded;
        std::move(operationChain_.begin() + 1, operationChain_.begin() + chainLength_, operationChain_.begin());
        --chainLength_;
        operationChain_[chainLength_] = ChainEntry{0.0, chainOperator::None};
    }
    operationChain_[chainLength_] = ChainEntry{entryValue_, op};
    ++chainLength_;
    // The copy must come before the reset, since it keeps the pushed number on display while the
    // entry starts anew.
    operandRegister_ = entryRegister_;
    resetRegister(entryRegister_);
    trimEntry();
}

void Calculator::evaluate()
{
    if (integer_.enabled) {
        evaluateInIntegerMode();
        return;
    }
    // The result register serves as scratch for the entry's value; a fault
    // gives back the last result that fitted.
    const DigitRegister keptResult = resultRegister_;
    const double keptValue = resultValue_;
    try {
        // Reading the entry through the result pair leaves entryValue_ as it was.
        resultRegister_ = entryRegister_;
        registerToValue(Pair::Result);
        setTrace(Trace::WrittenCells, decimalText(resultValue_, separator_));
        // The entry becomes the last number of the chain without being pushed: chainLength_ does
        // not change, so the next evaluation or operator overwrites this slot.
        operationChain_[chainLength_].value = resultValue_;

        resultValue_ = foldChain(operationChain_);
        const std::string resultText = decimalText(resultValue_, separator_);
        setTrace(Trace::Result, resultText);
        setTrace(Trace::ResultCopy, resultText);
        valueToRegister(Pair::Result);
    } catch (...) {
        resultRegister_ = keptResult;
        // The register and its value go back together, so that the pair still agrees; execute then
        // records the rethrown fault.
        resultValue_ = keptValue;
        throw;
    }
}

void Calculator::trimEntry() { trimLeadingZeros(entryRegister_); }

// Evaluation is the default: a new action is followed by one unless it is listed here. The listed
// operators only join the chain, and their effect is computed at the next evaluation.
bool Calculator::evaluatesAfter(Action action)
{
    switch (action) {
    case Action::BitwiseOr:
    case Action::BitwiseXor:
    case Action::BitwiseAnd:
    case Action::ShiftLeft:
    case Action::Remainder:
    case Action::ShiftRight:
    case Action::LogicalShiftRight:
    case Action::RotateLeft:
    case Action::RotateRight:
    case Action::RequestOperatorChange:
    case Action::CancelOperatorChange:
    case Action::SelectCell:
    case Action::StoreInCell:
    case Action::AddToCell:
    case Action::ClearCells:
    case Action::ListChain:
    case Action::CopyEntry:
    case Action::CopyResult:
    case Action::FinishCalculation:  // evaluates on its own
        return false;
    default:
        return true;
    }
}

bool Calculator::repaintsAfter(Action action)
{
    // The integer operators draw the chain they joined, unevaluated.
    return evaluatesAfter(action) || chainOperatorOf(action).has_value() || action == Action::FinishCalculation;
}

// The returned reference is to the calculator's own snapshot, which the next command overwrites; a
// caller that needs it longer must copy it.
const Snapshot& Calculator::execute(const Command& command)
{
    // Set before anything is performed, because the traces and answers are formatted with it.
    separator_ = command.separator;
    // These fields describe a single command and are emptied, so that an answer or a failure of
    // the previous one is not reported again.
    snapshot_.traceWrites = {};
    snapshot_.logarithm.reset();
    snapshot_.answer.clear();
    snapshot_.finishedCalculation.reset();
    snapshot_.failure = nullptr;
    commandWrapped_ = false;
    commandEvaluated_ = false;
    entryFresh_ = false;
    try {
        perform(command);
        if (evaluatesAfter(command.action))
            evaluate();
    } catch (...) {
        // The display still shows what the registers hold; the fault goes
        // to the caller: one fault, one report.
        snapshot_.failure = std::current_exception();
    }
    // Decided by the action alone, so a failed command repaints as well. The entry is trimmed
    // before the snapshot copies it.
    snapshot_.repaint = repaintsAfter(command.action);
    if (snapshot_.repaint)
        trimEntry();
    takeSnapshot();
    return snapshot_;
}

void Calculator::takeSnapshot()
{
    // Runs before the registers are copied, so that what it writes to them is part of this
    // snapshot.
    if (integer_.enabled)
        writeIntegerRows();
    Snapshot& s = snapshot_;
    s.entry = entryRegister_;
    s.operand = operandRegister_;
    s.result = resultRegister_;
    s.radix = radix_;
    s.entryValue = entryValue_;
    s.resultValue = resultValue_;
    s.chain = operationChain_;
    s.chainLength = chainLength_;
    // The sign shown is that of the operator pushed last; an empty chain has none, and the index
    // would be -1.
    s.operatorSign = chainLength_ >= 1 ? operationChain_[chainLength_ - 1].op : chainOperator::None;
    s.memoryCells = memoryCells_;
    s.selectedCell = selectedCell_;
    s.operatorChangePending = operatorChangePending_;
    s.calculationFinished = calculationFinished_;
    snapshotIntegerMode();
}

void Calculator::changeOperator(Action changedTo, std::int32_t stepsBack)
{
    // One change per request: the request ends also when the change fails.
    operatorChangePending_ = false;
    // Steps count back from the end of the chain: after 2 + 3 * the length is 2, so one step names
    // the multiplication in slot 1 and two steps the addition in slot 0.
    int steps = stepsBack;
    if (steps > chainLength_ || steps < 0)
        steps = 0;
    if (isArithmeticOperator(changedTo))
        operationChain_[chainLength_ - steps].op = *chainOperatorOf(changedTo);
}

void Calculator::perform(const Command& command)
{
    // The order of dispatch matters: a finished calculation takes the command first, then integer
    // mode, which may decline it by returning false, and only then the common switch below.
    if (calculationFinished_ && leavesFinishedCalculation(command.action)) {
        performAfterFinishedCalculation(command);
        return;
    }
    if (integer_.enabled && performInIntegerMode(command))
        return;
    switch (command.action) {
    case Action::Digit:
        // Zero has a cell code of its own, while digits 1 to 29 are their own codes. Other numbers
        // are ignored. The digit is not compared with the current radix here.
        if (command.number == 0)
            enterCell(CellZeroDigit);
        else if (command.number >= 1 && command.number <= 29)
            enterCell(command.number);
        break;
    case Action::Point:
        enterCell(CellPoint);
        break;
    case Action::Minus:
        enterCell(CellMinus);
        break;
    // The memory cells, the selected cell and the radix survive a full clear.
    case Action::ClearAll:
        resetRegister(entryRegister_);
        resetRegister(operandRegister_);
        resetRegister(resultRegister_);
        resetChain();
        entryValue_ = 0.0;
        resultValue_ = 0.0;
        // "Сброс" also takes back a requested operator change.
        operatorChangePending_ = false;
        break;
    // The chain stays, so a mistyped number can be replaced without losing the pending operations.
    case Action::ClearEntry:
        resetRegister(entryRegister_);
        entryValue_ = 0.0;
        break;
    case Action::Add:
    case Action::Subtract:
    case Action::Multiply:
    case Action::Divide:
    case Action::BitwiseOr:
    case Action::BitwiseXor:
    case Action::BitwiseAnd:
    case Action::ShiftLeft:
    case Action::Remainder:
        pushOperator(*chainOperatorOf(command.action));
        break;
    case Action::TakeResult:
        takeResult();
        break;
    // Nothing to do: execute evaluates after this method returns.
    case Action::Evaluate:
        break;
    case Action::TakeBack:
        velkor::takeBackCell(entryRegister_);
        break;
    case Action::RequestOperatorChange:
        operatorChangePending_ = true;
        break;
    case Action::CancelOperatorChange:
        operatorChangePending_ = false;
        break;
    case Action::ChangeOperator:
        changeOperator(command.changedTo, command.number);
        break;
    case Action::SetRadix:
        // A missing or out-of-range radix is ignored. The cells are not converted, so the digits
        // typed stay and are read in the new radix from now on.
        if (command.radix && *command.radix >= MinRadix && *command.radix <= MaxRadix)
            radix_ = *command.radix;
        break;
    case Action::ConvertEntry:
        convertEntry(command.radix);
        break;
    case Action::Function:
        evaluateFunction(command.function, command.degrees, command.inverse);
        break;
    case Action::Pi:
        enterPi();
        break;
    case Action::Reciprocal:
        reciprocal();
        break;
    case Action::CommonLogarithm:
        takeLogarithm(std::log10, "Логарифм определён только для положительных чисел.");
        break;
    case Action::NaturalLogarithm:
        takeLogarithm(std::log, "Натуральный логарифм определён только для положительных чисел.");
        break;
    case Action::BitwiseNot:
        bitwiseNot();
        break;
    case Action::IntegerPart:
        integerPart();
        break;
    case Action::SelectCell:
        // Clamped into the array, so that the cell actions can use the index unchecked.
        selectedCell_ = command.number < 0 ? 0 : (command.number >= MemoryCellCount ? MemoryCellCount - 1 : command.number);
        break;
    case Action::StoreInCell:
        memoryCells_[selectedCell_] = numberToStore();
        break;
    case Action::AddToCell:
        // The sum is checked before it is assigned, so an overflow leaves the cell with its old
        // number.
        memoryCells_[selectedCell_] = checked::add(numberToStore(), memoryCells_[selectedCell_]);
        break;
    case Action::RecallCell:
        entryValue_ = memoryCells_[selectedCell_];
        // The value must reach the register, because the evaluation that follows reads the entry
        // from there and not from entryValue_.
        valueToRegister(Pair::Entry);
        break;
    case Action::ClearCells:
        memoryCells_.fill(0.0);
        break;
    case Action::ListChain:
        snapshot_.answer = chainListing();
        break;
    case Action::CopyEntry:
        // No evaluation follows this action, so the value is first brought up to date with the
        // typed digits.
        registerToValue(Pair::Entry);
        snapshot_.answer = decimalText(entryValue_, separator_);
        break;
    case Action::CopyResult:
        // Reads the digits of the result register, not resultValue_, so the copied number is the
        // one the register holds.
        snapshot_.answer = decimalText(valueOfRegister(resultRegister_, radix_), separator_);
        break;
    case Action::PasteEntry:
        pasteText(command.text);
        break;
    case Action::FinishCalculation:
        finishCalculation();
        break;
    case Action::EnterValue:
        writeEntryValue(command.value);
        break;
    // Reached when integer mode is off or has declined the command, so these actions also work
    // from ordinary mode, switching the mode on among them.
    case Action::SetIntegerMode:
    case Action::SetWordSize:
    case Action::SetUnsigned:
    case Action::ShiftRight:
    case Action::LogicalShiftRight:
    case Action::RotateLeft:
    case Action::RotateRight:
    case Action::ByteSwap:
    case Action::FlipBit:
        performIntegerModeAction(command);
        break;
    }
}

}  // namespace velkor
