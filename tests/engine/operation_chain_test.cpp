// The pending operation chain: pushing, taking the result, resetting, and the
// left-to-right fold with every operator character and every fault.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arithmetic_faults.h"
#include "engine_test_support.h"
#include "radix_conversion.h"
#include "text_forms.h"
#include "calculator_test_access.h"

namespace velkor::test {
namespace {

struct Slot {
    double value;
    char op;
};

// A chain of pushed operations and the typed entry, folded once.
struct FoldCase {
    const char* name;
    std::vector<Slot> pushed;
    double entry;
    double result;
};

class Fold : public EngineFixture {
protected:
    void load(const std::vector<Slot>& pushed, double entry) {
        for (std::size_t i = 0; i < pushed.size(); ++i)
            velkor::writableState(calc_).operationChain[i] = ChainEntry{pushed[i].value, pushed[i].op};
        velkor::writableState(calc_).chainLength = static_cast<std::int32_t>(pushed.size());
        velkor::writableState(calc_).entryRegister = registerOfValue(entry, calc_.radix());
    }
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class FoldResults : public Fold, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(FoldResults, ResultValueAndRegister) {
    const FoldCase& c = GetParam();
    load(c.pushed, c.entry);
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), c.result);
    EXPECT_EQ(calc_.resultRegister(), registerOfValue(c.result, 10));
    EXPECT_EQ(calc_.operationChain()[c.pushed.size()].value, c.entry) << "the entry's slot";
    EXPECT_EQ(host_.trace[5], decimalText(c.result, "."));
    EXPECT_EQ(host_.trace[6], decimalText(c.result, "."));
    EXPECT_EQ(host_.trace[4], decimalText(c.entry, "."));
}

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

TEST_F(Fold, AllFortyNineStepsRunWhateverTheLength) {
    load({{2, '+'}}, 3);
    velkor::writableState(calc_).operationChain[5].op = '*';  // acts on slot 6's 0.0
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), 0.0);
    velkor::writableState(calc_).operationChain[5].op = ' ';
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), 5.0);
}

TEST_F(Fold, FullChainUsesSlotFortyNineForTheEntry) {
    std::vector<Slot> pushed(MaxPendingOperations, Slot{1, '+'});
    load(pushed, 1);
    velkor::writableState(calc_).operationChain[49].op = '*';  // the last slot's operator has nothing to act on
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), 50.0);
    EXPECT_EQ(calc_.operationChain()[49].value, 1.0);
}

TEST_F(Fold, RepeatedEvaluationGivesTheSameResult) {
    load({{10, '/'}, {4, '-'}}, 0.5);
    calc_.evaluate();
    const DigitRegister first = calc_.resultRegister();
    const auto chain = calc_.operationChain();
    calc_.evaluate();
    EXPECT_EQ(calc_.resultRegister(), first);
    EXPECT_TRUE(sameChain(calc_.operationChain(), chain));
    EXPECT_EQ(calc_.resultValue(), 2.0);
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 2 94");
}

TEST_F(Fold, TraceWithADecimalComma) {
    host_.separator = ",";
    load({{2, '+'}}, 0.5);
    calc_.evaluate();
    EXPECT_EQ(host_.trace[4], "0,5");
    EXPECT_EQ(host_.trace[5], "2,5");
    EXPECT_EQ(host_.trace[6], "2,5");
    const std::vector<std::string> order = {"set 4", "set 5", "set 6"};
    EXPECT_EQ(host_.events, order) << "the result pair writes no Edit3/Edit4 trace";
}

TEST_F(Fold, ResultIsWrittenInTheCurrentRadix) {
    velkor::writableState(calc_).radix = 16;
    load({{255, '+'}}, 1);
    calc_.evaluate();
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 1 100 100 94");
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

class FoldFaults : public Fold, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FoldFaults, LeaveTheLastResultThatFittedAndTheTypedValue) {
    const FaultCase& c = GetParam();
    load(c.pushed, c.entry);
    velkor::writableState(calc_).resultRegister = regFromText("97 95 4 2 94");
    velkor::writableState(calc_).resultValue = 42.0;
    host_.trace[5] = "earlier";
    host_.trace[6] = "earlier";
    for (int round = 0; round < 2; ++round) {  // every later evaluation fails the same way
        try {
            calc_.evaluate();
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
            EXPECT_STREQ(fault.what(), faultMessage(c.kind));
        }
        EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 4 2 94") << "the last result that fitted stays";
        EXPECT_EQ(calc_.resultValue(), 42.0);
        EXPECT_EQ(host_.trace[4], decimalText(c.entry, "."));
        EXPECT_EQ(host_.trace[5], "earlier");
        EXPECT_EQ(host_.trace[6], "earlier");
        EXPECT_EQ(calc_.chainLength(), static_cast<std::int32_t>(c.pushed.size()));
        for (std::size_t i = 0; i < c.pushed.size(); ++i) {
            EXPECT_EQ(calc_.operationChain()[i].value, c.pushed[i].value);
            EXPECT_EQ(calc_.operationChain()[i].op, c.pushed[i].op);
        }
    }
}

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
    load({{1e20, '*'}}, 10000000);
    const DigitRegister before = calc_.resultRegister();
    const double valueBefore = calc_.resultValue();
    try {
        calc_.evaluate();
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::RegisterRange);
    }
    EXPECT_EQ(calc_.resultRegister(), before) << "the last result that fitted stays";
    EXPECT_EQ(calc_.resultValue(), valueBefore);
    EXPECT_EQ(host_.trace[5], "1E27");

    // a tenth of it, 27 digits, fits
    velkor::writableState(calc_).operationChain[0].value = 1e19;
    calc_.evaluate();
    EXPECT_EQ(calc_.resultRegister(), registerOfValue(1e26, 10));
}

