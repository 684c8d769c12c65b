// The integer mode through the calculator's one door: commands in, snapshots
// out, for every word size and signedness. Wraps and the overflow flag,
// division, every shift and rotation, the unary keys, narrowing, the rows
// in several radixes, the typing gate, pasted text, copies and the way into
// the mode and back; and outside the mode the new operators on the 32-bit
// view, the base strip and the double's bits.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "integer_word.h"
#include "tape_line.h"
#include "word_formats.h"

namespace velkor::test {
namespace {

// The digits of a row as a user reads them: "-" then the digits, letters
// in lower case.
std::string rowText(const WordDigits& row)
{
    // Each digit is a value that indexes the thirty characters of the literal, so the highest
    // radix it can spell is 30, where 29 is "t". The digits are appended in their stored order,
    // leading digit first.
    std::string text = row.negative ? "-" : "";
    for (std::int32_t d : row.digits) text.push_back("0123456789abcdefghijklmnopqrst"[d]);
    return text;
}

// Base of the integer suites. It adds to EngineFixture a way into the mode, a way to read a
// refusal as text, and the entry and result as plain strings. The suites with parameters derive
// from it again and add their own case type.
class IntegerMode : public EngineFixture {
protected:
    // Size and signedness are set before the mode goes on, so numbers already present are fitted
    // straight to the chosen word; the radix follows. Called again with the mode on, it changes
    // the word under the current numbers, which is why tests that switch formats clear or retype
    // them.
    void enterMode(WordFormat format, int radix = 10)
    {
        run(commands::setWordSize(format.size));
        run(commands::setUnsigned(!format.isSigned()));
        run(commands::setIntegerMode(true));
        run(commands::setRadix(radix));
    }
    // The fault the command answered with, as the user reads it; "" for none.
    std::string faultOf(Command command)
    {
        // The command goes straight to execute here, so the host's separator has to be filled in
        // first. The command was passed by value and the caller's copy stays as it was.
        command.separator = host_.separator;
        // The command really runs: whatever it does to the entry or the result stays for the
        // checks that follow, even when the caller looks at nothing but the text.
        const Snapshot& s = calc_.execute(command);
        if (!s.failure) return "";
        try {
            // An exception_ptr cannot be read directly; rethrowing it is the way to its what(). An
            // exception not derived from std::exception would leave this method and fail the test.
            std::rethrow_exception(s.failure);
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    std::string entryRow() const { return rowText(state().integer.entryDigits); }
    std::string resultRow() const { return rowText(state().integer.resultDigits); }
};

// --- Wraps, exact numbers beyond a double, division signs.

struct FoldCase {
    WordFormat format;
    const char* a;
    // The character handed to push(); 'M' is the remainder, as the rows with -7 M 2 = -1 show.
    char op;
    const char* b;
    const char* result;  // in radix 10
    bool overflow;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// parameter in its output; without it the case would appear as raw bytes.
void PrintTo(const FoldCase& c, std::ostream* os)
{
    *os << formatName(c.format) << ": " << c.a << ' ' << c.op << ' ' << c.b;
}

class IntegerFolds : public IntegerMode, public ::testing::WithParamInterface<FoldCase> {};

// The result is read after the second operand without "=", because the result row follows the
// entry as it changes. It is read twice, as the digits of the row and as the word itself, so a row
// that was cut or rounded would differ from the word.
TEST_P(IntegerFolds, ResultAndOverflowFlag)
{
    const FoldCase& c = GetParam();
    enterMode(c.format);
    push(c.a, c.op);
    enter(c.b);
    EXPECT_EQ(resultRow(), c.result);
    EXPECT_EQ(state().integer.overflow, c.overflow);
    // The result row shows the same number whole.
    EXPECT_EQ(wordText(state().integer.result, 10), c.result);
    // The flag lasts until the next result that fits.
    run(Action::ClearAll);
    EXPECT_FALSE(state().integer.overflow);
}

// A flagged result is the true one modulo the word: 65535 * 2 is 131070, less 65536 gives 65534.
// For S8, -128 / -1 would be 128, which wraps back to -128 and is flagged, while the remainder of
// the same pair is 0 and is not. 9007199254740993 is 2^53 + 1, the first whole number a double
// cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Words, IntegerFolds,
    ::testing::Values(
        FoldCase{S64, "9223372036854775807", '+', "1", "-9223372036854775808", true},
        FoldCase{S64, "-9223372036854775808", '-', "1", "9223372036854775807", true},
        FoldCase{S64, "9007199254740993", '+', "0", "9007199254740993", false},
        FoldCase{U64, "18446744073709551615", '+', "0", "18446744073709551615", false},
        FoldCase{U64, "18446744073709551615", '+', "1", "0", true},
        FoldCase{U64, "123456789012345678", '*', "10", "1234567890123456780", false},
        FoldCase{U64, "0", '-', "1", "18446744073709551615", true},
        FoldCase{S32, "2147483647", '+', "1", "-2147483648", true},
        FoldCase{U32, "4294967295", '+', "1", "0", true},
        FoldCase{S16, "32767", '+', "1", "-32768", true},
        FoldCase{U16, "65535", '*', "2", "65534", true},
        FoldCase{S8, "127", '+', "1", "-128", true},
        FoldCase{S8, "100", '+', "27", "127", false},
        FoldCase{U8, "255", '+', "1", "0", true},
        FoldCase{U8, "200", '-', "100", "100", false},
        // Division truncates toward zero; the remainder takes the dividend's sign.
        FoldCase{S64, "-7", '/', "2", "-3", false},
        FoldCase{S64, "7", '/', "-2", "-3", false},
        FoldCase{S64, "-7", 'M', "2", "-1", false},
        FoldCase{S64, "7", 'M', "-2", "1", false},
        FoldCase{S8, "-128", '/', "-1", "-128", true},
        FoldCase{S8, "-128", 'M', "-1", "0", false},
        FoldCase{U8, "255", '/', "16", "15", false},
        FoldCase{U32, "4294967295", 'M', "10", "5", false},
        FoldCase{S16, "-32768", '/', "3", "-10922", false}));

TEST_F(IntegerMode, TheFlagGoesAtTheNextResultThatFits)
{
    enterMode(S8);
    push("127", '+');
    enter("1");
    // An ASSERT, since the check after the next key would prove nothing if the flag had never been
    // set.
    ASSERT_TRUE(state().integer.overflow);
    run(Action::TakeBack);  // 1 becomes 0: 127 + 0 fits
    EXPECT_FALSE(state().integer.overflow);
    EXPECT_EQ(resultRow(), "127");
}

TEST_F(IntegerMode, DivisionByZeroGivesTheUsualMessageAndKeepsTheResult)
{
    enterMode(S32);
    // Right after the operator the divisor is not typed yet: 0, no fault.
    EXPECT_EQ(faultOf(commands::paste("7")), "");
    // The operator alone is no division by zero: the result row shows 0 until a divisor is typed.
    EXPECT_EQ(faultOf(commands::plain(Action::Divide)), "");
    EXPECT_EQ(resultRow(), "0");
    // Typing the zero makes it a real divisor, and the fault comes with that key, not with a later
    // "=".
    EXPECT_EQ(faultOf(commands::digit(0)), "Целочисленное деление на ноль");
    type("2");
    EXPECT_EQ(resultRow(), "3");
    // Taking back the 2 leaves 0 as the divisor, so this key answers with the fault again. The row
    // keeps 3, the last quotient that could be worked out (7 / 2, truncated).
    EXPECT_EQ(faultOf(commands::plain(Action::TakeBack)), "Целочисленное деление на ноль");
    EXPECT_EQ(resultRow(), "3");
    run(Action::ClearAll);
    push("7", 'M');
    // Evaluate does not wait for a divisor: with nothing typed after the operator it takes the
    // entry, 0, and the remainder answers with the same message as the division.
    EXPECT_EQ(faultOf(commands::plain(Action::Evaluate)), "Целочисленное деление на ноль");
}

// --- Every shift and rotation, through the chain.

// The shift or rotation of the low size bits of a by count, taken the plain
// way, bit by bit.
std::uint64_t shiftedBits(char op, std::uint64_t a, int count, WordFormat f)
{
    const int size = f.bitCount();
    std::vector<int> bits(size);
    // bits[0] is the lowest bit and bits[size - 1] the top one, so "left" means toward higher
    // indexes.
    for (int i = 0; i < size; ++i) bits[i] = (a >> i) & 1;
    // The sign bit, which a signed right shift copies into the place it frees. Such a shift leaves
    // the top bit as it was, so one reading before the loop serves all steps.
    const int top = bits[size - 1];
    for (int step = 0; step < count; ++step) {
        // A fresh vector for each step keeps every read on the bits of the step before; writing in
        // place would carry a bit that has already moved. It starts as zeros, so an op without a
        // case would give 0.
        std::vector<int> next(size);
        for (int i = 0; i < size; ++i) {
            switch (op) {
            // Each case says which old bit lands at position i. A left shift takes its lower
            // neighbour and frees bit 0; the right shifts take the upper neighbour and free the
            // top.
            case 'S': next[i] = i == 0 ? 0 : bits[i - 1]; break;
            case 'R': next[i] = i == size - 1 ? (f.isSigned() ? top : 0) : bits[i + 1]; break;
            case 'L': next[i] = i == size - 1 ? 0 : bits[i + 1]; break;
            // Adding size - 1 instead of subtracting 1 keeps the index from going negative: for i
            // = 0 in a byte it picks bit 7, which wraps round to the bottom.
            case '[': next[i] = bits[(i + size - 1) % size]; break;
            case ']': next[i] = bits[(i + 1) % size]; break;
            }
        }
        bits = next;
    }
    std::uint64_t out = 0;
    // The bit is widened before the shift because moving a 32-bit int by 32 or more places is
    // undefined, and i runs to 63.
    for (int i = 0; i < size; ++i) out |= std::uint64_t(bits[i]) << i;
    return out;
}

// Pairs each character of the test's loop with its key. 'S' has no case of its own and comes out
// of the default, as would any unlisted character, so a new operator needs a case here as well as
// in shiftedBits.
Action shiftAction(char op)
{
    switch (op) {
    case 'R': return Action::ShiftRight;
    case 'L': return Action::LogicalShiftRight;
    case '[': return Action::RotateLeft;
    case ']': return Action::RotateRight;
    default: return Action::ShiftLeft;
    }
}

class IntegerShifts : public IntegerMode, public ::testing::WithParamInterface<WordFormat> {};

TEST_P(IntegerShifts, EveryShiftAndRotationAtTheEdgeCounts)
{
    const WordFormat f = GetParam();
    const int size = f.bitCount();
    // The top bit and 101: no rotation or shift keeps it as it was.
    const std::uint64_t pattern = (std::uint64_t{1} << (size - 1)) | 0b101;
    for (char op : {'S', 'R', 'L', '[', ']'}) {
        // The counts lie on both sides of the word size. For a byte they are 0, 1, 7, 8, 9 and 17,
        // all still positive in S8, so none of them runs into the refusal of negative counts.
        for (int count : {0, 1, size - 1, size, size + 1, 2 * size + 1}) {
            // Clearing comes before enterMode so that no number or pending operator of the
            // previous round is carried into this one.
            run(Action::ClearAll);
            enterMode(f, 16);
            // Radix 16 writes a word by its bits, without a sign. The byte pattern 10000101 goes
            // in as "85" for S8 and U8 alike, although it is negative in S8.
            enter(wordText(IntegerWord(pattern, f), 16));
            run(shiftAction(op));
            enter(wordText(IntegerWord(static_cast<std::uint64_t>(count), f), 16));
            // Rotations count modulo the size; a shift by the size or more
            // gives 0, or every bit the sign for the arithmetic right shift.
            const int steps = (op == '[' || op == ']') ? count % size : std::min(count, size);
            // For a byte and count 17, a rotation is compared with 17 % 8 = 1 step and a shift
            // with min(17, 8) = 8 steps, which empties the word or fills it with the sign. Bits
            // are compared, not values, so signedness plays no part.
            EXPECT_EQ(state().integer.result.bits(), shiftedBits(op, pattern, steps, f))
                << formatName(f) << " op " << op << " count " << count;
            // Bits pushed out of the word by a shift are not an overflow, even when the whole
            // number is lost.
            EXPECT_FALSE(state().integer.overflow);
        }
    }
}

TEST_F(IntegerMode, ANegativeCountIsRefusedWithAMessage)
{
    // Signed formats alone, because an unsigned word has no negative count to refuse.
    for (WordFormat f : {S8, S16, S32, S64}) {
        enterMode(f);
        for (Action shift : {Action::ShiftLeft, Action::ShiftRight, Action::LogicalShiftRight, Action::RotateLeft,
                             Action::RotateRight}) {
            run(Action::ClearAll);
            enter("12");
            run(shift);
            // The paste itself succeeds and the message comes from the shift that is then worked
            // out with it, which is why -1 is found in the entry afterwards.
            EXPECT_EQ(faultOf(commands::paste("-1")), "Сдвиг на отрицательное число битов") << formatName(f);
            // The count stays typed; the result row keeps the last result that could be had.
            EXPECT_EQ(entryRow(), "-1");
            EXPECT_EQ(resultRow(), "12");
            run(Action::ClearEntry);
        }
    }
}

// GoogleTest wants suite parameter names that are unique and made of letters, digits or
// underscores; size plus signedness, as in "8Signed", gives one per format.
INSTANTIATE_TEST_SUITE_P(Words, IntegerShifts, ::testing::ValuesIn(EveryFormat),
                         [](const auto& info) { return std::to_string(info.param.bitCount()) +
                                                       (info.param.isSigned() ? "Signed" : "Unsigned"); });

// --- The keys that act on the entry alone.

struct EntryKeyCase {
    const char* name;
    WordFormat format;
    int radix;
    const char* typed;  // pasted
    // A whole command instead of an action, so that keys with arguments, such as a function or the
    // number of a bit to flip, fit the same table.
    Command key;
    const char* entry;  // in the radix
    bool overflow;
};

void PrintTo(const EntryKeyCase& c, std::ostream* os) { *os << c.name; }

class EntryKeys : public IntegerMode, public ::testing::WithParamInterface<EntryKeyCase> {};

// No operator is pending, so the key works on the entry alone and the flag that is read afterwards
// comes from this one key.
TEST_P(EntryKeys, EntryAfterTheKey)
{
    const EntryKeyCase& c = GetParam();
    enterMode(c.format, c.radix);
    enter(c.typed);
    run(c.key);
    EXPECT_EQ(entryRow(), c.entry);
    EXPECT_EQ(state().integer.overflow, c.overflow);
}

// In a byte, minus 5 is 256 - 5 = 251, "fb" in radix 16 but "-5" in radix 10. Negating -128 gives
// 128, which wraps to itself and is flagged, and 16 squared is 256, which leaves 0. Swapping the
// bytes of 0102030405060708 gives 0807060504030201, and the row drops the leading zero. Flipping a
// bit beyond the word changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Words, EntryKeys,
    ::testing::Values(
        EntryKeyCase{"NotOfZero8", S8, 10, "0", commands::plain(Action::BitwiseNot), "-1", false},
        EntryKeyCase{"NotOfZero8Unsigned", U8, 10, "0", commands::plain(Action::BitwiseNot), "255", false},
        EntryKeyCase{"NotInHex16", S16, 16, "f0f", commands::plain(Action::BitwiseNot), "f0f0", false},
        EntryKeyCase{"NotOfMax64", S64, 10, "9223372036854775807", commands::plain(Action::BitwiseNot),
                     "-9223372036854775808", false},
        EntryKeyCase{"NotOfZero64Unsigned", U64, 16, "0", commands::plain(Action::BitwiseNot), "ffffffffffffffff",
                     false},
        EntryKeyCase{"ByteSwap8", S8, 16, "12", commands::plain(Action::ByteSwap), "12", false},
        EntryKeyCase{"ByteSwap16", U16, 16, "1234", commands::plain(Action::ByteSwap), "3412", false},
        EntryKeyCase{"ByteSwap32", U32, 16, "12345678", commands::plain(Action::ByteSwap), "78563412", false},
        EntryKeyCase{"ByteSwap64", S64, 16, "0102030405060708", commands::plain(Action::ByteSwap),
                     "807060504030201", false},
        EntryKeyCase{"SignInHex8", S8, 16, "5", commands::plain(Action::Minus), "fb", false},
        EntryKeyCase{"SignInDecimal8", S8, 10, "5", commands::plain(Action::Minus), "-5", false},
        EntryKeyCase{"SignOfLeast8", S8, 10, "-128", commands::plain(Action::Minus), "-128", true},
        EntryKeyCase{"SignUnsigned8", U8, 10, "1", commands::plain(Action::Minus), "255", true},
        EntryKeyCase{"FlipTopBit64", S64, 10, "0", commands::flipBit(63), "-9223372036854775808", false},
        EntryKeyCase{"FlipBit0", U8, 2, "1010", commands::flipBit(0), "1011", false},
        EntryKeyCase{"FlipBitAboveTheWord", U8, 2, "1010", commands::flipBit(8), "1010", false},
        EntryKeyCase{"SquareWraps", S8, 10, "16", commands::function(ScientificFunction::Square, true, false), "0",
                     true},
        EntryKeyCase{"SquareFits", U64, 10, "4294967295",
                     commands::function(ScientificFunction::Square, true, false), "18446744065119617025", false},
        EntryKeyCase{"PointTypesNothing", S32, 10, "12", commands::plain(Action::Point), "12", false},
        EntryKeyCase{"TakeBack", S32, 16, "fff", commands::plain(Action::TakeBack), "ff", false}));

TEST_F(IntegerMode, FunctionsWithoutAnIntegerMeaningAreRefusedAndNamed)
{
    enterMode(S64);
    enter("81");
    const std::vector<Command> refused = {
        commands::function(ScientificFunction::SquareRoot, true, false),
        commands::function(ScientificFunction::Sine, true, false),
        commands::function(ScientificFunction::Cotangent, false, true),
        commands::plain(Action::Pi),
        commands::plain(Action::Reciprocal),
        commands::plain(Action::CommonLogarithm),
        commands::plain(Action::NaturalLogarithm),
    };
    // A refused command must leave the entry alone, so 81 serves the whole loop without being
    // typed again. The query and the execution are checked side by side because they have to agree
    // on what is refused.
    for (const Command& command : refused) {
        EXPECT_FALSE(availableInIntegerMode(command));
        EXPECT_EQ(faultOf(command), "Эта функция недоступна в режиме целых чисел");
        EXPECT_EQ(entryRow(), "81");
    }
    // The point is unavailable as well but stays out of the loop above: EntryKeys expects it to
    // leave the entry unchanged.
    EXPECT_FALSE(availableInIntegerMode(commands::plain(Action::Point)));
    for (Action available : {Action::Add, Action::Divide, Action::BitwiseNot, Action::ByteSwap, Action::ShiftRight,
                             Action::RotateRight, Action::Minus, Action::IntegerPart, Action::PasteEntry})
        EXPECT_TRUE(availableInIntegerMode(commands::plain(available)));
    EXPECT_TRUE(availableInIntegerMode(commands::function(ScientificFunction::Square, true, false)));
}

// --- The word changes under the numbers.

TEST_F(IntegerMode, NarrowingKeepsTheLowBitsOfEveryNumberAndSaysSo)
{
    enterMode(S64, 16);
    enter("1234");
    run(Action::StoreInCell);
    push("12", '+');
    enter("5");
    ASSERT_FALSE(state().integer.overflow);
    // The stored 0x1234 loses its upper byte and becomes 0x34. That alone raises the flag: the
    // pending 0x12, the entry 5 and their sum 0x17 all fit eight bits.
    run(commands::setWordSize(WordSize::Bits8));
    EXPECT_TRUE(state().integer.overflow);
    EXPECT_EQ(entryRow(), "5");
    EXPECT_EQ(state().integer.chain[0].bits(), 0x12u);
    EXPECT_EQ(state().integer.memoryCells[0].bits(), 0x34u);
    EXPECT_EQ(state().integer.memoryCells[0].bitCount(), 8);
    EXPECT_EQ(resultRow(), "17");

    // A change that keeps every number leaves no flag.
    run(commands::setWordSize(WordSize::Bits16));
    EXPECT_FALSE(state().integer.overflow);
    // Widening does not bring lost bits back; the cell stays 0x34 and not 0x1234.
    EXPECT_EQ(state().integer.memoryCells[0].bits(), 0x34u);
}

TEST_F(IntegerMode, SignednessKeepsTheBitsAndSaysWhenANumberChanged)
{
    enterMode(S8);
    enter("-1");
    // The eight one bits stay, but they now read as 255 instead of -1, and a changed value raises
    // the flag although no bit was lost.
    run(commands::setUnsigned(true));
    EXPECT_EQ(entryRow(), "255");
    EXPECT_TRUE(state().integer.overflow);
    run(commands::setRadix(16));
    EXPECT_EQ(entryRow(), "ff");
    run(commands::setUnsigned(false));
    // In radix 16 both signednesses spell the same bits alike; the difference shows again in radix
    // 10 below.
    EXPECT_EQ(entryRow(), "ff");
    run(commands::setRadix(10));
    EXPECT_EQ(entryRow(), "-1");
}

// --- The rows in several radixes, whole.

struct RowCase {
    WordFormat format;
    const char* decimal;  // pasted in radix 10
    int radix;
    const char* row;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << formatName(c.format) << " " << c.decimal << " in " << c.radix; }

class IntegerRows : public IntegerMode, public ::testing::WithParamInterface<RowCase> {};

// The number goes in while the radix is still 10, and the switch of radix comes after it, so the
// row tested is a conversion of the word and not an echo of the text.
TEST_P(IntegerRows, EntryRowInTheRadix)
{
    const RowCase& c = GetParam();
    enterMode(c.format);
    enter(c.decimal);
    run(commands::setRadix(c.radix));
    EXPECT_EQ(entryRow(), c.row);
    EXPECT_EQ(resultRow(), c.row);
    // Copied, the result is its digits in the radix, with no prefix.
    EXPECT_EQ(run(Action::CopyResult).answer, c.row);
    // Typed back digit by digit, the row spells the same word.
    const IntegerWord shown = state().integer.entry;
    // The word was copied before this line because clearing replaces the entry it came from.
    run(Action::ClearEntry);
    const std::string row = c.row;
    // A leading minus is not a digit: typed first it would act as a key of its own, so the signed
    // decimal rows end here.
    if (row[0] == '-') return;
    for (char d : row) run(commandOfCharacter(d));
    // Words are compared and not rows, so the digits must lead back to the same bits in the same
    // format.
    EXPECT_EQ(state().integer.entry, shown);
}

// Outside radix 10 a negative number is written as the unsigned value of its bits. -1 in S8 is
// 255, which in radix 3 is 243 + 9 + 3, so "100110"; -128 is 128, in radix 30 4 × 30 + 8, so "48".
// The minus appears in radix 10 alone.
INSTANTIATE_TEST_SUITE_P(
    Radixes, IntegerRows,
    ::testing::Values(RowCase{S8, "-1", 2, "11111111"}, RowCase{S8, "-1", 3, "100110"},
                      RowCase{S8, "-1", 16, "ff"}, RowCase{U8, "255", 10, "255"}, RowCase{S8, "-1", 10, "-1"},
                      RowCase{S8, "-128", 30, "48"},
                      RowCase{U64, "18446744073709551615", 2,
                              "1111111111111111111111111111111111111111111111111111111111111111"},
                      RowCase{U64, "18446744073709551615", 3, "11112220022122120101211020120210210211220"},
                      RowCase{S64, "-1", 16, "ffffffffffffffff"}, RowCase{U64, "18446744073709551615", 30,
                                                                          "14l9lkmo30o40f"},
                      RowCase{S64, "-9223372036854775808", 30, "hajppbc1fc208"},
                      RowCase{S16, "-2", 16, "fffe"}, RowCase{U32, "4294967295", 16, "ffffffff"}));

TEST_F(IntegerMode, ARowLongerThanARegisterKeepsItsLowDigitsInTheRegister)
{
    enterMode(S64, 2);
    enter("-1");
    // Minus one in 64 bits is sixty-four ones, which is also the capacity the next line expects
    // for this word and radix: the integer digits are never cut.
    EXPECT_EQ(state().integer.entryDigits.digits.size(), 64u);
    EXPECT_EQ(wordDigitCapacity(WordSize::Bits64, 2), 64);
    // The register shows what 27 cells hold; the window draws the row whole
    // from the integer digits.
    EXPECT_EQ(cellText(state().entry), "97 95 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 94");
    // A row that fits the register appears there with all of its digits.
    enter("101");
    EXPECT_EQ(cellText(state().entry), "97 95 1 100 1 94");
}

// --- The typing gate.

struct GateCase {
    WordFormat format;
    int radix;
    // The keys in typing order; 'Z' changes the sign. Strings instead of pointers, because some
    // rows are built by repeating a digit.
    std::string keys;
    std::string entry;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << formatName(c.format) << " radix " << c.radix << " " << c.keys; }

class TypingGate : public IntegerMode, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TypingGate, ADigitBeyondTheWordIsNotTaken)
{
    const GateCase& c = GetParam();
    enterMode(c.format, c.radix);
    // A refused digit is dropped and typing goes on. In S8 "1280" the 8 would make 128 and is left
    // out, then the 0 is taken and gives 120.
    type(c.keys);
    EXPECT_EQ(entryRow(), c.entry);
}

// In radix 10 the limit is the signed or unsigned range and follows the sign: after 12Z an 8 makes
// -128 and is taken, a 9 would make -129 and is not. In other radixes the limit is the number of
// bits, so S8 takes "ff". A leading zero uses up no room, and a digit beyond the radix is refused.
INSTANTIATE_TEST_SUITE_P(
    Words, TypingGate,
    ::testing::Values(GateCase{S8, 10, "127", "127"}, GateCase{S8, 10, "1280", "120"},
                      GateCase{S8, 10, "12Z8", "-128"}, GateCase{S8, 10, "12Z9", "-12"},
                      GateCase{U8, 10, "2555", "255"}, GateCase{U8, 10, "256", "25"},
                      GateCase{S8, 16, "fff", "ff"}, GateCase{S8, 16, "0ff", "ff"},
                      GateCase{S8, 10, "1a", "1"}, GateCase{S16, 16, "ffff1", "ffff"},
                      GateCase{S64, 10, "92233720368547758079", "9223372036854775807"},
                      GateCase{S64, 10, "92233720368547758080", "9223372036854775800"},
                      GateCase{U64, 10, "184467440737095516159", "18446744073709551615"},
                      GateCase{U64, 10, "18446744073709551616", "1844674407370955161"},
                      GateCase{S64, 2, std::string(65, '1'), std::string(64, '1')},
                      GateCase{S64, 30, "14l9lkmo30o40fa", "14l9lkmo30o40f"},
                      GateCase{S64, 30, "14l9lkmo30o40g", "14l9lkmo30o40"}));

// --- Pasted text.

struct PasteCase {
    WordFormat format;
    int radix;
    const char* text;
    const char* entry;  // in the radix; the entry before the paste is 7
    const char* fault;  // "" when taken
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << formatName(c.format) << " \"" << c.text << "\""; }

class IntegerPaste : public IntegerMode, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(IntegerPaste, PrefixesSeparatorsAndRefusals)
{
    const PasteCase& c = GetParam();
    enterMode(c.format, c.radix);
    // A known entry first, so that a refused paste can be told from one that cleared the entry or
    // took part of the text.
    type("7");
    EXPECT_EQ(faultOf(commands::paste(c.text)), c.fault);
    EXPECT_EQ(entryRow(), c.entry);
}

// A prefix decides the radix whatever the current one is: in radix 16 "0b1010" is ten, not the
// hexadecimal digits b1010. Prefixed digits stand for bits, so 0xff in S8 is -1, whereas 0x100
// needs a ninth bit and is refused instead of wrapped. Reading stops at the end of the first line,
// and underscores, apostrophes and spaces may part the digits.
INSTANTIATE_TEST_SUITE_P(
    Words, IntegerPaste,
    ::testing::Values(PasteCase{S64, 10, "0xFF", "255", ""}, PasteCase{S64, 10, "0Xff", "255", ""},
                      PasteCase{S64, 10, "$Ff", "255", ""}, PasteCase{S64, 10, "0o17", "15", ""},
                      PasteCase{S64, 10, "0B1010", "10", ""}, PasteCase{S64, 16, "0b1010", "a", ""},
                      PasteCase{S64, 10, "1_000'000 000", "1000000000", ""},
                      PasteCase{S64, 10, "  -42\nrest", "-42", ""},
                      PasteCase{S8, 16, "0xff", "ff", ""}, PasteCase{S8, 10, "0xff", "-1", ""},
                      PasteCase{S8, 10, "0x100", "7", "Число не помещается в слово"},
                      PasteCase{U8, 10, "256", "7", "Число не помещается в слово"},
                      PasteCase{U64, 10, "18446744073709551616", "7", "Число не помещается в слово"},
                      PasteCase{S64, 10, "2.5", "7", "Текст не является целым числом"},
                      PasteCase{S64, 10, "abc", "7", "Текст не является целым числом"}));

// What is copied matches the row: bits in radix 16, a signed number in radix 10. The chain is
// copied as one line with its operator and its result.
TEST_F(IntegerMode, CopyGivesDigitsInTheRadix)
{
    enterMode(S8, 16);
    enter("-1");
    EXPECT_EQ(run(Action::CopyEntry).answer, "ff");
    EXPECT_EQ(run(Action::CopyResult).answer, "ff");
    run(commands::setRadix(10));
    EXPECT_EQ(run(Action::CopyResult).answer, "-1");
    push("5", '+');
    enter("3");
    EXPECT_EQ(run(Action::ListChain).answer, "5+3=8");
}

// --- Into the mode and back.

TEST_F(IntegerMode, EnteringTruncatesEveryNumberAndLeavingKeepsThem)
{
    enter("7.9");
    run(Action::StoreInCell);
    push("100.5", '+');
    enter("-2.5");
    // Each number drops its fraction toward zero: -2.5 becomes -2, not -3, 100.5 becomes 100 and
    // the cell's 7.9 becomes 7. The result is then that of the truncated numbers, 100 - 2.
    run(commands::setIntegerMode(true));
    EXPECT_TRUE(state().integer.enabled);
    EXPECT_EQ(entryRow(), "-2");
    EXPECT_EQ(state().integer.chain[0].signedValue(), 100);
    EXPECT_EQ(state().integer.memoryCells[0].signedValue(), 7);
    EXPECT_EQ(resultRow(), "98");
    EXPECT_EQ(cellText(state().entry), "98 95 2 94");
    // Losing a fraction is no overflow; the flag is kept for numbers that do not fit the word.
    EXPECT_FALSE(state().integer.overflow);

    enter("9007199254740993");  // beyond what a double holds exactly
    // The entry 2^53 + 1 lies between two doubles and comes out as 2^53. The cell is 7.0 from here
    // on, since the fraction dropped on the way in is not restored, and the pending addition goes
    // on in doubles.
    run(commands::setIntegerMode(false));
    EXPECT_FALSE(state().integer.enabled);
    EXPECT_EQ(state().entryValue, 9007199254740992.0);
    EXPECT_EQ(state().memoryCells[0], 7.0);
    EXPECT_EQ(state().resultValue, 100.0 + 9007199254740992.0);
    EXPECT_EQ(state().radix, 10);
}

TEST_F(IntegerMode, EnteringWithANumberBeyondTheWordReportsTheWrap)
{
    // The word size can be chosen while the mode is off and takes effect on entering: 300 is 256 +
    // 44, so a byte keeps 44 and the flag is set.
    run(commands::setWordSize(WordSize::Bits8));
    enter("300");
    run(commands::setIntegerMode(true));
    EXPECT_EQ(entryRow(), "44");
    EXPECT_TRUE(state().integer.overflow);
}

TEST_F(IntegerMode, LeavingWithARowTooLongForTheRadixWritesItInRadix10)
{
    enterMode(U64, 2);
    // The prefix counts although the radix is 2. The number is 2^40, forty-one binary digits and
    // so more than the register's 27 cells, which is what forces radix 10 on leaving.
    enter("0x10000000000");
    run(commands::setIntegerMode(false));
    EXPECT_EQ(state().radix, 10);
    EXPECT_EQ(state().entryValue, 1099511627776.0);
    EXPECT_EQ(cellText(state().entry), "97 95 1 100 9 9 5 1 1 6 2 7 7 7 6 94");
}

// --- Outside the mode: the new operators on the 32-bit view, the strip, the bits.

struct ViewCase {
    const char* a;
    Action op;
    const char* b;
    double result;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.a << " op " << int(c.op) << " " << c.b; }

// Derives from EngineFixture directly, since these cases never enter the integer mode.
class ViewShifts : public EngineFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewShifts, OnTheSigned32BitView)
{
    const ViewCase& c = GetParam();
    enter(c.a);
    run(c.op);
    enter(c.b);
    EXPECT_EQ(state().resultValue, c.result);
    EXPECT_FALSE(state().integer.enabled);
}

// Operands are cut to their low 32 bits: 4294967297 is 2^32 + 1 and becomes 1. The count is taken
// modulo 32, so 33 shifts by one, unlike the integer mode, where a count past the size empties the
// word. -8 is 4294967288 without its sign, and half of that is 2147483644.
INSTANTIATE_TEST_SUITE_P(
    NormalMode, ViewShifts,
    ::testing::Values(ViewCase{"-8", Action::ShiftRight, "1", -4.0},
                      ViewCase{"-8", Action::LogicalShiftRight, "1", 2147483644.0},
                      ViewCase{"1", Action::RotateLeft, "31", -2147483648.0},
                      ViewCase{"1", Action::RotateRight, "1", -2147483648.0},
                      ViewCase{"4294967297", Action::ShiftRight, "0", 1.0},
                      ViewCase{"-1", Action::LogicalShiftRight, "33", 2147483647.0},
                      ViewCase{"6", Action::ShiftLeft, "1", 12.0}));

TEST_F(IntegerMode, OutsideTheModeByteSwapTakesThe32BitView)
{
    enter("305419896");  // 0x12345678
    run(Action::ByteSwap);
    EXPECT_EQ(state().entryValue, 2018915346.0);  // 0x78563412
    enter("5");
    // Flipping a bit does nothing outside the mode; otherwise the 5 would have become 4.
    run(commands::flipBit(0));
    EXPECT_EQ(cellText(state().entry), "97 95 5 94");
}

TEST_F(IntegerMode, OutsideTheModeTheStripReadsTheTypedDigitsExactly)
{
    // The strip has to work from the typed digits here, because the entry's double value would
    // already be 9007199254740992.
    type("9007199254740993");  // one more than a double holds
    ASSERT_TRUE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryBases->decimal, "9007199254740993");
    EXPECT_EQ(state().entryBases->hexadecimal, "20000000000001");
    run(Action::ClearEntry);
    type("1a");  // a letter beyond the radix keeps its place: 1 × 10 + 10
    ASSERT_TRUE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryBases->decimal, "20");
    run(Action::ClearEntry);
    // A fraction made of zeros still counts as a whole number. The 1 typed next makes it 5.01, and
    // the strip disappears.
    type("5.0");
    ASSERT_TRUE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryBases->decimal, "5");
    type("1");
    EXPECT_FALSE(state().entryBases.hasValue());
}

