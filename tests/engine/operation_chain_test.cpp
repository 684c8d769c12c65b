// The pending operation chain: the left-to-right fold with every operator
// character and every fault, and pushing, taking the result and clearing
// through the commands.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arithmetic_faults.h"
#include "engine_test_support.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor::test {
namespace {

// Checks the pending chain at two levels. The tables build a chain with chainOf and call foldChain
// directly, comparing the value it returns or the ArithmeticFault it throws. The fixture tests
// drive the calculator with push, type, enter and run, then read state() and what host_ recorded.
// An operator joins the running value to the value in the next slot, so the typed entry belongs
// one slot behind the last pushed operation. The fold walks the unused slots too, and many of the
// checks here rest on those slots holding operators that do nothing.
struct Slot {
    double value;
    char op;
};

// A chain of pushed operations and the typed entry, folded once.
struct FoldCase {
    // Becomes the gtest case name through the suite's name generator, so it must be unique in its
    // table and free of spaces and punctuation.
    const char* name;
    std::vector<Slot> pushed;
    double entry;
    double result;
};

// The chain of the pushed operations with the entry's value in the slot
// after them.
std::array<ChainEntry, ChainSlots> chainOf(const std::vector<Slot>& pushed, double entry) {
    // The slots behind the entry must start with an operator that does nothing, because foldChain
    // steps through them as well.
    std::array<ChainEntry, ChainSlots> chain{};
    for (std::size_t i = 0; i < pushed.size(); ++i) chain[i] = ChainEntry{pushed[i].value, pushed[i].op};
    // Only the value is set; the entry has no operator of its own. The index is not checked, so
    // pushed has to be shorter than ChainSlots.
    chain[pushed.size()].value = entry;
    return chain;
}

class Fold : public EngineFixture {};

// gtest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

// EngineFixture already brings the gtest base class, so the parameter is added with
// WithParamInterface; TestWithParam would bring in that base a second time.
class FoldResults : public Fold, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(FoldResults, ResultValue) {
    const FoldCase& c = GetParam();
    // The comparison is exact, without a tolerance. That is why the fraction case expects the
    // expression 0.1 + 0.2 and not the literal 0.3, which is a different double.
    EXPECT_EQ(foldChain(chainOf(c.pushed, c.entry)), c.result);
}

// Bitwise, shift and remainder operators truncate both operands and keep the low 32 bits as a
// signed number: 4294967302 is 2^32 + 6, so & 3 gives 2. A shift count of 33 acts as 1, and -1
// acts as 31, turning 1 into -2147483648. A quotient with a zero divisor or beyond the double
// range becomes 0 and the fold goes on. An unknown operator skips the next value: 5 ' ' 9 '+' 1 is
// 5 + 1 = 6.
INSTANTIATE_TEST_SUITE_P(
    Operators, FoldResults,
    ::testing::Values(
        FoldCase{"EmptyChainGivesTheEntry", {}, 5, 5},
        FoldCase{"NoPrecedence", {{2, '+'}, {3, '*'}}, 4, 20},
        FoldCase{"Minus", {{9, '-'}}, 0, 9},
        FoldCase{"TimesFreshEntry", {{9, '*'}}, 0, 0},
        FoldCase{"LeftToRight", {{10, '-'}, {2, '/'}, {4, 'S'}}, 1, 4},
        FoldCase{"NegativeRunning", {{4, '-'}, {4, '-'}}, 4, -4},
        FoldCase{"DivisionByZeroGivesZero", {{7, '/'}}, 0, 0},
        FoldCase{"ZeroByZeroGivesZero", {{0, '/'}}, 0, 0},
        FoldCase{"FoldGoesOnAfterAFaultingDivision", {{7, '/'}, {0, '+'}}, 5, 5},
        FoldCase{"HugeQuotientGivesZero", {{1e308, '/'}, {1e-308, '+'}}, 5, 5},
        FoldCase{"Division", {{7, '/'}}, 2, 3.5},
        FoldCase{"And", {{6, '&'}}, 3, 2},
        FoldCase{"Shift", {{1, 'S'}}, 4, 16},
        FoldCase{"RemainderTakesTheSignOfA", {{-7, 'M'}}, 3, -1},
        FoldCase{"RemainderByNegative", {{7, 'M'}}, -3, 1},
        FoldCase{"OrTruncates", {{2.9, '|'}}, 0, 2},
        FoldCase{"Xor", {{5, 'X'}}, 3, 6},
        FoldCase{"OrOfNegative", {{-1, '|'}}, 0, -1},
        FoldCase{"AndTruncatesTowardZero", {{-2.9, '&'}}, -1, -2},
        FoldCase{"ShiftCountIsTakenModulo32", {{1, 'S'}}, 33, 2},
        FoldCase{"ShiftIntoTheSignBit", {{1, 'S'}, {31, '+'}}, 1, -2147483647},
        FoldCase{"ShiftWrapsInThirtyTwoBits", {{3, 'S'}, {31, '+'}}, 1, -2147483647},
        FoldCase{"ShiftOfNegative", {{-1, 'S'}}, 1, -2},
        FoldCase{"NegativeShiftCount", {{1, 'S'}, {-1, '+'}}, 1, -2147483647},
        FoldCase{"IntegerViewKeepsTheLowBits", {{4294967297.0, '&'}}, 1, 1},
        FoldCase{"IntegerViewOfABigValue", {{4294967302.0, '&'}}, 3, 2},
        FoldCase{"IntegerViewIsTwosComplement", {{2147483648.0, '|'}, {0, '+'}}, 1, -2147483647},
        FoldCase{"MinimumRemainderMinusOne", {{-2147483648.0, 'M'}, {-1, '+'}}, 5, 5},
        FoldCase{"IntegerViewNearTheSixtyFourBitLimit", {{9.2e18, '&'}}, -1, -1650982912},
        FoldCase{"SpaceIsNoOperation", {{5, ' '}, {9, '+'}}, 1, 6},
        FoldCase{"NulIsNoOperation", {{5, '\0'}, {9, '+'}}, 1, 6},
        FoldCase{"UnknownQIsNoOperation", {{5, 'Q'}, {9, '+'}}, 1, 6},
        FoldCase{"UnknownPercentIsNoOperation", {{5, '%'}, {9, '+'}}, 1, 6},
        FoldCase{"LowerCaseXIsNoOperation", {{5, 'x'}, {9, '+'}}, 1, 6},
        FoldCase{"LowerCaseSIsNoOperation", {{5, 's'}, {9, '+'}}, 1, 6},
        FoldCase{"LowerCaseMIsNoOperation", {{5, 'm'}, {9, '+'}}, 1, 6},
        FoldCase{"EqualsIsNoOperation", {{5, '='}, {9, '+'}}, 1, 6},
        FoldCase{"HighByteIsNoOperation", {{5, static_cast<char>(0xFF)}, {9, '+'}}, 1, 6},
        FoldCase{"FractionsAddUp", {{0.1, '+'}}, 0.2, 0.1 + 0.2}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

TEST(FoldSlots, AllFortyNineStepsRunWhateverTheLength) {
    // 2 + 3 makes 5 in the first step, and the blank operators in slots 1 to 4 carry it on
    // unchanged. An operator left in a later slot therefore still changes the result.
    auto chain = chainOf({{2, '+'}}, 3);
    chain[5].op = '*';  // acts on slot 6's 0.0
    EXPECT_EQ(foldChain(chain), 0.0);
    chain[5].op = ' ';
    EXPECT_EQ(foldChain(chain), 5.0);
}

TEST_F(Fold, FullChainUsesSlotFortyNineForTheEntry) {
    for (int i = 0; i < MaxPendingOperations; ++i) push("1", '+');
    // the last slot's operator has nothing to act on (changed at steps 0)
    run(commands::changeOperator(Action::Multiply, 0));
    // The 49 pushed ones and this entry add up to 50, so the '*' set on the entry's own slot has
    // had no effect.
    type("1");
    EXPECT_EQ(state().chain[49].op, '*');
    EXPECT_EQ(state().resultValue, 50.0);
    EXPECT_EQ(state().chain[49].value, 1.0);
}

TEST_F(Fold, RepeatedEvaluationGivesTheSameResult) {
    push("10", '/');
    push("4", '-');
    enter("0.5");
    // (10 / 4) - 0.5 = 2. The second evaluation has to start again from slot 0; if it went on from
    // the previous result, the value would drift with each Evaluate.
    const DigitRegister first = state().result;
    const auto chain = state().chain;
    run(Action::Evaluate);
    EXPECT_EQ(state().result, first);
    EXPECT_TRUE(sameChain(state().chain, chain));
    EXPECT_EQ(state().resultValue, 2.0);
    EXPECT_EQ(cellText(state().result), "97 95 2 94");
}

TEST_F(Fold, TraceWithADecimalComma) {
    host_.separator = ",";
    push("2", '+');
    enter("0,5");
    // Drops what push and enter recorded, so that the exact event list below covers the single
    // Evaluate.
    host_.clearRecords();
    run(Action::Evaluate);
    EXPECT_EQ(host_.trace[4], "0,5");
    EXPECT_EQ(host_.trace[5], "2,5");
    EXPECT_EQ(host_.trace[6], "2,5");
    const std::vector<std::string> order = {"set 4", "set 5", "set 6", "refresh"};
    EXPECT_EQ(host_.events, order) << "the result pair writes no Edit3/Edit4 trace";
}

TEST_F(Fold, ResultIsWrittenInTheCurrentRadix) {
    run(commands::setRadix(16));
    // The operand arrives as decimal 255 in spite of radix 16: 255 + 1 = 256, which is hexadecimal
    // 100 in the result cells, while the trace stays decimal.
    push("255", '+');
    type("1");
    EXPECT_EQ(cellText(state().result), "97 95 1 100 100 94");
    EXPECT_EQ(host_.trace[5], "256");
}

// --- faults: what they leave behind

struct FaultCase {
    const char* name;
    std::vector<Slot> pushed;
    double entry;
    FaultKind kind;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// foldChain is a free function, so these cases need no calculator and no EngineFixture.
class FoldFaults : public ::testing::TestWithParam<FaultCase> {};

// What the calculator keeps after such a fault: the remainder by zero
// through the commands (command_dispatcher_test.cpp).
TEST_P(FoldFaults, FaultWithItsKindAndMessage) {
    const FaultCase& c = GetParam();
    try {
        foldChain(chainOf(c.pushed, c.entry));
        // Reached only if foldChain returns; without it, a fold that no longer throws would pass
        // the test.
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), c.kind);
        EXPECT_STREQ(fault.what(), faultMessage(c.kind));
    }
}

// The remainder tests its divisor after the conversion to an integer: 0.5 truncates to 0, and 2^32
// has only zeros in its low 32 bits. Sums, differences and products beyond the double range fault,
// unlike quotients, which become 0. InvalidOperation marks operands outside the signed 64-bit
// range, about 9.22e18: 9.3e18 faults here, while 9.2e18 still folds in the table of results.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FoldFaults,
    ::testing::Values(
        FaultCase{"RemainderByZero", {{7, 'M'}}, 0, FaultKind::IntegerDivisionByZero},
        FaultCase{"RemainderByAFractionBelowOne", {{7, 'M'}}, 0.5, FaultKind::IntegerDivisionByZero},
        FaultCase{"RemainderByTwoToTheThirtyTwo", {{7, 'M'}, {4294967296.0, '+'}}, 0,
                  FaultKind::IntegerDivisionByZero},
        FaultCase{"ProductOverflow", {{1e308, '*'}}, 10, FaultKind::Overflow},
        FaultCase{"SumOverflow", {{1.7e308, '+'}, {1.7e308, '+'}}, 0, FaultKind::Overflow},
        FaultCase{"DifferenceOverflow", {{-1.7e308, '-'}, {1.7e308, '+'}}, 0, FaultKind::Overflow},
        FaultCase{"IntegerViewOfAHugeA", {{1e19, '&'}}, 1, FaultKind::InvalidOperation},
        FaultCase{"IntegerViewOfAHugeB", {{1, '|'}, {-1e19, '+'}}, 0, FaultKind::InvalidOperation},
        FaultCase{"ShiftBeyondSixtyFourBits", {{9.3e18, 'S'}}, 1, FaultKind::InvalidOperation}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(Fold, ResultNoRegisterShowsIsRefusedAfterTheFold) {
    push("100000000000000000000", '*');  // 10^20
    // Copied before the entry is made, since the refused evaluation must leave both the cells and
    // the value as they are now.
    const DigitRegister before = state().result;
    const double valueBefore = state().resultValue;
    try {
        enter("10000000");
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::RegisterRange);
    }
    EXPECT_EQ(state().result, before) << "the last result that fitted stays";
    EXPECT_EQ(state().resultValue, valueBefore);
    // 10^20 * 10^7 = 10^27 needs 28 digits. The trace already shows the refused value although the
    // result in the state is still the earlier one.
    EXPECT_EQ(host_.trace[5], "1E27");

    // a tenth of it, 27 digits, fits
    type("C");
    push("10000000000000000000", '*');
    enter("10000000");
    EXPECT_EQ(state().result, registerOfValue(1e26, 10));
}

TEST_F(Fold, RadixTwoRefusesTwoToTheTwentySeven) {
    run(commands::setRadix(2));
    // 134217727 is 2^27 - 1, which is 27 binary ones and still fits. Adding 1 gives 2^27 with 28
    // digits, one more than the register takes.
    push("134217727", '+');
    EXPECT_EQ(registerLength(state().result), 30);
    const DigitRegister fitted = state().result;
    EXPECT_THROW(type("1"), ArithmeticFault);
    EXPECT_EQ(state().result, fitted);
}

TEST_F(Fold, FaultClearsOnceTheOffendingOperandChanges) {
    // With a blank entry this is 7 rem 0. Typing 3 makes it 7 rem 3 = 1, and clearing the entry
    // brings the zero divisor and the fault back, because the pushed operation is still there.
    push("7", 'M');
    EXPECT_THROW(run(Action::Evaluate), ArithmeticFault);
    type("3");
    EXPECT_EQ(state().resultValue, 1.0);
    EXPECT_THROW(run(Action::ClearEntry), ArithmeticFault);
    type("C");
    EXPECT_EQ(state().resultValue, 0.0);
}

// --- pushing, taking the result, resetting

class Chain : public EngineFixture {};

TEST_F(Chain, StartsBlank) {
    EXPECT_EQ(state().entry, resetForm());
    EXPECT_EQ(state().operand, initialDisplayForm());
    EXPECT_EQ(state().result, initialDisplayForm());
    EXPECT_EQ(state().radix, 10);
    EXPECT_EQ(state().entryValue, 0.0);
    EXPECT_EQ(state().resultValue, 0.0);
    EXPECT_EQ(state().chainLength, 0);
    for (const ChainEntry& slot : state().chain) {
        EXPECT_EQ(slot.value, 0.0);
        // A new chain holds NUL operators, whereas C and P leave spaces. The fold treats both as
        // no operation, but code that compares operators has to expect either.
        EXPECT_EQ(slot.op, '\0');
    }
    for (double cell : state().memoryCells) EXPECT_EQ(cell, 0.0);
    EXPECT_EQ(state().operatorChangePending, 0);
    EXPECT_EQ(state().selectedCell, 0);
    EXPECT_FALSE(state().repaint) << "construction asks for nothing";
    for (const auto& write : state().traceWrites) EXPECT_FALSE(write.has_value());
}

TEST_F(Chain, PushRecordsTheEntryAndClearsIt) {
    type("12.5");
    EXPECT_EQ(cellText(state().result), "97 95 1 2 99 5");
    // The counts below must cover the push alone, without the refreshes and evaluations caused by
    // typing.
    host_.clearRecords();
    run(Action::BitwiseOr);
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(state().chain[0].value, 12.5);
    EXPECT_EQ(state().chain[0].op, '|');
    EXPECT_EQ(state().entryValue, 12.5);
    EXPECT_EQ(cellText(state().operand), "97 95 1 2 99 5");
    EXPECT_EQ(state().entry, resetForm());
    EXPECT_EQ(cellText(state().result), "97 95 1 2 99 5") << "the bitwise push does not evaluate (12 | 0 = 12)";
    EXPECT_EQ(host_.refreshCount, 1);
    EXPECT_EQ(host_.evaluations(), 0);
}

TEST_F(Chain, PushCopiesTheEntryAsTyped) {
    type("7.50");
    // The operand takes over the cells and is not formatted anew from the value 7.5, so the typed
    // trailing zero survives the push.
    const DigitRegister typed = state().entry;
    EXPECT_EQ(cellText(typed), "97 95 7 99 5 100");
    type("+");
    EXPECT_EQ(state().operand, typed);
}

TEST_F(Chain, PushReadsTheEntryInTheRadix) {
    run(commands::setRadix(16));
    // In radix 16 each f is the digit 15, so the cells read 15 * 16 + 15 = 255; the pushed value
    // is -255 because Z changed the sign.
    type("ffZ");
    EXPECT_EQ(cellText(state().entry), "98 95 15 15 94");
    run(Action::ShiftLeft);
    EXPECT_EQ(state().chain[0].value, -255.0);
}

TEST_F(Chain, AFullChainFoldsItsOldestOperationsIntoOneValue) {
    // 1 - 2 - 3 ... left to right: the fold of the two oldest keeps the result
    for (int i = 1; i <= MaxPendingOperations; ++i) {
        // The first operator is '*' so that folding 1 and 2 gives 2, a value that tells the fold
        // apart from a plain subtraction, which would give -1.
        push(std::to_string(i), i == 1 ? '*' : '-');
        ASSERT_EQ(state().chainLength, i);
    }
    // One push more than the chain holds: slots 0 and 1 become the single value 2 with slot 1's
    // '-', the others move down by one, and 7 takes the freed last slot.
    push("7", '/');
    EXPECT_EQ(state().chainLength, MaxPendingOperations);
    EXPECT_EQ(state().chain[0].value, 2.0);  // 1 * 2
    EXPECT_EQ(state().chain[0].op, '-');
    for (int i = 1; i < MaxPendingOperations - 1; ++i) {
        EXPECT_EQ(state().chain[i].value, i + 2.0) << i;
        EXPECT_EQ(state().chain[i].op, '-') << i;
    }
    EXPECT_EQ(state().chain[MaxPendingOperations - 1].value, 7.0);
    EXPECT_EQ(state().chain[MaxPendingOperations - 1].op, '/');
    type("2");
    // (2 - 3 - ... - 49 - 7) / 2
    double expected = 2.0;
    // 2 - (3 + ... + 49) = 2 - 1222 = -1220, then -1227 after the 7, and -613.5 after the
    // division. Each step is exact in a double, so EXPECT_EQ holds.
    for (int i = 3; i <= 49; ++i) expected -= i;
    expected = (expected - 7.0) / 2.0;
    EXPECT_EQ(state().resultValue, expected);
}

TEST_F(Chain, AFoldThatFaultsLeavesTheChainAsItWas) {
    // 7 rem 0 + 0 + ...: every evaluation faults, and so does the fold of
    // the two oldest operations when the chain is full.
    push("7", 'M');
    for (int i = 2; i <= MaxPendingOperations; ++i) {
        // The commands go straight to calc_.execute, so the loop can fill the chain although its
        // evaluation would fault.
        calc_.execute(commands::paste("0"));
        calc_.execute(commands::plain(Action::Add));
    }
    ASSERT_EQ(state().chainLength, MaxPendingOperations);
    calc_.execute(commands::paste("5"));
    // A copy by value, to compare with the state after the failed push. The entry 5 must survive
    // as well, or the user's input would be lost with the fault.
    const auto chain = state().chain;
    EXPECT_THROW(run(Action::Add), ArithmeticFault);
    EXPECT_EQ(state().chainLength, MaxPendingOperations);
    EXPECT_EQ(cellText(state().entry), "97 95 5 94");
    for (int i = 0; i < ChainSlots; ++i) EXPECT_EQ(state().chain[i].value, chain[i].value) << i;
}

TEST_F(Chain, TakeResultMakesTheResultTheEntry) {
    type("5+3");
    run(Action::CopyEntry);  // values the entry
    EXPECT_EQ(state().entryValue, 3.0);
    type("P");
    EXPECT_EQ(cellText(state().entry), "97 95 8 94");
    EXPECT_EQ(cellText(state().operand), "97 95 5 94");
    // P replaces the entry's cells with 8 but does not value them, so entryValue keeps the 3 from
    // CopyEntry.
    EXPECT_EQ(state().entryValue, 3.0);
    EXPECT_EQ(state().chainLength, 0);
    EXPECT_EQ(state().chain[0].value, 8.0) << "the entry's slot, evaluated afterwards";
    for (int i = 0; i < ChainSlots; ++i) {
        if (i > 0) {
            EXPECT_EQ(state().chain[i].value, 0.0) << i;
        }
        EXPECT_EQ(state().chain[i].op, ' ') << i;
    }
}

TEST_F(Chain, TakeResultCopiesTheResultsCells) {
    type("1/4");
    // 1 / 4 = 0.25; the result's cells must become the entry one for one, not by way of a new
    // conversion.
    const DigitRegister result = state().result;
    EXPECT_EQ(cellText(result), "97 95 100 94 99 2 5");
    type("P");
    EXPECT_EQ(state().entry, result);
}

TEST_F(Chain, ClearBlanksEverySlot) {
    type("1+2*3-4");
    // Resetting chainLength alone would not do: with the old slots left in place, the 9 typed
    // below would fold to (9 + 2) * 3 - 4 = 29.
    type("C");
    EXPECT_EQ(state().chainLength, 0);
    for (const ChainEntry& slot : state().chain) {
        EXPECT_EQ(slot.value, 0.0);
        EXPECT_EQ(slot.op, ' ');
    }
    type("9");
    EXPECT_EQ(state().resultValue, 9.0);
}

}  // namespace
}  // namespace velkor::test
