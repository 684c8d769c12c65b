// Finished calculations: "=" and Enter end the calculation in progress and
// put it on the tape; what the next command does with it; the tape's lines;
// a tape line's result put into the entry; and the kept state put back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "radix_conversion.h"
#include "tape_line.h"

namespace velkor::test {
namespace {

// The command of one key of a case: the typed characters as the keyboard
// sends them, and the integer operators by their display signs.
Command commandOfKey(char key) {
    switch (key) {
    case '|': return commands::plain(Action::BitwiseOr);
    case '^': return commands::plain(Action::BitwiseXor);
    case '&': return commands::plain(Action::BitwiseAnd);
    case '<': return commands::plain(Action::ShiftLeft);
    case '%': return commands::plain(Action::Remainder);
    case '>': return commands::plain(Action::ShiftRight);
    case '}': return commands::plain(Action::LogicalShiftRight);
    case '(': return commands::plain(Action::RotateLeft);
    case ')': return commands::plain(Action::RotateRight);
    case 'E': return commands::plain(Action::ClearEntry);
    case 'K': return commands::plain(Action::TakeBack);
    case 'Q': return commands::function(ScientificFunction::SquareRoot, true, false);
    default: return commandOfCharacter(key);
    }
}

// A calculator and the tape lines its snapshots handed over.
class Tape : public ::testing::Test {
protected:
    const Snapshot& state() const { return calc_.snapshot(); }
    // Runs one command, keeps the line it finished, and answers its fault.
    std::exception_ptr run(Command command) {
        const Snapshot& s = calc_.execute(command);
        if (s.finishedCalculation) finished_.push_back(*s.finishedCalculation);
        return s.failure;
    }
    void keys(std::string_view typed) {
        for (char key : typed) {
            if (run(commandOfKey(key))) ADD_FAILURE() << "key " << key << " of " << typed << " faulted";
        }
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const FinishedCalculation& f : finished_) out.push_back(f.line);
        return out;
    }
    std::string entry() const { return registerText(state().entry); }
    std::string result() const { return registerText(state().result); }