TEST_F(IntegerMode, TheBaseStripAndTheBitView)
{
    enter("255");
    ASSERT_TRUE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryBases->hexadecimal, "ff");
    EXPECT_EQ(state().entryBases->decimal, "255");
    EXPECT_EQ(state().entryBases->octal, "377");
    EXPECT_EQ(state().entryBases->binary, "11111111");
    ASSERT_TRUE(state().entryDoubleBits.hasValue());
    // The exponent is the power of two with the bias removed: 255 is a little under 2 × 2^7, and
    // 2.5 further down is 1.25 × 2^1.
    EXPECT_EQ(state().entryDoubleBits->exponent, 7);
    EXPECT_TRUE(state().entryBits.empty());

    // With the mode off a negative whole number is shown in 64 bits: 2^64 - 255 ends in 01 after
    // fourteen f digits, while the decimal line keeps its sign.
    type("Z");
    ASSERT_TRUE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryBases->hexadecimal, "ffffffffffffff01");
    EXPECT_EQ(state().entryBases->decimal, "-255");
    EXPECT_TRUE(state().entryDoubleBits->sign);

    enter("2.5");
    EXPECT_FALSE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryDoubleBits->exponent, 1);

    // Entering the mode truncates 2.5 to 2, and the double's bits give way to the bits of the
    // word.
    enterMode(S16);
    EXPECT_EQ(entryRow(), "2");
    EXPECT_FALSE(state().entryDoubleBits.hasValue());
    enter("-2");
    ASSERT_TRUE(state().entryBases.hasValue());
    EXPECT_EQ(state().entryBases->hexadecimal, "fffe");
    EXPECT_EQ(state().entryBases->decimal, "-2");
    // Sixteen bits of -2 are 65534, which is 177776 in octal; in the mode the strip is as wide as
    // the word.
    EXPECT_EQ(state().entryBases->octal, "177776");
    EXPECT_EQ(state().entryBases->binary, "1111111111111110");
    // The size is asserted first because front() and back() on an empty list would be undefined.
    ASSERT_EQ(state().entryBits.size(), 16u);
    EXPECT_TRUE(state().entryBits.front());
    EXPECT_FALSE(state().entryBits.back());
    // Bit 0 is the last element, since entryBits runs from the top bit down. Setting it turns -2
    // into -1.
    run(commands::flipBit(0));
    EXPECT_TRUE(state().entryBits.back());
    EXPECT_EQ(entryRow(), "-1");
}

