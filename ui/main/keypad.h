#pragma once
// The skinned keypad: 22 keys drawn from key-skin bitmaps and hit-tested
// against fixed rectangles (ui/skin/skin_layout.h). There are no button
// controls behind them.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/command.h"
#include "ui/skin/skin_layout.h"

namespace velkor {

// The looks of the keys (LookNormal, LookPressed, LookHover), one per key.
using KeyStateArray = std::array<std::uint8_t, KeyCount>;

// What a key or a typed character asks for: a command of the calculator, or
// one of the window's own actions, which never reach the calculator.
enum class WindowAction { None, ShowMenu, ToggleFunctionPanels, ToggleRadixGroup };

struct KeyMeaning {
    WindowAction windowAction = WindowAction::None;
    // The command, when windowAction is None.
    Command command;
};

// A key: where it is and how it is skinned (KeyLayout), and what it does.
struct KeyInfo : KeyLayout {
    WindowAction windowAction = WindowAction::None;
    Action action = Action::Evaluate;
    // The digit value of a digit key, else -1.
    int digit = -1;
    // One of the four operator keys, which change a pending operator while
    // a change is requested.
    bool isOperator = false;
};

extern const std::array<KeyInfo, KeyCount> Keys;

// Whether a digit of this value can be typed in the radix: only digits
// below the radix. The one rule for the keypad, the letter-digit keys and
// what a screen reader is told.
constexpr bool digitWorksInRadix(int digit, int radix) { return digit < radix; }
// Whether key k works in the radix: every key but the digits the radix
// does not have.
bool keyWorksInRadix(int key, int radix);
// Whether key k works in the calculator's state: in the radix, and in the
// integer mode only when its command has an integer meaning (the point has
// none). A key that does not work is drawn dimmed and reads disabled.
bool keyWorks(int key, int radix, bool integerMode);
bool keyWorks(int key, const Snapshot& snapshot);

// The key under (x, y), y relative to keypadTop, in key order; a digit key
// that the radix does not allow is no key.
std::optional<int> keyAt(int x, int y, int radix);

// What key k asks for.
KeyMeaning meaningOfKey(int key);
// What a typed character asks for in the radix, or none when it types
// nothing. The keyboard keeps to the base, as the keypad does: a digit or a
// small letter that the base has no digit for types nothing. A capital
// letter types its digit where the base has it (A = 10 ... T = 29) and keeps
// its meaning where the base has not: M the menu window, any other
// character what it means to the calculator (commandOfCharacter).
std::optional<KeyMeaning> meaningOfCharacter(char c, int radix);

}  // namespace velkor