TEST_F(Fold, RadixTwoRefusesTwoToTheTwentySeven) {
    velkor::writableState(calc_).radix = 2;
    load({{134217727, '+'}}, 0);
    calc_.evaluate();
    EXPECT_EQ(registerLength(calc_.resultRegister()), 30);
    const DigitRegister fitted = calc_.resultRegister();
    velkor::writableState(calc_).entryRegister = regFromText("97 95 1 94");
    EXPECT_THROW(calc_.evaluate(), ArithmeticFault);
    EXPECT_EQ(calc_.resultRegister(), fitted);
}

TEST_F(Fold, FaultClearsOnceTheOffendingOperandChanges) {
    load({{7, 'M'}}, 0);
    EXPECT_THROW(calc_.evaluate(), ArithmeticFault);
    velkor::writableState(calc_).entryRegister = regFromText("97 95 3 94");
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), 1.0);
    velkor::writableState(calc_).entryRegister = regFromText("97 95 100 94");
    EXPECT_THROW(calc_.evaluate(), ArithmeticFault);
    calc_.resetChain();
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), 0.0);
}

// --- pushing, taking the result, resetting

class Chain : public EngineFixture {};

TEST_F(Chain, StartsBlank) {
    EXPECT_EQ(calc_.entryRegister(), resetForm());
    EXPECT_EQ(calc_.operandRegister(), initialDisplayForm());
    EXPECT_EQ(calc_.resultRegister(), initialDisplayForm());
    EXPECT_EQ(calc_.radix(), 10);
    EXPECT_EQ(calc_.entryValue(), 0.0);
    EXPECT_EQ(calc_.resultValue(), 0.0);
    EXPECT_EQ(calc_.chainLength(), 0);
    for (const ChainEntry& slot : calc_.operationChain()) {
        EXPECT_EQ(slot.value, 0.0);
        EXPECT_EQ(slot.op, '\0');
    }
    for (double cell : calc_.memoryCells()) EXPECT_EQ(cell, 0.0);
    EXPECT_EQ(calc_.operatorChangePending(), 0);
    EXPECT_TRUE(host_.events.empty()) << "construction tells the window nothing";
}

TEST_F(Chain, PushRecordsTheEntryAndClearsIt) {
    velkor::writableState(calc_).entryRegister = regFromText("97 95 1 2 99 5");
    velkor::writableState(calc_).resultRegister = regFromText("97 95 3 94");
    calc_.pushOperator('|');
    EXPECT_EQ(calc_.chainLength(), 1);
    EXPECT_EQ(calc_.operationChain()[0].value, 12.5);
    EXPECT_EQ(calc_.operationChain()[0].op, '|');
    EXPECT_EQ(calc_.entryValue(), 12.5);
    EXPECT_EQ(cellText(calc_.operandRegister()), "97 95 1 2 99 5");
    EXPECT_EQ(calc_.entryRegister(), resetForm());
    EXPECT_EQ(cellText(calc_.resultRegister()), "97 95 3 94") << "a push does not evaluate";
    EXPECT_EQ(host_.refreshCount, 1);
    EXPECT_EQ(host_.evaluations(), 0);
}

TEST_F(Chain, PushCopiesAllThirtyCells) {
    velkor::writableState(calc_).entryRegister = regFromText("97 95 7 94 0 0 0 5");
    calc_.pushOperator('+');
    EXPECT_EQ(cellText(calc_.operandRegister()), "97 95 7 94 0 0 0 5");
}

