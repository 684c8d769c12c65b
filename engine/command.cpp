#include "command.h"

namespace velkor {

Command commandOfCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return commands::digit(c - '0');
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
    default: return commands::plain(Action::Evaluate);
    }
}

}  // namespace velkor
