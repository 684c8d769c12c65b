#include "radix_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "arithmetic_faults.h"

namespace velkor {
namespace {

// The largest integer digit count a register holds: 28 body cells, one of
// them taken by the point or the end marker.
constexpr int MaxIntegerDigits = 27;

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

// An unsigned integer of up to 224 bits in 32-bit limbs, least
// significant first: the integer part of every value whose digits can fit a
// register (below 30^27 < 2^133), and the fraction of every value whose
// digits can reach a register's cells, both exactly as the double holds them.
class WideUnsigned {
public:
    static constexpr int Limbs = 7;

    // m * 2^shift, for m below 2^53 and shift from 0 to 170.
    static WideUnsigned shifted(std::uint64_t m, int shift)
    {
        WideUnsigned n;
        const int limb = shift / 32;
        const unsigned __int128 placed = static_cast<unsigned __int128>(m) << (shift % 32);
        for (int i = 0; i < 3 && limb + i < Limbs; ++i)
            n.limbs_[limb + i] = static_cast<std::uint32_t>(placed >> (32 * i));
        return n;
    }

    bool isZero() const
    {
        return std::all_of(limbs_.begin(), limbs_.end(), [](std::uint32_t l) { return l == 0; });
    }

    // Divides by d and returns the remainder.
    std::uint32_t divideBy(std::uint32_t d)
    {
        std::uint64_t rest = 0;
        for (int i = Limbs - 1; i >= 0; --i) {
            const std::uint64_t part = (rest << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / d);
            rest = part % d;
        }
        return static_cast<std::uint32_t>(rest);
    }

    // Multiplies the low `used` limbs by f and returns what carries out of them.
    std::uint32_t multiplyLow(std::uint32_t f, int used)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            const std::uint64_t part = std::uint64_t(limbs_[i]) * f + carry;
            limbs_[i] = static_cast<std::uint32_t>(part);
            carry = part >> 32;
        }
        return static_cast<std::uint32_t>(carry);
    }

    void addOne()
    {
        for (std::uint32_t& l : limbs_)
            if (++l != 0)
                return;
    }

    std::uint32_t limb(int i) const { return limbs_[i]; }

private:
    std::array<std::uint32_t, Limbs> limbs_{};
};

// A double's fraction below this has no digit that reaches a register's
// cells in any radix (30^-30 is above it).
constexpr double TinyFraction = 6.842277657836021e-49;  // 2^-160
constexpr int TinyFractionBits = 160;
constexpr int MaxFractionPlaces = 224;

struct FractionDigits {
    std::array<std::int32_t, MaxFractionPlaces> digits{};
    int count = 0;
    // The fraction rounded up to a whole unit.
    bool carry = false;
    // The rounded fraction is not zero.
    bool nonzero = false;
};

// The digits of a fraction f (0 <= f < 1, as the double holds it exactly)
// in radix, rounded to the nearest at `places` places. An exact tie rounds
// up when tiesUp is set and is cut otherwise (in an odd radix a tie is the
// repeating digit (r - 1) / 2, which the cut keeps).
FractionDigits fractionDigits(double f, int radix, int places, bool tiesUp)
{
    FractionDigits out;
    out.count = std::min(places, MaxFractionPlaces);
    if (f == 0.0)
        return out;
    if (f < TinyFraction) {
        out.nonzero = out.count * std::log2(double(radix)) > TinyFractionBits;
        return out;
    }
    int exponent = 0;
    const double mantissa = std::frexp(f, &exponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int bits = 53 - exponent;  // f = m / 2^bits
    const int used = (bits + 31) / 32;
    WideUnsigned rest = WideUnsigned::shifted(m, used * 32 - bits);
    for (int i = 0; i < out.count; ++i)
        out.digits[i] = static_cast<std::int32_t>(rest.multiplyLow(static_cast<std::uint32_t>(radix), used));
    // What is left, as a fraction of the last place, against one half.
    const std::uint32_t top = rest.limb(used - 1);
    bool roundUp = false;
    if (top & 0x80000000u) {
        bool exactHalf = (top & 0x7fffffffu) == 0;
        for (int i = 0; exactHalf && i < used - 1; ++i)
            exactHalf = rest.limb(i) == 0;
        roundUp = !exactHalf || tiesUp;
    }
    if (roundUp) {
        int i = out.count - 1;
        for (; i >= 0 && out.digits[i] == radix - 1; --i)
            out.digits[i] = 0;
        if (i >= 0)
            ++out.digits[i];
        else
            out.carry = true;
    }
    out.nonzero = std::any_of(out.digits.begin(), out.digits.begin() + out.count, [](std::int32_t d) { return d != 0; });
    return out;
}

// How many fraction places of a value of magnitude a the double carries in
// radix: every place down to the unit of its last bit. A radix that is a
// power of two spells every bit exactly; base 10 shows at most eight places.
int carriedPlaces(double a, int radix)
{
    if (a == 0.0)
        return 0;
    const int lastBit = std::ilogb(a) - 52;  // the exponent of the double's unit
    if (lastBit >= 0)
        return 0;
    int places;
    if ((radix & (radix - 1)) == 0) {
        const int digitBits = std::countr_zero(static_cast<unsigned>(radix));
        places = (-lastBit + digitBits - 1) / digitBits;
    } else {
        places = static_cast<int>(std::floor(-lastBit * std::log(2.0) / std::log(double(radix))));
    }
    if (radix == 10)
        places = std::min(places, 8);
    return std::clamp(places, 0, MaxFractionPlaces);
}

}  // namespace

