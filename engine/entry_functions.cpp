// The functions that act on the entry directly: the scientific and integer
// functions, the radix conversion, the chain listing and the pasted text.

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double HalfTurnDegrees = 180.0;
constexpr double PiKeyValue = 3.14159265;

[[noreturn]] void outsideDomain(const std::string& message)
{
    throw ArithmeticFault(FaultKind::OutsideDomain, message);
}

// An angle in degrees, first brought within one turn (exactly), then in
// radians with the full-precision pi.
double toRadians(double degrees) { return std::fmod(degrees, 2 * HalfTurnDegrees) / HalfTurnDegrees * Pi; }

double toDegrees(double radians) { return radians * HalfTurnDegrees / Pi; }

std::string degreesText(double degrees, const std::string& separator)
{
    return decimalText(degrees, separator) + "\u00b0";
}

double squareRoot(double x)
{
    if (x < 0)
        outsideDomain("Квадратный корень определён только для неотрицательных чисел.");
    return std::sqrt(x);
}

double arcFunction(double (*fn)(double), double x, const char* message)
{
    if (!(x >= -1.0 && x <= 1.0))
        outsideDomain(message);
    return checked::finite(fn(x));
}

double tangent(double x, bool degrees, const std::string& separator)
{
    // In degrees the tangent has no value at 90 and every half turn from it;
    // no angle in radians that a double holds is exactly such a point.
    if (degrees && std::fabs(std::fmod(x, HalfTurnDegrees)) == HalfTurnDegrees / 2)
        outsideDomain("Тангенс " + degreesText(x, separator) + " не определён.");
    return checked::finite(std::tan(degrees ? toRadians(x) : x));
}

double cotangent(double x, bool degrees, const std::string& separator)
{
    if (degrees ? std::fmod(x, HalfTurnDegrees) == 0.0 : x == 0.0)
        outsideDomain("Котангенс " + (degrees ? degreesText(x, separator) : decimalText(x, separator)) +
                      " не определён.");
    return checked::div(1.0, std::tan(degrees ? toRadians(x) : x));
}

double applyFunction(ScientificFunction function, double x, bool degrees, bool inverse, const std::string& separator)
{
    using checked::finite;
    const auto angle = [&](double v) { return degrees ? toRadians(v) : v; };
    const auto fromAngle = [&](double v) { return degrees ? toDegrees(v) : v; };
    switch (function) {
    case ScientificFunction::SquareRoot:
        return squareRoot(x);
    case ScientificFunction::Square:
        return checked::mul(x, x);
    case ScientificFunction::Sine:
        return inverse ? fromAngle(arcFunction(std::asin, x, "Арксинус определён только для чисел от -1 до 1."))
                       : finite(std::sin(angle(x)));
    case ScientificFunction::Cosine:
        return inverse ? fromAngle(arcFunction(std::acos, x, "Арккосинус определён только для чисел от -1 до 1."))
                       : finite(std::cos(angle(x)));
    case ScientificFunction::Tangent:
        return inverse ? fromAngle(finite(std::atan(x))) : tangent(x, degrees, separator);
    case ScientificFunction::Cotangent:
        // The inverse of 0 is the quarter turn that atan(1 / x) tends to.
        return inverse ? fromAngle(x == 0.0 ? Pi / 2 : finite(std::atan(1.0 / x))) : cotangent(x, degrees, separator);
    }
    return x;
}

double logarithm(double (*fn)(double), double x, const char* message)
{
    if (!(x > 0.0))
        outsideDomain(message);
    return checked::finite(fn(x));
}

}  // namespace

// The logarithm keys: the entry becomes fn of its value, and the snapshot
// carries the new value as text.
void Calculator::takeLogarithm(double (*fn)(double), const char* domainMessage)
{
    registerToValue(Pair::Entry);
    entryValue_ = logarithm(fn, entryValue_, domainMessage);
    snapshot_.logarithm = decimalText(entryValue_, separator_);
    valueToRegister(Pair::Entry);
}

