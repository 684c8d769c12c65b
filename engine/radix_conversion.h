#pragma once
// Registers to doubles and back, and the eight-place rounding.

#include <cstdint>

#include "digit_register.h"

namespace velkor {

// x rounded to eight decimal places: add 0.000000009, scale by 10^8,
// truncate toward zero in 64 bits. Throws InvalidOperation when the scaled
// value does not fit.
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
    std::int32_t integer = 0;
    double fraction = 0.0;
    DigitRegister untrimmed{};
};

// The register that spells v in radix. A fraction that rounds to 1 carries
// into the integer part. Throws RegisterRange for a value that no register
// can show (integer part of 2^31 or more, more than 27 integer digits, not
// finite).
DigitRegister registerOfValue(double v, int radix, WrittenParts* parts = nullptr);

}  // namespace velkor