    Calculator calc_;
    std::vector<FinishedCalculation> finished_;
};

// --- the finishing rule, key by key

struct FinishCase {
    const char* name;
    int radix;
    std::string keys;
    const char* entry;
    const char* result;
    int chainLength;
    bool finished;
    std::vector<std::string> lines;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class FinishingRule : public Tape, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishingRule, DisplayAndTape) {
    const FinishCase& c = GetParam();
    run(commands::setRadix(c.radix));
    keys(c.keys);
    EXPECT_EQ(entry(), c.entry) << "entry";
    EXPECT_EQ(result(), c.result) << "result";
    EXPECT_EQ(state().chainLength, c.chainLength);
    EXPECT_EQ(state().calculationFinished, c.finished);
    EXPECT_EQ(lines(), c.lines);
}

using Lines = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Keys, FinishingRule,
    ::testing::Values(
        // "=" leaves the display as it was and puts the calculation on the tape
        FinishCase{"EqualsFinishes", 10, "12+5*3=", "3", "51", 2, true, Lines{"12 + 5 × 3 = 51"}},
        FinishCase{"AnOperatorGoesOnFromTheResult", 10, "12+5*3=+1", "1", "52", 1, false, Lines{"12 + 5 × 3 = 51"}},
        FinishCase{"TheNextCalculationGoesOnTheTapeToo", 10, "12+5*3=+1=", "1", "52", 1, true,
                   Lines{"12 + 5 × 3 = 51", "51 + 1 = 52"}},
        FinishCase{"ADigitStartsANewNumber", 10, "12.5*3=2", "2", "2", 0, false, Lines{"12.5 × 3 = 37.5"}},
        FinishCase{"ADigitStartsANewCalculation", 10, "12.5*3=2+1=", "1", "3", 1, true,
                   Lines{"12.5 × 3 = 37.5", "2 + 1 = 3"}},
        FinishCase{"APointStartsANewNumber", 10, "12.5*3=.5", "0.5", "0.5", 0, false, Lines{"12.5 × 3 = 37.5"}},
        FinishCase{"ClearEntryStartsANewNumber", 10, "5+3=E", "0", "0", 0, false, Lines{"5 + 3 = 8"}},
        FinishCase{"ClearEntryBeforeEqualsKeepsTheChain", 10, "5+3E", "0", "5", 1, false, Lines{}},
        FinishCase{"EqualsTwiceFinishesOnce", 10, "5+3==", "3", "8", 1, true, Lines{"5 + 3 = 8"}},
        FinishCase{"EqualsWithNothingPendingFinishesNothing", 10, "5=3", "53", "53", 0, false, Lines{}},
        FinishCase{"EqualsAfterAnOperator", 10, "12+=", "0", "12", 1, true, Lines{"12 + 0 = 12"}},
        FinishCase{"TheSignGoesOnFromTheResult", 10, "7-10=Z", "3", "3", 0, false, Lines{"7 − 10 = −3"}},
        FinishCase{"ARootGoesOnFromTheResult", 10, "10+6=Q", "4", "4", 0, false, Lines{"10 + 6 = 16"}},
        FinishCase{"TakeBackGoesOnFromTheResult", 10, "10+6=K", "1", "1", 0, false, Lines{"10 + 6 = 16"}},
        // Enter takes the result as the typed number, and a digit replaces it
        FinishCase{"EnterFinishes", 10, "5+3P", "8", "8", 0, true, Lines{"5 + 3 = 8"}},
        FinishCase{"ADigitReplacesWhatEnterTook", 10, "5+3P1", "1", "1", 0, false, Lines{"5 + 3 = 8"}},
        FinishCase{"APointAfterEnter", 10, "5+3P.", "0.", "0", 0, false, Lines{"5 + 3 = 8"}},
        FinishCase{"AnOperatorAfterEnter", 10, "5+3P*2=", "2", "16", 1, true, Lines{"5 + 3 = 8", "8 × 2 = 16"}},
        FinishCase{"EnterAfterEquals", 10, "5+3=P", "8", "8", 0, true, Lines{"5 + 3 = 8"}},
        FinishCase{"EnterWithNothingPending", 10, "7P2", "2", "2", 0, false, Lines{}},
        FinishCase{"EnterFoldsAPendingIntegerOperator", 10, "5&P", "0", "0", 0, true, Lines{"5 ∧ 0 = 0"}},
        // the lines' numbers, as the display writes them
        FinishCase{"NegativeOperand", 10, "5-3Z=", "−3", "8", 1, true, Lines{"5 − −3 = 8"}},
        FinishCase{"Division", 10, "2/3=", "3", "0.66666667", 1, true, Lines{"2 ÷ 3 = 0.66666667"}},
        FinishCase{"Fractions", 10, "0.1+0.2=", "0.2", "0.3", 1, true, Lines{"0.1 + 0.2 = 0.3"}},
        FinishCase{"TrailingZerosOfTheTypedNumber", 10, "1.50*2=", "2", "3", 1, true, Lines{"1.5 × 2 = 3"}},
        FinishCase{"BeyondThirtyTwoBits", 10, "99999*99999=", "99999", "9999800001", 1, true,
                   Lines{"99999 × 99999 = 9999800001"}},
        FinishCase{"NoPrecedence", 10, "2+3*4=", "4", "20", 2, true, Lines{"2 + 3 × 4 = 20"}},
        // bases other than 10 are named on the line
        FinishCase{"Hex", 16, "ff+1=", "1", "100", 1, true, Lines{"ff + 1 = 100 (16)"}},
        FinishCase{"HexFraction", 16, "1/3=", "3", "0.55555555555554", 1, true,
                   Lines{"1 ÷ 3 = 0.55555555555554 (16)"}},
        FinishCase{"Binary", 2, "101*11=", "11", "1111", 1, true, Lines{"101 × 11 = 1111 (2)"}},
        FinishCase{"Base30", 30, "tt+1=", "1", "100", 1, true, Lines{"tt + 1 = 100 (30)"}},
        FinishCase{"Base30Half", 30, "1/2=", "2", "0.f", 1, true, Lines{"1 ÷ 2 = 0.f (30)"}}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

// Every operator: a calculation with it is finished, and after "=" it goes
// on from the result.
struct OperatorCase {
    const char* name;
    char key;
    const char* finished;  // the line of 6 op 4 =
    const char* goneOn;    // the line of 6 + 45 =, then op 2 =
};

void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.name; }

class EveryOperator : public Tape, public ::testing::WithParamInterface<OperatorCase> {};

TEST_P(EveryOperator, FinishesAndGoesOnFromTheResult) {
    const OperatorCase& c = GetParam();
    keys(std::string("6") + c.key + "4=");
    keys(std::string("C6+45=") + c.key + "2=");
    EXPECT_EQ(lines(), (Lines{c.finished, "6 + 45 = 51", c.goneOn}));
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(state().chain[0].value, 51.0) << "the result is the first operand";
}

INSTANTIATE_TEST_SUITE_P(
    Operators, EveryOperator,
    ::testing::Values(OperatorCase{"Add", '+', "6 + 4 = 10", "51 + 2 = 53"},
                      OperatorCase{"Subtract", '-', "6 − 4 = 2", "51 − 2 = 49"},
                      OperatorCase{"Multiply", '*', "6 × 4 = 24", "51 × 2 = 102"},
                      OperatorCase{"Divide", '/', "6 ÷ 4 = 1.5", "51 ÷ 2 = 25.5"},
                      OperatorCase{"BitwiseOr", '|', "6 ∨ 4 = 6", "51 ∨ 2 = 51"},
                      OperatorCase{"BitwiseXor", '^', "6 ⊕ 4 = 2", "51 ⊕ 2 = 49"},
                      OperatorCase{"BitwiseAnd", '&', "6 ∧ 4 = 4", "51 ∧ 2 = 2"},
                      OperatorCase{"ShiftLeft", '<', "6 << 4 = 96", "51 << 2 = 204"},
                      OperatorCase{"Remainder", '%', "6 % 4 = 2", "51 % 2 = 1"},
                      OperatorCase{"ShiftRight", '>', "6 >> 4 = 0", "51 >> 2 = 12"},
                      OperatorCase{"LogicalShiftRight", '}', "6 >>> 4 = 0", "51 >>> 2 = 12"},
                      OperatorCase{"RotateLeft", '(', "6 rol 4 = 96", "51 rol 2 = 204"},
                      OperatorCase{"RotateRight", ')', "6 ror 4 = 1610612736", "51 ror 2 = −1073741812"}),
    [](const ::testing::TestParamInfo<OperatorCase>& info) { return std::string(info.param.name); });

TEST_F(Tape, AFullChainIsWrittenAsItWasFolded) {
    // 55 pushes fold the six oldest pairs into the first value, 7.
    for (int i = 0; i < 55; ++i) keys("1+");
    keys("1=");
    ASSERT_EQ(state().chainLength, MaxPendingOperations);
    std::string expected = "7";
    for (int i = 0; i < MaxPendingOperations; ++i) expected += " + 1";
    expected += " = 56";
    EXPECT_EQ(lines(), Lines{expected});
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0].result, 56.0);
}

