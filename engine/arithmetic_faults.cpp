/*
 * Turns results that floating-point arithmetic would pass on silently as NaN or infinity into
 * ArithmeticFault exceptions. The basic operations compute first and hand the result to one shared
 * classifier, except division, which looks at its divisor beforehand. The integer conversions are
 * layered: integerView truncates through trunc64, which may throw, and then wraps through wrap32,
 * which does not.
 */
#include "arithmetic_faults.h"

#include <cmath>

namespace velkor {

const char* faultMessage(FaultKind kind)
{
    switch (kind) {
    case FaultKind::DivisionByZero:
        return "Деление на ноль при вычислении с плавающей точкой";
    case FaultKind::InvalidOperation:
        return "Недопустимая операция с плавающей точкой";
    case FaultKind::Overflow:
        return "Переполнение при вычислении с плавающей точкой";
    case FaultKind::IntegerDivisionByZero:
        return "Целочисленное деление на ноль";
    case FaultKind::RegisterRange:
        return "Число вне диапазона регистра";
    case FaultKind::OutsideDomain:
        return "Функция не определена для этого числа";
    case FaultKind::NotANumber:
        return "В буфере обмена нет числа";
    }
    // A value outside the listed kinds ends up here and still gets a text.
    return "Ошибка вычисления";
}

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(faultMessage(kind)), kind_(kind) {}

ArithmeticFault::ArithmeticFault(FaultKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

namespace checked {
namespace {

// Classifies a result computed from finite operands.
double checked(double r)
{
    if (std::isnan(r))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    if (std::isinf(r))
        throw ArithmeticFault(FaultKind::Overflow);
    return r;
}

}  // namespace

double finite(double x) { return checked(x); }

double add(double a, double b) { return checked(a + b); }

double sub(double a, double b) { return checked(a - b); }

double mul(double a, double b) { return checked(a * b); }

// The divisor is tested before dividing, because 5/0 would give an infinity that the classifier
// reports as Overflow. A divisor of -0.0 compares equal to 0.0 and takes the same path.
double div(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw ArithmeticFault(FaultKind::InvalidOperation);
        throw ArithmeticFault(FaultKind::DivisionByZero);
    }
    return checked(a / b);
}

std::int64_t trunc64(double x)
{
    // 2^63 is exactly representable, so [-2^63, 2^63) is exactly the range
    // that truncates into 64 bits. NaN fails both comparisons.
    constexpr double limit = 9223372036854775808.0;
    if (!(x >= -limit && x < limit))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(x);
}

std::int32_t wrap32(std::int64_t x)
{
    // Conversion to unsigned keeps the low 32 bits: 4294967295 becomes -1, and 2147483648 becomes
    // -2147483648.
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x));
    return static_cast<std::int32_t>(low);  // modular since C++20
}

// For example, 4294967298.9 truncates to 4294967298, whose low 32 bits are 2.
std::int32_t integerView(double x) { return wrap32(trunc64(x)); }

}  // namespace checked
}  // namespace velkor
