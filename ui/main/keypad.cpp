#include "ui/main/keypad.h"

#include "engine/calculator.h"

namespace velkor {

const std::array<KeyInfo, KeyCount> Keys{{
    {48, 78, 152, 182, 0, '0', PlainCommand, false},     // B0 digit 0
    {16, 46, 120, 150, 0, '1', PlainCommand, false},     // B1
    {48, 78, 120, 150, 3, '2', PlainCommand, false},     // B2
    {80, 110, 120, 150, 4, '3', PlainCommand, false},    // B3
    {16, 46, 88, 118, 5, '4', PlainCommand, false},      // B4
    {48, 78, 88, 118, 6, '5', PlainCommand, false},      // B5
    {80, 110, 88, 118, 7, '6', PlainCommand, false},     // B6
    {16, 46, 56, 86, 8, '7', PlainCommand, false},       // B7
    {48, 78, 56, 86, 9, '8', PlainCommand, false},       // B8
    {80, 110, 56, 86, 10, '9', PlainCommand, false},     // B9
    {304, 375, 152, 182, 0, command::ShowMenu, PlainCommand, false},   // L1 menu window
    {304, 375, 56, 88, 0, command::ClearAll, PlainCommand, false},     // L2 clear all (one row taller)
    {144, 174, 56, 86, 0, command::Add, PlainCommand, true},      // B+
    {144, 174, 88, 118, 0, command::Subtract, PlainCommand, true},     // B-
    {144, 174, 120, 150, 0, command::Multiply, PlainCommand, true},    // Bx
    {144, 174, 152, 182, 0, command::Divide, PlainCommand, true},    // Bd
    {224, 295, 152, 182, 0, command::Equals, PlainCommand, false},   // L3 equals
    {80, 110, 152, 182, 0, command::Point, PlainCommand, false},    // Bp point
    {16, 46, 152, 182, 0, command::Minus, PlainCommand, false},     // Bz sign
    {224, 377, 88, 118, 0, command::ToggleScientificGroup, ControlCommand, false},  // L4 function panels
    {224, 377, 120, 150, 0, command::ToggleRadixGroup, ControlCommand, false}, // L5 radix group
    {224, 294, 56, 86, 0, command::ClearEntry, ControlCommand, false},   // L6 clear entry
}};

std::optional<int> KeyAt(int x, int y, int radix)
{
    for (int k = 0; k < KeyCount; ++k) {
        const KeyInfo& key = Keys[k];
        if (x >= key.xFrom && x <= key.xTo && y >= key.yFrom && y <= key.yTo && radix >= key.minRadix)
            return k;
    }
    return std::nullopt;
}

}  // namespace velkor
