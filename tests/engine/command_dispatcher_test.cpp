// The command dispatcher: key sequences and the cells they leave, each
// command of each class, the repaints and layout codes it asks for, and what
// a fault leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arithmetic_faults.h"
#include "engine_test_support.h"
#include "radix_conversion.h"
#include "text_forms.h"
#include "calculator_test_access.h"

namespace velkor::test {
namespace {

constexpr const char* ResetCells = "97 95 100 94";
constexpr const char* StartCells = "97 95 100";  // the operand and result rows at start

class Dispatcher : public EngineFixture {};

// Plain keys typed from the start, and the three registers they leave.
struct KeyCase {
    const char* name;
    int radix;
    std::string keys;
    const char* entry;
    const char* operand;
    const char* result;
    int chainLength;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySequences : public EngineFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySequences, Registers) {
    const KeyCase& c = GetParam();
    velkor::writableState(calc_).radix = c.radix;
    type(calc_, c.keys);
    EXPECT_EQ(cellText(calc_.entryRegister()), c.entry) << "entry";
    EXPECT_EQ(cellText(calc_.operandRegister()), c.operand) << "operand";
    EXPECT_EQ(cellText(calc_.resultRegister()), c.result) << "result";
    EXPECT_EQ(calc_.chainLength(), c.chainLength);
}

std::string repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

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
        KeyCase{"TypeAfterTakeResult", 10, "5+3P1", "97 95 8 1 94", "97 95 5 94", "97 95 8 1 94", 0},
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
    type(calc_, "P.");
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 100 99");
    type(calc_, "5");
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 100 99 5");
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 100 94 99 5");
    type(calc_, "CP7");
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 7 94");
}

TEST_F(Dispatcher, AResultThatRoundsToZeroHasNoMinus) {
    type(calc_, "0.4-0.3-0.1");  // -2.8e-17 in doubles
    EXPECT_LT(calc_.resultValue(), 0.0);
    EXPECT_EQ(cellText(calc_.resultRegister()), ResetCells);
    type(calc_, "P");
    EXPECT_EQ(cellText(calc_.entryRegister()), ResetCells);
}

TEST_F(Dispatcher, WithoutTheRepaintTheEntryKeepsItsLeadingZero) {
    // What a typed digit does up to its repaint.
    const auto typeWithoutRepaint = [&](std::string_view digits) {
        for (char d : digits) {
            calc_.enterCell(d == '0' ? CellZeroDigit : d - '0');
            calc_.evaluate();
        }
    };
    typeWithoutRepaint("5");
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 100 5 94");
    typeWithoutRepaint("05");
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 100 5 100 5 94");
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 5 100 5 94");
}

TEST(DispatcherRepaint, TrimsTheEntryWhateverTheHost) {
    // The repaint is the engine's: a host that draws nothing still leaves
    // the entry as the display shows it.
    NullHost quiet;
    Calculator calc(quiet);
    type(calc, "005");
    EXPECT_EQ(cellText(calc.entryRegister()), "97 95 5 94");
    EXPECT_EQ(calc.resultValue(), 5.0);

    RecordingHost recording;
    Calculator drawn(recording);
    type(drawn, "005");
    EXPECT_EQ(drawn.entryRegister(), calc.entryRegister());
}

TEST_F(Dispatcher, LongTypingFillsTheEntryAndStops) {
    // 27 digits and the marker fill the entry; the result row shows every
    // one of them, as the double holds the number
    for (int i = 0; i < 40; ++i) {
        ASSERT_NO_THROW(calc_.dispatchCommand('1', PlainCommand)) << i;
        ASSERT_TRUE(isWellFormed(calc_.entryRegister())) << cellText(calc_.entryRegister());
    }
    EXPECT_EQ(registerLength(calc_.entryRegister()), 30);
    for (int i = 2; i < 29; ++i) EXPECT_EQ(calc_.entryRegister()[i], 1) << i;
    EXPECT_EQ(calc_.entryRegister()[29], CellIntegerEnd);
    EXPECT_EQ(calc_.resultRegister(), registerOfValue(calc_.resultValue(), 10));
    EXPECT_EQ(registerLength(calc_.resultRegister()), 30);
    for (int i = 2; i < 17; ++i) EXPECT_EQ(calc_.resultRegister()[i], 1) << i;  // the double's 15 digits and more
    calc_.dispatchCommand('.', PlainCommand);
    EXPECT_EQ(calc_.entryRegister()[29], CellPoint);
    calc_.dispatchCommand('7', PlainCommand);
    EXPECT_EQ(calc_.entryRegister()[29], CellPoint);
}

TEST_F(Dispatcher, LongBinaryTypingStaysShowable) {
    velkor::writableState(calc_).radix = 2;
    for (int i = 0; i < 40; ++i) calc_.dispatchCommand('1', PlainCommand);  // 27 ones = 2^27 - 1
    EXPECT_EQ(calc_.resultRegister(), calc_.entryRegister());
    EXPECT_EQ(registerLength(calc_.resultRegister()), 30);
}

TEST_F(Dispatcher, TraceFieldsFollowEveryCommand) {
    host_.separator = ",";
    type(calc_, "2+0.5");
    EXPECT_EQ(host_.trace[4], "0,5") << "the typed value";
    EXPECT_EQ(host_.trace[5], "2,5");
    EXPECT_EQ(host_.trace[6], "2,5");
    EXPECT_EQ(host_.trace[3], "") << "no entry was written from a value";
    // an entry written from a value appends its parts and cells to the
    // fields until the next evaluation replaces the written cells
    velkor::writableState(calc_).entryValue = 7.25;
    calc_.valueToRegister(Pair::Entry);
    EXPECT_EQ(host_.trace[3], " 7 0,25");
    EXPECT_EQ(host_.trace[4], "0,5" + traceCells(regFromText("97 95 7 94 99 2 5")));
    type(calc_, "=");
    EXPECT_EQ(host_.trace[4], "7,25");
    EXPECT_EQ(host_.trace[5], "9,25");
    EXPECT_EQ(host_.trace[3], " 7 0,25");
}

// --- each command: repaints, evaluations, window requests

struct CommandCase {
    const char* name;
    char command;
    int commandClass;
    bool scientificShown;
    bool radixShown;
    int refreshes;
    int evaluations;
    std::vector<int> layout;
    int menus;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class Commands : public EngineFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, WindowRequests) {
    const CommandCase& c = GetParam();
    type(calc_, "12+3");
    host_.clearRecords();
    host_.scientificShown = c.scientificShown;
    host_.radixShown = c.radixShown;
    calc_.dispatchCommand(c.command, c.commandClass);
    EXPECT_EQ(host_.refreshCount, c.refreshes);
    EXPECT_EQ(host_.evaluations(), c.evaluations);
    EXPECT_EQ(host_.layoutCodes, c.layout);
    EXPECT_EQ(host_.menuShown, c.menus);
    EXPECT_EQ(host_.trace[5], decimalText(calc_.resultValue(), "."));
}

INSTANTIATE_TEST_SUITE_P(
    AllClasses, Commands,
    ::testing::Values(
        CommandCase{"Digit", '5', 0, false, false, 1, 1, {}, 0},
        CommandCase{"Operator", '+', 0, false, false, 2, 1, {}, 0},
        CommandCase{"EqualsEvaluatesTwice", '=', 0, false, false, 1, 2, {}, 0},
        CommandCase{"EqualsKey", 'R', 0, false, false, 1, 1, {}, 0},
        CommandCase{"Meaningless", 'Q', 0, false, false, 1, 1, {}, 0},
        CommandCase{"Nul", '\0', 0, false, false, 1, 1, {}, 0},
        CommandCase{"Menu", 'M', 0, false, false, 1, 1, {}, 1},
        CommandCase{"PlainB", 'B', 0, false, false, 1, 1, {}, 0},
        CommandCase{"PlainF", 'F', 0, true, true, 1, 1, {}, 0},
        CommandCase{"TakeResult", 'P', 0, false, false, 1, 1, {}, 0},
        CommandCase{"Clear", 'C', 0, false, false, 1, 1, {}, 0},
        CommandCase{"ShowScientific", 'F', 1, false, false, 0, 1, {3, 9}, 0},
        CommandCase{"HideScientific", 'F', 1, true, false, 0, 1, {4, 10, 2, 6, 8}, 0},
        CommandCase{"ShowRadixGroup", 'X', 1, false, false, 0, 1, {1}, 0},
        CommandCase{"HideRadixGroup", 'X', 1, false, true, 0, 1, {2}, 0},
        CommandCase{"ControlB", 'B', 1, false, false, 1, 1, {}, 0},
        CommandCase{"ControlDigit", '5', 1, false, false, 0, 1, {}, 0},
        CommandCase{"ControlOperator", '+', 1, false, false, 0, 1, {}, 0},
        CommandCase{"ControlM", 'M', 1, false, false, 0, 1, {}, 0},
        CommandCase{"ControlSmallF", 'f', 1, true, true, 0, 1, {}, 0},
        CommandCase{"OperatorChange", '-', 3, false, false, 1, 1, {}, 0},
        CommandCase{"OperatorChangeOther", 'M', 3, false, false, 1, 1, {}, 0}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, ControlCommandsWithoutABranchChangeNoRegister) {
    type(calc_, "12+3");
    const DigitRegister entry = calc_.entryRegister();
    const DigitRegister operand = calc_.operandRegister();
    const DigitRegister result = calc_.resultRegister();
    const auto chain = calc_.operationChain();
    for (char command : {'5', '+', 'C', 'P', 'Z', '.', 'M', 'F', 'X', 'q', '\0'}) {
        host_.scientificShown = false;
        calc_.dispatchCommand(command, ControlCommand);
        EXPECT_EQ(calc_.entryRegister(), entry) << command;
        EXPECT_EQ(calc_.operandRegister(), operand) << command;
        EXPECT_EQ(calc_.resultRegister(), result) << command;
        EXPECT_TRUE(sameChain(calc_.operationChain(), chain)) << command;
        EXPECT_EQ(calc_.chainLength(), 1) << command;
    }
}

TEST_F(Dispatcher, PlainBHasNoBranch) {
    type(calc_, "12+3B");
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 3 94");
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 5 94");
}

TEST_F(Dispatcher, ControlBEvaluatesBeforeItRepaints) {
    // 5 + 3, then clear entry: 5 / 0 / 5 on the screen at once.
    type(calc_, "5+3");
    velkor::writableState(calc_).entryValue = 3.0;
    host_.clearRecords();
    calc_.dispatchCommand('B', ControlCommand);
    EXPECT_EQ(calc_.entryRegister(), resetForm());
    EXPECT_EQ(calc_.entryValue(), 0.0);
    ASSERT_EQ(host_.resultAtRefresh.size(), 1u);
    EXPECT_EQ(cellText(host_.resultAtRefresh[0]), "97 95 5 94") << "the repaint sees the new result";
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 5 94");
    const std::vector<std::string> order = {"set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order);
}

TEST_F(Dispatcher, TailEvaluatesBeforeItRepaints) {
    type(calc_, "12+");
    host_.clearRecords();
    calc_.dispatchCommand('3', PlainCommand);
    const std::vector<std::string> order = {"set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order);
    ASSERT_EQ(host_.resultAtRefresh.size(), 1u);
    EXPECT_EQ(cellText(host_.resultAtRefresh[0]), "97 95 1 5 94");
}

TEST_F(Dispatcher, OperatorRepaintsInsideThePushAndInTheTail) {
    type(calc_, "12");
    host_.clearRecords();
    calc_.dispatchCommand('*', PlainCommand);
    const std::vector<std::string> order = {"refresh", "set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order);
    EXPECT_EQ(cellText(host_.resultAtRefresh[0]), "97 95 1 2 94");
    EXPECT_EQ(cellText(host_.resultAtRefresh[1]), ResetCells);
}

TEST_F(Dispatcher, MenuCommandShowsTheMenuWindowOnce) {
    type(calc_, "7M");
    EXPECT_EQ(host_.menuShown, 1);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 7 94");
    host_.clearRecords();
    type(calc_, "M");
    ASSERT_GE(host_.events.size(), 1u);
    EXPECT_EQ(host_.events.front(), "menu");
}

TEST_F(Dispatcher, ClearResetsValuesAndChain) {
    type(calc_, "2+3*4");
    velkor::writableState(calc_).entryValue = 4.0;
    type(calc_, "C");
    EXPECT_EQ(calc_.entryValue(), 0.0);
    EXPECT_EQ(calc_.resultValue(), 0.0);
    EXPECT_EQ(calc_.chainLength(), 0);
    for (const ChainEntry& slot : calc_.operationChain()) {
        EXPECT_EQ(slot.value, 0.0);
        EXPECT_EQ(slot.op, ' ');
    }
}

TEST_F(Dispatcher, EveryByteAsAPlainCommand) {
    // Only the listed characters act; every other byte re-evaluates and repaints.
    const std::string acting = "0123456789abcdefghijklmnopqrst.ZMC+-*/P=";
    for (int b = 0; b < 256; ++b) {
        const char command = static_cast<char>(b);
        RecordingHost h;
        Calculator c(h);
        h.calculator = &c;
        type(c, "7+3");
        const DigitRegister entry = c.entryRegister();
        const DigitRegister operand = c.operandRegister();
        const std::int32_t length = c.chainLength();
        h.clearRecords();
        c.dispatchCommand(command, PlainCommand);
        EXPECT_GE(h.refreshCount, 1) << b;
        EXPECT_GE(h.evaluations(), 1) << b;
        if (acting.find(command) == std::string::npos || command == '\0') {
            EXPECT_EQ(c.entryRegister(), entry) << b;
            EXPECT_EQ(c.operandRegister(), operand) << b;
            EXPECT_EQ(c.chainLength(), length) << b;
            EXPECT_EQ(cellText(c.resultRegister()), "97 95 1 100 94") << b;
            EXPECT_EQ(h.refreshCount, 1) << b;
            EXPECT_EQ(h.menuShown, 0) << b;
        }
    }
}

TEST_F(Dispatcher, TakeBackEvaluatesAndRepaintsAsADigitDoes) {
    type(calc_, "7+12.5");
    host_.clearRecords();
    calc_.dispatchCommand(velkor::command::TakeBack, EditCommand);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 1 2 99");
    EXPECT_EQ(calc_.resultValue(), 19.0);
    EXPECT_EQ(host_.evaluations(), 1);
    EXPECT_EQ(host_.refreshCount, 1);
    calc_.dispatchCommand(velkor::command::TakeBack, EditCommand);
    calc_.dispatchCommand(velkor::command::TakeBack, EditCommand);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 1 94");
    EXPECT_EQ(calc_.resultValue(), 8.0);
    // The operand and the chain are not the entry's: they stay.
    EXPECT_EQ(calc_.chainLength(), 1);
    EXPECT_EQ(cellText(calc_.operandRegister()), "97 95 7 94");
}

TEST_F(Dispatcher, EditCommandsWithoutABranchOnlyEvaluateAndRepaint) {
    type(calc_, "7+3");
    const DigitRegister entry = calc_.entryRegister();
    host_.clearRecords();
    for (char command : {'B', 'C', '3', '\0'}) calc_.dispatchCommand(command, EditCommand);
    EXPECT_EQ(calc_.entryRegister(), entry);
    EXPECT_EQ(calc_.resultValue(), 10.0);
    EXPECT_EQ(host_.evaluations(), 4);
    EXPECT_EQ(host_.refreshCount, 4);
}

TEST_F(Dispatcher, EveryLetterDigitInEveryRadix) {
    for (int radix = MinRadix; radix <= MaxRadix; ++radix) {
        for (int digit = 10; digit <= 29; ++digit) {
            type(calc_, "C");
            velkor::writableState(calc_).radix = radix;
            calc_.dispatchCommand(static_cast<char>('a' + digit - 10), PlainCommand);
            EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 " + std::to_string(digit) + " 94");
            EXPECT_EQ(calc_.resultValue(), digit);
        }
    }
}

// --- class 3: changing a pending operator

struct ChangeCase {
    const char* name;
    std::string keys;
    std::string stepsBack;
    char command;
    std::string operators;  // the operators of slots 0 to ChainLength afterwards
    const char* result;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class OperatorChange : public EngineFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OperatorChange, ChangesOneSlot) {
    const ChangeCase& c = GetParam();
    type(calc_, c.keys);
    const std::int32_t length = calc_.chainLength();
    std::vector<double> values;
    for (int i = 0; i < length; ++i) values.push_back(calc_.operationChain()[i].value);
    host_.stepsBack = c.stepsBack;
    calc_.dispatchCommand(c.command, OperatorChangeCommand);
    std::string ops;
    for (int i = 0; i <= length; ++i) ops += calc_.operationChain()[i].op == '\0' ? '_' : calc_.operationChain()[i].op;
    EXPECT_EQ(ops, c.operators);
    EXPECT_EQ(cellText(calc_.resultRegister()), c.result);
    EXPECT_EQ(calc_.chainLength(), length);
    for (int i = 0; i < length; ++i) EXPECT_EQ(calc_.operationChain()[i].value, values[i]) << "values stay";
}

INSTANTIATE_TEST_SUITE_P(
    StepsBack, OperatorChange,
    ::testing::Values(
        ChangeCase{"LastOperator", "5+3", "1", '-', "-_", "97 95 2 94"},
        ChangeCase{"LastOperatorTimes", "5+3", "1", '*', "*_", "97 95 1 5 94"},
        ChangeCase{"StepsZeroTimes", "5+3", "0", '*', "+*", ResetCells},
        ChangeCase{"StepsZeroMinus", "5+3", "0", '-', "+-", "97 95 8 94"},
        ChangeCase{"StepsZeroDivide", "5+3", "0", '/', "+/", ResetCells},
        ChangeCase{"TooManySteps", "1+2+3+4", "9", '*', "+++*", ResetCells},
        ChangeCase{"FirstOfThree", "1+2+3+4", "3", '*', "*++_", "97 95 9 94"},
        ChangeCase{"MiddleOfThree", "1+2+3+4", "2", '-', "+-+_", "97 95 4 94"},
        ChangeCase{"OneTooMany", "1+2+3+4", "4", '-', "+++-", "97 95 1 100 94"},
        ChangeCase{"NegativeSteps", "1+2+3+4", "-1", '*', "+++*", ResetCells},
        ChangeCase{"TextSteps", "1+2+3+4", "abc", '*', "+++*", ResetCells},
        ChangeCase{"EmptySteps", "1+2+3+4", "", '*', "+++*", ResetCells},
        ChangeCase{"LeadingSpaces", "1+2+3+4", " 2", '-', "+-+_", "97 95 4 94"},
        ChangeCase{"TrailingSpaceIsNotAnInteger", "1+2+3+4", "2 ", '-', "+++-", "97 95 1 100 94"},
        ChangeCase{"PlusSign", "1+2+3+4", "+3", '*', "*++_", "97 95 9 94"},
        ChangeCase{"FractionSteps", "1+2+3+4", "1.5", '*', "+++*", ResetCells},
        ChangeCase{"NotAnOperator", "1+2+3+4", "2", 'X', "+++_", "97 95 1 100 94"},
        ChangeCase{"DigitChangesNothing", "1+2+3+4", "2", '5', "+++_", "97 95 1 100 94"},
        ChangeCase{"EmptyChain", "5", "1", '*', "*", ResetCells}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, ChangedOperatorIsUsedOnAndTheNextPushAddsAsUsual) {
    type(calc_, "5+3");
    calc_.dispatchCommand('-', OperatorChangeCommand);
    type(calc_, "+2");
    EXPECT_EQ(calc_.chainLength(), 2);
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 4 94");  // 5 - 3 + 2
}

TEST_F(Dispatcher, PushOverwritesAnOperatorChangedAtStepsZero) {
    type(calc_, "5");
    host_.stepsBack = "0";
    calc_.dispatchCommand('*', OperatorChangeCommand);
    EXPECT_EQ(cellText(calc_.resultRegister()), ResetCells);
    type(calc_, "+");
    EXPECT_EQ(calc_.operationChain()[0].op, '+');
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 5 94");
}

// --- faults through the dispatcher

TEST_F(Dispatcher, RemainderByZeroFaultsAtEveryCommandUntilTheEntryChanges) {
    type(calc_, "7");
    calc_.pushOperator('M');  // the remainder button pushes without evaluating
    const DigitRegister fitted = calc_.resultRegister();  // 7, from typing it
    host_.clearRecords();
    host_.trace[5] = "7";
    host_.trace[6] = "7";
    int refreshes = 0;
    for (char key : {'=', 'R', '0', 'Q'}) {
        try {
            calc_.dispatchCommand(key, PlainCommand);
            ADD_FAILURE() << key << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::IntegerDivisionByZero);
        }
        EXPECT_EQ(host_.refreshCount, ++refreshes) << "the display is repainted all the same";
        EXPECT_EQ(calc_.resultRegister(), fitted) << key;
        EXPECT_EQ(calc_.resultValue(), 7.0);
        EXPECT_EQ(host_.trace[4], "0");
        EXPECT_EQ(host_.trace[5], "7");
        EXPECT_EQ(host_.trace[6], "7");
        EXPECT_EQ(calc_.chainLength(), 1);
    }
    // the repaint after the fault trims the typed zero
    EXPECT_EQ(cellText(calc_.entryRegister()), ResetCells);
    type(calc_, "3");
    EXPECT_EQ(host_.refreshCount, refreshes + 1);
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 94");
    EXPECT_EQ(host_.trace[5], "1");
    type(calc_, "Z");
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 94");  // 7 rem -3
}

TEST_F(Dispatcher, OverflowInTheFoldLeavesTheLastResultThatFitted) {
    type(calc_, "10");
    velkor::writableState(calc_).operationChain[0] = ChainEntry{1e308, '*'};
    velkor::writableState(calc_).chainLength = 1;
    host_.clearRecords();
    host_.trace[5] = "10";
    EXPECT_THROW(calc_.dispatchCommand('=', PlainCommand), ArithmeticFault);
    EXPECT_EQ(host_.refreshCount, 1);
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 100 94");
    EXPECT_EQ(calc_.resultValue(), 10.0);
    EXPECT_EQ(host_.trace[4], "10");
    EXPECT_EQ(host_.trace[5], "10");
    type(calc_, "C");
    EXPECT_EQ(cellText(calc_.resultRegister()), ResetCells);
}

TEST_F(Dispatcher, ResultBeyondTheRegisterRangeIsReportedAndTheRowsRepaintedFromTheRegisters) {
    // 10^26 has 27 digits and fits; 10^27 has 28 and does not.
    type(calc_, "1000000000*1000000000*100000000");
    const DigitRegister fitted = calc_.resultRegister();
    ASSERT_EQ(fitted, registerOfValue(1e26, 10));
    host_.clearRecords();
    int refreshes = 0;
    for (char key : {'0', 'Z'}) {  // 10^27 and -10^27
        try {
            calc_.dispatchCommand(key, PlainCommand);
            ADD_FAILURE() << key << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::RegisterRange);
            EXPECT_STREQ(fault.what(), faultMessage(FaultKind::RegisterRange));
        }
        EXPECT_EQ(host_.refreshCount, ++refreshes);
        EXPECT_EQ(calc_.resultRegister(), fitted);
        EXPECT_EQ(host_.resultAtRefresh.back(), fitted);
    }
    EXPECT_EQ(cellText(calc_.entryRegister()), "98 95 1 100 100 100 100 100 100 100 100 100 94");
    EXPECT_EQ(host_.trace[5], "-1E27");
    calc_.dispatchCommand('B', ControlCommand);
    EXPECT_EQ(cellText(calc_.resultRegister()), ResetCells);
    type(calc_, "7");
    EXPECT_EQ(cellText(calc_.resultRegister()),
              "97 95 7 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 94");  // 7 * 10^18
}

TEST_F(Dispatcher, ADigitThatFaultsTheEvaluationIsShownWithTheLastResultThatFitted) {
    // (10^9 - 1)^3 has 27 digits and fits; ten nines as the last factor do not.
    type(calc_, "999999999*999999999*999999999");
    const DigitRegister fitted = calc_.resultRegister();
    EXPECT_EQ(fitted, registerOfValue(999999999.0 * 999999999.0 * 999999999.0, 10));
    EXPECT_EQ(registerLength(fitted), 30);
    host_.clearRecords();
    EXPECT_THROW(calc_.dispatchCommand('9', PlainCommand), ArithmeticFault);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 9 9 9 9 9 9 9 9 9 9 94") << "the digit is accepted";
    ASSERT_EQ(host_.refreshCount, 1) << "the rows are repainted once";
    EXPECT_EQ(host_.resultAtRefresh[0], fitted);
}

// Every command that changes the entry, the radix or the chain ends with the
// evaluation and then the repaint, so that the repaint sees the result of
// the chain with the entry as it now stands.
struct ShowingCommandCase {
    const char* name;
    std::function<void(Calculator&)> command;
    const char* result;  // the result row the repaint sees, after 2 + 9
};

void PrintTo(const ShowingCommandCase& c, std::ostream* os) { *os << c.name; }

class CommandsThatShowTheResult : public EngineFixture, public ::testing::WithParamInterface<ShowingCommandCase> {};

TEST_P(CommandsThatShowTheResult, EvaluateBeforeTheyRepaint) {
    const ShowingCommandCase& c = GetParam();
    type(calc_, "2+9");
    velkor::writableState(calc_).memoryCells[0] = 4.0;
    host_.clearRecords();
    c.command(calc_);
    ASSERT_FALSE(host_.resultAtRefresh.empty());
    EXPECT_EQ(cellText(host_.resultAtRefresh.back()), c.result);
    EXPECT_EQ(host_.events.back(), "refresh");
    EXPECT_EQ(cellText(calc_.resultRegister()), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    EntryRadixAndChain, CommandsThatShowTheResult,
    ::testing::Values(
        ShowingCommandCase{"Root", [](Calculator& c) { c.evaluateFunction(velkor::ScientificFunction::SquareRoot, false, false); }, "97 95 5 94"},
        ShowingCommandCase{"Square", [](Calculator& c) { c.evaluateFunction(velkor::ScientificFunction::Square, false, false); },
                           "97 95 8 3 94"},
        ShowingCommandCase{"Sine", [](Calculator& c) { c.evaluateFunction(velkor::ScientificFunction::Sine, true, false); },
                           "97 95 2 94 99 1 5 6 4 3 4 4 7"},
        ShowingCommandCase{"Pi", [](Calculator& c) { c.enterPi(); }, "97 95 5 94 99 1 4 1 5 9 2 6 5"},
        ShowingCommandCase{"CommonLogarithm", [](Calculator& c) { c.commonLogarithm(); },
                           "97 95 2 94 99 9 5 4 2 4 2 5 1"},
        ShowingCommandCase{"Reciprocal", [](Calculator& c) { c.reciprocal(); }, "97 95 2 94 99 1 1 1 1 1 1 1 1"},
        ShowingCommandCase{"Not", [](Calculator& c) { c.bitwiseNot(); }, "98 95 8 94"},
        ShowingCommandCase{"Recall", [](Calculator& c) { c.recallCell(); }, "97 95 6 94"},
        ShowingCommandCase{"Paste", [](Calculator& c) { c.pasteText("40"); }, "97 95 4 2 94"},
        ShowingCommandCase{"Convert", [](Calculator& c) { c.convertEntry(16); }, "97 95 11 94"},
        ShowingCommandCase{"Radix", [](Calculator& c) { c.setRadix(16); }, "97 95 11 94"},
        ShowingCommandCase{"ClearEntry", [](Calculator& c) { c.dispatchCommand('B', ControlCommand); },
                           "97 95 2 94"}),
    [](const ::testing::TestParamInfo<ShowingCommandCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, ConvertingTwoHundredFiftyFiveShowsItsValueInTheNewRadix) {
    type(calc_, "255");
    calc_.convertEntry(16);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 15 15 94");
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 15 15 94") << "ff, not the digits 255 (597 in radix 16)";
    EXPECT_EQ(host_.events.back(), "refresh");
}

TEST_F(Dispatcher, AFunctionWhoseEvaluationFaultsStillRepaintsTheNewEntry) {
    // 7 rem, then pi: the entry becomes pi, the remainder by its integer
    // part 3 fits; then 1/x of pi: 0.318... gives a remainder by zero.
    type(calc_, "7");
    calc_.pushOperator('M');
    calc_.enterPi();
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 94");
    host_.clearRecords();
    EXPECT_THROW(calc_.reciprocal(), ArithmeticFault);
    ASSERT_EQ(host_.refreshCount, 1);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 100 94 99 3 1 8 3 100 9 8 9") << "the new entry is kept";
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 94") << "the last result that fitted stays";
}

}  // namespace
}  // namespace velkor::test