// --- After "=" and Enter: the result stays exact.

struct FinishCase {
    WordFormat format;
    int radix;
    std::string keys;  // typed as the keyboard types them: = finishes, P is Enter
    std::string entry;
    std::string result;
};

void PrintTo(const FinishCase& c, std::ostream* os)
{
    *os << formatName(c.format) << " radix " << c.radix << ": " << c.keys;
}

class AfterTheFinish : public IntegerMode, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(AfterTheFinish, TheRowsStayExact)
{
    const FinishCase& c = GetParam();
    enterMode(c.format, c.radix);
    type(c.keys);
    EXPECT_EQ(entryRow(), c.entry);
    EXPECT_EQ(resultRow(), c.result);
}

// Sixty-four ones are the largest U64 word; subtracting 1 clears nothing but the lowest bit, hence
// the string below with a zero at its end.
const std::string Ones64(64, '1');
const std::string Ones63Zero = std::string(63, '1') + "0";

// In S8, 100 + 100 is 200, which wraps to -56, and the sign key then turns the result, not the
// typed 100, into 56. 9007199254740993 * 3 - 2 is 27021597764222977, odd and beyond 2^53, so a
// result that passed through a double on the way would differ. After "=" the entry row still shows
// the last operand; after Enter it shows the result.
INSTANTIATE_TEST_SUITE_P(
    Words, AfterTheFinish,
    ::testing::Values(
        // "=" leaves the display as it is.
        FinishCase{U64, 10, "18446744073709551615-1=", "1", "18446744073709551614"},
        // An operator goes on from the result, whole.
        FinishCase{U64, 10, "18446744073709551615-1=+1=", "1", "18446744073709551615"},
        FinishCase{U64, 10, "18446744073709551615-1=+", "0", "18446744073709551614"},
        FinishCase{U64, 16, "ffffffffffffffff-1=+1=", "1", "ffffffffffffffff"},
        FinishCase{U64, 2, Ones64 + "-1=+1=", "1", Ones64},
        FinishCase{S64, 10, "9007199254740993*3=-2=", "2", "27021597764222977"},
        // The next digit starts a new number and a new calculation.
        FinishCase{U64, 10, "18446744073709551615-1=5", "5", "5"},
        FinishCase{U64, 10, "18446744073709551615-1=5+1=", "1", "6"},
        // The sign goes on from the result.
        FinishCase{S8, 10, "100+100=Z", "56", "56"},
        FinishCase{S64, 10, "9223372036854775806+1=Z", "-9223372036854775807", "-9223372036854775807"},
        // Enter takes the result as the entry; the next digit replaces it.
        FinishCase{U64, 10, "18446744073709551615-1P", "18446744073709551614", "18446744073709551614"},
        FinishCase{U64, 2, Ones64 + "-1P", Ones63Zero, Ones63Zero},
        FinishCase{U64, 10, "18446744073709551615-1P3", "3", "3"},
        FinishCase{U64, 10, "18446744073709551615-1P+1=", "1", "18446744073709551615"},
        FinishCase{U64, 10, "18446744073709551615-1=P", "18446744073709551614", "18446744073709551614"}));

