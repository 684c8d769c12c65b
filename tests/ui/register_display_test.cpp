#include <gtest/gtest.h>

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
                                           {'|', 4}, {'&', 5}, {'X', 6}, {'S', 7}, {'M', 8}};
    for (auto [op, slot] : glyphs)
        EXPECT_EQ(operatorGlyphOf(op), slot) << op;
    for (char op : {' ', '\0', 'x', 's', 'm'})
        EXPECT_FALSE(operatorGlyphOf(op).has_value()) << int(op);
}

}  // namespace
}  // namespace velkor
