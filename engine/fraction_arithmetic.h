#pragma once
// The arithmetic of the fraction calculator: two common fractions with
// signed 32-bit parts, combined by one of the four operations with 32-bit
// wraparound, reduced by a fixed list of small divisors and written as the
// texts the window shows. Base 10 throughout; nothing here is shared with the
// main calculator.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

struct Fraction {
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    friend bool operator==(const Fraction&, const Fraction&) = default;
};

enum class FractionOperator { Plus, Minus, Times, Divide };

// How the window shows the operator: '+', '-', '*' or '/'.
char operatorSymbol(FractionOperator op);

// Tried in this order; each one as often as it divides both parts.
inline constexpr std::array<std::int32_t, 26> ReductionDivisors{
    2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 87, 91, 93};

// Shown instead of the decimal value when the result's denominator is 0
// (UTF-8).
inline constexpr std::string_view ZeroDenominatorMessage = "неверный формат дроби (деление на нуль?)";

// A part of a fraction as the user typed it: leading spaces, an optional
// sign and decimal digits that fit a signed 32-bit integer. Any other text
// (blank, letters, trailing spaces, a value out of range) counts as 0.
std::int32_t parseFractionPart(std::string_view text);

// What is left of x after taking away its whole units; a value below 1,
// negative values included, is returned as it is.
double fractionalPart(double x);

// The unreduced result of `first op second`. Sums, differences and products
// wrap around in 32-bit two's complement.
Fraction combineFractions(Fraction first, FractionOperator op, Fraction second);

// Divides numerator and denominator by every divisor of ReductionDivisors
// that divides both (a negative part is never divisible; 0 is divisible by
// all). 0 over 0 stays as it is.
Fraction reduceFraction(Fraction fraction);

// A computed result as the window shows it.
struct FractionResult {
    Fraction reduced;
    std::string numeratorText;     // plain decimal integer
    std::string denominatorText;   // plain decimal integer
    // The decimal value of the fraction written with the caller's decimal
    // separator, or ZeroDenominatorMessage when the denominator is 0.
    std::string decimalValueText;
};

// Combines, reduces and writes the result of `first op second`.
// `decimalSeparator` is the user's decimal separator (UTF-8).
FractionResult calculateFraction(Fraction first, FractionOperator op, Fraction second,
                                 std::string_view decimalSeparator);

}  // namespace velkor
