#include "arithmetic_faults.h"

#include <cmath>

namespace velkor {

const char* FaultMessage(FaultKind kind)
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
    }
    return "Ошибка вычисления";
}

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(FaultMessage(kind)), kind_(kind) {}

namespace checked {
namespace {

// Classifies a result computed from finite operands.
double Checked(double r)
{
    if (std::isnan(r))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    if (std::isinf(r))
        throw ArithmeticFault(FaultKind::Overflow);
    return r;
}

}  // namespace

double Finite(double x) { return Checked(x); }

double Add(double a, double b) { return Checked(a + b); }

double Sub(double a, double b) { return Checked(a - b); }

double Mul(double a, double b) { return Checked(a * b); }

double Div(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw ArithmeticFault(FaultKind::InvalidOperation);
        throw ArithmeticFault(FaultKind::DivisionByZero);
    }
    return Checked(a / b);
}

std::int64_t Trunc64(double x)
{
    // 2^63 is exactly representable, so [-2^63, 2^63) is exactly the range
    // that truncates into 64 bits. NaN fails both comparisons.
    constexpr double limit = 9223372036854775808.0;
    if (!(x >= -limit && x < limit))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(x);
}

std::int32_t Wrap32(std::int64_t x)
{
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x));
    return static_cast<std::int32_t>(low);  // modular since C++20
}

std::int32_t IntegerView(double x) { return Wrap32(Trunc64(x)); }

}  // namespace checked
}  // namespace velkor