TEST_F(Chain, PushReadsTheEntryInTheRadix) {
    velkor::writableState(calc_).radix = 16;
    velkor::writableState(calc_).entryRegister = regFromText("98 95 15 15 94");
    calc_.pushOperator('S');
    EXPECT_EQ(calc_.operationChain()[0].value, -255.0);
}

TEST_F(Chain, AFullChainFoldsItsOldestOperationsIntoOneValue) {
    // 1 - 2 - 3 ... left to right: the fold of the two oldest keeps the result
    for (int i = 1; i <= MaxPendingOperations; ++i) {
        velkor::writableState(calc_).entryRegister = registerOfValue(i, 10);
        calc_.pushOperator(i == 1 ? '*' : '-');
        ASSERT_EQ(calc_.chainLength(), i);
    }
    velkor::writableState(calc_).entryRegister = regFromText("97 95 7 94");
    calc_.pushOperator('/');
    EXPECT_EQ(calc_.chainLength(), MaxPendingOperations);
    EXPECT_EQ(calc_.operationChain()[0].value, 2.0);  // 1 * 2
    EXPECT_EQ(calc_.operationChain()[0].op, '-');
    for (int i = 1; i < MaxPendingOperations - 1; ++i) {
        EXPECT_EQ(calc_.operationChain()[i].value, i + 2.0) << i;
        EXPECT_EQ(calc_.operationChain()[i].op, '-') << i;
    }
    EXPECT_EQ(calc_.operationChain()[MaxPendingOperations - 1].value, 7.0);
    EXPECT_EQ(calc_.operationChain()[MaxPendingOperations - 1].op, '/');
    velkor::writableState(calc_).entryRegister = regFromText("97 95 2 94");
    calc_.evaluate();
    // (2 - 3 - ... - 49 - 7) / 2
    double expected = 2.0;
    for (int i = 3; i <= 49; ++i) expected -= i;
    expected = (expected - 7.0) / 2.0;
    EXPECT_EQ(calc_.resultValue(), expected);
}

TEST_F(Chain, AFoldThatFaultsLeavesTheChainAsItWas) {
    velkor::writableState(calc_).entryRegister = registerOfValue(7, 10);
    calc_.pushOperator(chainOperator::Remainder);
    for (int i = 2; i <= MaxPendingOperations; ++i) {
        velkor::writableState(calc_).entryRegister = registerOfValue(0, 10);
        calc_.pushOperator('+');
    }
    const auto chain = calc_.operationChain();
    velkor::writableState(calc_).entryRegister = regFromText("97 95 5 94");
    EXPECT_THROW(calc_.pushOperator('+'), ArithmeticFault);
    EXPECT_EQ(calc_.chainLength(), MaxPendingOperations);
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 5 94");
    for (int i = 0; i < ChainSlots; ++i) EXPECT_EQ(calc_.operationChain()[i].value, chain[i].value) << i;
}

TEST_F(Chain, TakeResultMakesTheResultTheEntry) {
    velkor::writableState(calc_).entryRegister = regFromText("97 95 5 94");
    calc_.pushOperator('+');
    velkor::writableState(calc_).entryRegister = regFromText("97 95 3 94");
    calc_.evaluate();
    velkor::writableState(calc_).entryValue = 3.0;
    calc_.takeResult();
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 8 94");
    EXPECT_EQ(cellText(calc_.operandRegister()), "97 95 5 94");
    EXPECT_EQ(calc_.entryValue(), 3.0);
    EXPECT_EQ(calc_.chainLength(), 0);
    for (const ChainEntry& slot : calc_.operationChain()) {
        EXPECT_EQ(slot.value, 0.0);
        EXPECT_EQ(slot.op, ' ');
    }
}

TEST_F(Chain, TakeResultCopiesAllThirtyCells) {
    velkor::writableState(calc_).resultRegister = regFromText("97 95 1 94 0 0 9");
    calc_.takeResult();
    EXPECT_EQ(cellText(calc_.entryRegister()), "97 95 1 94 0 0 9");
}

TEST_F(Chain, ResetChainBlanksEverySlot) {
    for (int i = 0; i < ChainSlots; ++i) velkor::writableState(calc_).operationChain[i] = ChainEntry{i + 0.5, 'X'};
    velkor::writableState(calc_).chainLength = 17;
    calc_.resetChain();
    EXPECT_EQ(calc_.chainLength(), 0);
    for (const ChainEntry& slot : calc_.operationChain()) {
        EXPECT_EQ(slot.value, 0.0);
        EXPECT_EQ(slot.op, ' ');
    }
    velkor::writableState(calc_).entryRegister = regFromText("97 95 9 94");
    calc_.evaluate();
    EXPECT_EQ(calc_.resultValue(), 9.0);
}

}  // namespace
}  // namespace velkor::test
