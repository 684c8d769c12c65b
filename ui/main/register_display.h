#pragma once
// The register display: which glyph stands for which cell code, and where
// the glyphs of one register row go. Rows are right-aligned against the
// window's outer width W; each glyph advances the pen 25 pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/command.h"
#include "engine/digit_register.h"
#include "ui/skin/skin_layout.h"

namespace velkor {

inline constexpr int GlyphAdvance = GlyphWidth;
// Tops of the rows, and where the operator glyph goes (W - 40, 30).
inline constexpr int FirstRowY = 10;
inline constexpr int SecondRowY = 60;
inline constexpr int ThirdRowY = 110;
inline constexpr int OperatorGlyphRightOffset = 40;
inline constexpr int OperatorGlyphY = 30;

// The glyph of a cell code (its symbol's place in GlyphSymbols, drawn from
// glyphFile), or none for the codes that draw nothing (empty, plus, filler,
// integer end).
std::optional<int> glyphOfCell(std::int32_t code);
// The operator glyph of a chain operator (its place in OperatorGlyphs, drawn
// from operatorGlyphFile), or none (anything that is no operator).
std::optional<int> operatorGlyphOf(char op);

// How many register rows the display shows.
enum class DisplayMode { OneRow = 1, TwoRows = 2, ThreeRows = 3 };

// The register rows, the operator sign and the mark of the base, in the
// order a screen reader lists them.
enum class DisplayPart { OperandRow, OperatorSign, EntryRow, ResultRow, BaseMark };
inline constexpr int DisplayPartCount = 5;

// The cell codes of one row as the display shows it: a register's 30
// cells, or in the integer mode every digit the word needs (64 in radix 2),
// laid out as a register lays out an integer (sign, filler, digits, end
// mark).
using RowCells = std::vector<std::int32_t>;

// What the display shows of a snapshot, part by part: the one rule that the
// painting and a screen reader both follow.
struct ShownRow {
    std::optional<RowCells> cells;
    int top = 0;
};
// The cells a row shows and the top of its glyphs, or no cells when the
// mode hides the row. The entry row is the only row of OneRow, at the top.
// Outside the integer mode a row shows its register; in it, the word's
// digits whole (the registers keep only the low 27 of a longer row).
ShownRow shownRow(const Snapshot& snapshot, DisplayMode mode, DisplayPart row);
// The cells of a row of the integer mode.
RowCells integerRowCells(const WordDigits& row);
// The pending operator the display shows beside the rows, or none.
std::optional<char> shownOperator(const Snapshot& snapshot, DisplayMode mode);

// The top of the keypad in a mode: 20, 70 or 120.
constexpr int keypadTopOf(DisplayMode mode)
{
    return mode == DisplayMode::OneRow ? 20 : mode == DisplayMode::TwoRows ? 70 : 120;
}

struct GlyphPlacement {
    int symbol;  // the glyph's place in GlyphSymbols
    int x;
    int y;
};

// The glyphs of one row, in drawing order: x0 = W + 25 b - 25 len, where b
// is 1 when the register holds the integer-end mark and len counts the
// cells before the first empty one; every drawable cell, also after the
// first empty cell, takes the next 25-pixel step.
std::vector<GlyphPlacement> registerRowGlyphs(std::span<const std::int32_t> cells, int y, int windowWidth);

// A row of glyphs as the display draws it, in logical pixels: glyph i spans
// [left + i * width / n, left + (i + 1) * width / n) of the n glyphs.
// At scale 1 every glyph is the skin's picture as it is; at a smaller one
// the row is the same glyphs shrunk as a whole, smoothly and keeping their
// proportions (width and height within a pixel of scale times the row's own
// size).
struct DrawnRow {
    std::vector<int> symbols;  // places in GlyphSymbols, left to right
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double scale = 1.0;
    double advance() const { return symbols.empty() ? 0.0 : double(width) / double(symbols.size()); }
    bool overlaps(const DrawnRow& other) const;
};

// The row that glyphs (placed by registerRowGlyphs) make on the display:
// as placed when the first one starts at roomLeft or right of it;
// otherwise scaled down so that the row, keeping its right end and its
// foot, starts at roomLeft, every glyph on show however long the number.
DrawnRow fitRow(const std::vector<GlyphPlacement>& glyphs, int roomLeft = 0);

// The mark of the base: its decimal digits drawn from the skin's glyphs at
// BaseMarkHeight, like a subscript at the foot of the last row the mode
// shows, in the window's right margin, where no row reaches (a row of plain
// digits ends at W - 50, a negative one at W - 25).
inline constexpr int BaseMarkHeight = 16;
inline constexpr int BaseMarkRightMargin = 7;
DrawnRow baseMark(std::int32_t radix, DisplayMode mode, int windowWidth);

// What a display part draws at a window's outer width: the row that the
// mode shows (fitted), the base mark, or none (a hidden row, the operator
// sign, which is one operator glyph).
std::optional<DrawnRow> drawnPart(const Snapshot& snapshot, DisplayMode mode, DisplayPart part, int windowWidth);

}  // namespace velkor