TEST_F(IntegerMode, TheTapeLineOfAFinishedCalculationIsExact)
{
    enterMode(U64);
    type("18446744073709551615-1");
    const Snapshot& finished = run(Action::FinishCalculation);
    ASSERT_TRUE(finished.finishedCalculation.has_value());
    EXPECT_EQ(finished.finishedCalculation->line, "18446744073709551615 \u2212 1 = 18446744073709551614");
    EXPECT_TRUE(state().calculationFinished);

    run(Action::ClearAll);
    run(commands::setRadix(2));
    type(Ones64 + "-1");
    // Taking the result finishes a calculation too. In a radix other than 10 the line ends with
    // the radix in brackets, as the digits alone would not tell it.
    const Snapshot& inRadix2 = run(Action::TakeResult);
    ASSERT_TRUE(inRadix2.finishedCalculation.has_value());
    EXPECT_EQ(inRadix2.finishedCalculation->line, Ones64 + " \u2212 1 = " + Ones63Zero + " (2)");
    EXPECT_EQ(inRadix2.finishedCalculation->radix, 2);

    // In radix 10 a negative signed number carries the display's minus.
    enterMode(S8);
    // Drops what the change to S8 left of the calculation in radix 2, so that the next line starts
    // from an empty chain.
    run(Action::ClearAll);
    type("5-8=");
    ASSERT_TRUE(state().finishedCalculation.has_value());
    EXPECT_EQ(state().finishedCalculation->line, "5 \u2212 8 = \u22123");
}

