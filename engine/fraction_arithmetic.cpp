/*
 * Reads fraction parts from text and computes exactly with fractions of 64-bit parts.
 * calculateFraction refuses zero denominators, widens the parts to 128 bits, forms one unreduced
 * numerator and denominator, and passes them to reduced, which cancels the common divisor and
 * checks the 64-bit range. The texts are filled in only after that succeeds; otherwise the result
 * carries a message and no fraction.
 */
#include "fraction_arithmetic.h"

#include <limits>

#include "text_forms.h"

namespace velkor {
namespace {

// Every product and sum of two 64-bit parts fits 128 bits exactly.
using Wide = __int128;

Wide greatestCommonDivisor(Wide a, Wide b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    // Euclid's remainders: 6 and 4 give 2, then 0, so the answer is 2. With a = 0 the answer is b,
    // which is how 0/12 becomes 0/1.
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool fitsSixtyFourBits(Wide x)
{
    return x >= std::numeric_limits<std::int64_t>::min() && x <= std::numeric_limits<std::int64_t>::max();
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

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

std::optional<std::int64_t> parseFractionPart(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::size_t end = text.size();
    while (end > i && isBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Catches a blank field and a lone sign alike. A blank between sign and digits, as in "- 5",
    // fails the digit test below.
    if (i == end)
        return std::nullopt;
    Wide value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // -2^63 too is refused, so that every sum of two products of parts
        // fits 128 bits.
        if (value > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int64_t>(negative ? -value : value);
}

namespace {

// The wide fraction n / d in lowest terms with the sign on n; nullopt when a
// part does not fit 64 bits.
std::optional<Fraction> reduced(Wide n, Wide d)
{
    // A zero denominator skips the division and keeps both parts. Otherwise the divisor is at
    // least 1.
    if (d != 0) {
        const Wide g = greatestCommonDivisor(n, d);
        n /= g;
        d /= g;
        if (d < 0) {
            n = -n;
            d = -d;
        }
    }
    // Checked after cancelling, so a wide intermediate may still succeed: 2^62/3 times 3/2^62 has
    // parts of 3 * 2^62 but reduces to 1/1.
    if (!fitsSixtyFourBits(n) || !fitsSixtyFourBits(d))
        return std::nullopt;
    return Fraction{static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
}

}  // namespace

Fraction reduceFraction(Fraction fraction)
{
    // Only -2^63 / -1 leaves 64 bits; it is left as it is.
    return reduced(fraction.numerator, fraction.denominator).value_or(fraction);
}

FractionResult calculateFraction(Fraction first, FractionOperator op, Fraction second,
                                 std::string_view decimalSeparator)
{
    FractionResult result;
    if (first.denominator == 0 || second.denominator == 0) {
        result.message = ZeroDenominatorMessage;
        return result;
    }
    const Wide a = first.numerator;
    const Wide b = first.denominator;
    const Wide c = second.numerator;
    const Wide d = second.denominator;
    Wide p = 0;
    Wide q = 1;
    switch (op) {
    case FractionOperator::Plus: p = a * d + c * b; q = b * d; break;
    case FractionOperator::Minus: p = a * d - c * b; q = b * d; break;
    case FractionOperator::Times: p = a * c; q = b * d; break;
    case FractionOperator::Divide: p = a * d; q = b * c; break;
    }
    // Both denominators are nonzero here, so only dividing by a fraction with numerator 0 reaches
    // this.
    if (q == 0) {
        result.message = ZeroDenominatorMessage;
        return result;
    }
    result.reduced = reduced(p, q);
    if (!result.reduced) {
        result.message = BeyondSixtyFourBitsMessage;
        return result;
    }
    const Fraction& r = *result.reduced;
    result.numeratorText = integerText(r.numerator);
    result.denominatorText = integerText(r.denominator);
    // Parts beyond 2^53 may be rounded here; the fraction itself stays exact.
    const double value = static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
    result.decimalValueText = decimalText(value, decimalSeparator);
    return result;
}

}  // namespace velkor
