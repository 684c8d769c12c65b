// Finished calculations: "=" and Enter, what the commands after them do,
// and the kept state the calculator is put back in at start.

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "radix_conversion.h"
#include "tape_line.h"

namespace velkor {
namespace {

// How a command treats a finished calculation.
enum class AfterFinish {
    // It leaves it finished (it shows, keeps, copies or converts).
    Keeps,
    // It starts a new number and a new calculation.
    StartsNewNumber,
    // It goes on from the result, which becomes the entry.
    GoesOnFromResult,
    // It changes the finished calculation, which is in progress again.
    Reopens,
};

AfterFinish afterFinish(Action action)
{
    switch (action) {
    case Action::Digit:
    case Action::Point:
    case Action::ClearAll:
    case Action::ClearEntry:
    case Action::Pi:
    case Action::RecallCell:
    case Action::PasteEntry:
    case Action::EnterValue:
        return AfterFinish::StartsNewNumber;
    case Action::Minus:
    case Action::TakeBack:
    case Action::Function:
    case Action::Reciprocal:
    case Action::CommonLogarithm:
    case Action::NaturalLogarithm:
    case Action::BitwiseNot:
    case Action::IntegerPart:
    case Action::ByteSwap:
    case Action::FlipBit:
        return AfterFinish::GoesOnFromResult;
    case Action::ChangeOperator:
        return AfterFinish::Reopens;
    default:
        return chainOperatorOf(action) ? AfterFinish::GoesOnFromResult : AfterFinish::Keeps;
    }
}

// Why a kept state is none the calculator can be in, or empty.
std::string faultOfState(const CalculatorState& state)
{
    if (state.radix < MinRadix || state.radix > MaxRadix)
        return "основание " + std::to_string(state.radix) + " вне пределов от 2 до 30";
    if (state.chain.size() > std::size_t(MaxPendingOperations))
        return "в цепочке больше 49 действий";
    for (const ChainEntry& entry : state.chain) {
        if (operatorSignText(entry.op).empty())
            return "в цепочке неизвестное действие";
        if (!std::isfinite(entry.value))
            return "в цепочке бесконечное число";
    }
    if (!std::isfinite(state.entryValue))
        return "вводимое число бесконечно";
    if (std::any_of(state.memoryCells.begin(), state.memoryCells.end(), [](double v) { return !std::isfinite(v); }))
        return "в ячейке памяти бесконечное число";
    if (state.selectedCell < 0 || state.selectedCell >= MemoryCellCount)
        return "ячейки " + std::to_string(state.selectedCell) + " нет";
    const int bits = state.wordFormat.bitCount();
    if (bits != 8 && bits != 16 && bits != 32 && bits != 64)
        return "слова в " + std::to_string(bits) + " бит не бывает";
    return {};
}

}  // namespace

bool Calculator::leavesFinishedCalculation(Action action) { return afterFinish(action) != AfterFinish::Keeps; }

void Calculator::finishCalculation()
{
    // A fault leaves the calculation in progress, and the tape without it.
    evaluate();
    if (chainLength_ < 1)
        return;
    if (!calculationFinished_ && integer_.enabled) {
        snapshot_.finishedCalculation = FinishedCalculation{integerTapeLine(), doubleOfWord(integer_.result), radix_};
    } else if (!calculationFinished_) {
        const std::span<const ChainEntry> pending(operationChain_.data(), std::size_t(chainLength_));
        snapshot_.finishedCalculation =
            FinishedCalculation{tapeLineText(pending, operationChain_[chainLength_].value, resultRegister_, radix_),
                                valueOfRegister(resultRegister_, radix_), radix_};
    }
    calculationFinished_ = true;
}

void Calculator::takeResult()
{
    try {
        finishCalculation();
    } catch (const ArithmeticFault&) {
        // Enter takes the last result that fitted, as it always has; the
        // calculation that faulted does not go on the tape.
    } catch (const IntegerFault&) {
        // likewise for a shift by a negative count
    }
    entryRegister_ = resultRegister_;
    integer_.entry = integer_.result;
    resetChain();
    calculationFinished_ = true;
}

void Calculator::performAfterFinishedCalculation(const Command& command)
{
    struct Kept {
        DigitRegister entry;
        DigitRegister operand;
        double entryValue;
        std::array<ChainEntry, ChainSlots> chain;
        std::int32_t chainLength;
        IntegerWord entryWord;
        IntegerWord operandWord;
        std::array<IntegerWord, ChainSlots> chainWords;
    };
    const Kept kept{entryRegister_, operandRegister_, entryValue_, operationChain_, chainLength_,
                    integer_.entry,  integer_.operand, integer_.chain};
    calculationFinished_ = false;
    switch (afterFinish(command.action)) {
    case AfterFinish::StartsNewNumber:
        resetChain();
        resetRegister(entryRegister_);
        entryValue_ = 0.0;
        integer_.entry = IntegerWord(0, integer_.format);
        break;
    case AfterFinish::GoesOnFromResult:
        // In the integer mode the result's word, whole: its register may
        // hold only its low digits.
        entryRegister_ = resultRegister_;
        registerToValue(Pair::Entry);
        integer_.entry = integer_.result;
        resetChain();
        break;
    case AfterFinish::Reopens:
    case AfterFinish::Keeps:
        break;
    }
    try {
        perform(command);
    } catch (...) {
        entryRegister_ = kept.entry;
        operandRegister_ = kept.operand;
        entryValue_ = kept.entryValue;
        operationChain_ = kept.chain;
        chainLength_ = kept.chainLength;
        integer_.entry = kept.entryWord;
        integer_.operand = kept.operandWord;
        integer_.chain = kept.chainWords;
        calculationFinished_ = true;
        throw;
    }
}

double Calculator::numberToStore()
{
    registerToValue(Pair::Entry);
    return calculationFinished_ ? valueOfRegister(resultRegister_, radix_) : entryValue_;
}

const Snapshot& Calculator::restore(const CalculatorState& state)
{
    snapshot_.traceWrites = {};
    snapshot_.logarithm.reset();
    snapshot_.answer.clear();
    snapshot_.finishedCalculation.reset();
    snapshot_.failure = nullptr;
    snapshot_.repaint = false;
    std::string fault = faultOfState(state);
    std::optional<DigitRegister> entry = typedRegister(state.entryText, state.radix);
    if (fault.empty() && !entry) {
        try {
            entry = registerOfValue(state.entryValue, state.radix);
        } catch (const ArithmeticFault&) {
            fault = "вводимое число не помещается в регистр";
        }
    }
    if (!fault.empty()) {
        snapshot_.failure =
            std::make_exception_ptr(std::invalid_argument("Сохранённое вычисление не восстановлено: " + fault + "."));
        takeSnapshot();
        return snapshot_;
    }

    radix_ = state.radix;
    entryRegister_ = *entry;
    registerToValue(Pair::Entry);
    resetChain();
    std::copy(state.chain.begin(), state.chain.end(), operationChain_.begin());
    chainLength_ = std::int32_t(state.chain.size());
    // The operand row shows the number pushed last.
    operandRegister_ = initialDisplayForm();
    if (chainLength_ > 0) {
        try {
            operandRegister_ = registerOfValue(operationChain_[chainLength_ - 1].value, radix_);
        } catch (const ArithmeticFault&) {
            // a value folded beyond the register: the row shows 0
        }
    }
    calculationFinished_ = state.calculationFinished;
    operatorChangePending_ = false;
    memoryCells_ = state.memoryCells;
    selectedCell_ = state.selectedCell;
    integer_ = IntegerModeState{};
    integer_.format = state.wordFormat;
    resultRegister_ = initialDisplayForm();
    resultValue_ = 0.0;
    try {
        evaluate();
    } catch (const ArithmeticFault&) {
        // A chain that faulted before the end faults again: the result row
        // shows 0 until the entry changes, and the fault was reported then.
    }
    trimEntry();
    if (state.integerMode) {
        // The numbers become words of the kept format, as when the mode is
        // switched on.
        commandWrapped_ = false;
        setIntegerMode(true);
        try {
            evaluateInIntegerMode();
        } catch (const std::exception&) {
            // as above: the result row shows 0 until the entry changes
        }
        writeIntegerRows();
    }
    snapshot_.repaint = true;
    takeSnapshot();
    return snapshot_;
}

CalculatorState keptState(const Snapshot& snapshot)
{
    CalculatorState state;
    state.radix = snapshot.radix;
    state.entryText = registerText(snapshot.entry);
    state.entryValue = valueOfRegister(snapshot.entry, snapshot.radix);
    state.chain.assign(snapshot.chain.begin(), snapshot.chain.begin() + snapshot.chainLength);
    state.calculationFinished = snapshot.calculationFinished;
    state.memoryCells = snapshot.memoryCells;
    state.selectedCell = snapshot.selectedCell;
    state.wordFormat = snapshot.integer.format;
    if (snapshot.integer.enabled) {
        // The words hold the numbers; the registers show only their low
        // digits.
        const IntegerModeState& words = snapshot.integer;
        state.integerMode = true;
        state.entryText.clear();
        state.entryValue = doubleOfWord(words.entry);
        for (std::size_t i = 0; i < state.chain.size(); ++i)
            state.chain[i].value = doubleOfWord(words.chain[i]);
        for (std::size_t i = 0; i < state.memoryCells.size(); ++i)
            state.memoryCells[i] = doubleOfWord(words.memoryCells[i]);
    }
    return state;
}

}  // namespace velkor
