// What the skin consists of: the 22 keys of the keypad with their rectangles
// and labels, the display glyph symbols and the operator glyphs.
#pragma once

#include <array>
#include <string_view>

namespace skin {

// How a key is coloured; keys of one kind share their colours.
enum class KeyKind { Digit, Aux, Operator, Equals, Clear, Function };

// What is painted on a key: a text in the label font, or a drawn symbol.
enum class Mark { Text, Plus, Minus, Times, Divide, Equals, Point, PlusMinus };

struct KeyDef {
  std::string_view skin_id;  // "B0" .. "L6"; the files are but/<id>{a,b,c}.bmp
  int x_from, x_to;          // inclusive, client pixels
  int y_from, y_to;          // inclusive, relative to the keypad's top
  KeyKind kind;
  Mark mark;
  std::string_view text;     // UTF-8, for Mark::Text
  int width() const { return x_to - x_from + 1; }
  int height() const { return y_to - y_from + 1; }
};

// In key order 0..21 (the order the keypad hit-tests and draws them).
inline constexpr std::array<KeyDef, 22> kKeys{{
    {"B0", 48, 78, 152, 182, KeyKind::Digit, Mark::Text, "0"},
    {"B1", 16, 46, 120, 150, KeyKind::Digit, Mark::Text, "1"},
    {"B2", 48, 78, 120, 150, KeyKind::Digit, Mark::Text, "2"},
    {"B3", 80, 110, 120, 150, KeyKind::Digit, Mark::Text, "3"},
    {"B4", 16, 46, 88, 118, KeyKind::Digit, Mark::Text, "4"},
    {"B5", 48, 78, 88, 118, KeyKind::Digit, Mark::Text, "5"},
    {"B6", 80, 110, 88, 118, KeyKind::Digit, Mark::Text, "6"},
    {"B7", 16, 46, 56, 86, KeyKind::Digit, Mark::Text, "7"},
    {"B8", 48, 78, 56, 86, KeyKind::Digit, Mark::Text, "8"},
    {"B9", 80, 110, 56, 86, KeyKind::Digit, Mark::Text, "9"},
    {"L1", 304, 375, 152, 182, KeyKind::Function, Mark::Text, "Меню"},
    {"L2", 304, 375, 56, 88, KeyKind::Clear, Mark::Text, "Сброс"},
    {"B+", 144, 174, 56, 86, KeyKind::Operator, Mark::Plus, ""},
    {"B-", 144, 174, 88, 118, KeyKind::Operator, Mark::Minus, ""},
    {"Bx", 144, 174, 120, 150, KeyKind::Operator, Mark::Times, ""},
    {"Bd", 144, 174, 152, 182, KeyKind::Operator, Mark::Divide, ""},
    {"L3", 224, 295, 152, 182, KeyKind::Equals, Mark::Equals, ""},
    {"Bp", 80, 110, 152, 182, KeyKind::Aux, Mark::Point, ""},
    {"Bz", 16, 46, 152, 182, KeyKind::Aux, Mark::PlusMinus, ""},
    {"L4", 224, 377, 88, 118, KeyKind::Function, Mark::Text, "Функции"},
    {"L5", 224, 377, 120, 150, KeyKind::Function, Mark::Text, "Основание"},
    {"L6", 224, 294, 56, 86, KeyKind::Clear, Mark::Text, "CE"},
}};

// The three looks of a key and the letter of each in the file name.
enum class Look { Normal, Pressed, Hover };
inline constexpr std::array<Look, 3> kLooks{Look::Normal, Look::Pressed, Look::Hover};
inline constexpr char LookLetter(Look look) {
  return look == Look::Normal ? 'a' : look == Look::Pressed ? 'b' : 'c';
}

// Display glyphs: the digit values 0..29 (0-9, then a-t), the point and the
// minus sign, each stored as cif/<symbol>_1.bmp.
inline constexpr std::array<std::string_view, 32> kGlyphSymbols{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
    "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "tch", "-"};

inline constexpr int kGlyphWidth = 25;   // the display's pen advance
inline constexpr int kGlyphHeight = 46;  // rows are 50 pixels apart

// The operator glyph shown beside the display rows for the last pending
// operation, stored as cif/<name>_1.bmp.
enum class OperatorMark { Plus, Minus, Times, Divide, Or, And, Xor, Shift };
struct OperatorDef {
  std::string_view name;
  OperatorMark mark;
};
inline constexpr std::array<OperatorDef, 8> kOperators{{
    {"+", OperatorMark::Plus},
    {"--", OperatorMark::Minus},
    {"zu", OperatorMark::Times},
    {"zd", OperatorMark::Divide},
    {"BwOr", OperatorMark::Or},
    {"BwAnd", OperatorMark::And},
    {"BwXor", OperatorMark::Xor},
    {"BwSd", OperatorMark::Shift},
}};
inline constexpr int kOperatorGlyphSize = 24;

// The main window's background; glyphs are drawn opaquely onto it.
inline constexpr unsigned kWindowBackground = 0xF0F0F0;

}  // namespace skin
