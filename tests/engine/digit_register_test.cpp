// The register routines: forms, length, typing, deleting and trimming.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digit_register.h"
#include "engine_test_support.h"

namespace velkor::test {
namespace {

TEST(DigitRegisterForms, ResetAndInitialForms) {
    EXPECT_EQ(cellText(resetForm()), "97 95 100 94");
    EXPECT_EQ(cellText(initialDisplayForm()), "97 95 100");

    DigitRegister reg = regFromText("98 95 1 2 99 5 0 0 7");
    resetRegister(reg);
    EXPECT_EQ(reg, resetForm()) << "a reset wipes every cell, strays included";
}

TEST(DigitRegisterForms, LengthCountsUpToTheFirstEmptyCell) {
    struct Case { const char* cells; int length; };
    const Case cases[] = {
        {"97 95 100 94", 4},
        {"97 95 100", 3},
        {"97 95 1 2 99 5", 6},
        {"97 95 7 94 0 0 5", 4},  // a stray after the gap does not count
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(registerLength(regFromText(c.cells)), c.length) << c.cells;

    DigitRegister full{};
    full.fill(1);
    full[0] = CellPlus;
    full[1] = CellFiller;
    EXPECT_EQ(registerLength(full), 30);
}

TEST(DigitRegisterForms, HasCellLooksAtAllThirtyCells) {
    DigitRegister reg = regFromText("97 95 5 94");
    EXPECT_TRUE(hasCell(reg, CellIntegerEnd));
    EXPECT_FALSE(hasCell(reg, CellPoint));
    reg[29] = CellPoint;
    EXPECT_TRUE(hasCell(reg, CellPoint));
}

TEST(DigitRegisterForms, WellFormedness) {
    struct Case { const char* cells; bool wellFormed; };
    const Case cases[] = {
        {"97 95 100 94", true},
        {"97 95 100", true},
        {"98 95 1 2 99 5", true},
        {"97 95 100 94 99 2 5", true},
        {"97 95 29 29 94", true},
        {"97 95 100 99", true},
        {"95 95 100 94", false},      // no sign
        {"97 97 100 94", false},      // no filler
        {"97 95 1 99 2 99 3", false}, // two points
        {"97 95 5 94 0 7", false},    // content after the first empty cell
        {"97 95", false},             // too short
        {"97 95 30 94", false},       // not a digit
        {"97 95 98 94", false},       // a sign in the body
        {"97 95 95 94", false},       // the filler in the body
        {"97 95 -1 94", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWellFormed(regFromText(c.cells)), c.wellFormed) << c.cells;
}

TEST(DigitRegisterEditing, DeleteCellClosesTheGap) {
    struct Case { const char* before; int position; const char* after; };
    const Case cases[] = {
        {"97 95 1 2 3 94", 2, "97 95 2 3 94"},
        {"97 95 1 2 3 94", 4, "97 95 1 2 94"},
        {"97 95 100 100 5 94", 2, "97 95 100 5 94"},
        {"97 95 0 0 7", 2, "97 95 0 7"},  // cells after a gap move too
    };
    for (const Case& c : cases) {
        DigitRegister reg = regFromText(c.before);
        deleteCell(reg, c.position);
        EXPECT_EQ(cellText(reg), c.after) << c.before << " at " << c.position;
    }

    DigitRegister reg{};
    for (int i = 0; i < RegisterCells; ++i) reg[i] = i + 1;
    deleteCell(reg, 28);
    EXPECT_EQ(reg[27], 28);
    EXPECT_EQ(reg[28], 30);
    EXPECT_EQ(reg[29], CellEmpty);
}

TEST(DigitRegisterEditing, LeadingZeroTrim) {
    struct Case { const char* before; const char* after; };
    const Case cases[] = {
        {"97 95 100 100 5 94", "97 95 5 94"},
        {"97 95 100 100 94", "97 95 100 94"},
        {"97 95 100 99 5", "97 95 100 99 5"},
        {"97 95 100 100 100 99 5", "97 95 100 99 5"},
        {"97 95 100 5 94", "97 95 5 94"},
        {"97 95 3 100 5 94", "97 95 3 100 5 94"},      // inner zeros stay
        {"98 95 100 100 3 99 100 5", "98 95 3 99 100 5"}, // sign and fraction zeros stay
        {"97 95 100 94 99 2 5", "97 95 100 94 99 2 5"},
        {"97 95 100 94", "97 95 100 94"},
        {"97 95 100 12 94", "97 95 12 94"},
    };
    for (const Case& c : cases) {
        DigitRegister reg = regFromText(c.before);
        trimLeadingZeros(reg);
        EXPECT_EQ(cellText(reg), c.after) << c.before;
    }
}

TEST(DigitRegisterEditing, LeadingZeroTrimOfAFullRegister) {
    // 27 zero digits and the marker in cell 29: one zero stays before it.
    DigitRegister reg{};
    reg[0] = CellPlus;
    reg[1] = CellFiller;
    for (int i = 2; i < 29; ++i) reg[i] = CellZeroDigit;
    reg[29] = CellIntegerEnd;
    trimLeadingZeros(reg);
    EXPECT_EQ(cellText(reg), "97 95 100 94");
}

TEST(DigitRegisterEditing, TrailingZeroTrim) {
    struct Case { const char* before; const char* after; };
    const Case cases[] = {
        {"97 95 3 100 5 94", "97 95 3 100 5 94"},  // integer zeros are never touched
        {"97 95 1 99 5 100 100", "97 95 1 99 5"},
        {"97 95 7 94 94", "97 95 7 94"},
        {"97 95 1 99 100", "97 95 1 99"},
        {"97 95 100 99", "97 95 100 99"},
        {"97 95 100 100", "97 95 100"},            // cell 2 is never changed
        {"97 95 100", "97 95 100"},
        {"97 95 1 100 100 94", "97 95 1 100 100 94"},
        {"97 95 100 94 99 3 100 3 100", "97 95 100 94 99 3 100 3"},
    };
    for (const Case& c : cases) {
        DigitRegister reg = regFromText(c.before);
        trimTrailingZeros(reg);
        EXPECT_EQ(cellText(reg), c.after) << c.before;
    }
}

// Typing into a register: start, the codes typed, the cells after.
struct TypingCase {
    const char* start;
    std::vector<std::int32_t> codes;
    const char* after;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << "from " << c.start; }

class RegisterTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(RegisterTyping, Cells) {
    const TypingCase& c = GetParam();
    DigitRegister reg = regFromText(c.start);
    for (std::int32_t code : c.codes) enterCell(reg, code);
    EXPECT_EQ(cellText(reg), c.after) << "from " << c.start;
    EXPECT_TRUE(isWellFormed(reg));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterTyping,
    ::testing::Values(
        TypingCase{"97 95 100 94", {5}, "97 95 100 5 94"},
        TypingCase{"97 95 100 94", {CellZeroDigit}, "97 95 100 100 94"},
        TypingCase{"97 95 100 94", {CellPoint}, "97 95 100 99"},
        TypingCase{"97 95 100 94", {CellPoint, 5}, "97 95 100 99 5"},
        // zero without its marker, as the result row holds it at start
        TypingCase{"97 95 100", {CellPoint, 5}, "97 95 100 99 5"},
        TypingCase{"97 95 100", {5}, "97 95 5 94"},
        TypingCase{"97 95 5 94", {CellPoint, 2}, "97 95 5 99 2"},
        TypingCase{"97 95 5 94", {CellPoint, CellPoint, 2, CellPoint, 3}, "97 95 5 99 2 3"},
        TypingCase{"97 95 5 99", {CellZeroDigit, CellZeroDigit}, "97 95 5 99 100 100"},
        TypingCase{"97 95 100 94", {CellMinus}, "98 95 100 94"},
        TypingCase{"98 95 1 2 99 5", {CellMinus}, "97 95 1 2 99 5"},
        TypingCase{"97 95 7 94", {CellMinus, CellMinus}, "97 95 7 94"},
        TypingCase{"97 95 1 94", {10}, "97 95 1 10 94"},
        TypingCase{"97 95 1 94", {29, 12}, "97 95 1 29 12 94"},
        // written from a value, then typed on
        TypingCase{"97 95 100 94 99 2 5", {7}, "97 95 100 94 99 2 5 7"},
        TypingCase{"97 95 7 94 99 5", {CellPoint, 1}, "97 95 7 94 99 5 1"},
        TypingCase{"97 95 100 94 99 2 5", {CellMinus}, "98 95 100 94 99 2 5"}));

// Taking back the code typed last: start, how many times, the cells after.
struct TakeBackCase {
    const char* start;
    int times;
    const char* after;
};

void PrintTo(const TakeBackCase& c, std::ostream* os) { *os << "from " << c.start << ", " << c.times << "x"; }

class RegisterTakeBack : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(RegisterTakeBack, Cells) {
    const TakeBackCase& c = GetParam();
    DigitRegister reg = regFromText(c.start);
    for (int i = 0; i < c.times; ++i) takeBackCell(reg);
    EXPECT_EQ(cellText(reg), c.after);
    EXPECT_TRUE(isWellFormed(reg));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterTakeBack,
    ::testing::Values(
        TakeBackCase{"97 95 1 2 94", 1, "97 95 1 94"},
        TakeBackCase{"97 95 1 2 94", 2, "97 95 100 94"},
        TakeBackCase{"97 95 7 94", 1, "97 95 100 94"},
        // a lone zero stays, and so does the sign
        TakeBackCase{"97 95 100 94", 3, "97 95 100 94"},
        TakeBackCase{"98 95 5 94", 1, "98 95 100 94"},
        // untrimmed, as the entry holds it between a digit and the repaint
        TakeBackCase{"97 95 100 5 94", 1, "97 95 100 94"},
        // the fraction digit, then the point, then the integer digits
        TakeBackCase{"98 95 1 2 99 5", 1, "98 95 1 2 99"},
        TakeBackCase{"98 95 1 2 99 5", 2, "98 95 1 2 94"},
        TakeBackCase{"98 95 1 2 99 5", 3, "98 95 1 94"},
        TakeBackCase{"97 95 100 99", 1, "97 95 100 94"},
        // written from a value: the marker stays in front of the point
        TakeBackCase{"97 95 100 94 99 2 5", 1, "97 95 100 94 99 2"},
        TakeBackCase{"97 95 100 94 99 2 5", 3, "97 95 100 94"},
        TakeBackCase{"97 95 7 94 99 5", 3, "97 95 100 94"},
        // zero and a number without the marker, as the result row holds them
        TakeBackCase{"97 95 100", 1, "97 95 100 94"},
        TakeBackCase{"97 95 1 2", 1, "97 95 1 94"},
        // letter digits are digits like any other
        TakeBackCase{"97 95 1 29 12 94", 1, "97 95 1 29 94"}));

// Full registers: 27 integer digits and the marker take all 28 body cells.
DigitRegister fullInteger() {
    DigitRegister reg{};
    reg[0] = CellPlus;
    reg[1] = CellFiller;
    for (int i = 2; i < 29; ++i) reg[i] = 1 + (i % 9);
    reg[29] = CellIntegerEnd;
    return reg;
}

TEST(RegisterTypingLimits, DigitIntoAFullRegisterIsIgnored) {
    const DigitRegister full = fullInteger();
    for (std::int32_t code : {5, 29, static_cast<int>(CellZeroDigit)}) {
        DigitRegister reg = full;
        enterCell(reg, code);
        EXPECT_EQ(reg, full) << "code " << code;
    }
}

TEST(RegisterTypingLimits, PointIntoAFullRegisterTakesTheMarkerCell) {
    DigitRegister reg = fullInteger();
    enterCell(reg, CellPoint);
    DigitRegister expected = fullInteger();
    expected[29] = CellPoint;
    EXPECT_EQ(reg, expected);

    // with the point in cell 29 there is no room for a fraction digit
    enterCell(reg, 3);
    EXPECT_EQ(reg, expected);
    EXPECT_TRUE(isWellFormed(reg));
}

TEST(RegisterTypingLimits, LastFreeCellsAreUsed) {
    // 26 digits and the marker in cell 28: one more digit still fits
    DigitRegister reg = fullInteger();
    reg[28] = CellIntegerEnd;
    reg[29] = CellEmpty;
    enterCell(reg, 4);
    EXPECT_EQ(reg[28], 4);
    EXPECT_EQ(reg[29], CellIntegerEnd);

    // a fraction that reaches cell 28 takes one digit more in cell 29, then no more
    DigitRegister frac = regFromText("97 95 1 99");
    for (int i = 0; i < 40; ++i) enterCell(frac, 7);
    EXPECT_EQ(registerLength(frac), 30);
    EXPECT_EQ(frac[29], 7);
    EXPECT_TRUE(isWellFormed(frac));
}

TEST(RegisterTypingLimits, TakingBackFromAFullRegisterFreesItsLastDigit) {
    DigitRegister reg = fullInteger();
    const std::int32_t lastDigit = reg[28];
    takeBackCell(reg);
    EXPECT_EQ(reg[28], CellIntegerEnd);
    EXPECT_EQ(reg[29], CellEmpty);
    EXPECT_TRUE(isWellFormed(reg));
    enterCell(reg, lastDigit);
    EXPECT_EQ(reg, fullInteger());
}

TEST(RegisterTypingLimits, LongTypingNeverBreaksTheForm) {
    DigitRegister reg = resetForm();
    const std::int32_t codes[] = {1, CellZeroDigit, 29, CellMinus, 7};
    for (int i = 0; i < 200; ++i) {
        enterCell(reg, codes[i % 5]);
        ASSERT_TRUE(isWellFormed(reg)) << "after " << i + 1 << " codes: " << cellText(reg);
        ASSERT_LE(registerLength(reg), 30);
    }
    EXPECT_EQ(reg[29], CellIntegerEnd);
    enterCell(reg, CellPoint);
    EXPECT_EQ(reg[29], CellPoint);
}

}  // namespace
}  // namespace velkor::test