TEST_F(Tape, TheLineCarriesItsResultAndRadix) {
    run(commands::setRadix(16));
    keys("ff+1=");
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0].result, 256.0);
    EXPECT_EQ(finished_[0].radix, 16);
    // the result as the row shows it, rounded at the eighth decimal
    run(commands::setRadix(10));
    keys("C2/3=");
    ASSERT_EQ(finished_.size(), 2u);
    EXPECT_DOUBLE_EQ(finished_[1].result, 0.66666667);
    EXPECT_EQ(finished_[1].radix, 10);
}

TEST_F(Tape, TheLineIgnoresTheDecimalSeparator) {
    Command command = commands::paste("2,5");
    command.separator = ",";
    run(command);
    keys("+1=");
    EXPECT_EQ(lines(), Lines{"2.5 + 1 = 3.5"});
}

TEST_F(Tape, OnlyTheCommandThatFinishedCarriesTheLine) {
    keys("5+3=");
    EXPECT_TRUE(state().finishedCalculation.has_value());
    run(commands::plain(Action::Evaluate));
    EXPECT_FALSE(state().finishedCalculation.has_value());
    EXPECT_TRUE(state().calculationFinished) << "evaluating leaves it finished";
}

TEST_F(Tape, AFaultLeavesTheCalculationInProgress) {
    keys("7%");
    EXPECT_TRUE(run(commandOfCharacter('0'))) << "the remainder by 0 faults";
    const DigitRegister fitted = state().result;
    const std::exception_ptr fault = run(commandOfCharacter('='));
    ASSERT_TRUE(fault);
    EXPECT_THROW(std::rethrow_exception(fault), ArithmeticFault);
    EXPECT_TRUE(state().repaint);
    EXPECT_EQ(state().result, fitted);
    EXPECT_FALSE(state().calculationFinished);
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(lines(), Lines{});
    // the calculation goes on: 7 % 03 = 1
    keys("3=");
    EXPECT_EQ(lines(), Lines{"7 % 3 = 1"});
}

