#include "radix_conversion.h"

#include <algorithm>
#include <cmath>

#include "arithmetic_faults.h"

namespace velkor {
namespace {

// The largest integer digit count a register holds: 28 body cells, one of
// them taken by the point or the end marker.
constexpr int MaxIntegerDigits = 27;
constexpr int FractionDigits = 30;

void checkRadix(int radix)
{
    if (radix < MinRadix || radix > MaxRadix)
        throw ArithmeticFault(FaultKind::InvalidOperation);
}

// std::pow(radix, e) for every radix and every exponent a register can need,
// computed once so that valuing a register costs no pow calls.
class PowerTable {
public:
    static constexpr int MaxExponent = RegisterCells;

    PowerTable()
    {
        for (int r = MinRadix; r <= MaxRadix; ++r)
            for (int e = -MaxExponent; e <= MaxExponent; ++e)
                table_[r][e + MaxExponent] = std::pow(static_cast<double>(r), static_cast<double>(e));
    }

    double operator()(int radix, int exponent) const { return table_[radix][exponent + MaxExponent]; }

private:
    double table_[MaxRadix + 1][2 * MaxExponent + 1]{};
};

const PowerTable& powers()
{
    static const PowerTable powers;
    return powers;
}

}  // namespace

double roundToEightPlaces(double x)
{
    constexpr double m = 100000000.0;
    const double biased = x + 9.0 / (10.0 * m);
    const std::int64_t t = checked::trunc64(biased * m);
    return static_cast<double>(t) / m;
}

DigitRegister integerToDigits(std::int32_t n, int radix)
{
    checkRadix(radix);
    DigitRegister reversed{};
    int count = 0;
    for (std::int32_t q = n < 0 ? 0 : n; q != 0 && count < RegisterCells; q /= radix) {
        const std::int32_t digit = q % radix;
        reversed[count++] = digit == 0 ? CellZeroDigit : digit;
    }
    DigitRegister digits{};
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    return digits;
}

double valueOfRegister(const DigitRegister& reg, int radix)
{
    checkRadix(radix);
    const PowerTable& pow = powers();
    int integerDigits[RegisterCells];
    int fractionDigits[RegisterCells];
    int k = 0;
    int m = 0;
    bool inFraction = false;
    for (int i = 2; i < RegisterCells; ++i) {
        const std::int32_t c = reg[i];
        if (c == CellPoint && !inFraction) {
            inFraction = true;
            continue;
        }
        int digit;
        if (c >= 1 && c <= 29)
            digit = c;
        else if (c == CellZeroDigit)
            digit = 0;
        else
            continue;
        if (inFraction)
            fractionDigits[m++] = digit;
        else
            integerDigits[k++] = digit;
    }
    double integer = 0.0;
    for (int i = 0; i < k; ++i)
        integer += integerDigits[i] * pow(radix, k - 1 - i);
    double fraction = 0.0;
    for (int i = 0; i < m; ++i)
        fraction += fractionDigits[i] * pow(radix, -(i + 1));
    const double value = integer + fraction;
    return reg[0] == CellMinus ? -value : value;
}

DigitRegister registerOfValue(double v, int radix, WrittenParts* parts)
{
    checkRadix(radix);
    const bool negative = v < 0;
    const double a = std::fabs(v);
    constexpr double limit = 2147483648.0;  // 2^31
    if (!std::isfinite(a) || a >= limit)
        throw ArithmeticFault(FaultKind::RegisterRange);

    std::int32_t n = static_cast<std::int32_t>(a);
    double f = roundToEightPlaces(a - n);
    if (f >= 1.0) {
        // 0.999999991 and above round to a whole unit: carry it, so that no
        // digit equal to the radix is ever written.
        if (n == INT32_MAX)
            throw ArithmeticFault(FaultKind::RegisterRange);
        ++n;
        f = 0.0;
    }
    const DigitRegister digits = integerToDigits(n, radix);
    const int digitCount = registerLength(digits);
    if (digitCount > MaxIntegerDigits)
        throw ArithmeticFault(FaultKind::RegisterRange);

    DigitRegister reg{};
    resetRegister(reg);
    for (int i = 0; i < digitCount; ++i)
        reg[2 + i] = digits[i];
    if (negative)
        reg[0] = CellMinus;

    const int length = registerLength(reg);
    if (f != 0.0) {
        reg[length] = CellPoint;
        std::int32_t expansion[FractionDigits];
        double x = f;
        for (int i = 0; i < FractionDigits; ++i) {
            const double scaled = x * radix;
            const double whole = std::floor(scaled);
            const auto d = static_cast<std::int32_t>(whole);
            expansion[i] = d == 0 ? CellZeroDigit : d;
            x = roundToEightPlaces(scaled - whole);
        }
        int used = FractionDigits;
        while (used > 0 && expansion[used - 1] == CellZeroDigit)
            --used;
        for (int i = 0; i < used && length + 1 + i < RegisterCells; ++i)
            reg[length + 1 + i] = expansion[i];
    } else if (reg[length - 1] != CellIntegerEnd) {
        reg[length] = CellIntegerEnd;
    }

    // A value that rounds to zero in the cells (0.4 - 0.3 - 0.1 is a little
    // below 0) is shown as 0, without a minus.
    if (negative && std::none_of(reg.begin() + 2, reg.end(), [](std::int32_t c) { return c >= 1 && c <= 29; }))
        reg[0] = CellPlus;

    if (parts) {
        parts->integer = n;
        parts->fraction = f;
        parts->untrimmed = reg;
    }
    trimTrailingZeros(reg);
    return reg;
}

}  // namespace velkor
