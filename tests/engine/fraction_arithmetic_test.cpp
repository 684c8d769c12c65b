// The fraction calculator's arithmetic without its window: reading a part,
// the four operations with 32-bit wraparound, the reduction and the texts of
// the result.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

#include "fraction_arithmetic.h"

namespace velkor::test {
namespace {

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();

const std::string Refused(ZeroDenominatorMessage);
const char* const ArabicSeparator = "\xD9\xAB";  // U+066B, two bytes

TEST(FractionArithmetic, OperatorSymbols)
{
    const struct {
        FractionOperator op;
        char symbol;
    } symbols[] = {
        {FractionOperator::Plus, '+'},
        {FractionOperator::Minus, '-'},
        {FractionOperator::Times, '*'},
        {FractionOperator::Divide, '/'},
    };
    for (const auto& s : symbols)
        EXPECT_EQ(operatorSymbol(s.op), s.symbol);
}

TEST(FractionArithmetic, PartsReadAsTheWindowReadsThem)
{
    const struct {
        const char* text;
        std::int32_t value;
    } parts[] = {
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {"  3", 3},        // leading spaces are read
        {"\t3", 3},
        {"3 ", 0},         // trailing spaces are refused
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"abc", 0},
        {"12abc", 0},
        {"1.5", 0},
        {"1,5", 0},
        {"0x10", 0},
        {"007", 7},
        {"2147483647", Largest},
        {"-2147483648", Smallest},
        {"2147483648", 0},  // beyond 32 bits
        {"-2147483649", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& p : parts)
        EXPECT_EQ(parseFractionPart(p.text), p.value) << '"' << p.text << '"';
}

TEST(FractionArithmetic, CombinesWithoutReducing)
{
    const struct {
        Fraction first;
        FractionOperator op;
        Fraction second;
        Fraction combined;
    } cases[] = {
        {{1, 2}, FractionOperator::Plus, {1, 2}, {4, 4}},
        {{1, 2}, FractionOperator::Minus, {1, 2}, {0, 4}},
        {{2, 3}, FractionOperator::Times, {3, 4}, {6, 12}},
        {{2, 3}, FractionOperator::Divide, {3, 4}, {8, 9}},
        {{0, 5}, FractionOperator::Divide, {0, 7}, {0, 0}},
        // 32-bit sums, differences and products wrap around.
        {{Largest, 1}, FractionOperator::Plus, {1, 1}, {Smallest, 1}},
        {{Smallest, 1}, FractionOperator::Minus, {1, 1}, {Largest, 1}},
        {{65536, 1}, FractionOperator::Times, {65536, 1}, {0, 1}},
        {{46341, 1}, FractionOperator::Times, {46341, 1}, {-2147479015, 1}},
        {{1, 65536}, FractionOperator::Plus, {1, 65536}, {131072, 0}},
        {{1, 65536}, FractionOperator::Divide, {65536, 1}, {1, 0}},
        {{Smallest, 1}, FractionOperator::Times, {-1, 1}, {Smallest, 1}},
    };
    for (const auto& k : cases) {
        const Fraction combined = combineFractions(k.first, k.op, k.second);
        EXPECT_EQ(combined, k.combined) << k.first.numerator << "/" << k.first.denominator << " "
                                        << operatorSymbol(k.op) << " " << k.second.numerator << "/"
                                        << k.second.denominator << " gave " << combined.numerator << "/"
                                        << combined.denominator;
    }
}

TEST(FractionArithmetic, FractionalPartAndReduction)
{
    EXPECT_EQ(fractionalPart(0.5), 0.5);
    EXPECT_EQ(fractionalPart(-3.25), -3.25);
    EXPECT_EQ(fractionalPart(0.0), 0.0);
    EXPECT_EQ(fractionalPart(7.0), 0.0);
    EXPECT_EQ(fractionalPart(7.75), 0.75);
    EXPECT_EQ(fractionalPart(2147483647.0 / 2), 0.5);

    const struct {
        std::int32_t p, q, rp, rq;
    } reductions[] = {
        {0, 0, 0, 0},      {0, 12, 0, 1},   {12, 0, 1, 0},     {-4, 8, -4, 8},    {4, -8, 4, -8},
        {2 * 3 * 83, 83 * 5, 6, 5},         {89 * 2, 89 * 4, 89, 178},            {87, 87 * 2, 1, 2},
        {97, 97, 97, 97},  {1 << 30, 1 << 20, 1 << 10, 1},
    };
    for (const auto& r : reductions) {
        const Fraction reduced = reduceFraction({r.p, r.q});
        EXPECT_EQ(reduced.numerator, r.rp) << r.p << "/" << r.q;
        EXPECT_EQ(reduced.denominator, r.rq) << r.p << "/" << r.q;
    }
}

TEST(FractionArithmetic, ReductionOfLargeAndCompositeParts)
{
    const struct {
        Fraction fraction;
        Fraction reduced;
    } reductions[] = {
        // 87 = 3 * 29, 91 = 7 * 13, 93 = 3 * 31: the primes before them
        // have taken them out by the time they are tried.
        {{91, 91 * 2}, {1, 2}},
        {{93 * 5, 93 * 7}, {5, 7}},
        {{87 * 2, 87 * 5}, {2, 5}},
        {{91 * 91 * 4, 91 * 6}, {182, 3}},
        {{83 * 83, 83}, {83, 1}},
        {{89 * 97, 89 * 97 * 2}, {89 * 97, 89 * 97 * 2}},  // neither is a divisor
        {{0, 89 * 12}, {0, 89}},  // 0 is divisible by all, the denominator alone goes down
        {{0, -12}, {0, -12}},
        {{-12, 0}, {-12, 0}},
        {{Largest, Largest}, {Largest, Largest}},  // 2^31 - 1 is a prime beyond the list
        {{Largest - 1, 2}, {1073741823, 1}},
        {{Smallest, 2}, {Smallest, 2}},
        {{1 << 30, 0}, {1, 0}},
    };
    for (const auto& r : reductions) {
        const Fraction reduced = reduceFraction(r.fraction);
        EXPECT_EQ(reduced, r.reduced) << r.fraction.numerator << "/" << r.fraction.denominator << " gave "
                                      << reduced.numerator << "/" << reduced.denominator;
    }
}

// The part of n made of the primes up to 83.
std::int32_t smoothPart(std::int32_t n)
{
    std::int32_t smooth = 1;
    for (std::int32_t prime = 2; prime <= 83; ++prime) {
        bool isPrime = true;
        for (std::int32_t d = 2; d * d <= prime; ++d)
            isPrime = isPrime && prime % d != 0;
        while (isPrime && n % prime == 0) {
            n /= prime;
            smooth *= prime;
        }
    }
    return smooth;
}

TEST(FractionArithmetic, ReductionTakesOutEveryCommonPrimeUpTo83)
{
    for (std::int32_t p = 0; p <= 400; ++p) {
        for (std::int32_t q = 0; q <= 400; ++q) {
            if (p == 0 && q == 0)
                continue;
            const std::int32_t common = smoothPart(std::gcd(p, q));
            const Fraction expected{p / common, q / common};
            const Fraction reduced = reduceFraction({p, q});
            ASSERT_EQ(reduced, expected) << p << "/" << q << " gave " << reduced.numerator << "/"
                                         << reduced.denominator;
        }
    }
}

struct CalculationCase {
    Fraction first;
    FractionOperator op;
    Fraction second;
    const char* numerator;
    const char* denominator;
    std::string decimal;
    const char* separator = ".";
};

const CalculationCase CalculationCases[] = {
    // The four operations, each with its own formula.
    {{2, 5}, FractionOperator::Plus, {3, 4}, "23", "20", "1.15"},
    {{2, 5}, FractionOperator::Minus, {3, 4}, "-7", "20", "-0.35"},
    {{3, 4}, FractionOperator::Minus, {2, 5}, "7", "20", "0.35"},
    {{3, 5}, FractionOperator::Times, {7, 4}, "21", "20", "1.05"},
    {{3, 5}, FractionOperator::Divide, {4, 7}, "21", "20", "1.05"},
    {{4, 7}, FractionOperator::Divide, {3, 5}, "20", "21", "0.952380952380952"},
    {{1, 1}, FractionOperator::Plus, {1, 1}, "2", "1", "2"},
    {{1, 2}, FractionOperator::Plus, {1, 3}, "5", "6", "0.833333333333333"},
    {{6, 8}, FractionOperator::Divide, {3, 4}, "1", "1", "1"},
    {{2, 4}, FractionOperator::Times, {1, 1}, "1", "2", "0.5"},
    // Reduced by the list: 87, 91 and 93 in the parts, 89 not a divisor.
    {{87, 174}, FractionOperator::Times, {1, 1}, "1", "2", "0.5"},
    {{91, 3}, FractionOperator::Divide, {182, 3}, "1", "2", "0.5"},
    {{93, 1}, FractionOperator::Times, {1, 372}, "1", "4", "0.25"},
    {{89, 178}, FractionOperator::Plus, {0, 1}, "89", "178", "0.5"},
    {{0, 12}, FractionOperator::Plus, {0, 1}, "0", "1", "0"},
    // A negative part is never reduced.
    {{1, 2}, FractionOperator::Minus, {3, 4}, "-2", "8", "-0.25"},
    {{1, 2}, FractionOperator::Divide, {-1, 2}, "2", "-2", "-1"},
    {{-1, -2}, FractionOperator::Times, {1, 1}, "-1", "-2", "0.5"},
    // A zero denominator shows the message instead of a value.
    {{1, 0}, FractionOperator::Plus, {1, 1}, "1", "0", Refused},
    {{1, 1}, FractionOperator::Divide, {0, 5}, "1", "0", Refused},
    {{-3, 0}, FractionOperator::Times, {1, 1}, "-3", "0", Refused},
    {{0, 0}, FractionOperator::Plus, {0, 0}, "0", "0", Refused},
    {{0, 5}, FractionOperator::Divide, {0, 7}, "0", "0", Refused},
    // Wraparound of sums and products.
    {{Largest, 1}, FractionOperator::Plus, {1, 1}, "-2147483648", "1", "-2147483648"},
    {{Smallest, 1}, FractionOperator::Minus, {1, 1}, "2147483647", "1", "2147483647"},
    {{65536, 1}, FractionOperator::Times, {65536, 1}, "0", "1", "0"},
    {{65537, 1}, FractionOperator::Times, {65537, 1}, "131073", "1", "131073"},
    {{46341, 1}, FractionOperator::Times, {46341, 1}, "-2147479015", "1", "-2147479015"},
    {{1, 65536}, FractionOperator::Plus, {1, 65536}, "1", "0", Refused},  // 2^32 as denominator is 0
    {{1, 3}, FractionOperator::Times, {1, 1431655766}, "1", "2", "0.5"},  // 3 * 1431655766 = 2^32 + 2 wraps to 2
    // The separator goes into the decimal value as it is given.
    {{1, 4}, FractionOperator::Plus, {1, 4}, "1", "2", "0,5", ","},
    {{1, 2}, FractionOperator::Minus, {3, 4}, "-2", "8", "-0,25", ","},
    {{1, 4}, FractionOperator::Plus, {1, 4}, "1", "2", "0\xD9\xAB" "5", ArabicSeparator},
    {{1, 1}, FractionOperator::Plus, {1, 1}, "2", "1", "2", ","},
    {{1, 0}, FractionOperator::Plus, {1, 1}, "1", "0", Refused, ","},
};

TEST(FractionArithmetic, CalculatesReducesAndWritesTheResult)
{
    for (const CalculationCase& k : CalculationCases) {
        const std::string name = std::to_string(k.first.numerator) + "/" + std::to_string(k.first.denominator) + " " +
                                 operatorSymbol(k.op) + " " + std::to_string(k.second.numerator) + "/" +
                                 std::to_string(k.second.denominator) + " with \"" + k.separator + "\"";
        const FractionResult result = calculateFraction(k.first, k.op, k.second, k.separator);
        EXPECT_EQ(result.numeratorText, k.numerator) << name;
        EXPECT_EQ(result.denominatorText, k.denominator) << name;
        EXPECT_EQ(result.decimalValueText, k.decimal) << name;
        EXPECT_EQ(std::to_string(result.reduced.numerator), k.numerator) << name;
        EXPECT_EQ(std::to_string(result.reduced.denominator), k.denominator) << name;
    }
}

}  // namespace
}  // namespace velkor::test
