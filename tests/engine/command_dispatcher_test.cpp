// The calculator's one door: commands in and snapshots out. Key sequences
// and the cells they leave, each command's evaluation and repaint, and what
// a fault leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arithmetic_faults.h"
#include "engine_test_support.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor::test {
namespace {

// A register written out as its cells: the first is the sign, 97 for plus and 98 for minus; 100 is
// the digit zero, 94 ends the integer part and 99 is the point. Digits from 1 up stand for
// themselves, so one cell can hold 15 or 29.
constexpr const char* ResetCells = "97 95 100 94";
constexpr const char* StartCells = "97 95 100";  // the operand and result rows at start

class Dispatcher : public EngineFixture {};

// Plain keys typed from the start, and the three registers they leave.
struct KeyCase {
    const char* name;
    // Set before the keys are typed, so that they are evaluated in this radix.
    int radix;
    std::string keys;
    const char* entry;
    // The left-hand number of the last operator pushed; without an operator it keeps the start
    // cells, which lack the end marker.
    const char* operand;
    const char* result;
    // Operators pending in the chain afterwards. It stops at 49 however many are typed.
    int chainLength;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name and not as raw bytes. It must stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySequences : public EngineFixture, public ::testing::WithParamInterface<KeyCase> {};

// The keys go through the fixture's type, which lets a fault escape as an exception, so a sequence
// listed here must also run without a fault: 7/0 is expected to leave a zero row, not to throw.
TEST_P(KeySequences, Registers) {
    const KeyCase& c = GetParam();
    run(commands::setRadix(c.radix));
    type(c.keys);
    EXPECT_EQ(cellText(state().entry), c.entry) << "entry";
    EXPECT_EQ(cellText(state().operand), c.operand) << "operand";
    EXPECT_EQ(cellText(state().result), c.result) << "result";
    EXPECT_EQ(state().chainLength, c.chainLength);
}

std::string repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

// Entry and result differ in form: 5.2 is 5 99 2 as typed, but 5 94 99 2 as a result, where a
// one-digit integer part keeps its end marker. A letter is a digit even above the radix, so 1a in
// radix 10 is 1*10 + 10 = 20. After an operator the fresh entry counts as 0, hence 9- shows 9 but
// 9* shows 0. Fractions are rounded to eight places in radix 10, as 2/3 shows. Fifty operators
// leave 49 pending, yet the sum is still 50.
INSTANTIATE_TEST_SUITE_P(
    Radix10, KeySequences,
    ::testing::Values(
        KeyCase{"Digit", 10, "5", "97 95 5 94", StartCells, "97 95 5 94", 0},
        KeyCase{"Zero", 10, "0", ResetCells, StartCells, ResetCells, 0},
        KeyCase{"ZeroZeroFive", 10, "005", "97 95 5 94", StartCells, "97 95 5 94", 0},
        KeyCase{"PointFirst", 10, ".", "97 95 100 99", StartCells, ResetCells, 0},
        KeyCase{"PointFive", 10, ".5", "97 95 100 99 5", StartCells, "97 95 100 94 99 5", 0},
        KeyCase{"Fraction", 10, "5.2", "97 95 5 99 2", StartCells, "97 95 5 94 99 2", 0},
        KeyCase{"SecondPointIgnored", 10, "5..2.", "97 95 5 99 2", StartCells, "97 95 5 94 99 2", 0},
        KeyCase{"FractionZeros", 10, "1.50", "97 95 1 99 5 100", StartCells, "97 95 1 94 99 5", 0},
        KeyCase{"SignOfZero", 10, "Z", "98 95 100 94", StartCells, ResetCells, 0},
        KeyCase{"SignTwice", 10, "ZZ", ResetCells, StartCells, ResetCells, 0},
        KeyCase{"NegativeFraction", 10, "12.5Z", "98 95 1 2 99 5", StartCells, "98 95 1 2 99 5", 0},
        KeyCase{"NegativePointThree", 10, "0.3Z", "98 95 100 99 3", StartCells, "98 95 100 94 99 3", 0},
        KeyCase{"InnerZero", 10, "305", "97 95 3 100 5 94", StartCells, "97 95 3 100 5 94", 0},
        KeyCase{"LetterA", 10, "a", "97 95 10 94", StartCells, "97 95 1 100 94", 0},
        KeyCase{"OneThenA", 10, "1a", "97 95 1 10 94", StartCells, "97 95 2 100 94", 0},
        KeyCase{"SmallCIsADigit", 10, "c", "97 95 12 94", StartCells, "97 95 1 2 94", 0},
        KeyCase{"LetterT", 10, "t", "97 95 29 94", StartCells, "97 95 2 9 94", 0},
        KeyCase{"NoPrecedence", 10, "2+3*4", "97 95 4 94", "97 95 3 94", "97 95 2 100 94", 2},
        KeyCase{"DivideByZero", 10, "7/0", ResetCells, "97 95 7 94", ResetCells, 1},
        KeyCase{"MinusFreshEntry", 10, "9-", ResetCells, "97 95 9 94", "97 95 9 94", 1},
        KeyCase{"TimesFreshEntry", 10, "9*", ResetCells, "97 95 9 94", ResetCells, 1},
        KeyCase{"TakeResult", 10, "5+3P", "97 95 8 94", "97 95 5 94", "97 95 8 94", 0},
        // the digit after Enter starts a new number
        KeyCase{"TypeAfterTakeResult", 10, "5+3P1", "97 95 1 94", "97 95 5 94", "97 95 1 94", 0},
        KeyCase{"SignedOperand", 10, "10+5Z", "98 95 5 94", "97 95 1 100 94", "97 95 5 94", 1},
        KeyCase{"Clear", 10, "2+3C", ResetCells, ResetCells, ResetCells, 0},
        KeyCase{"OneThird", 10, "1/3", "97 95 3 94", "97 95 1 94", "97 95 100 94 99 3 3 3 3 3 3 3 3", 1},
        KeyCase{"TwoThirds", 10, "2/3", "97 95 3 94", "97 95 2 94", "97 95 100 94 99 6 6 6 6 6 6 6 7", 1},
        KeyCase{"NegativeResult", 10, "4-4-4", "97 95 4 94", "97 95 4 94", "98 95 4 94", 2},
        KeyCase{"Equals", 10, "2=", "97 95 2 94", StartCells, "97 95 2 94", 0},
        KeyCase{"EqualsKey", 10, "2R", "97 95 2 94", StartCells, "97 95 2 94", 0},
        KeyCase{"MeaninglessKeys", 10, "5+ ,QB\x01\xff", ResetCells, "97 95 5 94", "97 95 5 94", 1},
        KeyCase{"UpperCaseLettersAreNotDigits", 10, "5AFXuz", "97 95 5 94", StartCells, "97 95 5 94", 0},
        // a full chain folds its oldest operations: no term is dropped
        KeyCase{"FiftyOperators", 10, repeat("1+", 50), ResetCells, "97 95 1 94", "97 95 5 100 94", 49},
        KeyCase{"FiftyFiveOperators", 10, repeat("1+", 55) + "1", "97 95 1 94", "97 95 1 94", "97 95 5 6 94", 49},
        KeyCase{"BeyondThirtyTwoBits", 10, "99999*99999", "97 95 9 9 9 9 9 94", "97 95 9 9 9 9 9 94",
                "97 95 9 9 9 9 8 100 100 100 100 1 94", 1},
        KeyCase{"SquareOfFourHundredThousand", 10, "400000*400000", "97 95 4 100 100 100 100 100 94",
                "97 95 4 100 100 100 100 100 94", "97 95 1 6 100 100 100 100 100 100 100 100 100 100 94", 1},
        KeyCase{"PointOneAndPointTwo", 10, ".1+.2", "97 95 100 99 2", "97 95 100 99 1", "97 95 100 94 99 3", 1},
        KeyCase{"FortyNineOperators", 10, repeat("1+", 49), ResetCells, "97 95 1 94", "97 95 4 9 94", 49},
        KeyCase{"ChainedDivision", 10, "1/4=", "97 95 4 94", "97 95 1 94", "97 95 100 94 99 2 5", 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The entry keeps the cell typed while the result is written in the radix: 7 in radix 2 stays 7
// above and becomes 1 1 1 below. In radix 30, 1/2 is the single digit 15, since 15/30 is a half,
// and tt+1 is 29*30 + 29 + 1 = 900, or 1 0 0.
INSTANTIATE_TEST_SUITE_P(
    OtherRadixes, KeySequences,
    ::testing::Values(
        KeyCase{"Hex", 16, "ff", "97 95 15 15 94", StartCells, "97 95 15 15 94", 0},
        KeyCase{"HexSum", 16, "ff+1", "97 95 1 94", "97 95 15 15 94", "97 95 1 100 100 94", 1},
        KeyCase{"Binary", 2, "101", "97 95 1 100 1 94", StartCells, "97 95 1 100 1 94", 0},
        KeyCase{"BinaryKeyboardSeven", 2, "7", "97 95 7 94", StartCells, "97 95 1 1 1 94", 0},
        KeyCase{"BinaryThird", 2, "1/11", "97 95 1 1 94", "97 95 1 94",
                "97 95 100 94 99 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1 100 1", 1},
        KeyCase{"Base30T", 30, "t", "97 95 29 94", StartCells, "97 95 29 94", 0},
        KeyCase{"Base30Ten", 30, "10", "97 95 1 100 94", StartCells, "97 95 1 100 94", 0},
        KeyCase{"Base30Half", 30, "1/2", "97 95 2 94", "97 95 1 94", "97 95 100 94 99 15", 1},
        KeyCase{"Base30Carry", 30, "tt+1", "97 95 1 94", "97 95 29 29 94", "97 95 1 100 100 94", 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, EnterAtStartThenAPointKeepsTheZero) {
    // At start the result row holds zero without its end marker; Enter makes
    // that the entry, and a point typed next must not take the zero's cell.
    type("P.");
    EXPECT_EQ(cellText(state().entry), "97 95 100 99");
    type("5");
    EXPECT_EQ(cellText(state().entry), "97 95 100 99 5");
    EXPECT_EQ(cellText(state().result), "97 95 100 94 99 5");
    // After C the result row does carry its end marker, so Enter now takes the other form of zero.
    // The 7 must replace that zero and not follow it.
    type("CP7");
    EXPECT_EQ(cellText(state().entry), "97 95 7 94");
}

TEST_F(Dispatcher, AResultThatRoundsToZeroHasNoMinus) {
    type("0.4-0.3-0.1");  // -2.8e-17 in doubles
    // The value keeps its tiny negative remainder; only the row is rounded. Taking the sign from
    // the value would show a minus before zero, and Enter would then carry it into the entry.
    EXPECT_LT(state().resultValue, 0.0);
    EXPECT_EQ(cellText(state().result), ResetCells);
    type("P");
    EXPECT_EQ(cellText(state().entry), ResetCells);
}

TEST_F(Dispatcher, ACommandThatDoesNotRepaintLeavesTheEntryUntrimmed) {
    // Typing evaluates and trims: the display never shows a leading zero.
    type("005");
    EXPECT_EQ(cellText(state().entry), "97 95 5 94");
    EXPECT_EQ(state().resultValue, 5.0);
    // A zero typed after a cleared entry stays until the next repaint.
    EXPECT_FALSE(run(Action::StoreInCell).repaint) << "storing neither evaluates nor repaints";
    // Storing does not end the number being typed, so the zero is appended to the 5 and the entry
    // becomes 50. After Enter, by contrast, a digit starts a new number.
    EXPECT_TRUE(run(commandOfCharacter('0')).repaint);
    EXPECT_EQ(cellText(state().entry), "97 95 5 100 94");
}

// The register is checked after each key, so a digit that overran it would be caught at the key
// that did it. Keys beyond the 27th digit are dropped without a fault.
TEST_F(Dispatcher, LongTypingFillsTheEntryAndStops) {
    // 27 digits and the marker fill the entry; the result row shows every
    // one of them, as the double holds the number
    for (int i = 0; i < 40; ++i) {
        ASSERT_NO_THROW(run(commandOfCharacter('1'))) << i;
        ASSERT_TRUE(isWellFormed(state().entry)) << cellText(state().entry);
    }
    // Two leading cells, 27 digits and the end marker make 30, which puts the digits in cells 2 to
    // 28 and the marker in cell 29.
    EXPECT_EQ(registerLength(state().entry), 30);
    for (int i = 2; i < 29; ++i) EXPECT_EQ(state().entry[i], 1) << i;
    EXPECT_EQ(state().entry[29], CellIntegerEnd);
    // Twenty-seven ones are more than a double holds exactly, so the row is compared with the form
    // of the stored value, and only its first 15 digits are required to be ones.
    EXPECT_EQ(state().result, registerOfValue(state().resultValue, 10));
    EXPECT_EQ(registerLength(state().result), 30);
    for (int i = 2; i < 17; ++i) EXPECT_EQ(state().result[i], 1) << i;  // the double's 15 digits and more
    // The point takes the place of the end marker, so it fits even in a full entry. The 7 after it
    // finds no cell left and is dropped.
    run(commandOfCharacter('.'));
    EXPECT_EQ(state().entry[29], CellPoint);
    run(commandOfCharacter('7'));
    EXPECT_EQ(state().entry[29], CellPoint);
}

TEST_F(Dispatcher, LongBinaryTypingStaysShowable) {
    run(commands::setRadix(2));
    for (int i = 0; i < 40; ++i) run(commandOfCharacter('1'));  // 27 ones = 2^27 - 1
    // 2^27 - 1 = 134217727 is exact in a double, so here, unlike in radix 10, typed and computed
    // registers agree cell for cell.
    EXPECT_EQ(state().result, state().entry);
    EXPECT_EQ(registerLength(state().result), 30);
}

TEST_F(Dispatcher, TraceFieldsFollowEveryCommand) {
    // The comma applies to the text of the trace fields; the key for the point is still a full
    // stop.
    host_.separator = ",";
    type("2+0.5");
    EXPECT_EQ(host_.trace[4], "0,5") << "the typed value";
    EXPECT_EQ(host_.trace[5], "2,5");
    EXPECT_EQ(host_.trace[6], "2,5");
    EXPECT_EQ(host_.trace[3], "") << "no entry was written from a value";
    // an entry written from a value appends its parts and cells to the
    // fields until the next evaluation replaces the written cells
    // A pasted value is written into the entry: its parts and cells are
    // added to the fields, then the evaluation replaces the written cells.
    host_.clearRecords();
    enter("7,25");
    // The written value is split into integer part and fraction, 7 and 0.25, each after a space.
    EXPECT_EQ(host_.trace[3], " 7 0,25");
    // The append comes first because the entry is written before the chain is evaluated. A repaint
    // ahead of the three sets would show the old result of 2.5 instead of 9.25.
    EXPECT_EQ(host_.events, (std::vector<std::string>{"append 3", "set 4", "set 5", "set 6", "refresh"}));
    EXPECT_EQ(host_.trace[4], "7,25");
    EXPECT_EQ(host_.trace[5], "9,25");
    // Evaluating again replaces fields 4 and 5 with the same values and must not append to field 3
    // a second time.
    type("=");
    EXPECT_EQ(host_.trace[4], "7,25");
    EXPECT_EQ(host_.trace[5], "9,25");
    EXPECT_EQ(host_.trace[3], " 7 0,25");
}

// --- each command: repaints and evaluations

struct CommandCase {
    const char* name;
    Command command;
    // Exact numbers, not minimums: a command that repaints twice fails as well as one that does
    // not repaint.
    int refreshes;
    int evaluations;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class Commands : public EngineFixture, public ::testing::WithParamInterface<CommandCase> {};

// The typed 12+3 gives every command an entry and a pending operator to work on. The records are
// cleared after it so that the counts belong to the command alone.
TEST_P(Commands, RepaintAndEvaluate) {
    const CommandCase& c = GetParam();
    type("12+3");
    host_.clearRecords();
    run(c.command);
    EXPECT_EQ(host_.refreshCount, c.refreshes);
    EXPECT_EQ(host_.evaluations(), c.evaluations);
    if (c.evaluations > 0) {
        EXPECT_EQ(host_.trace[5], decimalText(state().resultValue, "."));
    }
}

// Characters without a meaning still evaluate and repaint. The bitwise operator is pushed without
// evaluating, so it repaints only. Storing, adding to a cell, selecting, listing and copying leave
// the rows as they are and do neither, whereas recalling writes the entry and so does both.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Commands,
    ::testing::Values(
        CommandCase{"Digit", commandOfCharacter('5'), 1, 1},
        CommandCase{"Operator", commandOfCharacter('+'), 1, 1},
        CommandCase{"Equals", commandOfCharacter('='), 1, 1},
        CommandCase{"Evaluate", commands::plain(Action::Evaluate), 1, 1},
        CommandCase{"Meaningless", commandOfCharacter('Q'), 1, 1},
        CommandCase{"Nul", commandOfCharacter('\0'), 1, 1},
        CommandCase{"TypedM", commandOfCharacter('M'), 1, 1},
        CommandCase{"TypedB", commandOfCharacter('B'), 1, 1},
        CommandCase{"TypedF", commandOfCharacter('F'), 1, 1},
        CommandCase{"TakeResult", commandOfCharacter('P'), 1, 1},
        CommandCase{"Clear", commandOfCharacter('C'), 1, 1},
        CommandCase{"ClearEntry", commands::plain(Action::ClearEntry), 1, 1},
        CommandCase{"BitwiseOr", commands::plain(Action::BitwiseOr), 1, 0},
        CommandCase{"RequestOperatorChange", commands::plain(Action::RequestOperatorChange), 0, 0},
        CommandCase{"OperatorChange", commands::changeOperator(Action::Subtract, 1), 1, 1},
        CommandCase{"OperatorChangeOther", commands::changeOperator(Action::Remainder, 1), 1, 1},
        CommandCase{"SelectCell", commands::selectCell(3), 0, 0},
        CommandCase{"StoreInCell", commands::plain(Action::StoreInCell), 0, 0},
        CommandCase{"AddToCell", commands::plain(Action::AddToCell), 0, 0},
        CommandCase{"ClearCells", commands::plain(Action::ClearCells), 0, 0},
        CommandCase{"RecallCell", commands::plain(Action::RecallCell), 1, 1},
        CommandCase{"ListChain", commands::plain(Action::ListChain), 0, 0},
        CommandCase{"CopyEntry", commands::plain(Action::CopyEntry), 0, 0}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// A typed B must neither clear the entry nor touch the chain: 12 + 3 stays 15.
TEST_F(Dispatcher, PlainBHasNoBranch) {
    type("12+3B");
    EXPECT_EQ(cellText(state().entry), "97 95 3 94");
    EXPECT_EQ(cellText(state().result), "97 95 1 5 94");
}

TEST_F(Dispatcher, ControlBEvaluatesBeforeItRepaints) {
    // 5 + 3, then clear entry: 5 / 0 / 5 on the screen at once.
    type("5+3");
    run(Action::CopyEntry);  // values the entry
    EXPECT_EQ(state().entryValue, 3.0);
    host_.clearRecords();
    // Only the entry is cleared; the pending 5+ stays, so the new result is 5 + 0 = 5.
    run(Action::ClearEntry);
    EXPECT_EQ(state().entry, resetForm());
    EXPECT_EQ(state().entryValue, 0.0);
    // The row is captured at the moment of the repaint. Checking the state afterwards could not
    // tell a repaint that came too early, with the old 8 still showing.
    ASSERT_EQ(host_.resultAtRefresh.size(), 1u);
    EXPECT_EQ(cellText(host_.resultAtRefresh[0]), "97 95 5 94") << "the repaint sees the new result";
    EXPECT_EQ(cellText(state().result), "97 95 5 94");
    const std::vector<std::string> order = {"set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order);
}

TEST_F(Dispatcher, TailEvaluatesBeforeItRepaints) {
    type("12+");
    host_.clearRecords();
    run(commandOfCharacter('3'));
    const std::vector<std::string> order = {"set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order);
    ASSERT_EQ(host_.resultAtRefresh.size(), 1u);
    EXPECT_EQ(cellText(host_.resultAtRefresh[0]), "97 95 1 5 94");
}

// The push moves 12 to the operand and leaves a fresh entry of 0, so the repaint sees 12 * 0 = 0.
// All of that must reach the display in a single repaint.
TEST_F(Dispatcher, OperatorRepaintsOnceAfterTheEvaluation) {
    type("12");
    host_.clearRecords();
    run(commandOfCharacter('*'));
    const std::vector<std::string> order = {"set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order);
    ASSERT_EQ(host_.resultAtRefresh.size(), 1u);
    EXPECT_EQ(cellText(host_.resultAtRefresh[0]), ResetCells);
    EXPECT_EQ(cellText(state().operand), "97 95 1 2 94");
}

TEST_F(Dispatcher, ClearResetsValuesAndChain) {
    type("2+3*4");
    run(Action::CopyEntry);  // values the entry
    EXPECT_EQ(state().entryValue, 4.0);
    type("C");
    EXPECT_EQ(state().entryValue, 0.0);
    EXPECT_EQ(state().resultValue, 0.0);
    EXPECT_EQ(state().chainLength, 0);
    // The loop goes over the whole array and not just the pending part, since chainLength is
    // already 0 and would hide values left behind in the slots.
    for (const ChainEntry& slot : state().chain) {
        EXPECT_EQ(slot.value, 0.0);
        EXPECT_EQ(slot.op, ' ');
    }
}

TEST_F(Dispatcher, EveryByteAsAPlainCommand) {
    // Only the listed characters act; every other byte re-evaluates and repaints.
    // The integer operators join the chain unevaluated, as their buttons do.
    const std::string integerOperators = "&|^<>%";
    // Characters that change the entry, the operand or the chain, or may do so. R is left out
    // because it only evaluates, which is what the rest of the bytes do too.
    const std::string acting = "0123456789abcdefghijklmnopqrst.ZC+-*/P=~" + integerOperators;
    // The counter is an int: a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const char command = static_cast<char>(b);
        // Each byte gets its own calculator and recorder, so an operator or a C cannot disturb the
        // bytes that follow.
        Records h;
        Calculator c;
        // The namespace is spelled out because the plain name would find the fixture's own type,
        // which works on the fixture's calculator.
        velkor::test::type(c, h, "7+3");
        const DigitRegister entry = c.snapshot().entry;
        const DigitRegister operand = c.snapshot().operand;
        const std::int32_t length = c.snapshot().chainLength;
        h.clearRecords();
        velkor::test::run(c, h, commandOfCharacter(command));
        EXPECT_GE(h.refreshCount, 1) << b;
        // Both directions are checked: an integer operator must not evaluate, and every other byte
        // must.
        EXPECT_EQ(h.evaluations() >= 1, integerOperators.find(command) == std::string::npos || command == '\0') << b;
        // For a byte without a meaning all of 7 + 3 must survive: entry, operand, chain length and
        // the result 10, with exactly one repaint.
        if (acting.find(command) == std::string::npos || command == '\0') {
            EXPECT_EQ(c.snapshot().entry, entry) << b;
            EXPECT_EQ(c.snapshot().operand, operand) << b;
            EXPECT_EQ(c.snapshot().chainLength, length) << b;
            EXPECT_EQ(cellText(c.snapshot().result), "97 95 1 100 94") << b;
            EXPECT_EQ(h.refreshCount, 1) << b;
        }
    }
}

TEST_F(Dispatcher, TakeBackEvaluatesAndRepaintsAsADigitDoes) {
    type("7+12.5");
    host_.clearRecords();
    run(Action::TakeBack);
    // Only the 5 goes; the point stays as the last cell, and 12 with an open point still counts as
    // 12, so 7 + 12 = 19.
    EXPECT_EQ(cellText(state().entry), "97 95 1 2 99");
    EXPECT_EQ(state().resultValue, 19.0);
    EXPECT_EQ(host_.evaluations(), 1);
    EXPECT_EQ(host_.refreshCount, 1);
    // The first step removes the point and brings back the end marker, the second removes the 2.
    // That leaves 1, and 7 + 1 = 8.
    run(Action::TakeBack);
    run(Action::TakeBack);
    EXPECT_EQ(cellText(state().entry), "97 95 1 94");
    EXPECT_EQ(state().resultValue, 8.0);
    // The operand and the chain are not the entry's: they stay.
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(cellText(state().operand), "97 95 7 94");
}

// Digits at or above the radix are included, such as t in radix 2. A single digit is worth the
// same in any radix, so the value must equal the digit throughout.
TEST_F(Dispatcher, EveryLetterDigitInEveryRadix) {
    for (int radix = MinRadix; radix <= MaxRadix; ++radix) {
        for (int digit = 10; digit <= 29; ++digit) {
            type("C");
            run(commands::setRadix(radix));
            run(commandOfCharacter(static_cast<char>('a' + digit - 10)));
            EXPECT_EQ(cellText(state().entry), "97 95 " + std::to_string(digit) + " 94");
            EXPECT_EQ(state().resultValue, digit);
        }
    }
}

// --- class 3: changing a pending operator

struct ChangeCase {
    const char* name;
    std::string keys;
    // Counts back from the newest operator: 1 is the last, chainLength the first. Zero, a negative
    // number or one too large selects the slot just after the pending ones instead.
    int stepsBack;
    // A character that is no operator, such as X or 5, changes nothing but still uses up the
    // request.
    char command;
    std::string operators;  // the operators of slots 0 to ChainLength afterwards
    const char* result;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class OperatorChange : public EngineFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OperatorChange, ChangesOneSlot) {
    const ChangeCase& c = GetParam();
    type(c.keys);
    const std::int32_t length = state().chainLength;
    // Copied before the change, because state() afterwards shows only the new chain.
    std::vector<double> values;
    for (int i = 0; i < length; ++i) values.push_back(state().chain[i].value);
    run(Action::RequestOperatorChange);
    EXPECT_TRUE(state().operatorChangePending);
    run(commands::changeOperator(operatorAction(c.command), c.stepsBack));
    EXPECT_FALSE(state().operatorChangePending) << "one change per request";
    std::string ops;
    // Reads one slot more than are pending, as that is where an out-of-range step count writes. A
    // slot with no operator is shown as an underscore.
    for (int i = 0; i <= length; ++i) ops += state().chain[i].op == '\0' ? '_' : state().chain[i].op;
    EXPECT_EQ(ops, c.operators);
    EXPECT_EQ(cellText(state().result), c.result);
    EXPECT_EQ(state().chainLength, length);
    for (int i = 0; i < length; ++i) EXPECT_EQ(state().chain[i].value, values[i]) << "values stay";
}

// With three operators, 3 steps back is slot 0: 1*2+3+4 = 9; 2 steps back is slot 1: 1+2-3+4 = 4.
// An operator in the slot after the entry acts as if a zero followed it: 5+3 then minus stays 8,
// then times gives 0. The same holds for a single 5 with an empty chain.
INSTANTIATE_TEST_SUITE_P(
    StepsBack, OperatorChange,
    ::testing::Values(
        ChangeCase{"LastOperator", "5+3", 1, '-', "-_", "97 95 2 94"},
        ChangeCase{"LastOperatorTimes", "5+3", 1, '*', "*_", "97 95 1 5 94"},
        ChangeCase{"StepsZeroTimes", "5+3", 0, '*', "+*", ResetCells},
        ChangeCase{"StepsZeroMinus", "5+3", 0, '-', "+-", "97 95 8 94"},
        ChangeCase{"StepsZeroDivide", "5+3", 0, '/', "+/", ResetCells},
        ChangeCase{"TooManySteps", "1+2+3+4", 9, '*', "+++*", ResetCells},
        ChangeCase{"FirstOfThree", "1+2+3+4", 3, '*', "*++_", "97 95 9 94"},
        ChangeCase{"MiddleOfThree", "1+2+3+4", 2, '-', "+-+_", "97 95 4 94"},
        ChangeCase{"OneTooMany", "1+2+3+4", 4, '-', "+++-", "97 95 1 100 94"},
        ChangeCase{"NegativeSteps", "1+2+3+4", -1, '*', "+++*", ResetCells},
        ChangeCase{"NotAnOperator", "1+2+3+4", 2, 'X', "+++_", "97 95 1 100 94"},
        ChangeCase{"DigitChangesNothing", "1+2+3+4", 2, '5', "+++_", "97 95 1 100 94"},
        ChangeCase{"EmptyChain", "5", 1, '*', "*", ResetCells}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, ChangedOperatorIsUsedOnAndTheNextPushAddsAsUsual) {
    // The push takes the next slot and leaves the changed minus in place, so two operators are
    // pending.
    type("5+3");
    run(commands::changeOperator(Action::Subtract, 1));
    type("+2");
    EXPECT_EQ(state().chainLength, 2);
    EXPECT_EQ(cellText(state().result), "97 95 4 94");  // 5 - 3 + 2
}

// Steps zero writes to the slot that the next push will use. The times sign there makes the result
// 0 for now, and the plus replaces it, giving 5 + 0 = 5.
TEST_F(Dispatcher, PushOverwritesAnOperatorChangedAtStepsZero) {
    type("5");
    run(commands::changeOperator(Action::Multiply, 0));
    EXPECT_EQ(cellText(state().result), ResetCells);
    type("+");
    EXPECT_EQ(state().chain[0].op, '+');
    EXPECT_EQ(cellText(state().result), "97 95 5 94");
}

// --- faults through the dispatcher

TEST_F(Dispatcher, RemainderByZeroFaultsAtEveryCommandUntilTheEntryChanges) {
    type("7");
    // Nothing faults yet, although the fresh entry is 0; the first command that evaluates meets
    // the zero divisor.
    run(Action::Remainder);  // the remainder button pushes without evaluating
    const DigitRegister fitted = state().result;  // 7, from typing it
    host_.clearRecords();
    // Filled by hand after the records are cleared, so that a failing evaluation that wrote these
    // fields would be noticed.
    host_.trace[5] = "7";
    host_.trace[6] = "7";
    int refreshes = 0;
    // None of these keys makes the entry nonzero, so each evaluates 7 rem 0 again. The fault must
    // neither wear off nor add to the chain.
    for (char key : {'=', 'R', '0', 'Q'}) {
        try {
            run(commandOfCharacter(key));
            ADD_FAILURE() << key << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::IntegerDivisionByZero);
        }
        EXPECT_EQ(host_.refreshCount, ++refreshes) << "the display is repainted all the same";
        EXPECT_EQ(state().result, fitted) << key;
        EXPECT_EQ(state().resultValue, 7.0);
        // The typed value is written before the fold and so appears even when the fold faults; the
        // two result fields keep their old text.
        EXPECT_EQ(host_.trace[4], "0");
        EXPECT_EQ(host_.trace[5], "7");
        EXPECT_EQ(host_.trace[6], "7");
        EXPECT_EQ(state().chainLength, 1);
    }
    // the repaint after the fault trims the typed zero
    EXPECT_EQ(cellText(state().entry), ResetCells);
    // A nonzero divisor is enough to recover, with no C needed: 7 rem 3 = 1.
    type("3");
    EXPECT_EQ(host_.refreshCount, refreshes + 1);
    EXPECT_EQ(cellText(state().result), "97 95 1 94");
    EXPECT_EQ(host_.trace[5], "1");
    type("Z");
    EXPECT_EQ(cellText(state().result), "97 95 1 94");  // 7 rem -3
}

TEST_F(Dispatcher, OverflowInTheFoldLeavesTheLastResultThatFitted) {
    // Products of 10^26, each typed behind the result row (whose range
    // faults are left aside here): once the pending product passes the
    // range of a double, every evaluation overflows.
    type("10");
    // Each pass types 27 digits, the most an entry takes; the first continues the 10 already there
    // and loses its last two. Twelve factors of about 10^26 make about 10^312, above the largest
    // double of about 1.8 * 10^308.
    for (int i = 0; i < 12; ++i) {
        for (char k : std::string("1") + std::string(26, '0')) calc_.execute(commandOfCharacter(k));
        calc_.execute(commandOfCharacter('*'));
    }
    const DigitRegister fitted = state().result;  // the product with the fresh entry 0
    EXPECT_EQ(cellText(fitted), ResetCells);
    // The entry 1 is harmless in itself; it is the product already pending that overflows.
    EXPECT_THROW(type("1"), ArithmeticFault);
    EXPECT_EQ(state().result, fitted);
    host_.clearRecords();
    host_.trace[5] = "0";
    EXPECT_THROW(run(commandOfCharacter('=')), ArithmeticFault);
    EXPECT_EQ(host_.refreshCount, 1);
    EXPECT_EQ(state().result, fitted);
    EXPECT_EQ(state().resultValue, 0.0);
    EXPECT_EQ(host_.trace[4], "1");
    EXPECT_EQ(host_.trace[5], "0");
    // Clearing drops the pending product, so the evaluation that follows no longer faults.
    type("C");
    EXPECT_EQ(cellText(state().result), ResetCells);
}

TEST_F(Dispatcher, ResultBeyondTheRegisterRangeIsReportedAndTheRowsRepaintedFromTheRegisters) {
    // 10^26 has 27 digits and fits; 10^27 has 28 and does not.
    type("1000000000*1000000000*100000000");
    const DigitRegister fitted = state().result;
    // Stops the test unless the largest power of ten that fits is really on the row, since the
    // checks below compare with it.
    ASSERT_EQ(fitted, registerOfValue(1e26, 10));
    host_.clearRecords();
    int refreshes = 0;
    // The first key lengthens the last factor from 10^8 to 10^9; the second only changes the sign,
    // and the minus makes the number no shorter.
    for (char key : {'0', 'Z'}) {  // 10^27 and -10^27
        try {
            run(commandOfCharacter(key));
            ADD_FAILURE() << key << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::RegisterRange);
            EXPECT_STREQ(fault.what(), faultMessage(FaultKind::RegisterRange));
        }
        EXPECT_EQ(host_.refreshCount, ++refreshes);
        EXPECT_EQ(state().result, fitted);
        EXPECT_EQ(host_.resultAtRefresh.back(), fitted);
    }
    EXPECT_EQ(cellText(state().entry), "98 95 1 100 100 100 100 100 100 100 100 100 94");
    // The value was computed and is finite, so the trace shows it even though the row can't. That
    // differs from an overflow in the fold, which leaves this field alone.
    EXPECT_EQ(host_.trace[5], "-1E27");
    // With the entry back at 0 the product is 0 and fits again, while the two factors of 10^9 stay
    // pending.
    run(Action::ClearEntry);
    EXPECT_EQ(cellText(state().result), ResetCells);
    type("7");
    EXPECT_EQ(cellText(state().result),
              "97 95 7 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 94");  // 7 * 10^18
}

TEST_F(Dispatcher, ADigitThatFaultsTheEvaluationIsShownWithTheLastResultThatFitted) {
    // (10^9 - 1)^3 has 27 digits and fits; ten nines as the last factor do not.
    type("999999999*999999999*999999999");
    const DigitRegister fitted = state().result;
    // Multiplied in the same order as the chain folds, so that both sides round alike.
    EXPECT_EQ(fitted, registerOfValue(999999999.0 * 999999999.0 * 999999999.0, 10));
    EXPECT_EQ(registerLength(fitted), 30);
    host_.clearRecords();
    // The tenth nine makes the product about 10^28, which needs more than the 27 digits of a row.
    EXPECT_THROW(run(commandOfCharacter('9')), ArithmeticFault);
    EXPECT_EQ(cellText(state().entry), "97 95 9 9 9 9 9 9 9 9 9 9 94") << "the digit is accepted";
    ASSERT_EQ(host_.refreshCount, 1) << "the rows are repainted once";
    // The repaint happens although the command ends in a fault: the user sees the new digit above
    // the old result.
    EXPECT_EQ(host_.resultAtRefresh[0], fitted);
}

// Every command that changes the entry, the radix or the chain ends with the
// evaluation and then the repaint, so that the repaint sees the result of
// the chain with the entry as it now stands.
struct ShowingCommandCase {
    const char* name;
    Command command;
    const char* result;  // the result row the repaint sees, after 2 + 9
};

void PrintTo(const ShowingCommandCase& c, std::ostream* os) { *os << c.name; }

class CommandsThatShowTheResult : public EngineFixture, public ::testing::WithParamInterface<ShowingCommandCase> {};

TEST_P(CommandsThatShowTheResult, EvaluateBeforeTheyRepaint) {
    const ShowingCommandCase& c = GetParam();
    // Puts 4 in a memory cell for the recall case. The C that follows clears the calculation but
    // not the cell, so recalling gives 2 + 4 = 6.
    type("4");
    run(Action::StoreInCell);
    type("C2+9");
    host_.clearRecords();
    run(c.command);
    // Must stop the test when there was no repaint, as back() on an empty vector is undefined.
    ASSERT_FALSE(host_.resultAtRefresh.empty());
    EXPECT_EQ(cellText(host_.resultAtRefresh.back()), c.result);
    EXPECT_EQ(host_.events.back(), "refresh");
    EXPECT_EQ(cellText(state().result), c.result);
}

// Each row is 2 plus the command applied to 9: the root gives 2 + 3, the square 2 + 81. The sine
// row is that of 9 degrees, 0.15643447. Bitwise not of 9 is -10, hence -8. In radix 16 the 9 keeps
// its value, and the sum 11 is one digit in a single cell.
INSTANTIATE_TEST_SUITE_P(
    EntryRadixAndChain, CommandsThatShowTheResult,
    ::testing::Values(
        ShowingCommandCase{"Root", commands::function(ScientificFunction::SquareRoot, false, false), "97 95 5 94"},
        ShowingCommandCase{"Square", commands::function(ScientificFunction::Square, false, false), "97 95 8 3 94"},
        ShowingCommandCase{"Sine", commands::function(ScientificFunction::Sine, true, false), "97 95 2 94 99 1 5 6 4 3 4 4 7"},
        ShowingCommandCase{"Pi", commands::plain(Action::Pi), "97 95 5 94 99 1 4 1 5 9 2 6 5"},
        ShowingCommandCase{"CommonLogarithm", commands::plain(Action::CommonLogarithm), "97 95 2 94 99 9 5 4 2 4 2 5 1"},
        ShowingCommandCase{"Reciprocal", commands::plain(Action::Reciprocal), "97 95 2 94 99 1 1 1 1 1 1 1 1"},
        ShowingCommandCase{"Not", commands::plain(Action::BitwiseNot), "98 95 8 94"},
        ShowingCommandCase{"Recall", commands::plain(Action::RecallCell), "97 95 6 94"},
        ShowingCommandCase{"Paste", commands::paste("40"), "97 95 4 2 94"},
        ShowingCommandCase{"Convert", commands::convertEntry(16), "97 95 11 94"},
        ShowingCommandCase{"Radix", commands::setRadix(16), "97 95 11 94"},
        ShowingCommandCase{"ClearEntry", commands::plain(Action::ClearEntry), "97 95 2 94"}),
    [](const ::testing::TestParamInfo<ShowingCommandCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, ConvertingTwoHundredFiftyFiveShowsItsValueInTheNewRadix) {
    type("255");
    run(commands::convertEntry(16));
    // 255 = 15*16 + 15, so the three decimal digits become two cells of 15.
    EXPECT_EQ(cellText(state().entry), "97 95 15 15 94");
    EXPECT_EQ(cellText(state().result), "97 95 15 15 94") << "ff, not the digits 255 (597 in radix 16)";
    EXPECT_EQ(host_.events.back(), "refresh");
}

TEST_F(Dispatcher, AFunctionWhoseEvaluationFaultsStillRepaintsTheNewEntry) {
    // 7 rem, then pi: the entry becomes pi, the remainder by its integer
    // part 3 fits; then 1/x of pi: 0.318... gives a remainder by zero.
    type("7");
    run(Action::Remainder);
    // The integer part of pi is 3, and 7 rem 3 = 1 is the last result that fits before the fault.
    run(Action::Pi);
    EXPECT_EQ(cellText(state().result), "97 95 1 94");
    host_.clearRecords();
    // The integer part of 0.318 is 0. The function itself succeeds; it is the evaluation after it
    // that faults, so the entry has already been replaced.
    EXPECT_THROW(run(Action::Reciprocal), ArithmeticFault);
    ASSERT_EQ(host_.refreshCount, 1);
    EXPECT_EQ(cellText(state().entry), "97 95 100 94 99 3 1 8 3 100 9 8 9") << "the new entry is kept";
    EXPECT_EQ(cellText(state().result), "97 95 1 94") << "the last result that fitted stays";
}

}  // namespace
}  // namespace velkor::test
