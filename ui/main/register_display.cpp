#include "ui/main/register_display.h"

namespace velkor {

std::optional<int> GlyphSlotOfCell(std::int32_t code)
{
    if (code >= 1 && code <= 29)
        return 5 * code;
    switch (code) {
    case CellZeroDigit:
        return 0;
    case CellPoint:
        return 150;
    case CellMinus:
        return 155;
    default:
        return std::nullopt;
    }
}

std::optional<int> OperatorGlyphSlot(char op)
{
    switch (op) {
    case '+': return 0;
    case '-': return 1;
    case '*': return 2;
    case '/': return 3;
    case '|': return 4;
    case '&': return 5;
    case 'X': return 6;
    case 'S': return 7;
    default: return std::nullopt;
    }
}

std::vector<GlyphPlacement> RegisterRowGlyphs(const DigitRegister& reg, int y, int windowWidth)
{
    const int b = hasCell(reg, CellIntegerEnd) ? 1 : 0;
    const int len = registerLength(reg);
    const int x0 = windowWidth + GlyphAdvance * b - GlyphAdvance * len;
    std::vector<GlyphPlacement> glyphs;
    glyphs.reserve(RegisterCells);
    int n = 0;
    for (std::int32_t code : reg) {
        if (const auto slot = GlyphSlotOfCell(code)) {
            glyphs.push_back({*slot, x0 + GlyphAdvance * n, y});
            ++n;
        }
    }
    return glyphs;
}

}  // namespace velkor
