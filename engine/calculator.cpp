#include "calculator.h"

#include <algorithm>
#include <string>

#include "arithmetic_faults.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {
namespace {

bool isArithmeticOperator(char c)
{
    return c == command::Add || c == command::Subtract || c == command::Multiply || c == command::Divide;
}

// One step of the fold: a combined with b by op.
double applyOperator(char op, double a, double b)
{
    using namespace checked;
    switch (op) {
    case command::Add:
        return add(a, b);
    case command::Subtract:
        return sub(a, b);
    case command::Multiply:
        return mul(a, b);
    case command::Divide:
        try {
            return div(a, b);
        } catch (const ArithmeticFault&) {
            return 0.0;
        }
    case chainOperator::BitwiseOr:
        return integerView(a) | integerView(b);
    case chainOperator::BitwiseXor:
        return integerView(a) ^ integerView(b);
    case chainOperator::BitwiseAnd:
        return integerView(a) & integerView(b);
    case chainOperator::ShiftLeft: {
        const auto bits = static_cast<std::uint32_t>(integerView(a));
        const auto count = static_cast<std::uint32_t>(integerView(b)) & 31u;
        return static_cast<std::int32_t>(bits << count);
    }
    case chainOperator::Remainder: {
        const std::int32_t x = integerView(a);
        const std::int32_t y = integerView(b);
        if (y == 0)
            throw ArithmeticFault(FaultKind::IntegerDivisionByZero);
        if (y == -1)
            return 0.0;  // also for INT32_MIN, whose quotient does not fit
        return x % y;
    }
    default:
        return a;  // blank, NUL and any unknown character: no operation
    }
}

}  // namespace

Calculator::Calculator(EngineHost& host)
    : host_(host),
      entryRegister_(resetForm()),
      operandRegister_(initialDisplayForm()),
      resultRegister_(initialDisplayForm())
{
}

DigitRegister& Calculator::registerOf(Pair pair) { return pair == Pair::Entry ? entryRegister_ : resultRegister_; }

double& Calculator::valueOf(Pair pair) { return pair == Pair::Entry ? entryValue_ : resultValue_; }

void Calculator::enterCell(std::int32_t code) { velkor::enterCell(entryRegister_, code); }

void Calculator::registerToValue(Pair pair) { valueOf(pair) = valueOfRegister(registerOf(pair), radix_); }

void Calculator::valueToRegister(Pair pair)
{
    WrittenParts parts;
    const DigitRegister reg = registerOfValue(valueOf(pair), radix_, &parts);
    if (pair == Pair::Entry) {
        // Every whole part a register shows is below 2^133; the trace spells the
        // ones below 2^63 digit by digit.
        constexpr double int64Limit = 9223372036854775808.0;
        const std::string integer = parts.integer < int64Limit ? integerText(static_cast<std::int64_t>(parts.integer))
                                                               : decimalText(parts.integer, host_.decimalSeparator());
        host_.appendTraceText(TraceField::WrittenParts, " " + integer + " " +
                                               decimalText(parts.fraction, host_.decimalSeparator()));
        host_.appendTraceText(TraceField::WrittenCells, cellCodesText(parts.untrimmed));
    }
    registerOf(pair) = reg;
}

void Calculator::resetChain()
{
    for (ChainEntry& entry : operationChain_)
        entry = ChainEntry{0.0, chainOperator::None};
    chainLength_ = 0;
}

void Calculator::pushOperator(char op)
{
    registerToValue(Pair::Entry);
    if (chainLength_ >= MaxPendingOperations) {
        // A full chain folds its two oldest operations into one value. The
        // fold runs left to right, so the result stays what it was.
        const double folded = applyOperator(operationChain_[0].op, operationChain_[0].value, operationChain_[1].value);
        operationChain_[1].value = folded;
        std::move(operationChain_.begin() + 1, operationChain_.begin() + chainLength_, operationChain_.begin());
        --chainLength_;
        operationChain_[chainLength_] = ChainEntry{0.0, chainOperator::None};
    }
    operationChain_[chainLength_] = ChainEntry{entryValue_, op};
    ++chainLength_;
    operandRegister_ = entryRegister_;
    resetRegister(entryRegister_);
    repaint();
}

void Calculator::takeResult()
{
    entryRegister_ = resultRegister_;
    resetChain();
}

