// Registers to doubles and back in every radix, the eight-place rounding and
// the digits of an integer.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "arithmetic_faults.h"
#include "engine_test_support.h"
#include "radix_conversion.h"

namespace velkor::test {
namespace {

// Both constants serve the refusal cases: roundToEightPlaces must answer them with
// InvalidOperation, registerOfValue with RegisterRange.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// The results are compared exactly, so each must be the very double its literal gives. Near a half
// the direction shows: 0.1234567851 goes up to 0.12345679, while 0.123456782 goes down to
// 0.12345678. The large values lie on both sides of 2^63 / 10^8, about 92233720368.55. Scaling by
// 10^8 into a signed 64-bit integer would overflow past that point, yet these values have to come
// back unchanged.
TEST(RoundToEightPlaces, RoundsToTheNearestHalfAwayFromZero) {
    struct Case { double in; double out; };
    const Case cases[] = {
        {0.3333333333, 0.33333333},
        {1.0 / 3.0, 0.33333333},
        {2.0 / 3.0, 0.66666667},
        {-1.0 / 3.0, -0.33333333},
        {-2.0 / 3.0, -0.66666667},
        {0.123456782, 0.12345678},
        {0.1234567851, 0.12345679},
        {0.12345678, 0.12345678},
        {0.99999999, 0.99999999},
        {0.9999999915, 0.99999999},
        {0.9999999951, 1.0},
        {2.9999999999, 3.0},
        {0.29, 0.29},
        {0.1 + 0.2, 0.3},
        {-0.5, -0.5},
        {0.001953125, 0.00195313},   // 2^-9: an exact half of the eighth place rounds away from zero
        {-0.001953125, -0.00195313},
        {0.49999999999999994, 0.5},  // sin 30 deg
        {1.2246467991473532e-16, 0.0},  // sin 180 deg
        {124.123, 124.123},
        {25.0, 25.0},
        {0.0, 0.0},
        {92233720368.5, 92233720368.5},
        {160000000000.0, 160000000000.0},  // the square of 400000
        {-92233720369.0, -92233720369.0},
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
        {-1e300, -1e300},
    };
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign of a zero result is not checked here. The
    // streamed input names the failing case, since the whole table shares this one assertion.
    for (const Case& c : cases) EXPECT_EQ(roundToEightPlaces(c.in), c.out) << c.in;
}

TEST(RoundToEightPlaces, AValueThatIsNotFiniteIsAnInvalidOperation) {
    // NaN needs its own case because it fails every ordered comparison: a guard written as x >
    // limit would stop the infinities and let NaN through.
    for (double x : {Infinity, -Infinity, NotANumber}) {
        try {
            roundToEightPlaces(x);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // leaving the test, so the remaining values are still tried.
            ADD_FAILURE() << x << " did not fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation) << x;
        }
    }
}

// A zero digit is stored as code 100, because a cell holding 0 is an empty one. So 305 becomes 3
// 100 5, and the number 0 gives no digit at all. For a large radix the digit is one cell with its
// full value: 2147483647 in radix 30 starts with 2, since 2 * 30^6 is 1458000000, and the
// remainder 689483647 holds 30^5 = 24300000 another 28 times.
TEST(IntegerToDigits, DigitsMostSignificantFirst) {
    struct Case { std::int32_t n; int radix; const char* cells; };
    const Case cases[] = {
        {0, 10, ""},
        {50, 16, "3 2"},
        {10, 10, "1 100"},
        {305, 10, "3 100 5"},
        {255, 16, "15 15"},
        {29, 30, "29"},
        {30, 30, "1 100"},
        {5, 2, "1 100 1"},
        {2147483647, 10, "2 1 4 7 4 8 3 6 4 7"},
        {2147483647, 16, "7 15 15 15 15 15 15 15"},
        {2147483647, 30, "2 28 11 6 12 28 7"},
        {8, 3, "2 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellText(integerToDigits(c.n, c.radix)), c.cells) << c.n << " in radix " << c.radix;
}

// A bare digit row has no sign, filler or marker, so its digits can take all thirty cells. 2^30 -
// 1 is thirty ones, and 2^29 is a one followed by twenty-nine zeros; a thirty-first digit would
// have no cell.
TEST(IntegerToDigits, ThirtyBinaryDigitsFillTheRow) {
    DigitRegister digits = integerToDigits((1 << 30) - 1, 2);
    for (std::int32_t c : digits) EXPECT_EQ(c, 1);
    digits = integerToDigits(1 << 29, 2);
    EXPECT_EQ(digits[0], 1);
    // The zeros must be the zero-digit code and not 0, or the row would look as if it ended after
    // its first cell.
    for (int i = 1; i < 30; ++i) EXPECT_EQ(digits[i], CellZeroDigit) << i;
}

// Reading multiplies the sum so far by the radix and adds the next digit, without asking whether
// that digit is below the radix: 1 then 7 in radix 2 gives 1 * 2 + 7 = 9. After the point each
// place weighs a further 1 / radix, so 15 in radix 30 is 0.5. Empty cells carry no weight, which
// is why 1, a gap and 5 read as 15 and not as 1005.
TEST(ValueOfRegister, ReadsTheRegisterInTheRadix) {
    struct Case { const char* cells; int radix; double value; };
    const Case cases[] = {
        {"97 95 100 94", 10, 0.0},
        {"97 95 100", 10, 0.0},
        {"97 95 7 94", 10, 7.0},
        {"97 95 1 10 94", 10, 20.0},      // a digit weighs its value whatever the radix
        {"97 95 100 94 99 5", 10, 0.5},   // the marker is skipped
        {"98 95 1 2 99 5", 10, -12.5},
        {"97 95 1 15 94", 16, 31.0},
        {"97 95 15 15 94", 16, 255.0},
        {"97 95 1 7 94", 2, 9.0},
        {"97 95 1 1 100 100 99 1 1", 2, 12.75},
        {"97 95 29 29 94", 30, 899.0},
        {"97 95 100 94 99 15", 30, 0.5},
        {"97 95 100 99", 10, 0.0},
        {"98 95 100 94", 10, -0.0},
        {"97 95 3 100 5 94", 10, 305.0},
        {"97 95 1 94 0 0 5", 10, 15.0},   // codes after a gap still count
        {"97 95 100 99 100 100 1", 10, 0.001},
        {"97 95 2 1 4 7 4 8 3 6 4 7 94", 10, 2147483647.0},
    };
    // EXPECT_DOUBLE_EQ allows four units in the last place, enough for sums such as 0.001 built
    // from powers of the radix.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(valueOfRegister(regFromText(c.cells), c.radix), c.value) << c.cells << " r" << c.radix;
    // The comparison above takes 0.0 and -0.0 as equal, so the sign that code 98 gives a zero has
    // to be checked by itself.
    EXPECT_TRUE(std::signbit(valueOfRegister(regFromText("98 95 100 94"), 10)));
}

TEST(ValueOfRegister, LongRegistersStayFinite) {
    DigitRegister reg{};
    reg[0] = CellPlus;
    reg[1] = CellFiller;
    // Cells 2 to 28 take twenty-seven digits of 29, the largest integer that leaves cell 29 for
    // the end marker. The value is 30^27 - 1, about 7.6e39, far beyond any integer type.
    for (int i = 2; i < 29; ++i) reg[i] = 29;
    reg[29] = CellIntegerEnd;
    const double v = valueOfRegister(reg, 30);
    EXPECT_TRUE(std::isfinite(v));
    // The ratio is tested because neighbouring doubles near 7.6e39 lie about 10^24 apart, so no
    // fixed distance would make a useful bound.
    EXPECT_NEAR(v / std::pow(30.0, 27), 1.0, 1e-12);
}

// One expected writing. The cells are given as text: sign (97 or 98), filler 95, the integer
// digits, then the marker 94, the point 99, or both. With a fraction, the marker stands before the
// point only after a single integer digit: 7.5 is 7 94 99 5, while 12.5 is 1 2 99 5.
struct WriteCase {
    double value;
    int radix;
    const char* cells;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// WriteCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.value << " in radix " << c.radix; }

// The fixture is empty; it gives the three instantiations below one shared test body, so a new
// radix only needs another table.
class RegisterOfValueCells : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RegisterOfValueCells, Cells) {
    const WriteCase& c = GetParam();
    const DigitRegister reg = registerOfValue(c.value, c.radix);
    EXPECT_EQ(cellText(reg), c.cells) << c.value << " in radix " << c.radix;
    // The text comparison fixes the expected cells, and this asks the engine's own form check to
    // accept them too. A register that matches its table but fails here means the two disagree
    // about the layout.
    EXPECT_TRUE(isWellFormed(reg));
}

// Radix 10 is the one that rounds to eight places before the digits are taken, so 2/3 ends in 7
// and 2.9999999999 becomes a plain 3 with no point. The minus is decided after the rounding:
// -0.0000000005 turns into a zero and shows a plus. Integer digits come from the exact value of
// the double, hence the tail 4764729344 of 1e26. Its twenty-seven digits with sign, filler and
// marker fill all thirty cells.
INSTANTIATE_TEST_SUITE_P(
    Radix10, RegisterOfValueCells,
    ::testing::Values(
        WriteCase{0.0, 10, "97 95 100 94"},
        WriteCase{-0.0, 10, "97 95 100 94"},
        WriteCase{7.0, 10, "97 95 7 94"},
        WriteCase{10.0, 10, "97 95 1 100 94"},
        WriteCase{305.0, 10, "97 95 3 100 5 94"},
        WriteCase{0.25, 10, "97 95 100 94 99 2 5"},
        WriteCase{7.5, 10, "97 95 7 94 99 5"},
        WriteCase{12.5, 10, "97 95 1 2 99 5"},
        WriteCase{-12.5, 10, "98 95 1 2 99 5"},
        WriteCase{-0.3, 10, "98 95 100 94 99 3"},
        WriteCase{1.0 / 3.0, 10, "97 95 100 94 99 3 3 3 3 3 3 3 3"},
        WriteCase{2.0 / 3.0, 10, "97 95 100 94 99 6 6 6 6 6 6 6 7"},
        WriteCase{1.0 / 7.0, 10, "97 95 100 94 99 1 4 2 8 5 7 1 4"},
        WriteCase{0.1 + 0.2, 10, "97 95 100 94 99 3"},
        WriteCase{-0.5, 10, "98 95 100 94 99 5"},
        WriteCase{std::sqrt(2.0), 10, "97 95 1 94 99 4 1 4 2 1 3 5 6"},
        WriteCase{std::log(10.0), 10, "97 95 2 94 99 3 100 2 5 8 5 100 9"},
        WriteCase{0.001953125, 10, "97 95 100 94 99 100 100 1 9 5 3 1 3"},
        // the places the double carries: 123456789012.1 is 123456789012.1000061...
        WriteCase{123456789012.1, 10, "97 95 1 2 3 4 5 6 7 8 9 100 1 2 99 1"},
        // integers beyond 32 bits, digit by digit as the double holds them
        WriteCase{99999.0 * 99999.0, 10, "97 95 9 9 9 9 8 100 100 100 100 1 94"},
        WriteCase{123456789.0 * 1000.0, 10, "97 95 1 2 3 4 5 6 7 8 9 100 100 100 94"},
        WriteCase{400000.0 * 400000.0, 10, "97 95 1 6 100 100 100 100 100 100 100 100 100 100 94"},
        WriteCase{-2147483648.0, 10, "98 95 2 1 4 7 4 8 3 6 4 8 94"},
        WriteCase{9007199254740993.0, 10, "97 95 9 100 100 7 1 9 9 2 5 4 7 4 100 9 9 2 94"},  // 2^53 + 1 is held as 2^53
        WriteCase{1e26, 10, "97 95 1 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 4 7 6 4 7 2 9 3 4 4 94"},
        WriteCase{5.2, 10, "97 95 5 94 99 2"},
        WriteCase{-1234.5678, 10, "98 95 1 2 3 4 99 5 6 7 8"},
        WriteCase{0.99999999, 10, "97 95 100 94 99 9 9 9 9 9 9 9 9"},
        WriteCase{2147483647.0, 10, "97 95 2 1 4 7 4 8 3 6 4 7 94"},
        WriteCase{-2147483647.0, 10, "98 95 2 1 4 7 4 8 3 6 4 7 94"},
        WriteCase{2147483647.5, 10, "97 95 2 1 4 7 4 8 3 6 4 7 99 5"},
        WriteCase{0.0000000005, 10, "97 95 100 94"},  // below the eighth place
        WriteCase{-0.0000000005, 10, "97 95 100 94"},  // a zero shows no minus
        WriteCase{-2.7755575615628914e-17, 10, "97 95 100 94"},
        // a fraction that rounds to a whole unit carries into the integer part
        WriteCase{2.9999999999, 10, "97 95 3 94"},
        WriteCase{9.9999999999, 10, "97 95 1 100 94"},
        WriteCase{0.9999999995, 10, "97 95 1 94"},
        WriteCase{-2.9999999999, 10, "98 95 3 94"},
        WriteCase{-0.9999999995, 10, "98 95 1 94"}));

// Outside radix 10 the fraction is not rounded to eight decimals but cut where the cells end. With
// one integer digit the fraction starts at cell 5 and has twenty-five places, so its smallest unit
// is 2^-25, about 3e-8. That is why 0.00000001 leaves no digit, yet keeps the point that radix 10
// would drop. In 1/3 the twenty-fifth bit is 0, so the trimmed row ends at the twenty-fourth.
INSTANTIATE_TEST_SUITE_P(
    Radix2, RegisterOfValueCells,
    ::testing::Values(
        WriteCase{5.0, 2, "97 95 1 100 1 94"},
        WriteCase{12.75, 2, "97 95 1 1 100 100 99 1 1"},
        WriteCase{0.03125, 2, "97 95 100 94 99 100 100 100 100 1"},
        // 0.0001100110011001100110011: the marker and the point leave 25 cells
        WriteCase{0.1, 2,
                  "97 95 100 94 99 100 100 100 1 1 100 100 1 1 100 100 1 1 100 100 1 1 100 100 1 1 100 100 1 1"},
        // the cut at cell 29 leaves two zero digits, which are trimmed
        WriteCase{8.1, 2,
                  "97 95 1 100 100 100 99 100 100 100 1 1 100 100 1 1 100 100 1 1 100 100 1 1 100 100 1 1"},
        WriteCase{1.0 / 3.0, 2,
                  "97 95 100 94 99 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1"},
        WriteCase{134217727.0, 2,
                  "97 95 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 94"},
        // 27 digits and the point fill the register; no fraction digit fits
        WriteCase{134217727.5, 2,
                  "97 95 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 99"},
        // 2 - 10^-9: every bit the cells reach is 1; no decimal rounding carries
        WriteCase{1.999999999, 2, "97 95 1 94 99 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
        WriteCase{0.25, 2, "97 95 100 94 99 100 1"},
        // a fraction too small for the 25 cells leaves the point alone; no minus on a zero
        WriteCase{-0.00000001, 2, "97 95 100 94 99"},
        WriteCase{-2.00000001, 2, "98 95 1 100 99"}));

// These fractions often stop before the cells do, at the place where the double has no more to
// give, and the last digit is rounded there. For 29.9999999999 in radix 30 the unit 30^-9 is still
// above the double's spacing of about 3.6e-15 and 30^-10 is below it, so nine places are written,
// the last being 11.7 rounded to 12. Where the radix divides the value evenly one digit is enough:
// 1/3 is 10 in radix 30 and 1 in radix 3.
INSTANTIATE_TEST_SUITE_P(
    Radix16And30, RegisterOfValueCells,
    ::testing::Values(
        WriteCase{255.0, 16, "97 95 15 15 94"},
        WriteCase{31.0, 16, "97 95 1 15 94"},
        WriteCase{2147483647.0, 16, "97 95 7 15 15 15 15 15 15 15 94"},
        // the double's own bits: 0x0.1999999999999a and 0x0.55555555555554
        WriteCase{0.1, 16, "97 95 100 94 99 1 9 9 9 9 9 9 9 9 9 9 9 9 10"},
        WriteCase{1.0 / 3.0, 16, "97 95 100 94 99 5 5 5 5 5 5 5 5 5 5 5 5 5 4"},
        WriteCase{255.75, 16, "97 95 15 15 99 12"},
        WriteCase{1152921504606846976.0, 16,
                  "97 95 1 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 94"},  // 2^60
        WriteCase{29.0, 30, "97 95 29 94"},
        WriteCase{30.0, 30, "97 95 1 100 94"},
        WriteCase{899.0, 30, "97 95 29 29 94"},
        WriteCase{2147483647.0, 30, "97 95 2 28 11 6 12 28 7 94"},
        WriteCase{0.5, 30, "97 95 100 94 99 15"},
        WriteCase{0.999, 30, "97 95 100 94 99 29 29 3"},
        WriteCase{1.0 / 3.0, 30, "97 95 100 94 99 10"},
        WriteCase{2.0 / 3.0, 30, "97 95 100 94 99 20"},
        // 30 - 10^-10: the fraction's own digits; no decimal rounding carries
        WriteCase{29.9999999999, 30, "97 95 29 94 99 29 29 29 29 29 29 27 24 12"},
        WriteCase{1.0 / 3.0, 3, "97 95 100 94 99 1"},
        WriteCase{2.0 / 3.0, 3, "97 95 100 94 99 2"},
        // 1/2 in radix 7 repeats the digit 3; eighteen places are what the double carries
        WriteCase{3.5, 7, "97 95 3 94 99 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3"},
        WriteCase{0.2, 3,
                  "97 95 100 94 99 100 1 2 1 100 1 2 1 100 1 2 1 100 1 2 1 100 1 2 1 100 1 2 1"}));

// An integer part may have at most twenty-seven digits, as sign, filler and one closing cell take
// the other three. 10^27 needs twenty-eight decimal digits and 134217728 = 2^27 needs twenty-eight
// binary ones; 8.0e39 lies just above 30^27, about 7.63e39. The infinities and NaN get the same
// RegisterRange here, unlike in roundToEightPlaces.
TEST(RegisterOfValue, ValuesNoRegisterShowsAreRefused) {
    struct Case { double value; int radix; };
    const Case cases[] = {
        {1e27, 10},         {-1e27, 10},          {8.0e39, 30},       {1.3e42, 30},
        {1e300, 30},        {-1e300, 2},          {134217728.0, 2},   {-134217728.0, 2},
        {134217728.5, 2},   {Infinity, 10},           {-Infinity, 16},        {NotANumber, 10},
    };
    for (const Case& c : cases) {
        try {
            registerOfValue(c.value, c.radix);
            ADD_FAILURE() << c.value << " in radix " << c.radix << " was written";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::RegisterRange) << c.value;
        }
    }
}

TEST(RegisterOfValue, DigitsAreBelowTheRadixAndReadBack) {
    // A sweep of values in every radix: each written register holds only
    // digits below the radix and reads back to the value within the cells' reach.
    for (int radix = MinRadix; radix <= MaxRadix; ++radix) {
        for (int i = -400; i <= 400; ++i) {
            // The square outweighs the linear term, so no value is negative; signs are covered by
            // the tables above. The largest, about 2722484 at i = 400, has twenty-two binary
            // digits and still leaves room for a fraction in radix 2.
            const double v = i * 0.731 + i * i * 17.0137;
            const DigitRegister reg = registerOfValue(v, radix);
            ASSERT_TRUE(isWellFormed(reg)) << v << " r" << radix << ": " << cellText(reg);
            int point = -1;
            for (int k = 2; k < RegisterCells; ++k) {
                // Codes 1 to 29 are the nonzero digits. The zero digit, signs, filler and markers
                // lie above 29 and are passed over, so they are not compared with the radix.
                if (reg[k] >= 1 && reg[k] <= 29) {
                    ASSERT_LT(reg[k], radix) << v << " r" << radix << ": " << cellText(reg);
                }
                if (reg[k] == CellPoint) point = k;
            }
            // The fraction runs at most to cell 29, which makes 29 - point places, and a cut there
            // loses less than one unit of the last place. With the point at cell 4 in radix 2 that
            // is 2^-25. The 3e-8 added below covers the eight-place rounding in radix 10, also
            // when it removes the point altogether.
            const double reach = point < 0 ? 0.0 : std::pow(radix, -(29 - point));
            EXPECT_NEAR(valueOfRegister(reg, radix), v, reach + 3e-8 + std::fabs(v) * 1e-15)
                << v << " r" << radix << ": " << cellText(reg);
        }
    }
}

// --- the calculator's pairs, with the trace of the entry pair: values
// written through a pasted number, registers read through the chain

class PairConversion : public EngineFixture {
protected:
    // The decimal text that pastes as v, in the records' separator.
    void enterValue(double v) {
        char text[64];
        // Seventeen significant digits bring any finite double back exactly, so the pasted text
        // stands for v itself. The longest such text has twenty-four characters and fits the
        // buffer.
        std::snprintf(text, sizeof text, "%.17g", v);
        std::string pasted = text;
        if (const auto point = pasted.find('.'); point != std::string::npos) pasted.replace(point, 1, host_.separator);
        enter(pasted);
    }
};

// The trace spells the integer part and the fraction in decimal whatever the radix, so 255 in
// radix 16 traces as 255 0 while the cells hold 15 15. It leaves out the sign, and its fraction is
// the rounded one, with the chosen separator.
TEST_F(PairConversion, EntryPairWritesTheRegisterAndItsTrace) {
    struct Case { double value; int radix; const char* separator; const char* cells; const char* edit3; };
    const Case cases[] = {
        {7.5, 10, ".", "97 95 7 94 99 5", " 7 0.5"},
        {7.5, 10, ",", "97 95 7 94 99 5", " 7 0,5"},
        {-0.3, 10, ".", "98 95 100 94 99 3", " 0 0.3"},
        {0.0, 10, ".", "97 95 100 94", " 0 0"},
        {1.0 / 3.0, 10, ",", "97 95 100 94 99 3 3 3 3 3 3 3 3", " 0 0,33333333"},
        {99999.0 * 99999.0, 10, ".", "97 95 9 9 9 9 8 100 100 100 100 1 94", " 9999800001 0"},
        {1e26, 10, ".", "97 95 1 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 4 7 6 4 7 2 9 3 4 4 94", " 1E26 0"},
        {255.0, 16, ".", "97 95 15 15 94", " 255 0"},
        {-2147483647.25, 10, ".", "98 95 2 1 4 7 4 8 3 6 4 7 99 2 5", " 2147483647 0.25"},
    };
    for (const Case& c : cases) {
        host_.separator = c.separator;
        run(commands::setRadix(c.radix));
        // Field 3 grows by appending, so it is emptied after the radix change and just before the
        // write; otherwise the text of earlier cases would stand in front. clearRecords leaves the
        // separator as set.
        host_.clearRecords();
        enterValue(c.value);
        EXPECT_EQ(cellText(state().entry), c.cells) << c.value;
        EXPECT_EQ(host_.trace[3], c.edit3) << c.value;
        // The register for 1/3 shows eight threes, but the value beside it must remain the full
        // double, so later arithmetic does not lose what the display cannot show.
        EXPECT_EQ(state().entryValue, c.value) << "the value stays";
    }
}

TEST_F(PairConversion, AWrittenEntryIsTrimmedOfTrailingZeros) {
    // 8.1 in radix 2 fills the register; its last fraction cells would be
    // zero digits, which the entry drops.
    run(commands::setRadix(2));
    // Pasted text is decimal even in radix 2. Four integer digits and the point leave twenty-three
    // fraction cells for 0.1, whose last two bits there are zeros.
    enter("8.1");
    EXPECT_LT(registerLength(state().entry), RegisterCells);
    EXPECT_NE(state().entry[std::size_t(registerLength(state().entry) - 1)], CellZeroDigit);
}

TEST_F(PairConversion, EntryTraceIsAppendedAtEveryWrite) {
    host_.clearRecords();
    enter("3");
    enter("12.5");
    EXPECT_EQ(host_.trace[3], " 3 0 12 0.5");
}

TEST_F(PairConversion, ResultPairWritesNoPartsTrace) {
    // Z turns the sign, so the result register opens with 98. The result is written from a value
    // too, and the empty field 3 shows that this writing is kept out of the entry's trace.
    type("12.5Z");
    EXPECT_EQ(cellText(state().result), "98 95 1 2 99 5");
    EXPECT_EQ(host_.trace[3], "") << "only a value written into the entry is traced";
}

TEST_F(PairConversion, RegistersAreReadInTheRadix) {
    run(commands::setRadix(16));
    // In radix 16, ff is 255 and Z makes it -255, which goes onto the chain with the plus. The
    // second number 1.8 is 1 + 8/16 = 1.5, so the result is -253.5.
    type("ffZ+1.8");
    EXPECT_EQ(state().chain[0].value, -255.0);
    EXPECT_EQ(state().resultValue, -253.5);
}

TEST_F(PairConversion, ARefusedValueChangesNothing) {
    struct Case { const char* value; int radix; };
    const Case cases[] = {{"3E27", 10}, {"-1E27", 10}, {"200000000", 2}};
    // A nonzero entry gives the refused pastes something to spoil; with an empty one, a partly
    // cleared register could pass unnoticed.
    enter("12.5");
    const std::string edit3 = host_.trace[3];
    for (const Case& c : cases) {
        run(commands::setRadix(c.radix));
        // These copies are taken after the radix change, so the comparison covers the refused
        // paste alone. The trace text was saved before the loop and must therefore survive the
        // radix changes as well.
        const DigitRegister entry = state().entry;
        const DigitRegister result = state().result;
        try {
            enter(c.value);
            ADD_FAILURE() << c.value << " was written";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::RegisterRange);
        }
        EXPECT_EQ(state().entry, entry) << c.value;
        EXPECT_EQ(state().result, result) << c.value;
        EXPECT_EQ(host_.trace[3], edit3) << c.value;
    }
}

TEST_F(PairConversion, RoundTripInEveryRadix) {
    // what the entry shows reads back as the value it was written from
    // (fractions only where the radix spells them exactly)
    for (int radix = MinRadix; radix <= MaxRadix; ++radix) {
        type("C");  // the digits left from the last radix would read as another number
        run(commands::setRadix(radix));
        // A power of two shares no bit with the number below it: 16 & 15 is 0, but 10 & 9 is 8.
        // Halves, quarters and eighths end after a few digits in such a radix. Radix 10 would
        // spell them as well, but this simple test leaves it out.
        const bool powerOfTwo = (radix & (radix - 1)) == 0;
        for (double v : {0.0, 1.0, -1.0, 0.5, -7.25, 1234.0, 99999.125, -65535.0, 134217727.0, 2147483647.0}) {
            if (v != std::trunc(v) && !powerOfTwo) continue;
            // 134217727 is 2^27 - 1 and just fits; 2147483647 needs thirty-one binary digits and
            // would be refused.
            if (radix == 2 && v > 134217727.0) continue;
            enterValue(v);
            // Without this read the check below would only see the value that the paste stored,
            // not what the cells say.
            run(Action::CopyEntry);  // reads the entry back into its value
            EXPECT_EQ(state().entryValue, v) << v << " r" << radix << ": " << cellText(state().entry);
        }
    }
}

}  // namespace
}  // namespace velkor::test