TEST_F(Tape, EnterAfterAFaultTakesTheLastResultThatFitted) {
    keys("7%");
    EXPECT_TRUE(run(commandOfCharacter('0'))) << "the remainder by 0 faults";
    EXPECT_FALSE(run(commandOfCharacter('P')));
    EXPECT_EQ(entry(), "7");
    EXPECT_EQ(state().chainLength, 0);
    EXPECT_EQ(lines(), Lines{});
}

TEST_F(Tape, OperatorChangeReopensAFinishedCalculation) {
    keys("5+3=");
    run(commands::plain(Action::RequestOperatorChange));
    run(commands::changeOperator(Action::Subtract, 1));
    EXPECT_FALSE(state().calculationFinished);
    EXPECT_EQ(result(), "2");
    keys("=");
    EXPECT_EQ(lines(), (Lines{"5 + 3 = 8", "5 − 3 = 2"}));
}

TEST_F(Tape, ABaseChangeKeepsTheCalculationFinished) {
    keys("255+1=");
    run(commands::convertEntry(16));
    EXPECT_TRUE(state().calculationFinished);
    EXPECT_EQ(result(), "100");
    keys("a");
    EXPECT_EQ(entry(), "a");
    EXPECT_EQ(state().chainLength, 0);
}

TEST_F(Tape, StoringAfterEqualsKeepsTheResult) {
    keys("12+5*3=");
    run(commands::plain(Action::StoreInCell));
    EXPECT_EQ(state().memoryCells[0], 51.0);
    run(commands::plain(Action::AddToCell));
    EXPECT_EQ(state().memoryCells[0], 102.0);
    EXPECT_TRUE(state().calculationFinished);
    EXPECT_EQ(entry(), "3") << "the display stays";
    // before "=" the typed number is stored
    keys("C12+5");
    run(commands::plain(Action::StoreInCell));
    EXPECT_EQ(state().memoryCells[0], 5.0);
}

TEST_F(Tape, ARecallStartsANewCalculation) {
    keys("4");
    run(commands::plain(Action::StoreInCell));
    keys("C12+5*3=");
    run(commands::plain(Action::RecallCell));
    EXPECT_EQ(entry(), "4");
    EXPECT_EQ(state().chainLength, 0);
    EXPECT_EQ(result(), "4");
}

// --- pasting and a tape line's result after "="

struct EntryCase {
    const char* name;
    Command command;
    const char* entry;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class NewEntry : public Tape, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NewEntry, StartsANewCalculationAfterEquals) {
    const EntryCase& c = GetParam();
    keys("12+5*3=");
    EXPECT_FALSE(run(c.command));
    EXPECT_EQ(entry(), c.entry);
    EXPECT_EQ(state().chainLength, 0);
    EXPECT_EQ(result(), c.entry);
    keys("+1=");
    EXPECT_EQ(lines(), (Lines{"12 + 5 × 3 = 51", std::string(c.entry) + " + 1 = " + "5"}));
}

TEST_P(NewEntry, ReplacesTheEntryInACalculationInProgress) {
    const EntryCase& c = GetParam();
    keys("12+3");
    EXPECT_FALSE(run(c.command));
    EXPECT_EQ(entry(), c.entry);
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(result(), "16");
}