TEST_F(IntegerMode, AfterTheFinishTheMemoryKeysStoreTheResultWhole)
{
    enterMode(U64);
    type("18446744073709551615-1=");
    // The entry row still holds 1 after "=", yet the cell must receive the result. The value 2^64
    // - 2 would be rounded by a double, so the text also proves that the cell holds a word.
    run(Action::StoreInCell);
    EXPECT_EQ(wordText(state().integer.memoryCells[0], 10), "18446744073709551614");
    // Clearing empties the calculation but not the memory cells, so the recall brings back the
    // stored number and not a leftover entry.
    run(Action::ClearAll);
    run(Action::RecallCell);
    EXPECT_EQ(entryRow(), "18446744073709551614");
}

TEST_F(IntegerMode, ATapeLineTakenBackIsAWordOfTheMode)
{
    enterMode(S8);
    type("7");
    // A value put in this way is wrapped and flagged, 300 - 256 = 44, where the pasted text "256"
    // is refused in a U8 word. It replaces the typed 7, and the next value, which fits, takes the
    // flag away.
    run(commands::enterValue(300.0));
    EXPECT_EQ(entryRow(), "44");
    EXPECT_TRUE(state().integer.overflow);
    run(commands::enterValue(-5.0));
    EXPECT_EQ(entryRow(), "-5");
    EXPECT_FALSE(state().integer.overflow);
}

