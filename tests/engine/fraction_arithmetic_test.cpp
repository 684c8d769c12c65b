// The fraction calculator's arithmetic without its window: reading a part,
// the four operations, exact in 64 bits, the reduction by the greatest
// common divisor and the texts of the result.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "fraction_arithmetic.h"

namespace velkor::test {
namespace {

// Each test walks a table of inputs and expected outputs and compares them with what one function
// returns. The largest table sends two Fraction values, an operator and a decimal separator
// through calculateFraction and reads back three texts, an optional reduced fraction and a
// message. Message and reduced fraction exclude each other, so a row gives either a full set of
// texts or a message with empty texts. Many rows sit at the ends of std::int64_t, where an inexact
// method would show.
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// Both strings must stay above CalculationCases: the table copies them while namespace-scope
// objects are initialised, and within one source file that happens in order of definition.
const std::string ZeroDenominator(ZeroDenominatorMessage);
const std::string Beyond(BeyondSixtyFourBitsMessage);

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

TEST(FractionArithmetic, PartsAreIntegersOfSixtyFourBits)
{
    // The accepted range is symmetric: -9223372036854775808 would fit std::int64_t but is refused,
    // so a part that was read can change its sign without overflow. Spaces around the number are
    // dropped, a space inside it is not, and a failure is nullopt, never a partly read number such
    // as 12 for "12a".
    const struct {
        const char* text;
        std::optional<std::int64_t> part;
    } cases[] = {
        {"7", 7},
        {"-12", -12},
        {"+5", 5},
        {"  3", 3},
        {"3 ", 3},
        {"10000000000", 10000000000},
        {"9223372036854775807", Largest},
        {"-9223372036854775807", -Largest},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
    };
    // The quotes in the failure text tell the empty row from the blank one.
    for (const auto& c : cases)
        EXPECT_EQ(parseFractionPart(c.text), c.part) << "'" << c.text << "'";
}

TEST(FractionArithmetic, ReductionByTheGreatestCommonDivisor)
{
    // The sign ends up in the numerator: 1/-2 becomes -1/2 and -3/-9 becomes 1/3. 97 * 101 over 97
    // * 103 is 9797/9991, which loses the common 97. Zero over 12 becomes 0/1, while a zero
    // denominator comes back unchanged, so reduceFraction itself does not report it.
    const struct {
        Fraction in;
        Fraction out;
    } cases[] = {
        {{2, 8}, {1, 4}},
        {{-2, 8}, {-1, 4}},
        {{1, -2}, {-1, 2}},
        {{-3, -9}, {1, 3}},
        {{89, 178}, {1, 2}},
        {{0, 12}, {0, 1}},
        {{97 * 101, 97 * 103}, {101, 103}},
        {{Largest, Largest}, {1, 1}},
        {{5, 0}, {5, 0}},
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reduceFraction(c.in), c.out) << c.in.numerator << "/" << c.in.denominator;
}

struct CalculationCase {
    Fraction first;
    FractionOperator op;
    Fraction second;
    const char* numerator;
    const char* denominator;
    const char* decimal;
    std::string message;
    // Last and with a default, so that a row may leave it out; only the row that expects "-0,25"
    // sets it.
    const char* separator = ".";
};

// 1/2 - 3/4 is 2/4 - 3/4, so -1/4 and "-0.25". The decimal text carries up to fifteen significant
// digits, as in 476190476.190476 for 10000000000/21, and goes to an exponent for a small value
// such as 1/32768.
const CalculationCase CalculationCases[] = {
    {{1, 1}, FractionOperator::Plus, {1, 1}, "2", "1", "2", ""},
    {{1, 2}, FractionOperator::Plus, {1, 3}, "5", "6", "0.833333333333333", ""},
    {{1, 2}, FractionOperator::Minus, {3, 4}, "-1", "4", "-0.25", ""},
    {{1, 2}, FractionOperator::Minus, {3, 4}, "-1", "4", "-0,25", "", ","},
    {{89, 178}, FractionOperator::Plus, {0, 1}, "1", "2", "0.5", ""},
    {{1, -2}, FractionOperator::Plus, {1, -2}, "-1", "1", "-1", ""},
    {{2, 4}, FractionOperator::Times, {1, 1}, "1", "2", "0.5", ""},
    {{6, 8}, FractionOperator::Divide, {3, 4}, "1", "1", "1", ""},
    {{1, 2}, FractionOperator::Divide, {-1, 2}, "-1", "1", "-1", ""},
    {{0, 12}, FractionOperator::Plus, {0, 1}, "0", "1", "0", ""},
    // 64 bits, exactly: no wraparound
    {{100000, 3}, FractionOperator::Times, {100000, 7}, "10000000000", "21", "476190476.190476", ""},
    {{2147483647, 1}, FractionOperator::Plus, {1, 1}, "2147483648", "1", "2147483648", ""},
    {{65536, 1}, FractionOperator::Times, {65536, 1}, "4294967296", "1", "4294967296", ""},
    {{1, 65536}, FractionOperator::Plus, {1, 65536}, "1", "32768", "3.0517578125E-5", ""},
    // an intermediate beyond 64 bits whose reduced result fits
    {{Largest, 2}, FractionOperator::Times, {2, Largest}, "1", "1", "1", ""},
    // a reduced result beyond 64 bits, and zero denominators: no result
    {{Largest, 1}, FractionOperator::Plus, {1, 1}, "", "", "", Beyond},
    {{Largest, 1}, FractionOperator::Times, {Largest, 1}, "", "", "", Beyond},
    {{1, Largest}, FractionOperator::Divide, {Largest, 1}, "", "", "", Beyond},
    {{1, 0}, FractionOperator::Plus, {1, 1}, "", "", "", ZeroDenominator},
    {{1, 1}, FractionOperator::Plus, {1, 0}, "", "", "", ZeroDenominator},
    {{0, 0}, FractionOperator::Plus, {0, 0}, "", "", "", ZeroDenominator},
    {{1, 1}, FractionOperator::Divide, {0, 5}, "", "", "", ZeroDenominator},
};

TEST(FractionArithmetic, CalculatesReducesAndWritesTheResult)
{
    for (const CalculationCase& k : CalculationCases) {
        // Spells the row as a calculation, such as "1/2 - 3/4", because the loop would otherwise
        // not say which row failed.
        const std::string name = std::to_string(k.first.numerator) + "/" + std::to_string(k.first.denominator) + " " +
                                 operatorSymbol(k.op) + " " + std::to_string(k.second.numerator) + "/" +
                                 std::to_string(k.second.denominator);
        const FractionResult result = calculateFraction(k.first, k.op, k.second, k.separator);
        EXPECT_EQ(result.numeratorText, k.numerator) << name;
        EXPECT_EQ(result.denominatorText, k.denominator) << name;
        EXPECT_EQ(result.decimalValueText, k.decimal) << name;
        EXPECT_EQ(result.message, k.message) << name;
        // Exactly one of the two must be present: a reduced fraction without a message, or a
        // message without a fraction.
        EXPECT_EQ(result.reduced.has_value(), k.message.empty()) << name;
        // Reading an empty optional is undefined, so the rows with a message stop here. For the
        // others the numbers must agree with the texts already compared.
        if (result.reduced) {
            EXPECT_EQ(std::to_string(result.reduced->numerator), k.numerator) << name;
            EXPECT_EQ(std::to_string(result.reduced->denominator), k.denominator) << name;
        }
    }
}

}  // namespace
}  // namespace velkor::test
