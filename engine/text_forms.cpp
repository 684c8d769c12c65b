/*
 * Converts doubles and integers to decimal text and back, with a decimal separator chosen by the
 * caller. Writing takes rounded digits and an exponent from to_chars and lays them out again;
 * reading checks the text in one pass from left to right while building a plain copy for
 * from_chars. The texts written for NaN and the infinities are not read back as numbers.
 */
#include "text_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velkor {
namespace {

// At 15 digits the noise of binary fractions mostly disappears: 0.1 + 0.2 is written as 0.3. In
// exchange, the text need not read back as the identical double.
constexpr int SignificantDigits = 15;

bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string decimalText(double v, std::string_view separator)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    // Negative zero compares equal too, so it is written without a minus.
    if (v == 0.0)
        return "0";

    // d.dddddddddddddde±x: the value rounded to 15 significant digits.
    char buf[64];
    // The sign is added later, hence fabs; the precision counts only the digits after the point,
    // hence one less. Rounding happens here, so the exponent already includes a carry:
    // 9.999999999999999 comes out as 1.00000000000000e+01.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                   SignificantDigits - 1);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    digits.reserve(SignificantDigits);
    for (char c : sci.substr(0, ePos))
        if (isDigit(c))
            digits.push_back(c);
    // One digit must remain, since the layouts below read digits[0].
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

    std::string text;
    if (v < 0)
        text.push_back('-');
    // Plain notation covers exponents from -4 to 14; beyond them the E form is used, as in
    // 1.25E20.
    if (exponent >= -4 && exponent < SignificantDigits) {
        if (exponent >= 0) {
            const std::size_t integerCount = static_cast<std::size_t>(exponent) + 1;
            // Digits 12 with exponent 3 need four integer places and are padded to 1200; digits
            // 125 with exponent 1 are split after two, giving 12.5.
            if (digits.size() <= integerCount) {
                text += digits;
                text.append(integerCount - digits.size(), '0');
            } else {
                text.append(digits, 0, integerCount);
                text += separator;
                text.append(digits, integerCount, std::string::npos);
            }
        } else {
            text.push_back('0');
            text += separator;
            // Digits 125 with exponent -3 get two zeros after the separator: 0.00125.
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
    } else {
        text.push_back(digits[0]);
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1, std::string::npos);
        }
        text.push_back('E');
        text += std::to_string(exponent);
    }
    return text;
}

ParsedDecimal readDecimal(std::string_view text, std::string_view separator)
{
    constexpr ParsedDecimal notANumber{DecimalReading::NotANumber, 0.0};
    constexpr ParsedDecimal tooLarge{DecimalReading::TooLarge, 0.0};
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpace(text[i]))
        ++i;

    // The number is rebuilt in the C form ("-12.5e3") for from_chars, which
    // ignores the process locale.
    std::string normal;
    // A leading plus is dropped because from_chars does not accept one; it does accept a plus in
    // the exponent, which is copied below.
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    // Decimal exponent of the first significant digit, to tell an underflow
    // from an overflow.
    long magnitude = 0;
    bool seenSignificant = false;
    bool seenSeparator = false;
    long integerDigits = 0;
    long leadingFractionZeros = 0;
    while (i < n) {
        if (isDigit(text[i])) {
            normal.push_back(text[i]);
            ++mantissaDigits;
            if (!seenSeparator) {
                // Leading zeros do not count, so 007 has one integer digit.
                if (seenSignificant || text[i] != '0') {
                    seenSignificant = true;
                    ++integerDigits;
                }
            } else if (!seenSignificant) {
                if (text[i] == '0')
                    ++leadingFractionZeros;
                else
                    seenSignificant = true;
            }
            ++i;
        } else if (!seenSeparator && !separator.empty() && text.substr(i, separator.size()) == separator) {
            seenSeparator = true;
            normal.push_back('.');
            i += separator.size();
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return notANumber;
    // 123.4 gives 2 and 0.005 gives -3, the power of ten of the first nonzero digit.
    magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);

    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        normal.push_back('e');
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            normal.push_back(text[i]);
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            normal.push_back(text[i]);
            // The count stops growing at six digits, so a very long exponent cannot overflow it;
            // from_chars still sees every digit.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return notANumber;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && isSpace(text[i]))
        ++i;
    if (i != n)
        return notANumber;

    double value = 0.0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // from_chars reports the same error in both directions and leaves value unchanged, so the sum
    // decides: 1e400 gives 400 and is too large, 0.001e-400 gives -403 and reads as zero with its
    // sign kept.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is rejected.
        if (seenSignificant && magnitude + exponent >= 0)
            return tooLarge;
        return {DecimalReading::Number, normal.front() == '-' ? -0.0 : 0.0};
    }
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size())
        return notANumber;
    if (!std::isfinite(value))
        return tooLarge;
    return {DecimalReading::Number, value};
}

std::optional<double> parseDecimal(std::string_view text, std::string_view separator)
{
    const ParsedDecimal read = readDecimal(text, separator);
    // Text that is no number and a number that is too large both end as none; a caller that must
    // tell them apart needs readDecimal.
    if (read.reading != DecimalReading::Number)
        return std::nullopt;
    return read.value;
}

std::optional<std::int32_t> parseInteger(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n)
        return std::nullopt;
    std::int64_t value = 0;
    // The limit is 2^31, one above the largest int32, so that the digits of -2147483648 pass.
    // Checking after each digit also keeps the 64-bit value from overflowing on long input.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    for (; i < n; ++i) {
        // Spaces are skipped only in front; one after the digits is refused here, unlike in
        // readDecimal.
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // 2147483648 without a minus passes the loop and is refused here.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string integerText(std::int64_t n) { return std::to_string(n); }

}  // namespace velkor
