#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/main/register_display.h"

namespace velkor {
namespace {

DigitRegister cells(std::initializer_list<std::int32_t> codes)
{
    DigitRegister reg{};
    std::copy(codes.begin(), codes.end(), reg.begin());
    return reg;
}

struct Glyph {
    int symbol, x;
};

void expectRow(const DigitRegister& reg, int w, std::vector<Glyph> expected)
{
    const auto glyphs = registerRowGlyphs(reg, 60, w);
    ASSERT_EQ(glyphs.size(), expected.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].symbol, expected[i].symbol) << "glyph " << i;
        EXPECT_EQ(glyphs[i].x, expected[i].x) << "glyph " << i;
        EXPECT_EQ(glyphs[i].y, 60);
    }
}

TEST(RegisterRow, AlignsAgainstTheOuterWidth)
{
    // Zero as typing starts from it: + filler 0 end.
    expectRow(cells({97, 95, 100, 94}), 407, {{0, 332}});
    expectRow(cells({98, 95, 100, 94}), 407, {{31, 332}, {0, 357}});
    // 12.5 typed: the point replaces the end mark, so nothing is given back.
    expectRow(cells({97, 95, 1, 2, 99, 5}), 407, {{1, 257}, {2, 282}, {30, 307}, {5, 332}});
    // Without the end mark every cell before the first empty one counts.
    expectRow(cells({97, 95, 3}), 407, {{3, 332}});
    expectRow(cells({97, 95, 3, 94}), 407, {{3, 332}});
    // A wider window moves the row by the same amount.
    expectRow(cells({97, 95, 1, 2, 94}), 500, {{1, 400}, {2, 425}});
}

TEST(RegisterRow, DrawsCellsAfterTheFirstEmptyOneAndStartsLeftOfTheEdgeWhenLong)
{
    expectRow(cells({97, 95, 7, 94, 0, 29}), 407, {{7, 332}, {29, 357}});
    DigitRegister full{};
    full.fill(9);
    full[0] = 97;
    full[1] = 95;
    const auto glyphs = registerRowGlyphs(full, 10, 407);
    ASSERT_EQ(glyphs.size(), 28u);
    EXPECT_EQ(glyphs.front().x, -343);
    EXPECT_EQ(glyphs.back().x, 332);
}

// n glyphs side by side, the last ending at right.
std::vector<GlyphPlacement> rowOf(int n, int right, int y)
{
    std::vector<GlyphPlacement> glyphs;
    for (int i = 0; i < n; ++i)
        glyphs.push_back({i % 10, right - GlyphAdvance * (n - i), y});
    return glyphs;
}

TEST(RegisterRow, ARowThatFitsKeepsItsPlacesAndALongerOneIsShrunkToTheLeftEdgeWhateverItsLength)
{
    const int right = 407 - 2 * GlyphAdvance;
    // Up to 14 glyphs fit in 357 pixels; the integer mode's rows reach 64.
    for (int n : {1, 14, 15, 17, 28, 64, 200}) {
        SCOPED_TRACE(n);
        const DrawnRow row = fitRow(rowOf(n, right, SecondRowY));
        ASSERT_EQ(row.symbols.size(), std::size_t(n));
        EXPECT_EQ(row.symbols.back(), (n - 1) % 10);
        EXPECT_EQ(row.left + row.width, right);
        EXPECT_NEAR(row.advance() * n, row.width, 1e-9);
        if (n <= 14) {
            EXPECT_EQ(row.scale, 1.0);
            EXPECT_EQ(row.left, right - GlyphAdvance * n);
            EXPECT_EQ(row.top, SecondRowY);
            EXPECT_EQ(row.height, GlyphHeight);
            continue;
        }
        EXPECT_EQ(row.left, 0);
        EXPECT_NEAR(row.scale, double(right) / (GlyphAdvance * n), 1e-9);
        EXPECT_EQ(row.height, std::max(1L, std::lround(GlyphHeight * row.scale)));
        EXPECT_EQ(row.top + row.height, SecondRowY + GlyphHeight);
    }
    EXPECT_TRUE(fitRow({}).symbols.empty());
}

TEST(RegisterRow, TheBaseMarkStandsAtTheFootOfTheLastRowBesideTheLongestRows)
{
    struct Case {
        DisplayMode mode;
        int lastRowTop;
    };
    for (const Case c : {Case{DisplayMode::OneRow, FirstRowY}, Case{DisplayMode::TwoRows, SecondRowY},
                         Case{DisplayMode::ThreeRows, ThirdRowY}})
        for (int radix : {2, 9, 10, 16, 30}) {
            SCOPED_TRACE(::testing::Message() << int(c.mode) << " " << radix);
            const DrawnRow mark = baseMark(radix, c.mode, 407);
            const std::vector<int> digits =
                radix < 10 ? std::vector<int>{radix} : std::vector<int>{radix / 10, radix % 10};
            EXPECT_EQ(mark.symbols, digits);
            EXPECT_EQ(mark.height, BaseMarkHeight);
            EXPECT_EQ(mark.top + mark.height, c.lastRowTop + GlyphHeight);
            EXPECT_EQ(mark.left + mark.width, 407 - BaseMarkRightMargin);
            EXPECT_NEAR(double(mark.width) / mark.height, GlyphAdvance * double(mark.symbols.size()) / GlyphHeight, 0.07);
            // A negative row ends 25 pixels before the outer width.
            for (int top : {FirstRowY, SecondRowY, ThirdRowY})
                EXPECT_FALSE(fitRow(rowOf(28, 407 - GlyphAdvance, top)).overlaps(mark)) << top;
            EXPECT_LE(mark.top + mark.height, keypadTopOf(c.mode) + KeyLayouts[7].yFrom);  // above the keys
        }
}