INSTANTIATE_TEST_SUITE_P(
    PasteAndTapeResult, NewEntry,
    ::testing::Values(EntryCase{"Paste", commands::paste("4"), "4"},
                      EntryCase{"TapeResult", commands::enterValue(4.0), "4"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(Tape, ATapeResultIsWrittenInTheCurrentBase) {
    run(commands::setRadix(16));
    EXPECT_FALSE(run(commands::enterValue(255.0)));
    EXPECT_EQ(entry(), "ff");
    run(commands::setRadix(10));
    EXPECT_FALSE(run(commands::enterValue(0.66666667)));
    EXPECT_EQ(entry(), "0.66666667");
}

TEST_F(Tape, AnEntryThatFaultsKeepsTheFinishedCalculation) {
    keys("12+5*3=");
    const Snapshot before = state();
    run(commands::setRadix(2));
    for (const Command& command : {commands::paste("abc"), commands::enterValue(134217728.0),
                                   commands::enterValue(std::numeric_limits<double>::infinity())}) {
        const std::exception_ptr fault = run(command);
        ASSERT_TRUE(fault);
        EXPECT_THROW(std::rethrow_exception(fault), ArithmeticFault);
        EXPECT_TRUE(state().calculationFinished);
        EXPECT_EQ(state().chainLength, 2);
        EXPECT_EQ(state().entry, before.entry);
    }
    // a function outside its domain too
    run(commands::setRadix(10));
    keys("C5-8=");
    ASSERT_TRUE(run(commandOfKey('Q')));
    EXPECT_TRUE(state().calculationFinished);
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(entry(), "8");
    keys("+1");
    EXPECT_EQ(result(), "−2");
}

// --- numbers as the display writes them

struct TextCase {
    const char* cells;
    const char* text;
};

TEST(RegisterText, TheDisplaysDigitsSignAndPoint) {
    const TextCase cases[] = {
        {"97 95 100 94", "0"},          {"97 95 100", "0"},           {"97 95 5 94", "5"},
        {"98 95 1 2 99 5", "−12.5"},    {"97 95 1 99 5 100", "1.50"}, {"97 95 100 99", "0."},
        {"98 95 100 94", "−0"},         {"97 95 15 15 94", "ff"},     {"97 95 29 10 94 99 1", "ta.1"},
        {"97 95 5 94 99 2", "5.2"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(registerText(regFromText(c.cells)), c.text) << c.cells;
}

TEST(RegisterText, TypingTheTextGivesARegisterThatShowsTheSame) {
    // the typed and the written forms, every kind of cell, a full register
    for (const char* cells : {"97 95 100 94", "97 95 5 99 2", "97 95 5 94 99 2", "98 95 100 99", "98 95 100 94",
                              "97 95 1 99 5 100", "97 95 15 15 94",
                              "97 95 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 94",
                              "97 95 1 2 3 4 5 6 7 8 9 1 2 3 4 99 5 6 7 8 9 1 2 3 4 5 6 7 8 9"}) {
        const DigitRegister reg = regFromText(cells);
        const auto typed = typedRegister(registerText(reg), 16);
        ASSERT_TRUE(typed.has_value()) << cells;
        EXPECT_EQ(registerText(*typed), registerText(reg)) << cells;
        EXPECT_EQ(valueOfRegister(*typed, 16), valueOfRegister(reg, 16)) << cells;
        EXPECT_TRUE(isWellFormed(*typed)) << cells;
    }
    EXPECT_EQ(cellText(*typedRegister("-12.5", 10)), "98 95 1 2 99 5");
    EXPECT_EQ(cellText(*typedRegister("0.05", 10)), "97 95 100 99 100 5");
}

TEST(RegisterText, TextsNoEntryHoldsAreRefused) {
    for (const char* text : {"", "−", "-", "1.2.3", "g", "1 2", "+5", "5z", "A", "0x10",
                             "1234567890123456789012345678"}) {
        EXPECT_FALSE(typedRegister(text, 16).has_value()) << text;
    }
    EXPECT_FALSE(typedRegister("2", 2).has_value());
    EXPECT_FALSE(typedRegister("1", 31).has_value());
}

TEST(RegisterText, OperatorSigns) {
    EXPECT_EQ(operatorSignText(chainOperator::Add), "+");
    EXPECT_EQ(operatorSignText(chainOperator::Subtract), "−");
    EXPECT_EQ(operatorSignText(chainOperator::Multiply), "×");
    EXPECT_EQ(operatorSignText(chainOperator::Divide), "÷");
    EXPECT_EQ(operatorSignText(chainOperator::None), "");
    EXPECT_EQ(valueText(1e30, 10), "1E30") << "a folded value beyond the register";
}

// --- the kept state put back

// Commands that leave a calculator in a state worth keeping.
struct KeptCase {
    const char* name;
    int radix;
    std::string keys;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptStates : public Tape, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptStates, AreRestoredExactlyAndGoOnAlike) {
    const KeptCase& c = GetParam();
    run(commands::setRadix(c.radix));
    keys(c.keys);
    run(commands::selectCell(7));
    run(commands::plain(Action::StoreInCell));
    run(commands::selectCell(3));
    const Snapshot kept = state();

    Calculator restored;
    const Snapshot& s = restored.restore(keptState(kept));
    ASSERT_FALSE(s.failure);
    EXPECT_TRUE(s.repaint);
    EXPECT_EQ(registerText(s.entry), registerText(kept.entry));
    EXPECT_EQ(registerText(s.result), registerText(kept.result));
    EXPECT_EQ(s.resultValue, kept.resultValue);
    EXPECT_EQ(s.radix, kept.radix);
    ASSERT_EQ(s.chainLength, kept.chainLength);
    for (int i = 0; i < kept.chainLength; ++i) {
        EXPECT_EQ(s.chain[i].value, kept.chain[i].value) << i;
        EXPECT_EQ(s.chain[i].op, kept.chain[i].op) << i;
    }
    EXPECT_EQ(s.operatorSign, kept.operatorSign);
    EXPECT_EQ(s.calculationFinished, kept.calculationFinished);
    EXPECT_EQ(s.memoryCells, kept.memoryCells);
    EXPECT_EQ(s.selectedCell, 3);
    EXPECT_EQ(keptState(s).entryText, keptState(kept).entryText);

    // both go on alike: a digit, an operator, "=", Enter
    for (const char* next : {"2", "+", "=", "7", "*", "P", "3"}) {
        const Snapshot& a = calc_.execute(commandOfCharacter(*next));
        const Snapshot& b = restored.execute(commandOfCharacter(*next));
        EXPECT_EQ(registerText(b.entry), registerText(a.entry)) << "after " << next;
        EXPECT_EQ(b.result, a.result) << "after " << next;
        EXPECT_EQ(b.chainLength, a.chainLength) << "after " << next;
        EXPECT_EQ(b.calculationFinished, a.calculationFinished) << "after " << next;
        EXPECT_EQ(b.finishedCalculation.has_value(), a.finishedCalculation.has_value()) << "after " << next;
        if (a.finishedCalculation && b.finishedCalculation) {
            EXPECT_EQ(b.finishedCalculation->line, a.finishedCalculation->line) << "after " << next;
        }
    }
}

std::string fullChain() {
    std::string keys;
    for (int i = 0; i < 52; ++i) keys += "1+";
    return keys + "2";
}

INSTANTIATE_TEST_SUITE_P(
    States, KeptStates,
    ::testing::Values(KeptCase{"Start", 10, ""}, KeptCase{"InProgress", 10, "12+5*3"},
                      KeptCase{"FinishedByEquals", 10, "12.5*3="}, KeptCase{"FinishedByEnter", 10, "5+3P"},
                      KeptCase{"TypedFraction", 10, "7-1.50"}, KeptCase{"NegativePoint", 10, "3*Z."},
                      KeptCase{"Hex", 16, "ff+1"}, KeptCase{"HexFinished", 16, "ff+1="},
                      KeptCase{"WrittenByAFunction", 10, "2+3Q"}, KeptCase{"FullChain", 10, fullChain()},
                      KeptCase{"LongEntry", 10, "9+123456789012345678901234567"}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// The integer mode is kept with its word: on at the next start, the same
// size and signedness, the same numbers in the words.
TEST_F(Tape, TheIntegerModeAndItsWordAreKept) {
    struct Word {
        WordSize size;
        bool isUnsigned;
    };
    for (const Word word : {Word{WordSize::Bits8, true}, Word{WordSize::Bits16, false}, Word{WordSize::Bits64, true}}) {
        Calculator kept;
        kept.execute(commands::setWordSize(word.size));
        kept.execute(commands::setUnsigned(word.isUnsigned));
        kept.execute(commands::setIntegerMode(true));
        for (const char key : std::string("100+27"))
            kept.execute(commandOfCharacter(key));
        kept.execute(commands::selectCell(4));
        kept.execute(commands::plain(Action::StoreInCell));
        const Snapshot& before = kept.snapshot();
        const CalculatorState state = keptState(before);
        EXPECT_TRUE(state.integerMode);
        EXPECT_EQ(state.wordFormat.size, word.size);
        EXPECT_EQ(state.wordFormat.isSigned(), !word.isUnsigned);

        Calculator restored;
        const Snapshot& s = restored.restore(state);
        ASSERT_FALSE(s.failure);
        EXPECT_TRUE(s.integer.enabled);
        EXPECT_EQ(s.integer.format, before.integer.format);
        EXPECT_EQ(s.integer.entry.bits(), before.integer.entry.bits());
        EXPECT_EQ(s.integer.result.bits(), before.integer.result.bits());
        EXPECT_EQ(s.integer.memoryCells[4].bits(), before.integer.memoryCells[4].bits());
        EXPECT_EQ(s.chainLength, 1);
        EXPECT_EQ(registerText(s.entry), registerText(before.entry));
        EXPECT_EQ(registerText(s.result), registerText(before.result));
        // and it goes on in the word: 127 + 1 wraps in a signed byte only
        const Snapshot& a = kept.execute(commandOfCharacter('='));
        const Snapshot& b = restored.execute(commandOfCharacter('='));
        EXPECT_EQ(b.integer.result.bits(), a.integer.result.bits());
        EXPECT_EQ(b.integer.overflow, a.integer.overflow);
    }
    // out of the mode the word format is kept too
    Calculator plain;
    plain.execute(commands::setWordSize(WordSize::Bits16));
    const CalculatorState off = keptState(plain.snapshot());
    EXPECT_FALSE(off.integerMode);
    EXPECT_EQ(off.wordFormat.size, WordSize::Bits16);
    Calculator restored;
    EXPECT_FALSE(restored.restore(off).integer.enabled);
    EXPECT_EQ(restored.snapshot().integer.format.size, WordSize::Bits16);
}

TEST_F(Tape, AnEntryTextNoLongerReadIsWrittenFromItsValue) {
    CalculatorState kept;
    kept.entryText = "zz";
    kept.entryValue = 5.25;
    kept.chain = {{2.0, chainOperator::Multiply}};
    const Snapshot& s = calc_.restore(kept);
    ASSERT_FALSE(s.failure);
    EXPECT_EQ(registerText(s.entry), "5.25");
    EXPECT_EQ(registerText(s.result), "10.5");
    EXPECT_EQ(registerText(s.operand), "2");
}

TEST_F(Tape, AStateTheCalculatorCannotBeInChangesNothing) {
    const auto bad = [](auto change) {
        CalculatorState state;
        state.entryText = "5";
        state.entryValue = 5.0;
        change(state);
        return state;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<CalculatorState> states = {
        bad([](CalculatorState& s) { s.radix = 1; }),
        bad([](CalculatorState& s) { s.radix = 31; }),
        bad([](CalculatorState& s) { s.chain.assign(MaxPendingOperations + 1, ChainEntry{1.0, '+'}); }),
        bad([](CalculatorState& s) { s.chain = {{1.0, 'Q'}}; }),
        bad([](CalculatorState& s) { s.chain = {{1.0, chainOperator::None}}; }),
        bad([](CalculatorState& s) { s.chain = {{std::nan(""), '+'}}; }),
        bad([&](CalculatorState& s) { s.memoryCells[4] = inf; }),
        bad([](CalculatorState& s) { s.selectedCell = MemoryCellCount; }),
        bad([](CalculatorState& s) { s.selectedCell = -1; }),
        bad([](CalculatorState& s) { s.wordFormat.size = WordSize(12); }),
        bad([&](CalculatorState& s) { s.entryValue = inf; }),
        bad([](CalculatorState& s) {
            s.entryText = "x";
            s.entryValue = 1e40;
        }),
    };
    keys("4+4");
    const Snapshot before = state();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Snapshot& s = calc_.restore(states[i]);
        ASSERT_TRUE(s.failure) << i;
        EXPECT_THROW(std::rethrow_exception(s.failure), std::invalid_argument) << i;
        EXPECT_EQ(s.entry, before.entry) << i;
        EXPECT_EQ(s.result, before.result) << i;
        EXPECT_EQ(s.radix, before.radix) << i;
        EXPECT_EQ(s.chainLength, before.chainLength) << i;
        EXPECT_EQ(s.memoryCells, before.memoryCells) << i;
    }
}

}  // namespace
}  // namespace velkor::test
