// The checked arithmetic: which steps fault, with which kind and message.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "arithmetic_faults.h"

namespace velkor::test {
namespace {

// The infinite and NaN inputs can't come from the in-range literals used below, so they are named
// here; the two minimums are exact as doubles, which lets the truncation tests sit right on the
// lower edge of the range.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// True when text is valid UTF-8 and holds at least one Cyrillic letter.
bool isRussianUtf8(const std::string& text) {
    // Stays false for an empty or plain ASCII text, so a missing or untranslated message fails as
    // surely as a malformed one.
    bool cyrillic = false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow: 0xD0 gives 1, 0xE2 gives 2. A
        // stray continuation byte such as 0x94 matches no pattern and gives -1.
        const int extra = c < 0x80 ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        // The negative case must be tested first, since extra is converted to an unsigned type in
        // the sum. The second test rejects a sequence cut off by the end of the text, so the loop
        // below never reads past it.
        if (extra < 0 || i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // The lead bytes 0xD0 and 0xD1 cover U+0400 to U+047F, which holds the Russian alphabet;
        // U+0414, for example, is D0 94.
        if (c == 0xD0 || c == 0xD1) cyrillic = true;
        i += extra + 1;
    }
    return cyrillic;
}

TEST(ArithmeticFaults, EachKindHasItsOwnRussianMessage) {
    // The list is kept by hand: a new kind is checked for a message of its own only once it is
    // added here.
    const FaultKind kinds[] = {FaultKind::DivisionByZero, FaultKind::InvalidOperation, FaultKind::Overflow,
                               FaultKind::IntegerDivisionByZero, FaultKind::RegisterRange,
                               FaultKind::OutsideDomain, FaultKind::NotANumber};
    std::set<std::string> seen;
    for (FaultKind kind : kinds) {
        const std::string message = faultMessage(kind);
        EXPECT_TRUE(isRussianUtf8(message)) << message;
        // The insertion reports false when an earlier kind already gave the same text.
        EXPECT_TRUE(seen.insert(message).second) << "repeated: " << message;
        const ArithmeticFault fault(kind);
        EXPECT_EQ(fault.kind(), kind);
        EXPECT_EQ(std::string(fault.what()), message);
    }
}

// Exact comparison is right here: the operands of the first six checks and their results are exact
// in binary. The last check divides the largest finite double, so the limit itself must still
// pass.
TEST(CheckedArithmetic, ResultsInRange) {
    EXPECT_EQ(checked::add(1.5, 2.25), 3.75);
    EXPECT_EQ(checked::sub(1.5, 2.25), -0.75);
    EXPECT_EQ(checked::mul(-3.0, 2.5), -7.5);
    EXPECT_EQ(checked::div(7.0, 2.0), 3.5);
    EXPECT_EQ(checked::div(0.0, 5.0), 0.0);
    EXPECT_EQ(checked::finite(2.0), 2.0);
    EXPECT_EQ(checked::add(1.7e308, -1.7e308), 0.0);
    EXPECT_EQ(checked::mul(1e-308, 1e-10), 1e-318) << "underflow is no fault";
    EXPECT_EQ(checked::div(1.7976931348623157e308, 1.0), 1.7976931348623157e308);
}

// A case passes only if its step throws; returning normally reaches ADD_FAILURE. Zero divided by
// zero counts as invalid, while another finite dividend over either zero is a division by zero. An
// infinity is an overflow for finite but an invalid operation for trunc64, whose inputs must lie
// from -2^63 up to, but not including, 2^63.
TEST(CheckedArithmetic, FaultingSteps) {
    struct Case { const char* name; std::function<void()> step; FaultKind kind; };
    const Case cases[] = {
        {"1/0", [] { checked::div(1.0, 0.0); }, FaultKind::DivisionByZero},
        {"-1/0", [] { checked::div(-1.0, 0.0); }, FaultKind::DivisionByZero},
        {"1/-0", [] { checked::div(1.0, -0.0); }, FaultKind::DivisionByZero},
        {"0/0", [] { checked::div(0.0, 0.0); }, FaultKind::InvalidOperation},
        {"huge quotient", [] { checked::div(1e308, 1e-308); }, FaultKind::Overflow},
        {"sum", [] { checked::add(1.7e308, 1.7e308); }, FaultKind::Overflow},
        {"negative sum", [] { checked::add(-1.7e308, -1.7e308); }, FaultKind::Overflow},
        {"difference", [] { checked::sub(-1.7e308, 1.7e308); }, FaultKind::Overflow},
        {"product", [] { checked::mul(1e308, 10.0); }, FaultKind::Overflow},
        {"NaN", [] { checked::finite(NotANumber); }, FaultKind::InvalidOperation},
        {"infinity", [] { checked::finite(Infinity); }, FaultKind::Overflow},
        {"minus infinity", [] { checked::finite(-Infinity); }, FaultKind::Overflow},
        {"trunc 2^63", [] { checked::trunc64(9223372036854775808.0); }, FaultKind::InvalidOperation},
        {"trunc 1e19", [] { checked::trunc64(1e19); }, FaultKind::InvalidOperation},
        {"trunc -9.3e18", [] { checked::trunc64(-9.3e18); }, FaultKind::InvalidOperation},
        {"trunc NaN", [] { checked::trunc64(NotANumber); }, FaultKind::InvalidOperation},
        {"trunc infinity", [] { checked::trunc64(Infinity); }, FaultKind::InvalidOperation},
        {"view 1e19", [] { checked::integerView(1e19); }, FaultKind::InvalidOperation},
        {"view -1e300", [] { checked::integerView(-1e300); }, FaultKind::InvalidOperation},
        {"view NaN", [] { checked::integerView(NotANumber); }, FaultKind::InvalidOperation},
    };
    for (const Case& c : cases) {
        try {
            c.step();
            ADD_FAILURE() << c.name << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << c.name;
        }
    }
}

// Truncation goes toward zero on both sides, and -2^63 is the lowest input that still fits.
TEST(CheckedArithmetic, TruncationAndIntegerViews) {
    EXPECT_EQ(checked::trunc64(2.9), 2);
    EXPECT_EQ(checked::trunc64(-2.9), -2);
    EXPECT_EQ(checked::trunc64(-0.5), 0);
    EXPECT_EQ(checked::trunc64(9.2e18), 9200000000000000000LL);
    EXPECT_EQ(checked::trunc64(-9223372036854775808.0), Int64Min);

    struct Case { double x; std::int32_t view; };
    // The view truncates, then keeps the low 32 bits as a signed number: 2^32 + 1 gives 1, 2^32 -
    // 1 gives -1. For 9.2e18 the low bits are 2643984384, and subtracting 2^32 gives -1650982912.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {4294967297.0, 1},
        {-4294967297.0, -1},
        {2147483648.0, Int32Min},
        {2147483647.0, 2147483647},
        {4294967295.0, -1},
        {9.2e18, -1650982912},
        {-9223372036854775808.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(checked::integerView(c.x), c.view) << c.x;

    EXPECT_EQ(checked::wrap32(0xFFFFFFFFLL), -1);
    EXPECT_EQ(checked::wrap32(-1), -1);
    EXPECT_EQ(checked::wrap32(2147483648LL), Int32Min);
    EXPECT_EQ(checked::wrap32(Int64Min), 0);
    // Only the low half 0x87654321 survives; its top bit is set, so the result is negative
    // although the input is positive.
    EXPECT_EQ(checked::wrap32(0x1234567887654321LL), static_cast<std::int32_t>(0x87654321u));
}

}  // namespace
}  // namespace velkor::test
