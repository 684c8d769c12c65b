#pragma once
// The calculator's skin, in one table that the program and the skin tool
// (assets/tool) both read: the 22 keys of the keypad with their rectangles,
// skin file ids and what is painted on them, the looks of a key, the display
// glyphs and their sizes, the operator glyphs, the window's background and
// the names of the skin files. Header-only and free of Qt.
//
// Key skins lie in but/, display and operator glyphs in cif/. Every file may
// have a twin at twice the size for screens of a device pixel ratio of 2.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

// How a key is coloured; keys of one kind share their colours.
enum class KeyKind { Digit, Auxiliary, Operator, Equals, Clear, Function };

// What is painted on a key: its label in the label font, or a drawn symbol.
enum class KeyMark { Text, Plus, Minus, Times, Divide, Equals, Point, PlusMinus };

struct KeyLayout {
    // The key's skin files are but/<skinId>{a,b,c}.bmp (see keySkinFile).
    std::string_view skinId;
    // Inclusive bounds; x in client pixels, y relative to the keypad's top.
    int xFrom = 0, xTo = 0, yFrom = 0, yTo = 0;
    KeyKind kind = KeyKind::Digit;
    KeyMark mark = KeyMark::Text;
    // UTF-8; painted on the key for KeyMark::Text.
    std::string_view label;
    // UTF-8; what the key does, as a screen reader says it.
    std::string_view accessibleName;
    // The label in English, for a key whose label is a Russian word: its
    // skin files have English twins under but/en/ (see englishKeySkinFile).
    std::string_view englishLabel = {};

    constexpr int width() const { return xTo - xFrom + 1; }
    constexpr int height() const { return yTo - yFrom + 1; }
};

inline constexpr int KeyCount = 22;

// In key order: the order in which the keypad hit-tests and draws them, and
// the index of a key everywhere in the program.
inline constexpr std::array<KeyLayout, KeyCount> KeyLayouts{{
    {"B0", 48, 78, 152, 182, KeyKind::Digit, KeyMark::Text, "0", "0"},
    {"B1", 16, 46, 120, 150, KeyKind::Digit, KeyMark::Text, "1", "1"},
    {"B2", 48, 78, 120, 150, KeyKind::Digit, KeyMark::Text, "2", "2"},
    {"B3", 80, 110, 120, 150, KeyKind::Digit, KeyMark::Text, "3", "3"},
    {"B4", 16, 46, 88, 118, KeyKind::Digit, KeyMark::Text, "4", "4"},
    {"B5", 48, 78, 88, 118, KeyKind::Digit, KeyMark::Text, "5", "5"},
    {"B6", 80, 110, 88, 118, KeyKind::Digit, KeyMark::Text, "6", "6"},
    {"B7", 16, 46, 56, 86, KeyKind::Digit, KeyMark::Text, "7", "7"},
    {"B8", 48, 78, 56, 86, KeyKind::Digit, KeyMark::Text, "8", "8"},
    {"B9", 80, 110, 56, 86, KeyKind::Digit, KeyMark::Text, "9", "9"},
    {"L1", 304, 375, 152, 182, KeyKind::Function, KeyMark::Text, "Меню", "Меню", "Menu"},
    // One row taller than the keys beside it.
    {"L2", 304, 375, 56, 88, KeyKind::Clear, KeyMark::Text, "Сброс", "Сброс", "Reset"},
    {"B+", 144, 174, 56, 86, KeyKind::Operator, KeyMark::Plus, "", "плюс"},
    {"B-", 144, 174, 88, 118, KeyKind::Operator, KeyMark::Minus, "", "минус"},
    {"Bx", 144, 174, 120, 150, KeyKind::Operator, KeyMark::Times, "", "умножить"},
    {"Bd", 144, 174, 152, 182, KeyKind::Operator, KeyMark::Divide, "", "разделить"},
    {"L3", 224, 295, 152, 182, KeyKind::Equals, KeyMark::Equals, "", "равно"},
    {"Bp", 80, 110, 152, 182, KeyKind::Auxiliary, KeyMark::Point, "", "точка"},
    {"Bz", 16, 46, 152, 182, KeyKind::Auxiliary, KeyMark::PlusMinus, "", "смена знака"},
    {"L4", 224, 377, 88, 118, KeyKind::Function, KeyMark::Text, "Функции", "Функции", "Functions"},
    {"L5", 224, 377, 120, 150, KeyKind::Function, KeyMark::Text, "Основание", "Основание", "Base"},
    {"L6", 224, 294, 56, 86, KeyKind::Clear, KeyMark::Text, "CE", "CE"},
}};

// The looks of a key, and the letter of each in its skin file's name.
inline constexpr std::uint8_t LookNormal = 0;
inline constexpr std::uint8_t LookPressed = 1;
inline constexpr std::uint8_t LookHover = 2;
inline constexpr int LookCount = 3;
inline constexpr std::array<std::uint8_t, LookCount> KeyLooks{LookNormal, LookPressed, LookHover};
inline constexpr std::array<char, LookCount> LookLetters{'a', 'b', 'c'};

