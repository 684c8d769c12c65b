#pragma once
// The skinned keypad: 22 keys drawn from key-skin bitmaps and hit-tested
// against fixed rectangles (ui/skin/skin_layout.h). There are no button
// controls behind them.

#include <array>
#include <cstdint>
#include <optional>

#include "ui/main/skin_assets.h"
#include "ui/skin/skin_layout.h"

namespace velkor {

// The looks of a key (LookNormal, LookPressed, LookHover) are the values of
// keyLooks.
inline constexpr int KeyStateCount = 30;
using KeyStateArray = std::array<std::uint8_t, KeyStateCount>;

// A key: where it is and how it is skinned (KeyLayout), and what it does.
struct KeyInfo : KeyLayout {
    // The key reacts only while Radix is at least this (digits 2 to 9).
    int minRadix = 0;
    char command = 0;
    int commandClass = 0;
    // One of the four operator keys, which send an operator change while
    // one is pending.
    bool isOperator = false;
};

extern const std::array<KeyInfo, KeyCount> Keys;

// The key under (x, y), y relative to keypadTop, in key order; a digit key
// that the radix does not allow is no key.
std::optional<int> keyAt(int x, int y, int radix);

// The skin slot of key k in look s.
inline constexpr int keySkinSlot(int key, int look) { return LookCount * key + look; }

}  // namespace velkor
