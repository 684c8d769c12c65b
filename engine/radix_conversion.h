#pragma once
// Registers to doubles and back, and the eight-place rounding.

#include <cstdint>

#include "digit_register.h"

namespace velkor {

// x rounded to the nearest at the eighth decimal place, half away from
// zero, from the exact value of the double; any magnitude. Throws
// InvalidOperation for a value that is not finite.
double roundToEightPlaces(double x);

// The digits of a non-negative n in radix, most significant first, zero as
// CellZeroDigit, then empty cells. n = 0 gives 30 empty cells.
DigitRegister integerToDigits(std::int32_t n, int radix);

// The value that a register spells in radix.
double valueOfRegister(const DigitRegister& reg, int radix);

// What writing a value produces besides the register: the integer part and
// rounded fraction of its magnitude, and the cells before the trailing zeros
// of a cut fraction were trimmed (the trace shows those).
struct WrittenParts {
    double integer = 0.0;
    double fraction = 0.0;
    DigitRegister untrimmed{};
};

// The register that spells v in radix. The integer digits are exact, found
// by division of the double's whole part. The fraction digits come from the
// double's bits: as many places as its last bit reaches in the radix (every
// bit in a radix that is a power of two; at most eight in base 10), the last
// one rounded to the nearest, then cut at cell 29. A fraction that rounds to
// 1 carries into the integer part. Throws RegisterRange for a value that no
// register can show (more than 27 integer digits, not finite).
DigitRegister registerOfValue(double v, int radix, WrittenParts* parts = nullptr);

}  // namespace velkor