// The display glyphs: the digit values 0 to 29 (0-9, then a-t), the point
// ("tch") and the minus sign.
inline constexpr int GlyphSymbolCount = 32;
inline constexpr std::array<std::string_view, GlyphSymbolCount> GlyphSymbols{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
    "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "tch", "-"};
inline constexpr std::string_view PointGlyphSymbol = "tch";
inline constexpr std::string_view MinusGlyphSymbol = "-";
// The place of a symbol in GlyphSymbols, or -1 for none.
constexpr int glyphSymbolIndex(std::string_view symbol)
{
    for (int i = 0; i < GlyphSymbolCount; ++i)
        if (GlyphSymbols[i] == symbol)
            return i;
    return -1;
}

// A glyph is as wide as the display's pen advance; rows are 50 pixels apart.
inline constexpr int GlyphWidth = 25;
inline constexpr int GlyphHeight = 46;

// The operator glyph shown beside the display rows for the pending
// operation: +, -, *, /, bitwise or, and, exclusive or, shift (left),
// remainder, the arithmetic and the logical shift right, the rotations left
// and right.
enum class OperatorMark {
    Plus,
    Minus,
    Times,
    Divide,
    Or,
    And,
    Xor,
    Shift,
    Remainder,
    ShiftRight,
    LogicalShiftRight,
    RotateLeft,
    RotateRight,
};
struct OperatorGlyphLayout {
    std::string_view name;  // the file is cif/<name>_1.bmp
    OperatorMark mark;
};
inline constexpr int OperatorGlyphCount = 13;
inline constexpr std::array<OperatorGlyphLayout, OperatorGlyphCount> OperatorGlyphs{{
    {"+", OperatorMark::Plus},
    {"--", OperatorMark::Minus},
    {"zu", OperatorMark::Times},
    {"zd", OperatorMark::Divide},
    {"BwOr", OperatorMark::Or},
    {"BwAnd", OperatorMark::And},
    {"BwXor", OperatorMark::Xor},
    {"BwSd", OperatorMark::Shift},
    {"BwMod", OperatorMark::Remainder},
    {"BwSr", OperatorMark::ShiftRight},
    {"BwLsr", OperatorMark::LogicalShiftRight},
    {"BwRol", OperatorMark::RotateLeft},
    {"BwRor", OperatorMark::RotateRight},
}};
inline constexpr int OperatorGlyphSize = 24;
// The place of an operator's glyph in OperatorGlyphs, or -1 for none.
constexpr int operatorGlyphIndex(OperatorMark mark)
{
    for (int i = 0; i < OperatorGlyphCount; ++i)
        if (OperatorGlyphs[i].mark == mark)
            return i;
    return -1;
}

// The main window's background, 0xRRGGBB; the skin's pictures are drawn
// opaquely onto it and are filled with it where they show no key or glyph.
inline constexpr std::uint32_t WindowBackground = 0xF0F0F0;

// The directories of the skin, relative to the skin's base directory.
inline constexpr std::string_view KeySkinDirectory = "but";
inline constexpr std::string_view GlyphDirectory = "cif";

// The names of the skin files, relative paths with forward slashes.
inline std::string keySkinFile(std::string_view skinId, std::uint8_t look)
{
    return std::string(KeySkinDirectory) + "/" + std::string(skinId) + LookLetters.at(look) + ".bmp";
}
// A worded key's skin file as the program draws it in English: the twin
// under but/en/ ("but/L1a.bmp" gives "but/en/L1a.bmp", "but/L1a@2x.bmp"
// "but/en/L1a@2x.bmp"); a skin without it is drawn with the Russian file.
inline constexpr std::string_view EnglishKeySkinDirectory = "but/en";
inline std::string englishKeySkinFile(std::string_view name)
{
    const std::string_view prefix = KeySkinDirectory;
    if (name.size() <= prefix.size() + 1 || !name.starts_with(prefix) || name[prefix.size()] != '/')
        return std::string(name);
    return std::string(EnglishKeySkinDirectory) + std::string(name.substr(prefix.size()));
}
// Glyphs come in numbered variants; the skin draws variant 1.
inline std::string glyphFile(std::string_view symbol, int variant = 1)
{
    return std::string(GlyphDirectory) + "/" + std::string(symbol) + "_" + std::to_string(variant) + ".bmp";
}
inline std::string operatorGlyphFile(std::string_view name) { return glyphFile(name, 1); }

// The same names by place in the tables above: key k (KeyLayouts) in a look,
// the glyph of a symbol (GlyphSymbols), an operator glyph (OperatorGlyphs).
// A place outside its table throws std::out_of_range.
inline std::string keySkinFile(int key, std::uint8_t look)
{
    return keySkinFile(KeyLayouts.at(std::size_t(key)).skinId, look);
}
inline std::string glyphFile(int symbol) { return glyphFile(GlyphSymbols.at(std::size_t(symbol))); }
inline std::string operatorGlyphFile(int glyph) { return operatorGlyphFile(OperatorGlyphs.at(std::size_t(glyph)).name); }

// The twin at twice the size: "but/B7a.bmp" gives "but/B7a@2x.bmp".
inline constexpr std::string_view HighResolutionSuffix = "@2x.bmp";
inline std::string highResolutionName(std::string_view name)
{
    constexpr std::string_view extension = ".bmp";
    if (name.ends_with(extension))
        name.remove_suffix(extension.size());
    return std::string(name) + std::string(HighResolutionSuffix);
}

}  // namespace velkor
