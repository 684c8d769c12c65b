// The functions that act on the entry directly: the scientific and integer
// functions, the radix conversion, the chain listing and the pasted text.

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

double toRadians(double degrees)
{
    const long double angle = static_cast<long double>(degrees) / 180.0L * static_cast<long double>(P);
    return static_cast<double>(angle);
}

double toDegrees(double radians) { return radians * HalfTurnDegrees / P; }

double squareRoot(double x)
{
    if (x < 0)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return std::sqrt(x);
}

double arcFunction(double (*fn)(double), double x) { return checked::finite(fn(x)); }

double applyFunction(ScientificFunction function, double x, bool degrees, bool inverse)
{
    using checked::div;
    using checked::finite;
    const auto angle = [&](double v) { return degrees ? toRadians(v) : v; };
    const auto fromAngle = [&](double v) { return degrees ? toDegrees(v) : v; };
    switch (function) {
    case ScientificFunction::SquareRoot:
        return squareRoot(x);
    case ScientificFunction::Square:
        return checked::mul(x, x);
    case ScientificFunction::Sine:
        return inverse ? fromAngle(arcFunction(std::asin, x)) : finite(std::sin(angle(x)));
    case ScientificFunction::Cosine:
        return inverse ? fromAngle(arcFunction(std::acos, x)) : finite(std::cos(angle(x)));
    case ScientificFunction::Tangent:
        return inverse ? fromAngle(arcFunction(std::atan, x)) : finite(std::tan(angle(x)));
    case ScientificFunction::Cotangent:
        return inverse ? fromAngle(arcFunction(std::atan, div(1.0, x))) : div(1.0, std::tan(angle(x)));
    }
    return x;
}

double logarithm(double (*fn)(double), double x)
{
    if (x == 0.0)
        throw ArithmeticFault(FaultKind::DivisionByZero);
    if (x < 0.0)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return checked::finite(fn(x));
}

}  // namespace

// The logarithm keys: the entry becomes fn of its value, and the snapshot
// carries the new value as text.
void Calculator::takeLogarithm(double (*fn)(double))
{
    registerToValue(Pair::Entry);
    entryValue_ = logarithm(fn, entryValue_);
    snapshot_.logarithm = decimalText(entryValue_, separator_);
    valueToRegister(Pair::Entry);
}

void Calculator::evaluateFunction(ScientificFunction function, bool degrees, bool inverse)
{
    registerToValue(Pair::Entry);
    try {
        entryValue_ = applyFunction(function, entryValue_, degrees, inverse);
    } catch (const ArithmeticFault&) {
        entryValue_ = 0.0;
    }
    entryValue_ = roundToEightPlaces(entryValue_);
    valueToRegister(Pair::Entry);
}

void Calculator::enterPi()
{
    entryValue_ = PiKeyValue;
    valueToRegister(Pair::Entry);
}

void Calculator::reciprocal()
{
    registerToValue(Pair::Entry);
    entryValue_ = checked::div(1.0, entryValue_);
    valueToRegister(Pair::Entry);
}

void Calculator::bitwiseNot()
{
    registerToValue(Pair::Entry);
    const std::int32_t n = checked::integerView(entryValue_);
    entryValue_ = ~n;
    valueToRegister(Pair::Entry);
}

void Calculator::integerPart()
{
    registerToValue(Pair::Entry);
    entryValue_ = std::trunc(entryValue_);
    valueToRegister(Pair::Entry);
}

void Calculator::convertEntry(std::optional<std::int32_t> newRadix)
{
    operandRegister_ = entryRegister_;
    registerToValue(Pair::Entry);
    const std::int32_t oldRadix = radix_;
    if (newRadix)
        radix_ = *newRadix;
    try {
        valueToRegister(Pair::Entry);
    } catch (...) {
        // A number that the new radix cannot show (2^27 and more in radix 2)
        // is not converted: the digits keep the radix they were typed in.
        radix_ = oldRadix;
        throw;
    }
}

std::string Calculator::chainListing()
{
    const std::string& separator = separator_;
    std::string text;
    for (int i = 0; i < chainLength_; ++i) {
        const ChainEntry& entry = operationChain_[i];
        text += decimalText(entry.value, separator);
        if (entry.op == chainOperator::Add || entry.op == chainOperator::Subtract ||
            entry.op == chainOperator::Multiply || entry.op == chainOperator::Divide)
            text.push_back(entry.op);
    }
    registerToValue(Pair::Entry);
    registerToValue(Pair::Result);
    text += decimalText(entryValue_, separator);
    text.push_back('=');
    text += decimalText(resultValue_, separator);
    return text;
}

void Calculator::pasteText(std::string_view text)
{
    const std::size_t lineEnd = text.find_first_of("\r\n");
    const std::string_view firstLine = text.substr(0, lineEnd);
    entryValue_ = parseDecimal(firstLine, separator_).value_or(0.0);
    // Writing the value resets the register first; a value that no register
    // can show leaves the entry as it was.
    valueToRegister(Pair::Entry);
}

}  // namespace velkor
