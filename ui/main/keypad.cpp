#include "ui/main/keypad.h"

#include "engine/calculator.h"

namespace velkor {
namespace {

struct KeyAction {
    int minRadix;
    char command;
    int commandClass;
    bool isOperator;
};

// What each key does, in key order (the order of KeyLayouts).
constexpr std::array<KeyAction, KeyCount> KeyActions{{
    {0, '0', PlainCommand, false},                              // digit 0
    {0, '1', PlainCommand, false},                              // digit 1
    {3, '2', PlainCommand, false},                              // digits 2 to 9 need a radix above them
    {4, '3', PlainCommand, false},
    {5, '4', PlainCommand, false},
    {6, '5', PlainCommand, false},
    {7, '6', PlainCommand, false},
    {8, '7', PlainCommand, false},
    {9, '8', PlainCommand, false},
    {10, '9', PlainCommand, false},
    {0, command::ShowMenu, PlainCommand, false},                // menu window
    {0, command::ClearAll, PlainCommand, false},                // clear all
    {0, command::Add, PlainCommand, true},                      // plus
    {0, command::Subtract, PlainCommand, true},                 // minus
    {0, command::Multiply, PlainCommand, true},                 // times
    {0, command::Divide, PlainCommand, true},                   // divided by
    {0, command::Equals, PlainCommand, false},                  // equals
    {0, command::Point, PlainCommand, false},                   // point
    {0, command::Minus, PlainCommand, false},                   // sign
    {0, command::ToggleScientificGroup, ControlCommand, false}, // function panels
    {0, command::ToggleRadixGroup, ControlCommand, false},      // radix group
    {0, command::ClearEntry, ControlCommand, false},            // clear entry
}};

// The two tables list the keys in one order: a digit key types the digit
// of its label, and the operator keys are those coloured as operators.
constexpr bool actionsMatchLayouts()
{
    for (int k = 0; k < KeyCount; ++k) {
        const KeyLayout& layout = KeyLayouts[k];
        const KeyAction& action = KeyActions[k];
        if (layout.kind == KeyKind::Digit && (layout.label.size() != 1 || layout.label[0] != action.command))
            return false;
        if ((layout.kind == KeyKind::Operator) != action.isOperator)
            return false;
    }
    return true;
}
static_assert(actionsMatchLayouts());

constexpr std::array<KeyInfo, KeyCount> makeKeys()
{
    std::array<KeyInfo, KeyCount> keys{};
    for (int k = 0; k < KeyCount; ++k) {
        const KeyAction& action = KeyActions[k];
        keys[k] = KeyInfo{KeyLayouts[k], action.minRadix, action.command, action.commandClass, action.isOperator};
    }
    return keys;
}

}  // namespace

constinit const std::array<KeyInfo, KeyCount> Keys = makeKeys();

std::optional<int> keyAt(int x, int y, int radix)
{
    for (int k = 0; k < KeyCount; ++k) {
        const KeyInfo& key = Keys[k];
        if (x >= key.xFrom && x <= key.xTo && y >= key.yFrom && y <= key.yTo && radix >= key.minRadix)
            return k;
    }
    return std::nullopt;
}

}  // namespace velkor
