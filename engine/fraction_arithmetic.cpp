#include "fraction_arithmetic.h"

#include <cmath>

#include "arithmetic_faults.h"
#include "text_forms.h"

namespace velkor {
namespace {

std::int32_t wrappedProduct(std::int32_t a, std::int32_t b)
{
    return checked::wrap32(static_cast<std::int64_t>(a) * b);
}

std::int32_t wrappedSum(std::int32_t a, std::int32_t b)
{
    return checked::wrap32(static_cast<std::int64_t>(a) + b);
}

std::int32_t wrappedDifference(std::int32_t a, std::int32_t b)
{
    return checked::wrap32(static_cast<std::int64_t>(a) - b);
}

// Divisible in the reduction's sense: value / divisor has no fractional part,
// which a negative value always has.
bool divisibleBy(std::int32_t value, std::int32_t divisor)
{
    return fractionalPart(static_cast<double>(value) / divisor) == 0.0;
}

}  // namespace

char operatorSymbol(FractionOperator op)
{
    switch (op) {
    case FractionOperator::Plus: return '+';
    case FractionOperator::Minus: return '-';
    case FractionOperator::Times: return '*';
    case FractionOperator::Divide: return '/';
    }
    return '+';
}

std::int32_t parseFractionPart(std::string_view text)
{
    return parseInteger(text).value_or(0);
}

double fractionalPart(double x)
{
    // Taking away one unit at a time is exact for every double below 2^53,
    // so the remainder is x - floor(x); computed at once, it does not take
    // billions of steps for a large numerator.
    if (x < 1.0)
        return x;
    return x - std::floor(x);
}

Fraction combineFractions(Fraction first, FractionOperator op, Fraction second)
{
    const std::int32_t a = first.numerator;
    const std::int32_t b = first.denominator;
    const std::int32_t c = second.numerator;
    const std::int32_t d = second.denominator;
    switch (op) {
    case FractionOperator::Plus: return {wrappedSum(wrappedProduct(a, d), wrappedProduct(c, b)), wrappedProduct(b, d)};
    case FractionOperator::Minus:
        return {wrappedDifference(wrappedProduct(a, d), wrappedProduct(c, b)), wrappedProduct(b, d)};
    case FractionOperator::Times: return {wrappedProduct(a, c), wrappedProduct(b, d)};
    case FractionOperator::Divide: return {wrappedProduct(a, d), wrappedProduct(b, c)};
    }
    return {0, 0};
}

Fraction reduceFraction(Fraction fraction)
{
    // Every divisor divides 0 over 0 for ever.
    if (fraction.numerator == 0 && fraction.denominator == 0)
        return fraction;
    for (const std::int32_t divisor : ReductionDivisors) {
        while (divisibleBy(fraction.numerator, divisor) && divisibleBy(fraction.denominator, divisor)) {
            fraction.numerator /= divisor;
            fraction.denominator /= divisor;
        }
    }
    return fraction;
}

FractionResult calculateFraction(Fraction first, FractionOperator op, Fraction second,
                                 std::string_view decimalSeparator)
{
    FractionResult result;
    result.reduced = reduceFraction(combineFractions(first, op, second));
    const Fraction& reduced = result.reduced;
    result.numeratorText = integerText(reduced.numerator);
    result.denominatorText = integerText(reduced.denominator);
    if (reduced.denominator == 0) {
        result.decimalValueText = ZeroDenominatorMessage;
    } else {
        const double value = static_cast<double>(reduced.numerator) / static_cast<double>(reduced.denominator);
        result.decimalValueText = decimalText(value, decimalSeparator);
    }
    return result;
}

}  // namespace velkor
