#include "ui/main/register_display.h"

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
    default: return std::nullopt;
    }
}

ShownRow shownRow(const Snapshot& snapshot, DisplayMode mode, DisplayPart row)
{
    switch (row) {
    case DisplayPart::EntryRow:
        return {&snapshot.entry, mode == DisplayMode::OneRow ? FirstRowY : SecondRowY};
    case DisplayPart::OperandRow:
        if (mode != DisplayMode::OneRow)
            return {&snapshot.operand, FirstRowY};
        return {};
    case DisplayPart::ResultRow:
        if (mode == DisplayMode::ThreeRows)
            return {&snapshot.result, ThirdRowY};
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

std::vector<GlyphPlacement> registerRowGlyphs(const DigitRegister& reg, int y, int windowWidth)
{
    const int b = hasCell(reg, CellIntegerEnd) ? 1 : 0;
    const int len = registerLength(reg);
    const int x0 = windowWidth + GlyphAdvance * b - GlyphAdvance * len;
    std::vector<GlyphPlacement> glyphs;
    glyphs.reserve(RegisterCells);
    int n = 0;
    for (std::int32_t code : reg) {
        if (const auto symbol = glyphOfCell(code)) {
            glyphs.push_back({*symbol, x0 + GlyphAdvance * n, y});
            ++n;
        }
    }
    return glyphs;
}

}  // namespace velkor