void Calculator::evaluateFunction(ScientificFunction function, bool degrees, bool inverse)
{
    registerToValue(Pair::Entry);
    // A number outside the function's domain is refused with a message
    // that names the function; the entry stays as typed.
    const double result = applyFunction(function, entryValue_, degrees, inverse, separator_);
    entryValue_ = roundToEightPlaces(result);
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
    // The operand row shows the number too, in the base it is now written in.
    operandRegister_ = entryRegister_;
}

namespace {

// How the listing writes an operator of the chain.
std::string_view operatorSign(char op)
{
    switch (op) {
    case chainOperator::Add: return "+";
    case chainOperator::Subtract: return "\u2212";
    case chainOperator::Multiply: return "\u00d7";
    case chainOperator::Divide: return "\u00f7";
    case chainOperator::BitwiseOr: return "\u0418\u041b\u0418";                    // ИЛИ
    case chainOperator::BitwiseXor: return "\u043d\u0418\u041b\u0418";            // нИЛИ
    case chainOperator::BitwiseAnd: return "\u0418";                                 // И
    case chainOperator::ShiftLeft: return "\u0441\u0434\u0432\u0438\u0433";      // сдвиг
    case chainOperator::Remainder: return "mod";
    default: return "?";
    }
}

}  // namespace

// One operation a line: the first line holds the first two operands and
// their operator ("5 × 3"), each later line an operator and the operand it
// takes ("+ 2"), the last line the result ("= 17").
std::string Calculator::chainListing()
{
    const std::string& separator = separator_;
    registerToValue(Pair::Entry);
    registerToValue(Pair::Result);
    std::string text;
    for (int i = 0; i < chainLength_; ++i) {
        const ChainEntry& entry = operationChain_[i];
        if (i == 0)
            text += decimalText(entry.value, separator) + ' ';
        text += operatorSign(entry.op);
        text += ' ';
        text += i + 1 < chainLength_ ? decimalText(operationChain_[i + 1].value, separator) : decimalText(entryValue_, separator);
        text += '\n';
    }
    if (chainLength_ == 0)
        text += decimalText(entryValue_, separator) + '\n';
    text += "= ";
    text += decimalText(resultValue_, separator);
    return text;
}

void Calculator::pasteText(std::string_view text)
{
    const std::size_t lineEnd = text.find_first_of("\r\n");
    const std::string_view firstLine = text.substr(0, lineEnd);
    // The user's own decimal separator, or the plain point.
    const std::string& separator = separator_;
    // An integer with a radix prefix (0xff, $ff, 0o17, 0b1010) reads as a
    // programmer writes it, whatever the radix; the entry shows it in the
    // radix. Text without a prefix is decimal text.
    try {
        if (const std::optional<double> integer = valueOfPrefixedInteger(firstLine)) {
            writeEntryValue(*integer);
            return;
        }
    } catch (const IntegerFault& fault) {
        throw ArithmeticFault(fault.kind() == IntegerFaultKind::BeyondWord ? FaultKind::RegisterRange
                                                                           : FaultKind::NotANumber);
    }
    ParsedDecimal read = readDecimal(firstLine, separator);
    if (read.reading == DecimalReading::NotANumber && separator != ".")
        read = readDecimal(firstLine, ".");
    if (read.reading == DecimalReading::TooLarge)
        throw ArithmeticFault(FaultKind::RegisterRange);
    if (read.reading == DecimalReading::NotANumber)
        throw ArithmeticFault(FaultKind::NotANumber);
    writeEntryValue(read.value);
}

void Calculator::writeEntryValue(double value)
{
    // Writing the value resets the register first; a value that no
    // register can show leaves the entry and its value as they were.
    const double typed = entryValue_;
    entryValue_ = value;
    try {
        valueToRegister(Pair::Entry);
    } catch (...) {
        entryValue_ = typed;
        throw;
    }
}

}  // namespace velkor
