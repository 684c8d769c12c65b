// Long numbers on the display: a row whose glyphs would reach past the
// window's left edge is drawn shrunk as a whole, every digit on show, and a
// row that fits keeps the skin's pixels. The base is marked at the foot of
// the rows, clear of every digit.

#include <cmath>
#include <string>

#include "tests/ui/main_window_fixture.h"
#include "ui/main/main_window_accessible.h"

namespace velkor::testing {
namespace {

class DisplayFitTest : public MainWindowTest {
protected:
    QRgb ground() const { return qRgb(0xF0, 0xF0, 0xF0); }
    int width() { return form().displayWidth(); }
    // The mark at the foot of the last row, in the window's right margin.
    GlyphRowReading readMark(int lastRowTop, std::size_t glyphs)
    {
        return readTestGlyphRow(form().backingImage(), QRect(width() - 25, lastRowTop, 25, GlyphHeight), ground(),
                                int(glyphs));
    }
    // The glyphs keep their proportions: the ink is as high as they are at
    // the scale its width gives.
    static void expectProportionsKept(const GlyphRowReading& row)
    {
        EXPECT_NEAR(row.ink.height(), 40 * row.scale, 1.5) << row.ink.width() << " x " << row.ink.height();
    }
};

// The glyph at the right end of a row of plain digits ends 50 pixels before
// the window's outer width (its picture, 20 pixels wide, 5 before that).
constexpr int PlainRowEnd = 2 * GlyphAdvance;
// A glyph shrunk in a row blends with its neighbours at its edges: the mean
// difference from the glyph shrunk alone stays below this (each glyph of
// the test skin has colours of its own; the best match is the glyph).
constexpr double MatchBound = 30.0;

TEST_F(DisplayFitTest, ALongNumberIsShrunkWholeAndANumberThatFitsKeepsTheSkinsPixels)
{
    struct Case {
        const char* typed;
        std::string shown;  // the entry row
        bool shrunk;
    };
    const Case cases[] = {
        {"12345678901234", "12345678901234", false},  // 14 glyphs: the first at x 7
        {"123456789012345", "123456789012345", true},
        {"77019527.49400001", "77019527.49400001", true},
        {"1234567890123456789", "1234567890123456789", true},
        {"123456789012345678901234567Z", "-123456789012345678901234567", true},
        {"12345678901234.5678901234567Z", "-12345678901234.5678901234567", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type("C");
        type(c.typed);
        const GlyphRowReading row = readRow(SecondRowY, c.shown.size());
        EXPECT_EQ(row.text(), c.shown);
        EXPECT_LT(row.worstDifference, MatchBound);
        expectProportionsKept(row);
        if (!c.shrunk) {
            EXPECT_EQ(row.scale, 1.0);
            std::vector<int> glyphs;
            for (char ch : c.shown)
                glyphs.push_back(ch - '0');
            EXPECT_TRUE(rowShows(glyphs, width() - PlainRowEnd - GlyphAdvance * int(glyphs.size()), SecondRowY));
            continue;
        }
        // Shrunk to start at the window's left edge, keeping the row's right
        // end and its foot; glyphs keep their proportions (the reading takes
        // the glyphs' 20 x 40 at one scale).
        const int count = int(c.shown.size());
        const int end = width() - (c.shown[0] == '-' ? GlyphAdvance : PlainRowEnd);
        const double scale = double(end) / (GlyphAdvance * count);
        EXPECT_NEAR(row.scale, scale, 0.01);
        EXPECT_EQ(row.ink.left(), 0);
        EXPECT_NEAR(row.ink.right() + 1, end - 5 * scale, 1.0);
        EXPECT_NEAR(row.ink.top(), SecondRowY + GlyphHeight - std::lround(GlyphHeight * scale), 1.0);
    }
}

TEST_F(DisplayFitTest, EveryRowOfTwentySevenDigitsShowsWholeBesideTheMarkOfTheBase)
{
    // (The operator sign stands over the right end of a negative operand.)
    type("123456789012345678901234567+765432109876543210987654321Z");
    const QString resultText = displayPartText(form(), DisplayPart::ResultRow);
    const GlyphRowReading operand = readRow(FirstRowY, 27);
    const GlyphRowReading entry = readRow(SecondRowY, 28);
    const GlyphRowReading result = readRow(ThirdRowY, std::size_t(resultText.size()));
    EXPECT_EQ(operand.text(), "123456789012345678901234567");
    EXPECT_EQ(entry.text(), "-765432109876543210987654321");
    EXPECT_EQ(QString::fromStdString(result.text()), resultText);
    EXPECT_GE(resultText.size(), 15);
    const GlyphRowReading mark = readMark(ThirdRowY, 2);
    EXPECT_EQ(mark.text(), "10");
    for (const GlyphRowReading* row : {&operand, &entry, &result}) {
        EXPECT_LT(row->worstDifference, MatchBound);
        expectProportionsKept(*row);
        EXPECT_FALSE(row->ink.intersects(mark.ink.adjusted(-1, 0, 0, 0)));
    }
}

TEST_F(DisplayFitTest, TheMarkOfTheBaseStandsAtTheFootOfTheLastRowAndChangesWithTheBase)
{
    struct Case {
        DisplayMode mode;
        int lastRowTop;
    };
    for (const Case c : {Case{DisplayMode::ThreeRows, ThirdRowY}, Case{DisplayMode::TwoRows, SecondRowY},
                         Case{DisplayMode::OneRow, FirstRowY}}) {
        form().setDisplayMode(c.mode);
        for (int radix : {10, 16, 2, 30}) {
            SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << ", base " << radix);
            form().run(commands::setRadix(radix));
            const std::string digits = std::to_string(radix);
            const GlyphRowReading mark = readMark(c.lastRowTop, digits.size());
            EXPECT_EQ(mark.text(), digits);
            EXPECT_LT(mark.worstDifference, MatchBound);
            EXPECT_NEAR(mark.scale, double(BaseMarkHeight) / GlyphHeight, 0.02);
            // Its foot on the row's foot (the glyph picture is 40 of 46 high).
            EXPECT_NEAR(mark.ink.bottom() + 1, c.lastRowTop + GlyphHeight - 6 * mark.scale, 1.0);
            // Clear of every key.
            EXPECT_LT(mark.ink.bottom(), form().keypadTop() + Keys[7].yFrom);
        }
        form().run(commands::setRadix(10));
    }
}

// In the integer mode a row holds every digit of the word: 64 in base 2,
// more than a register's 27, drawn shrunk whole and read whole.
TEST_F(DisplayFitTest, InTheIntegerModeARowOfSixtyFourBinaryDigitsShowsWhole)
{
    form().run(commands::setIntegerMode(true));
    form().run(commands::setRadix(2));
    const std::string ones(64, '1');
    type("1");
    for (int i = 1; i < 64; ++i)
        form().run(commands::digit(1));
    EXPECT_EQ(displayPartText(form(), DisplayPart::EntryRow), QString::fromStdString(ones));
    const GlyphRowReading entry = readRow(SecondRowY, 64);
    EXPECT_EQ(entry.text(), ones);
    EXPECT_LT(entry.worstDifference, MatchBound);
    expectProportionsKept(entry);
    EXPECT_EQ(entry.ink.left(), 0);
    // The operand row takes the same word whole once it is pushed.
    type("+");
    EXPECT_EQ(displayPartText(form(), DisplayPart::OperandRow), QString::fromStdString(ones));
    EXPECT_EQ(readRow(FirstRowY, 64).text(), ones);
}

}  // namespace
}  // namespace velkor::testing
