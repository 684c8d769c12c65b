#include "ui/main/register_display.h"

#include <algorithm>

#include "ui/skin/skin_layout.h"

namespace velkor {

std::optional<int> glyphOfCell(std::int32_t code)
{
    // The digit values' symbols come first, in value order.
    static_assert(glyphSymbolIndex("1") == 1 && glyphSymbolIndex("t") == 29);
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
        return {};
    }
    return {};
}

std::optional<char> shownOperator(const Snapshot& snapshot, DisplayMode mode)
{
    if (mode == DisplayMode::OneRow || snapshot.chainLength < 1)
        return std::nullopt;
    return snapshot.operatorSign;
}

std::vector<GlyphPlacement> registerRowGlyphs(std::span<const std::int32_t> cells, int y, int windowWidth)
{
    const int b = std::ranges::find(cells, CellIntegerEnd) != cells.end() ? 1 : 0;
    const int len = int(std::ranges::find(cells, CellEmpty) - cells.begin());
    const int x0 = windowWidth + GlyphAdvance * b - GlyphAdvance * len;
    std::vector<GlyphPlacement> glyphs;
    glyphs.reserve(cells.size());
    int n = 0;
    for (std::int32_t code : cells) {
        if (const auto symbol = glyphOfCell(code)) {
            glyphs.push_back({*symbol, x0 + GlyphAdvance * n, y});
            ++n;
        }
    }
    return glyphs;
}

}  // namespace velkor
