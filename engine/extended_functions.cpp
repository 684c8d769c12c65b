// The functions that act on the entry directly, the memory cells, the chain
// listing and the clipboard text.

#include <cmath>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {
namespace {

// The half turn used for every degree conversion. It is a little below pi,
// and the function results depend on it.
constexpr double P = 3.1415926;
constexpr double HalfTurnDegrees = 180.0;
constexpr double PiKeyValue = 3.14159265;

double Radians(double degrees)
{
    const long double angle = static_cast<long double>(degrees) / 180.0L * static_cast<long double>(P);
    return static_cast<double>(angle);
}

double Degrees(double radians) { return radians * HalfTurnDegrees / P; }

double SquareRoot(double x)
{
    if (x < 0)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return std::sqrt(x);
}

double ArcFunction(double (*fn)(double), double x) { return checked::Finite(fn(x)); }

double Function(std::string_view key, double x, bool degrees, bool inverse)
{
    using checked::Div;
    using checked::Finite;
    const auto angle = [&](double v) { return degrees ? Radians(v) : v; };
    const auto from_angle = [&](double v) { return degrees ? Degrees(v) : v; };
    if (key == "koren")
        return SquareRoot(x);
    if (key == "quadrat")
        return checked::Mul(x, x);
    if (key == "sinus")
        return inverse ? from_angle(ArcFunction(std::asin, x)) : Finite(std::sin(angle(x)));
    if (key == "cosinus")
        return inverse ? from_angle(ArcFunction(std::acos, x)) : Finite(std::cos(angle(x)));
    if (key == "tangens")
        return inverse ? from_angle(ArcFunction(std::atan, x)) : Finite(std::tan(angle(x)));
    if (key == "cotangens")
        return inverse ? from_angle(ArcFunction(std::atan, Div(1.0, x))) : Div(1.0, std::tan(angle(x)));
    return x;
}

double Logarithm(double (*fn)(double), double x)
{
    if (x == 0.0)
        throw ArithmeticFault(FaultKind::DivisionByZero);
    if (x < 0.0)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return checked::Finite(fn(x));
}

}  // namespace

// The logarithm keys: the entry becomes fn of its value, and the window
// shows the new value as a caption.
void Calculator::TakeLogarithm(double (*fn)(double))
{
    ChangeAndShow([&] {
        RegisterToValue(Pair::Entry);
        entryValue_ = Logarithm(fn, entryValue_);
        host_.ShowLogarithm(DecimalText(entryValue_, host_.DecimalSeparator()));
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::EvaluateFunction(std::string_view key, bool degrees, bool inverse)
{
    ChangeAndShow([&] {
        RegisterToValue(Pair::Entry);
        try {
            entryValue_ = Function(key, entryValue_, degrees, inverse);
        } catch (const ArithmeticFault&) {
            entryValue_ = 0.0;
        }
        entryValue_ = RoundToEightPlaces(entryValue_);
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::EnterPi()
{
    ChangeAndShow([&] {
        entryValue_ = PiKeyValue;
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::Reciprocal()
{
    ChangeAndShow([&] {
        RegisterToValue(Pair::Entry);
        entryValue_ = checked::Div(1.0, entryValue_);
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::CommonLogarithm() { TakeLogarithm(std::log10); }

void Calculator::NaturalLogarithm() { TakeLogarithm(std::log); }

void Calculator::BitwiseNot()
{
    ChangeAndShow([&] {
        RegisterToValue(Pair::Entry);
        const std::int32_t n = checked::IntegerView(entryValue_);
        entryValue_ = ~n;
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::IntegerPart()
{
    ChangeAndShow([&] {
        RegisterToValue(Pair::Entry);
        entryValue_ = std::trunc(entryValue_);
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::ConvertEntry(std::optional<std::int32_t> newRadix)
{
    ChangeAndShow([&] {
        operandRegister_ = entryRegister_;
        RegisterToValue(Pair::Entry);
        const std::int32_t oldRadix = radix_;
        if (newRadix)
            radix_ = *newRadix;
        try {
            ValueToRegister(Pair::Entry);
        } catch (...) {
            // A number that the new radix cannot show (2^27 and more in radix 2)
            // is not converted: the digits keep the radix they were typed in.
            radix_ = oldRadix;
            throw;
        }
    });
}

void Calculator::SelectCell(int position)
{
    selectedCell_ = position < 0 ? 0 : (position >= MemoryCellCount ? MemoryCellCount - 1 : position);
}

void Calculator::StoreInCell()
{
    RegisterToValue(Pair::Entry);
    memoryCells_[selectedCell_] = entryValue_;
}

void Calculator::AddToCell()
{
    RegisterToValue(Pair::Entry);
    memoryCells_[selectedCell_] = checked::Add(entryValue_, memoryCells_[selectedCell_]);
}

void Calculator::RecallCell()
{
    ChangeAndShow([&] {
        entryValue_ = memoryCells_[selectedCell_];
        ValueToRegister(Pair::Entry);
    });
}

void Calculator::ClearCells() { memoryCells_.fill(0.0); }

std::string Calculator::SelectedCellText() const
{
    return DecimalText(memoryCells_[selectedCell_], host_.DecimalSeparator());
}

std::string Calculator::ChainListing()
{
    const std::string separator = host_.DecimalSeparator();
    std::string text;
    for (int i = 0; i < chainLength_; ++i) {
        const ChainEntry& entry = operationChain_[i];
        text += DecimalText(entry.Value, separator);
        if (entry.Operator == '+' || entry.Operator == '-' || entry.Operator == '*' || entry.Operator == '/')
            text.push_back(entry.Operator);
    }
    RegisterToValue(Pair::Entry);
    RegisterToValue(Pair::Result);
    text += DecimalText(entryValue_, separator);
    text.push_back('=');
    text += DecimalText(resultValue_, separator);
    return text;
}

std::string Calculator::CopyText()
{
    RegisterToValue(Pair::Entry);
    return DecimalText(entryValue_, host_.DecimalSeparator());
}

void Calculator::PasteText(std::string_view text)
{
    ChangeAndShow([&] {
        const std::size_t line_end = text.find_first_of("\r\n");
        const std::string_view first_line = text.substr(0, line_end);
        entryValue_ = ParseDecimal(first_line, host_.DecimalSeparator()).value_or(0.0);
        // Writing the value resets the register first; a value that no register
        // can show leaves the entry as it was.
        ValueToRegister(Pair::Entry);
    });
}

}  // namespace velkor
