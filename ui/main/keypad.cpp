/*
 * Joins two compile-time tables, one of where the keys are and one of what they do, into Keys, and
 * answers from it which key lies at a point, whether it works and what it asks for. A position
 * becomes a key index in keyAt, and meaningOfKey turns the index into a window action or a
 * command. Typed characters go through meaningOfCharacter, which applies the same digit rule.
 */
#include "ui/main/keypad.h"


namespace velkor {
namespace {

struct KeyAction {
    WindowAction windowAction;
    Action action;
    int digit;
};

constexpr KeyAction engineKey(Action action) { return {WindowAction::None, action, -1}; }
constexpr KeyAction digitKey(int digit) { return {WindowAction::None, Action::Digit, digit}; }
// Evaluate only fills the slot: meaningOfKey looks at the window action first, and
// isOperatorAction is false for it.
constexpr KeyAction windowKey(WindowAction action) { return {action, Action::Evaluate, -1}; }

// What each key does, in key order (the order of KeyLayouts).
constexpr std::array<KeyAction, KeyCount> KeyActions{{
    digitKey(0),
    digitKey(1),
    digitKey(2),
    digitKey(3),
    digitKey(4),
    digitKey(5),
    digitKey(6),
    digitKey(7),
    digitKey(8),
    digitKey(9),
    windowKey(WindowAction::ShowMenu),              // menu window
    engineKey(Action::ClearAll),                    // clear all
    engineKey(Action::Add),                         // plus
    engineKey(Action::Subtract),                    // minus
    engineKey(Action::Multiply),                    // times
    engineKey(Action::Divide),                      // divided by
    engineKey(Action::FinishCalculation),           // equals
    engineKey(Action::Point),                       // point
    engineKey(Action::Minus),                       // sign
    windowKey(WindowAction::ToggleFunctionPanels),  // function panels
    windowKey(WindowAction::ToggleRadixGroup),      // radix group
    engineKey(Action::ClearEntry),                  // clear entry
}};

constexpr bool isOperatorAction(Action action)
{
    return action == Action::Add || action == Action::Subtract || action == Action::Multiply ||
           action == Action::Divide;
}

// The two tables list the keys in one order: a digit key types the digit
// of its label, and the operator keys are those coloured as operators.
constexpr bool actionsMatchLayouts()
{
    for (int k = 0; k < KeyCount; ++k) {
        const KeyLayout& layout = KeyLayouts[k];
        const KeyAction& action = KeyActions[k];
        if (layout.kind == KeyKind::Digit && (layout.label.size() != 1 || layout.label[0] - '0' != action.digit))
            return false;
        if ((layout.kind == KeyKind::Operator) != isOperatorAction(action.action))
            return false;
    }
    return true;
}
// A digit or operator row out of step with the layouts stops the compilation. Two operators
// exchanged in one table, such as plus and minus, still pass, so their order has to be kept by
// hand.
static_assert(actionsMatchLayouts());

constexpr std::array<KeyInfo, KeyCount> makeKeys()
{
    std::array<KeyInfo, KeyCount> keys{};
    for (int k = 0; k < KeyCount; ++k) {
        const KeyAction& action = KeyActions[k];
        keys[k] = KeyInfo{KeyLayouts[k], action.windowAction, action.action, action.digit,
                          isOperatorAction(action.action)};
    }
    return keys;
}

}  // namespace

// constinit makes the compiler compute the table, so static initialisers elsewhere can already
// read it.
constinit const std::array<KeyInfo, KeyCount> Keys = makeKeys();

bool keyWorksInRadix(int key, int radix)
{
    // at() throws std::out_of_range for a bad index; a negative key becomes a huge size_t and
    // throws too.
    const int digit = Keys.at(std::size_t(key)).digit;
    return digit < 0 || digitWorksInRadix(digit, radix);
}

bool keyWorks(int key, int radix, bool integerMode)
{
    if (!keyWorksInRadix(key, radix))
        return false;
    if (!integerMode)
        return true;
    // Window keys carry a default command that means nothing, so they pass before the command is
    // weighed.
    const KeyMeaning meaning = meaningOfKey(key);
    return meaning.windowAction != WindowAction::None || availableInIntegerMode(meaning.command);
}

bool keyWorks(int key, const Snapshot& snapshot) { return keyWorks(key, snapshot.radix, snapshot.integer.enabled); }

std::optional<int> keyAt(int x, int y, int radix)
{
    for (int k = 0; k < KeyCount; ++k) {
        const KeyInfo& key = Keys[k];
        // Both edges belong to the key. A digit the radix lacks is passed over and the search goes
        // on.
        if (x >= key.xFrom && x <= key.xTo && y >= key.yFrom && y <= key.yTo && keyWorksInRadix(k, radix))
            return k;
    }
    return std::nullopt;
}

KeyMeaning meaningOfKey(int key)
{
    const KeyInfo& info = Keys.at(std::size_t(key));
    if (info.windowAction != WindowAction::None)
        return {info.windowAction, {}};
    return {WindowAction::None, info.digit >= 0 ? commands::digit(info.digit) : commands::plain(info.action)};
}

std::optional<KeyMeaning> meaningOfCharacter(char c, int radix)
{
    // Small letters count from 10: in radix 16 'f' is 15 and goes on, while 'g' is 16 and types
    // nothing.
    if ((c >= '0' && c <= '9' && !digitWorksInRadix(c - '0', radix)) ||
        (c >= 'a' && c <= 'z' && !digitWorksInRadix(c - 'a' + 10, radix)))
        return std::nullopt;
    // This test has to precede the one for the menu: 'M' is digit 22, so it types in radix 23 and
    // above and opens the menu below that.
    if (c >= 'A' && c <= 'T' && digitWorksInRadix(c - 'A' + 10, radix))
        return KeyMeaning{WindowAction::None, commands::digit(c - 'A' + 10)};
    if (c == 'M')
        return KeyMeaning{WindowAction::ShowMenu, {}};
    return KeyMeaning{WindowAction::None, commandOfCharacter(c)};
}

}  // namespace velkor