double roundToEightPlaces(double x)
{
    if (!std::isfinite(x))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    const double a = std::fabs(x);
    // From 2^52 on every double is a whole number.
    constexpr double wholeFrom = 4503599627370496.0;
    if (a >= wholeFrom)
        return x;
    const double whole = std::floor(a);
    FractionDigits digits = fractionDigits(a - whole, 10, 8, true);
    double rounded = whole;
    if (digits.carry)
        rounded += 1.0;
    std::int64_t units = 0;
    for (int i = 0; i < digits.count; ++i)
        units = units * 10 + digits.digits[i];
    for (int i = digits.count; i < 8; ++i)
        units *= 10;
    // One division when the whole number of hundred-millionths is exact in a
    // double, so that the result is the double nearest the decimal.
    constexpr double hundredMillion = 100000000.0;
    const double scaled = rounded * hundredMillion + static_cast<double>(units);
    const double result = scaled < wholeFrom ? scaled / hundredMillion : rounded + static_cast<double>(units) / hundredMillion;
    return x < 0 ? -result : result;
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
    // 30^27 lies below 2^133: anything from 2^140 on has too many digits.
    constexpr double beyondEveryRadix = 1.3937965749081639e42;  // 2^140
    if (!std::isfinite(a) || a >= beyondEveryRadix)
        throw ArithmeticFault(FaultKind::RegisterRange);

    const double whole = std::floor(a);
    const FractionDigits fraction = fractionDigits(a - whole, radix, carriedPlaces(a, radix), radix % 2 == 0);

    // The integer digits, by exact division of the whole part as the double
    // holds it; a fraction that rounded to a whole unit carries into it.
    WideUnsigned n;
    if (whole != 0.0) {
        int exponent = 0;
        const double mantissa = std::frexp(whole, &exponent);
        const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
        n = exponent >= 53 ? WideUnsigned::shifted(m, exponent - 53) : WideUnsigned::shifted(m >> (53 - exponent), 0);
    }
    if (fraction.carry)
        n.addOne();
    std::int32_t reversed[MaxIntegerDigits];
    int digitCount = 0;
    while (!n.isZero()) {
        if (digitCount == MaxIntegerDigits)
            throw ArithmeticFault(FaultKind::RegisterRange);
        const std::uint32_t digit = n.divideBy(static_cast<std::uint32_t>(radix));
        reversed[digitCount++] = digit == 0 ? CellZeroDigit : static_cast<std::int32_t>(digit);
    }

    DigitRegister reg{};
    resetRegister(reg);
    for (int i = 0; i < digitCount; ++i)
        reg[2 + i] = reversed[digitCount - 1 - i];
    if (negative)
        reg[0] = CellMinus;

    const int length = registerLength(reg);
    const bool hasFraction = fraction.nonzero && !fraction.carry;
    // The zeros after the last digit are never written.
    int shown = fraction.count;
    while (shown > 0 && fraction.digits[shown - 1] == 0)
        --shown;
    if (hasFraction) {
        reg[length] = CellPoint;
        for (int i = 0; i < shown && length + 1 + i < RegisterCells; ++i)
            reg[length + 1 + i] = fraction.digits[i] == 0 ? CellZeroDigit : fraction.digits[i];
    } else if (reg[length - 1] != CellIntegerEnd) {
        reg[length] = CellIntegerEnd;
    }

    // A value that rounds to zero in the cells (0.4 - 0.3 - 0.1 is a little
    // below 0) is shown as 0, without a minus.
    if (negative && std::none_of(reg.begin() + 2, reg.end(), [](std::int32_t c) { return c >= 1 && c <= 29; }))
        reg[0] = CellPlus;

    if (parts) {
        parts->integer = fraction.carry ? whole + 1.0 : whole;
        double written = 0.0;
        if (hasFraction) {
            double weight = 1.0;
            for (int i = 0; i < shown && i < RegisterCells; ++i) {
                weight /= radix;
                written += fraction.digits[i] * weight;
            }
        }
        parts->fraction = written;
        parts->untrimmed = reg;
    }
    trimTrailingZeros(reg);
    return reg;
}

}  // namespace velkor
