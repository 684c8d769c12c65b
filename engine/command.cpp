/*
 * Turns one typed character into a command by a fixed mapping: digits carry their value, the other
 * known characters become an action without arguments, and whatever is left falls back to a plain
 * evaluation.
 */
#include "command.h"

namespace velkor {

Command commandOfCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return commands::digit(c - '0');
    // The letters go on where 9 stops, so 'a' gives 10 and 't' gives 29; the radix is not checked
    // here. Uppercase letters miss this range, which leaves C, P and Z free for commands.
    if (c >= 'a' && c <= 't')
        return commands::digit(c - 'a' + 10);
    switch (c) {
    case '.': return commands::plain(Action::Point);
    case 'Z': return commands::plain(Action::Minus);
    case 'C': return commands::plain(Action::ClearAll);
    case '+': return commands::plain(Action::Add);
    case '-': return commands::plain(Action::Subtract);
    case '*': return commands::plain(Action::Multiply);
    case '/': return commands::plain(Action::Divide);
    case 'P': return commands::plain(Action::TakeResult);
    case '=': return commands::plain(Action::FinishCalculation);
    case '&': return commands::plain(Action::BitwiseAnd);
    case '|': return commands::plain(Action::BitwiseOr);
    case '^': return commands::plain(Action::BitwiseXor);
    case '~': return commands::plain(Action::BitwiseNot);
    case '<': return commands::plain(Action::ShiftLeft);
    case '>': return commands::plain(Action::ShiftRight);
    case '%': return commands::plain(Action::Remainder);
    default: return commands::plain(Action::Evaluate);
    }
}

}  // namespace velkor
