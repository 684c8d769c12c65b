#include "calculator.h"

#include <string>

#include "arithmetic_faults.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {
namespace {

constexpr int TraceValues = 3;   // Edit3: integer part and fraction of each written entry
constexpr int TraceCells = 4;    // Edit4: the entry's cells, or the typed value
constexpr int TraceResult1 = 5;  // Edit5 and Edit6: the result of the fold
constexpr int TraceResult2 = 6;

bool IsArithmeticOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// One step of the fold: a combined with b by op.
double ApplyOperator(char op, double a, double b)
{
    using namespace checked;
    switch (op) {
    case '+':
        return Add(a, b);
    case '-':
        return Sub(a, b);
    case '*':
        return Mul(a, b);
    case '/':
        try {
            return Div(a, b);
        } catch (const ArithmeticFault&) {
            return 0.0;
        }
    case '|':
        return IntegerView(a) | IntegerView(b);
    case 'X':
        return IntegerView(a) ^ IntegerView(b);
    case '&':
        return IntegerView(a) & IntegerView(b);
    case 'S': {
        const auto bits = static_cast<std::uint32_t>(IntegerView(a));
        const auto count = static_cast<std::uint32_t>(IntegerView(b)) & 31u;
        return static_cast<std::int32_t>(bits << count);
    }
    case 'M': {
        const std::int32_t x = IntegerView(a);
        const std::int32_t y = IntegerView(b);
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
      entryRegister_(ResetForm()),
      operandRegister_(InitialDisplayForm()),
      resultRegister_(InitialDisplayForm())
{
}

DigitRegister& Calculator::RegisterOf(Pair pair) { return pair == Pair::Entry ? entryRegister_ : resultRegister_; }

double& Calculator::ValueOf(Pair pair) { return pair == Pair::Entry ? entryValue_ : resultValue_; }

void Calculator::EnterCell(std::int32_t code) { velkor::EnterCell(entryRegister_, code); }

void Calculator::RegisterToValue(Pair pair) { ValueOf(pair) = ValueOfRegister(RegisterOf(pair), radix_); }

void Calculator::ValueToRegister(Pair pair)
{
    WrittenParts parts;
    const DigitRegister reg = RegisterOfValue(ValueOf(pair), radix_, &parts);
    if (pair == Pair::Entry) {
        host_.AppendTraceText(TraceValues, " " + IntegerText(parts.integer) + " " +
                                               DecimalText(parts.fraction, host_.DecimalSeparator()));
        host_.AppendTraceText(TraceCells, CellCodesText(parts.untrimmed));
    }
    RegisterOf(pair) = reg;
}

void Calculator::ResetChain()
{
    for (ChainEntry& entry : operationChain_)
        entry = ChainEntry{0.0, ' '};
    chainLength_ = 0;
}

void Calculator::PushOperator(char op)
{
    RegisterToValue(Pair::Entry);
    if (chainLength_ >= MaxPendingOperations)
        ResetChain();
    operationChain_[chainLength_] = ChainEntry{entryValue_, op};
    ++chainLength_;
    operandRegister_ = entryRegister_;
    ResetRegister(entryRegister_);
    repaint();
}

void Calculator::TakeResult()
{
    entryRegister_ = resultRegister_;
    ResetChain();
}

void Calculator::Evaluate()
{
    // The result register serves as scratch for the entry's value; a fault
    // gives back the last result that fitted.
    const DigitRegister keptResult = resultRegister_;
    const double keptValue = resultValue_;
    try {
        resultRegister_ = entryRegister_;
        RegisterToValue(Pair::Result);
        const std::string separator = host_.DecimalSeparator();
        host_.SetTraceText(TraceCells, DecimalText(resultValue_, separator));
        operationChain_[chainLength_].Value = resultValue_;

        double a = operationChain_[0].Value;
        for (int i = 1; i < ChainSlots; ++i)
            a = ApplyOperator(operationChain_[i - 1].Operator, a, operationChain_[i].Value);

        resultValue_ = a;
        const std::string result_text = DecimalText(resultValue_, separator);
        host_.SetTraceText(TraceResult1, result_text);
        host_.SetTraceText(TraceResult2, result_text);
        ValueToRegister(Pair::Result);
    } catch (...) {
        resultRegister_ = keptResult;
        resultValue_ = keptValue;
        throw;
    }
}

void Calculator::repaint()
{
    TrimLeadingZeros(entryRegister_);
    host_.RefreshDisplay();
}

void Calculator::RepaintAfterFault() noexcept
{
    try {
        repaint();
    } catch (...) {
    }
}

void Calculator::SetRadix(std::int32_t radix)
{
    ChangeAndShow([&] {
        if (radix >= MinRadix && radix <= MaxRadix)
            radix_ = radix;
    });
}

void Calculator::DispatchCommand(char command, int commandClass)
{
    // Clear entry repaints after the evaluation like every plain command, so
    // that the result row shows the chain without the cleared entry.
    const bool repaint = commandClass == PlainCommand || commandClass == EditCommand ||
                         commandClass == OperatorChangeCommand || (commandClass == ControlCommand && command == 'B');
    ChangeAndShow([&] { PerformCommand(command, commandClass); }, repaint);
}

void Calculator::PerformCommand(char command, int commandClass)
{
    if (commandClass == PlainCommand) {
        if (command == '0') {
            EnterCell(CellZeroDigit);
        } else if (command >= '1' && command <= '9') {
            EnterCell(command - '0');
        } else if (command >= 'a' && command <= 't') {
            EnterCell(command - 'a' + 10);
        } else if (command == '.') {
            EnterCell(CellPoint);
        } else if (command == 'Z') {
            EnterCell(CellMinus);
        } else if (command == 'M') {
            host_.ShowMenuWindow();
        } else if (command == 'C') {
            ResetRegister(entryRegister_);
            ResetRegister(operandRegister_);
            ResetRegister(resultRegister_);
            ResetChain();
            entryValue_ = 0.0;
            resultValue_ = 0.0;
        } else if (IsArithmeticOperator(command)) {
            PushOperator(command);
        } else if (command == 'P') {
            TakeResult();
        } else if (command == '=') {
            Evaluate();
        }
    } else if (commandClass == ControlCommand) {
        if (command == 'F') {
            if (host_.IsScientificGroupShown()) {
                for (int code : {4, 10, 2, 6, 8})
                    host_.ApplyLayout(code);
            } else {
                host_.ApplyLayout(3);
                host_.ApplyLayout(9);
            }
        } else if (command == 'X') {
            host_.ApplyLayout(host_.IsRadixGroupShown() ? 2 : 1);
        } else if (command == 'B') {
            ResetRegister(entryRegister_);
            entryValue_ = 0.0;
        }
    } else if (commandClass == EditCommand) {
        if (command == TakeBackCommand)
            velkor::TakeBackCell(entryRegister_);
    } else if (commandClass == OperatorChangeCommand) {
        int steps = ParseInteger(host_.StepsBackText()).value_or(0);
        if (steps > chainLength_ || steps < 0)
            steps = 0;
        if (IsArithmeticOperator(command))
            operationChain_[chainLength_ - steps].Operator = command;
    }
}

}  // namespace velkor
