#pragma once
// Registers to doubles and back, and the eight-place rounding.

#include <cstdint>

#include "digit_register.h"

namespace velkor {

// x rounded to eight decimal places: add 0.000000009, scale by 10^8,
// truncate toward zero in 64 bits. Throws InvalidOperation when the scaled
// value does not fit.
double RoundToEightPlaces(double x);

// The digits of a non-negative n in radix, most significant first, zero as
// CellZeroDigit, then empty cells. n = 0 gives 30 empty cells.
DigitRegister IntegerToDigits(std::int32_t n, int radix);

// The value that a register spells in radix.
double ValueOfRegister(const DigitRegister& reg, int radix);

// The register that spells v in radix. Throws RegisterRange (writing
// nothing) for a value that no register can show.
DigitRegister RegisterOfValue(double v, int radix);

}  // namespace velkor