TEST(RegisterRow, MapsCellCodesToGlyphs)
{
    for (int digit = 1; digit <= 29; ++digit)
        EXPECT_EQ(glyphFile(glyphOfCell(digit).value()), glyphFile(GlyphSymbols[std::size_t(digit)])) << digit;
    EXPECT_EQ(glyphFile(glyphOfCell(CellZeroDigit).value()), "cif/0_1.bmp");
    EXPECT_EQ(glyphFile(glyphOfCell(CellPoint).value()), "cif/tch_1.bmp");
    EXPECT_EQ(glyphFile(glyphOfCell(CellMinus).value()), "cif/-_1.bmp");
    for (int code : {0, 30, 94, 95, 96, 97, 101, -1})
        EXPECT_FALSE(glyphOfCell(code).has_value()) << code;
}

TEST(RegisterRow, MapsOperatorsToOperatorGlyphs)
{
    const std::pair<char, int> glyphs[] = {{'+', 0}, {'-', 1}, {'*', 2}, {'/', 3},
                                           {'|', 4}, {'&', 5}, {'X', 6}, {'S', 7}, {'M', 8},
                                           {'R', 9}, {'L', 10}, {'[', 11}, {']', 12}};
    for (auto [op, slot] : glyphs)
        EXPECT_EQ(operatorGlyphOf(op), slot) << op;
    for (char op : {' ', '\0', 'x', 's', 'm', 'r', 'l', '{', '}'})
        EXPECT_FALSE(operatorGlyphOf(op).has_value()) << int(op);
}

// The symbols a shown row draws, as text: digits, '.' and '-'.
std::string drawnSymbols(const Snapshot& snapshot, DisplayMode mode, DisplayPart part)
{
    const ShownRow row = shownRow(snapshot, mode, part);
    if (!row.cells)
        return "(hidden)";
    std::string text;
    for (const GlyphPlacement& glyph : registerRowGlyphs(*row.cells, row.top, 407))
        text += glyph.symbol == glyphSymbolIndex(MinusGlyphSymbol)   ? "-"
                : glyph.symbol == glyphSymbolIndex(PointGlyphSymbol) ? "."
                                                                     : std::string(GlyphSymbols[std::size_t(glyph.symbol)]);
    return text;
}

// In the integer mode a row shows every digit of the word, also beyond the
// 27 that a register holds; outside it, what the register holds.
TEST(ShownRows, ShowTheWordsDigitsWholeInTheIntegerMode)
{
    Snapshot snapshot;
    snapshot.integer.enabled = true;
    snapshot.radix = 2;
    const IntegerWord allOnes(~std::uint64_t{0}, WordFormat{});
    const IntegerWord topBit(std::uint64_t{1} << 63, WordFormat{});
    snapshot.integer.entryDigits = digitsOfWord(allOnes, 2);
    snapshot.integer.operandDigits = digitsOfWord(topBit, 2);
    snapshot.integer.resultDigits = digitsOfWord(IntegerWord(0, WordFormat{}), 2);
    // What the registers mirror: the low 27 digits.
    snapshot.entry = cells({97, 95});
    std::fill_n(snapshot.entry.begin() + 2, 27, 1);
    snapshot.entry[29] = CellIntegerEnd;
    EXPECT_EQ(drawnSymbols(snapshot, DisplayMode::ThreeRows, DisplayPart::EntryRow), std::string(64, '1'));
    EXPECT_EQ(drawnSymbols(snapshot, DisplayMode::ThreeRows, DisplayPart::OperandRow), "1" + std::string(63, '0'));
    EXPECT_EQ(drawnSymbols(snapshot, DisplayMode::ThreeRows, DisplayPart::ResultRow), "0");
    EXPECT_EQ(drawnSymbols(snapshot, DisplayMode::OneRow, DisplayPart::OperandRow), "(hidden)");
    // The last digit ends where a whole number's does: 50 pixels left of the
    // outer width; the others stand left of it.
    const ShownRow entry = shownRow(snapshot, DisplayMode::ThreeRows, DisplayPart::EntryRow);
    const auto glyphs = registerRowGlyphs(*entry.cells, entry.top, 407);
    EXPECT_EQ(glyphs.back().x + GlyphAdvance, 407 - 2 * GlyphAdvance);
    EXPECT_EQ(glyphs.front().x, 407 - 66 * GlyphAdvance);
    // A negative number in radix 10 keeps its minus.
    snapshot.radix = 10;
    snapshot.integer.entryDigits = digitsOfWord(IntegerWord(~std::uint64_t{0}, WordFormat{}), 10);
    EXPECT_EQ(drawnSymbols(snapshot, DisplayMode::ThreeRows, DisplayPart::EntryRow), "-1");
    // Outside the mode the register shows, whatever the word holds.
    snapshot.integer.enabled = false;
    EXPECT_EQ(drawnSymbols(snapshot, DisplayMode::ThreeRows, DisplayPart::EntryRow), std::string(27, '1'));
}

}  // namespace
}  // namespace velkor