// --- The integer operators typed, in either mode.

struct TypedCase {
    bool integerMode;
    // Used while integerMode is true; the rows for the normal mode carry S64 merely to fill the
    // place.
    WordFormat format;
    int radix;
    const char* keys;
    const char* result;  // the result row as the display writes it
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << (c.integerMode ? formatName(c.format) : std::string("normal mode")) << " radix " << c.radix << ": "
        << c.keys;
}

class TypedOperators : public IntegerMode, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedOperators, EachCharacterHasItsOperator)
{
    const TypedCase& c = GetParam();
    if (c.integerMode)
        enterMode(c.format, c.radix);
    else
        run(commands::setRadix(c.radix));
    type(c.keys);
    EXPECT_EQ(registerText(state().result), c.result);
}

// '<' and '>' shift, '%' is the remainder and '~' inverts. The right shift follows the signedness:
// 80 in S8 has its top bit set and copies it, giving c0, while U8 fills with zero and gives 40.
// 1<40 is 2^40 and needs the 64-bit word of the mode. The remainder keeps the dividend's sign, so
// -17 % 5 is -2.
INSTANTIATE_TEST_SUITE_P(
    EitherMode, TypedOperators,
    ::testing::Values(TypedCase{false, S64, 10, "12&10", "8"}, TypedCase{false, S64, 10, "12|3", "15"},
                      TypedCase{false, S64, 10, "12^10", "6"}, TypedCase{false, S64, 10, "5~", "\u22126"},
                      TypedCase{false, S64, 10, "1<4", "16"}, TypedCase{false, S64, 10, "16Z>2", "\u22124"},
                      TypedCase{false, S64, 10, "40>3", "5"}, TypedCase{false, S64, 10, "17%5", "2"},
                      TypedCase{false, S64, 16, "ff&f0", "f0"},
                      TypedCase{true, S64, 10, "12&10", "8"}, TypedCase{true, S64, 10, "12|3", "15"},
                      TypedCase{true, S64, 10, "12^10", "6"}, TypedCase{true, U8, 10, "5~", "250"},
                      TypedCase{true, S64, 10, "1<40", "1099511627776"},
                      TypedCase{true, S8, 16, "80>1", "c0"}, TypedCase{true, U8, 16, "80>1", "40"},
                      TypedCase{true, S64, 16, "8000000000000000>4", "f800000000000000"},
                      TypedCase{true, S64, 10, "17%5", "2"}, TypedCase{true, S64, 10, "17Z%5", "\u22122"}));

