#pragma once
// The skinned keypad: 22 keys drawn from key-skin bitmaps and hit-tested
// against fixed rectangles. There are no button controls behind them.

#include <array>
#include <cstdint>
#include <optional>

#include "ui/main/skin_assets.h"

namespace velkor {

// The looks of a key, the values of KeyStates.
inline constexpr std::uint8_t LookNormal = 0;
inline constexpr std::uint8_t LookPressed = 1;
inline constexpr std::uint8_t LookHover = 2;
inline constexpr int KeyStateCount = 30;
using KeyStateArray = std::array<std::uint8_t, KeyStateCount>;

struct KeyInfo {
    // Inclusive bounds; x in client pixels, y relative to KeypadTop.
    int xFrom, xTo, yFrom, yTo;
    // The key reacts only while Radix is at least this (digits 2 to 9).
    int minRadix;
    char command;
    int commandClass;
    // One of the four operator keys, which send an operator change while
    // one is pending.
    bool isOperator;
};

extern const std::array<KeyInfo, KeyCount> Keys;

// The key under (x, y), y relative to KeypadTop, in key order; a digit key
// that the radix does not allow is no key.
std::optional<int> KeyAt(int x, int y, int radix);

// The skin slot of key k in look s.
inline constexpr int KeySkinSlot(int key, int look) { return 3 * key + look; }

}  // namespace velkor
