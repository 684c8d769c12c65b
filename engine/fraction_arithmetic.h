#pragma once
// The arithmetic of the fraction calculator: two common fractions with
// signed 64-bit parts, combined exactly by one of the four operations,
// reduced by their greatest common divisor and written as the texts the
// window shows. Base 10 throughout; nothing here is shared with the main
// calculator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    friend bool operator==(const Fraction&, const Fraction&) = default;
};

enum class FractionOperator { Plus, Minus, Times, Divide };

// How the window shows the operator: '+', '-', '*' or '/'.
char operatorSymbol(FractionOperator op);

// The messages of a calculation that has no result (UTF-8).
inline constexpr std::string_view ZeroDenominatorMessage = "неверный формат дроби (деление на нуль?)";
inline constexpr std::string_view BeyondSixtyFourBitsMessage = "Результат не помещается в 64 бита.";

// A part of a fraction as the user typed it: optional spaces, an optional
// sign, decimal digits of a magnitude below 2^63, optional spaces. Any other
// text ("abc", "1.5", a blank field) is no integer.
std::optional<std::int64_t> parseFractionPart(std::string_view text);

// The fraction in lowest terms: both parts divided by their greatest common
// divisor, the sign on the numerator (1/-2 is -1/2; 0/12 is 0/1). A zero
// denominator stays.
Fraction reduceFraction(Fraction fraction);

// A computed result as the window shows it: the reduced fraction and its
// decimal value, or, when there is none, the message that says why.
struct FractionResult {
    std::optional<Fraction> reduced;
    std::string numeratorText;     // plain decimal integer
    std::string denominatorText;   // plain decimal integer
    // The decimal value written with the caller's decimal separator.
    std::string decimalValueText;
    // Empty when there is a result: ZeroDenominatorMessage for a zero
    // denominator in a fraction or in the result, BeyondSixtyFourBitsMessage
    // for a reduced part beyond 64 bits.
    std::string message;
};

// Combines `first op second` exactly, reduces and writes the result. The
// parts' magnitudes are below 2^63, as parseFractionPart reads them.
// `decimalSeparator` is the user's decimal separator (UTF-8).
FractionResult calculateFraction(Fraction first, FractionOperator op, Fraction second,
                                 std::string_view decimalSeparator);

}  // namespace velkor
