// Numbers as text: the decimal text of a double and the two parsers, with a
// decimal point, a decimal comma and a separator of several bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text_forms.h"

namespace velkor::test {
namespace {

// The text with "." replaced by the separator.
std::string withSeparator(std::string text, const std::string& separator) {
    // Only the first point is replaced. With a comma, "1.2.3" becomes "1,2.3", which still has to
    // be rejected. A text without a point comes back unchanged.
    const auto at = text.find('.');
    if (at != std::string::npos) text.replace(at, 1, separator);
    return text;
}

// The Arabic separator takes two bytes in UTF-8, so code that compares or skips a single character
// fails on it.
const std::string Separators[] = {".", ",", "\xD9\xAB"};  // point, comma, Arabic decimal separator

// Values are rounded to 15 significant digits and trailing zeros are dropped. Plain notation runs
// from 0.0001 up to just below 1e15; outside that range comes an exponent with a capital E, no
// plus sign and no padding, so 0.00005 gives "5E-5". Negative zero loses its sign.
TEST(DecimalText, FifteenDigitsPlainOrWithAnExponent) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.0, "-1"},
        {100.0, "100"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {12.5, "12.5"},
        {124.123, "124.123"},
        {12345.678, "12345.678"},
        {0.1, "0.1"},
        {0.3, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {1.23456789012345678, "1.23456789012346"},
        {0.33333334, "0.33333334"},
        {2147483647.0, "2147483647"},
        {2147483648.0, "2147483648"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {-0.0001, "-0.0001"},
        {123456789012345.0, "123456789012345"},  // 15 digits stay plain
        {100000000000000.0, "100000000000000"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {-1e20, "-1E20"},
        {0.00005, "5E-5"},
        {1.5e-7, "1.5E-7"},
        {-1.5e-5, "-1.5E-5"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {2.5e-300, "2.5E-300"},
        {9.99e99, "9.99E99"},
    };
    // The cases are written with a point once and rerun for each separator, so a new row is tested
    // in all three forms.
    for (const std::string& sep : Separators) {
        for (const Case& c : cases) {
            EXPECT_EQ(decimalText(c.value, sep), withSeparator(c.text, sep)) << c.value << " with " << sep;
        }
    }
}

// Spaces are allowed on both sides, as are a leading sign, either case of the exponent letter,
// leading zeros, and a missing digit group on one side of the separator.
TEST(ParseDecimal, AcceptedTexts) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"0", 0.0},
        {"12.5", 12.5},
        {" 12.5 ", 12.5},
        {"   255", 255.0},
        {"-2.5", -2.5},
        {"+3", 3.0},
        {"1E3", 1000.0},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"1E+3", 1000.0},
        {"-1.5E-7", -1.5e-7},
        {"2.5e2", 250.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.23456789012346", 1.23456789012346},
        {"1E20", 1e20},
        {"5E-5", 0.00005},
        {"1.7976931348623157E308", 1.7976931348623157e308},
        {"007", 7.0},
    };
    for (const std::string& sep : Separators) {
        for (const Case& c : cases) {
            const std::string text = withSeparator(c.text, sep);
            const auto parsed = parseDecimal(text, sep);
            // Has to be an assertion that leaves the test: reading an empty optional in the next
            // check is undefined behaviour.
            ASSERT_TRUE(parsed.has_value()) << "'" << text << "' rejected";
            EXPECT_DOUBLE_EQ(*parsed, c.value) << text;
        }
    }
}

// The whole text must be one number. Hexadecimal, "inf" and "nan" are listed because the C
// library's strtod takes them, and 1E400 because it exceeds the largest double, about 1.8E308.
TEST(ParseDecimal, RejectedTexts) {
    const char* cases[] = {
        "", " ", "   ", "abc", "12a", "a12", "1.2.3", "1 000", "12 5", "--1", "+-1", "- 1",
        "1E", "E3", "1E+", "1e3.5", ".", "-", "+", "0x10", "inf", "nan", "1E400", "-1E400",
        "1.5.", "1,2,3", "12 a",
    };
    for (const std::string& sep : Separators) {
        for (const char* c : cases) {
            // Rows that contain commas are not rewritten. "1,2,3" therefore meets a foreign
            // character when the separator is a point, and one separator too many when it is a
            // comma.
            const std::string text = withSeparator(c, sep);
            EXPECT_FALSE(parseDecimal(text, sep).has_value()) << "'" << text << "' accepted with " << sep;
        }
    }
    // the other locale's separator is not a separator
    EXPECT_FALSE(parseDecimal("1,5", ".").has_value());
    EXPECT_FALSE(parseDecimal("1.5", ",").has_value());
    EXPECT_FALSE(parseDecimal("-2.5", ",").has_value());
    // Grouping of thousands is not understood, even where the point could not be mistaken for the
    // decimal separator.
    EXPECT_FALSE(parseDecimal("1.000,5", ",").has_value());
}

TEST(ParseDecimal, TextRoundTrip) {
    // what DecimalText writes, the parser reads back to the same 15 digits
    for (const std::string& sep : Separators) {
        // Covers both notations, both signs, and zero, for which the tolerance below shrinks to 0
        // and demands an exact result.
        for (double v : {0.0, -2.5, 12.5, 1.0 / 3.0, 1e20, 0.00005, 1.5e-7, 123456789012345.0, -7.75e-100}) {
            const std::string text = decimalText(v, sep);
            const auto parsed = parseDecimal(text, sep);
            ASSERT_TRUE(parsed.has_value()) << text;
            // The texts are compared first because the double itself may change: 1/3 is written as
            // 0.333333333333333, which reads back about 1e-15 off in relative terms. That is
            // inside the 1e-14 allowed below.
            EXPECT_EQ(decimalText(*parsed, sep), text);
            EXPECT_NEAR(*parsed, v, std::fabs(v) * 1e-14) << text;
        }
    }
}

// Leading spaces, a sign and leading zeros are accepted, and both ends of the 32-bit range must be
// reachable.
TEST(ParseInteger, AcceptedTexts) {
    struct Case { const char* text; std::int32_t value; };
    const Case cases[] = {
        {"0", 0},        {"1", 1},   {"9", 9},     {" 12", 12},
        {"   3", 3},     {"-5", -5}, {"+7", 7},    {"007", 7},
        {"2147483647", 2147483647},  {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"49", 49},      {"-0", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = parseInteger(c.text);
        ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "' rejected";
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
}

// Stricter than parseDecimal: a trailing space is refused although a leading one is not. The
// limits are tested one step outside the range, and the 22-digit number overflows 64 bits as well,
// so parsing into a wider integer and checking afterwards is not enough.
TEST(ParseInteger, RejectedTexts) {
    const char* cases[] = {
        "", " ", "12 ", "1 2", "2147483648", "-2147483649", "9999999999999999999999", "1.5",
        "1,5", "abc", "12a", "- 5", "--5", "+-5", "1e3", "-", "+", "\t", "five",
    };
    for (const char* c : cases) EXPECT_FALSE(parseInteger(c).has_value()) << "'" << c << "' accepted";
}

TEST(IntegerText, PlainDecimal) {
    struct Case { std::int64_t n; const char* text; };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-5, "-5"},
        {1234567, "1234567"},
        {2147483647, "2147483647"},
        {-2147483648LL, "-2147483648"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(integerText(c.n), c.text);
}

}  // namespace
}  // namespace velkor::test
