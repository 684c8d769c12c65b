/*
 * Works out which glyphs the display shows for a snapshot and where they go, without painting
 * anything. For a register row, drawnPart() takes the cells and the top from shownRow(), has
 * registerRowGlyphs() turn them into right-aligned glyphs, and lets fitRow() shrink a row that is
 * too long. The base mark skips those steps, and the operator sign is served by shownOperator()
 * and operatorGlyphOf() instead. Nothing is kept between calls, so a result depends only on the
 * arguments.
 */
#include "ui/main/register_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/skin/skin_layout.h"

namespace velkor {

std::optional<int> glyphOfCell(std::int32_t code)
{
    // The digit values' symbols come first, in value order.
    static_assert(glyphSymbolIndex("1") == 1 && glyphSymbolIndex("t") == 29);
    // A digit from 1 to 29 is its own glyph index. A zero digit is stored under a separate code,
    // so it is left to the switch.
    if (code >= 1 && code <= 29)
        return code;
    switch (code) {
    case CellZeroDigit:
        return glyphSymbolIndex("0");
    case CellPoint:
        return glyphSymbolIndex(PointGlyphSymbol);
    case CellMinus:
        return glyphSymbolIndex(MinusGlyphSymbol);
    default:
        return std::nullopt;
    }
}

std::optional<int> operatorGlyphOf(char op)
{
    switch (op) {
    case '+': return operatorGlyphIndex(OperatorMark::Plus);
    case '-': return operatorGlyphIndex(OperatorMark::Minus);
    case '*': return operatorGlyphIndex(OperatorMark::Times);
    case '/': return operatorGlyphIndex(OperatorMark::Divide);
    case '|': return operatorGlyphIndex(OperatorMark::Or);
    case '&': return operatorGlyphIndex(OperatorMark::And);
    case 'X': return operatorGlyphIndex(OperatorMark::Xor);
    case 'S': return operatorGlyphIndex(OperatorMark::Shift);
    case 'M': return operatorGlyphIndex(OperatorMark::Remainder);
    case chainOperator::ShiftRight: return operatorGlyphIndex(OperatorMark::ShiftRight);
    case chainOperator::LogicalShiftRight: return operatorGlyphIndex(OperatorMark::LogicalShiftRight);
    case chainOperator::RotateLeft: return operatorGlyphIndex(OperatorMark::RotateLeft);
    case chainOperator::RotateRight: return operatorGlyphIndex(OperatorMark::RotateRight);
    default: return std::nullopt;
    }
}

// A negative word with the digits 1 and 0 becomes CellMinus, CellFiller, 1, CellZeroDigit,
// CellIntegerEnd. The three extra cells are the sign, the filler and the end mark, so 64 digits
// take 67 cells.
RowCells integerRowCells(const WordDigits& row)
{
    RowCells cells;
    cells.reserve(row.digits.size() + 3);
    cells.push_back(row.negative ? CellMinus : CellPlus);
    cells.push_back(CellFiller);
    for (std::int32_t digit : row.digits)
        cells.push_back(digit == 0 ? CellZeroDigit : digit);
    cells.push_back(CellIntegerEnd);
    return cells;
}

namespace {

// The cells of one of the three rows.
RowCells rowCells(const Snapshot& snapshot, const DigitRegister& reg, const WordDigits& whole)
{
    if (snapshot.integer.enabled)
        return integerRowCells(whole);
    return RowCells(reg.begin(), reg.end());
}

}  // namespace

ShownRow shownRow(const Snapshot& snapshot, DisplayMode mode, DisplayPart row)
{
    const IntegerModeState& integer = snapshot.integer;
    switch (row) {
    case DisplayPart::EntryRow:
        return {rowCells(snapshot, snapshot.entry, integer.entryDigits),
                mode == DisplayMode::OneRow ? FirstRowY : SecondRowY};
    case DisplayPart::OperandRow:
        if (mode != DisplayMode::OneRow)
            return {rowCells(snapshot, snapshot.operand, integer.operandDigits), FirstRowY};
        return {};
    case DisplayPart::ResultRow:
        if (mode == DisplayMode::ThreeRows)
            return {rowCells(snapshot, snapshot.result, integer.resultDigits), ThirdRowY};
        return {};
    case DisplayPart::OperatorSign:
    // These two parts are not rows of cells; drawnPart() handles the base mark before it gets
    // here.
    case DisplayPart::BaseMark:
        return {};
    }
    return {};
}

std::optional<char> shownOperator(const Snapshot& snapshot, DisplayMode mode)
{
    // The sign is read only when the chain holds an operation.
    if (mode == DisplayMode::OneRow || snapshot.chainLength < 1)
        return std::nullopt;
    return snapshot.operatorSign;
}

std::vector<GlyphPlacement> registerRowGlyphs(std::span<const std::int32_t> cells, int y, int windowWidth)
{
    const int b = std::ranges::find(cells, CellIntegerEnd) != cells.end() ? 1 : 0;
    // With no empty cell, find() returns the end and len is the whole row.
    const int len = int(std::ranges::find(cells, CellEmpty) - cells.begin());
    // At W = 300, minus, filler, 1, 2, end mark give len = 5 and b = 1, so x0 = 300 + 25 - 125 =
    // 200. The three glyphs stand at 200, 225 and 250 and end at 275.
    const int x0 = windowWidth + GlyphAdvance * b - GlyphAdvance * len;
    std::vector<GlyphPlacement> glyphs;
    glyphs.reserve(cells.size());
    int n = 0;
    for (std::int32_t code : cells) {
        if (const auto symbol = glyphOfCell(code)) {
            glyphs.push_back({*symbol, x0 + GlyphAdvance * n, y});
            // Only drawn cells advance the pen, so a plus or a filler leaves no gap.
            ++n;
        }
    }
    return glyphs;
}

bool DrawnRow::overlaps(const DrawnRow& other) const
{
    // The strict comparisons mean that rows which merely share an edge do not overlap.
    return left < other.left + other.width && other.left < left + width && top < other.top + other.height &&
           other.top < top + height;
}

DrawnRow fitRow(const std::vector<GlyphPlacement>& glyphs, int roomLeft)
{
    DrawnRow row;
    // front() and back() below need at least one glyph.
    if (glyphs.empty())
        return row;
    for (const GlyphPlacement& glyph : glyphs)
        row.symbols.push_back(glyph.symbol);
    const int left = glyphs.front().x;
    const int right = glyphs.back().x + GlyphAdvance;
    row.top = glyphs.front().y;
    row.left = left;
    row.width = right - left;
    row.height = GlyphHeight;
    // A row that ends at or before roomLeft is also left as placed, since its scale would be zero
    // or negative.
    if (left >= roomLeft || right <= roomLeft)
        return row;
    // A row from -100 to 300 with roomLeft 0 gets the scale 300 / 400 = 0.75 and the width 300.
    row.scale = double(right - roomLeft) / double(right - left);
    row.left = roomLeft;
    row.width = right - roomLeft;
    row.height = std::max(1, int(std::lround(GlyphHeight * row.scale)));
    // Moves the top down by the height lost, which keeps the foot in place.
    row.top += GlyphHeight - row.height;
    return row;
}

DrawnRow baseMark(std::int32_t radix, DisplayMode mode, int windowWidth)
{
    DrawnRow mark;
    // Radix 16 gives the glyphs 1 and 6, as a digit's value is its glyph index. The radix must not
    // be negative, because a sign is no digit.
    for (char digit : std::to_string(radix))
        mark.symbols.push_back(digit - '0');
    mark.scale = double(BaseMarkHeight) / GlyphHeight;
    mark.height = BaseMarkHeight;
    mark.width = std::max(1, int(std::lround(GlyphAdvance * mark.scale * double(mark.symbols.size()))));
    mark.left = windowWidth - BaseMarkRightMargin - mark.width;
    const int lastRowTop = mode == DisplayMode::OneRow ? FirstRowY : mode == DisplayMode::TwoRows ? SecondRowY : ThirdRowY;
    // The mark shares its foot with an unshrunk last row.
    mark.top = lastRowTop + GlyphHeight - BaseMarkHeight;
    return mark;
}

std::optional<DrawnRow> drawnPart(const Snapshot& snapshot, DisplayMode mode, DisplayPart part, int windowWidth)
{
    if (part == DisplayPart::BaseMark)
        return baseMark(snapshot.radix, mode, windowWidth);
    const ShownRow shown = shownRow(snapshot, mode, part);
    if (!shown.cells)
        return std::nullopt;
    const std::vector<GlyphPlacement> glyphs = registerRowGlyphs(*shown.cells, shown.top, windowWidth);
    // A row can have cells and still nothing to draw.
    if (glyphs.empty())
        return std::nullopt;
    return fitRow(glyphs);
}

}  // namespace velkor