// --- Outside the mode a prefixed integer pastes as a programmer writes it.

struct PrefixedCase {
    int radix;
    const char* text;
    const char* entry;  // the entry row; the entry before the paste is 7
    // Empty when the text is taken; otherwise the kind whose message the paste must answer with.
    std::optional<FaultKind> fault;
};

void PrintTo(const PrefixedCase& c, std::ostream* os) { *os << "radix " << c.radix << " \"" << c.text << "\""; }

class PrefixedPaste : public IntegerMode, public ::testing::WithParamInterface<PrefixedCase> {};

TEST_P(PrefixedPaste, OutsideTheMode)
{
    const PrefixedCase& c = GetParam();
    run(commands::setRadix(c.radix));
    // Outside the mode a digit beyond the radix is accepted, so the 7 stands even in radix 2 and
    // shows that a refused text left the entry alone.
    type("7");
    const std::string fault = faultOf(commands::paste(c.text));
    EXPECT_EQ(fault, c.fault ? faultMessage(*c.fault) : "");
    EXPECT_EQ(registerText(state().entry), c.entry);
}

// The value becomes a double here: sixty-four one bits round up to 2^64, 18446744073709551616. A
// sixty-fifth bit is out of range, and so is 0x10000000 in radix 2, which needs twenty-nine digits
// where the register has 27 cells. Unprefixed text is decimal whatever the radix, so "10" gives
// "a" in radix 16 and "ff" is no number.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrefixedPaste,
    ::testing::Values(PrefixedCase{10, "0xff", "255", {}}, PrefixedCase{10, "0XFF", "255", {}},
                      PrefixedCase{10, "$Ff", "255", {}}, PrefixedCase{10, "0o17", "15", {}},
                      PrefixedCase{10, "0b1010_1010", "170", {}}, PrefixedCase{10, " -0x10\n", "\u221216", {}},
                      PrefixedCase{10, "\u22120x10", "\u221216", {}}, PrefixedCase{16, "0b1010", "a", {}},
                      PrefixedCase{2, "0x1f", "11111", {}}, PrefixedCase{10, "0x7fff'ffff", "2147483647", {}},
                      PrefixedCase{10, "0xffffffffffffffff", "18446744073709551616", {}},
                      // Without a prefix the text stays decimal.
                      PrefixedCase{16, "10", "a", {}},
                      PrefixedCase{16, "ff", "7", FaultKind::NotANumber},
                      PrefixedCase{10, "0x", "7", FaultKind::NotANumber},
                      PrefixedCase{10, "0xfg", "7", FaultKind::NotANumber},
                      PrefixedCase{10, "0x1_0000_0000_0000_0000", "7", FaultKind::RegisterRange},
                      PrefixedCase{2, "0x10000000", "7", FaultKind::RegisterRange}));