void Calculator::evaluate()
{
    // The result register serves as scratch for the entry's value; a fault
    // gives back the last result that fitted.
    const DigitRegister keptResult = resultRegister_;
    const double keptValue = resultValue_;
    try {
        resultRegister_ = entryRegister_;
        registerToValue(Pair::Result);
        const std::string separator = host_.decimalSeparator();
        host_.setTraceText(TraceField::WrittenCells, decimalText(resultValue_, separator));
        operationChain_[chainLength_].value = resultValue_;

        double a = operationChain_[0].value;
        for (int i = 1; i < ChainSlots; ++i)
            a = applyOperator(operationChain_[i - 1].op, a, operationChain_[i].value);

        resultValue_ = a;
        const std::string resultText = decimalText(resultValue_, separator);
        host_.setTraceText(TraceField::Result, resultText);
        host_.setTraceText(TraceField::ResultCopy, resultText);
        valueToRegister(Pair::Result);
    } catch (...) {
        resultRegister_ = keptResult;
        resultValue_ = keptValue;
        throw;
    }
}

void Calculator::repaint()
{
    trimLeadingZeros(entryRegister_);
    host_.refreshDisplay();
}

void Calculator::repaintAfterFault() noexcept
{
    try {
        repaint();
    } catch (...) {
    }
}

void Calculator::setRadix(std::int32_t radix)
{
    changeAndShow([&] {
        if (radix >= MinRadix && radix <= MaxRadix)
            radix_ = radix;
    });
}

void Calculator::dispatchCommand(char command, int commandClass)
{
    // Clear entry repaints after the evaluation like every plain command, so
    // that the result row shows the chain without the cleared entry.
    const bool repaint = commandClass == PlainCommand || commandClass == EditCommand ||
                         commandClass == OperatorChangeCommand || (commandClass == ControlCommand && command == command::ClearEntry);
    changeAndShow([&] { performCommand(command, commandClass); }, repaint);
}

void Calculator::performCommand(char command, int commandClass)
{
    if (commandClass == PlainCommand) {
        if (command == '0') {
            enterCell(CellZeroDigit);
        } else if (command >= '1' && command <= '9') {
            enterCell(command - '0');
        } else if (command >= command::FirstLetterDigit && command <= command::LastLetterDigit) {
            enterCell(command - command::FirstLetterDigit + 10);
        } else if (command == command::Point) {
            enterCell(CellPoint);
        } else if (command == command::Minus) {
            enterCell(CellMinus);
        } else if (command == command::ShowMenu) {
            host_.showMenuWindow();
        } else if (command == command::ClearAll) {
            resetRegister(entryRegister_);
            resetRegister(operandRegister_);
            resetRegister(resultRegister_);
            resetChain();
            entryValue_ = 0.0;
            resultValue_ = 0.0;
            // "Сброс" also takes back a requested operator change.
            operatorChangePending_ = false;
        } else if (isArithmeticOperator(command)) {
            pushOperator(command);
        } else if (command == command::TakeResult) {
            takeResult();
        } else if (command == command::Evaluate) {
            evaluate();
        }
    } else if (commandClass == ControlCommand) {
        if (command == command::ToggleScientificGroup) {
            using enum LayoutChange;
            if (host_.isScientificGroupShown()) {
                for (LayoutChange change :
                     {HideScientificGroup, HideExtraGroup, HideRadixGroup, HideBitwisePanel, HideMemoryPanel})
                    host_.applyLayout(change);
            } else {
                host_.applyLayout(ShowScientificGroup);
                host_.applyLayout(ShowExtraGroup);
            }
        } else if (command == command::ToggleRadixGroup) {
            host_.applyLayout(host_.isRadixGroupShown() ? LayoutChange::HideRadixGroup : LayoutChange::ShowRadixGroup);
        } else if (command == command::ClearEntry) {
            resetRegister(entryRegister_);
            entryValue_ = 0.0;
        }
    } else if (commandClass == EditCommand) {
        if (command == command::TakeBack)
            velkor::takeBackCell(entryRegister_);
    } else if (commandClass == OperatorChangeCommand) {
        int steps = parseInteger(host_.stepsBackText()).value_or(0);
        if (steps > chainLength_ || steps < 0)
            steps = 0;
        if (isArithmeticOperator(command))
            operationChain_[chainLength_ - steps].op = command;
    }
}

}  // namespace velkor
