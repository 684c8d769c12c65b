#pragma once
// Numbers as text: the decimal text of a double, and the two parsers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// 15 significant digits, plain between 0.0001 and 10^15, otherwise with an
// exponent ("1E20", "5E-5"). separator is the user's decimal separator.
std::string decimalText(double v, std::string_view separator);

// Optional spaces, optional sign, digits with at most one separator, an
// optional exponent, optional spaces. Anything else, and a value beyond the
// range of a double, is rejected.
std::optional<double> parseDecimal(std::string_view text, std::string_view separator);

// The same reading, which also tells a number beyond the range of a double
// from a text that is no number.
enum class DecimalReading { Number, TooLarge, NotANumber };
struct ParsedDecimal {
    DecimalReading reading;
    double value;
};
ParsedDecimal readDecimal(std::string_view text, std::string_view separator);

// Leading spaces, optional sign, decimal digits, nothing after; the value
// must fit a signed 32-bit integer.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Plain decimal text of an integer, "-" for a negative value, no grouping.
std::string integerText(std::int64_t n);

}  // namespace velkor