// The strip and the bits are worked out when read: a snapshot read late, or
// kept, shows the entry its command left.
TEST_F(IntegerMode, TheStripShowsTheEntryItsCommandLeftWheneverItIsRead)
{
    type("12");
    // A copy of its own, kept while further commands run; its strip is first read after them and
    // must still say 12, which is 1.5 × 2^3 and has the exponent 3.
    const Snapshot kept = state();
    type("3");  // unread
    type("4");
    EXPECT_EQ(state().entryBases->decimal, "1234");
    EXPECT_EQ(kept.entryBases->decimal, "12");
    EXPECT_EQ(kept.entryDoubleBits->exponent, 3);
    // The entry 1234 is 0x4d2, and a byte keeps d2. Flipping bit 7 then clears its top bit and
    // gives 52, while the snapshot copied before must go on showing d2 with the top bit set.
    enterMode(S8, 16);
    const Snapshot inTheMode = state();
    run(commands::flipBit(7));
    EXPECT_EQ(inTheMode.entryBases->hexadecimal, "d2");
    EXPECT_EQ(state().entryBases->hexadecimal, "52");
    EXPECT_TRUE(inTheMode.entryBits.front());
    EXPECT_FALSE(state().entryBits.front());
    EXPECT_FALSE(inTheMode.entryDoubleBits);
}

}  // namespace
}  // namespace velkor::test
