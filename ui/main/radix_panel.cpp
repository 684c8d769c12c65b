/*
 * Builds the radix group and turns clicks on its letter keys into digit commands. The two buttons
 * only emit signals, so asking for a base and acting on it is left to whoever connects to them.
 * The letter keys are tied to the radix twice by the same test: showRadix() enables or disables
 * them, and typeLetterDigit() checks again before it runs the command.
 */
#include "ui/main/radix_panel.h"

#include <QPushButton>

#include "ui/common/error_report.h"
#include "ui/main/keypad.h"
#include "ui/main/letter_digit_button.h"

namespace velkor {
namespace {

using LetterDigitKeys = widgets::Slots<LetterDigitButton, 20>;
using LetterDigitKey = widgets::Slot<RadixPanel, LetterDigitButton, 20>;

}  // namespace

// The panel's table names its own controls, so it stands in a member.
void RadixPanel::createControls()
{
    using Row = widgets::ControlRow<RadixPanel, QPushButton, LetterDigitKeys>;
#define CONTROL(name) &RadixPanel::name##_, #name
// Binds a row to a slot of letterDigitButtons_ instead of a member of its own. The index decides
// which digit the key types, so it must keep step with the letter.
#define LETTER_KEY(index, name) LetterDigitKey{&RadixPanel::letterDigitButtons_, index}, #name
    using enum ControlGroup;
    // The letter keys form two lines of ten, 32 pixels apart: index 13 ("n") stands at x = 16 + 3
    // * 32 = 112 in the lower line, y = 232.
    static const Row table[] = {
        {CONTROL(radixButton), {400, 56, 153, 25}, QT_TRANSLATE_NOOP("MainWindow", "Ввести систему счисления"), 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(0, letterDigitA), {16, 200, 31, 31}, "a", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(1, letterDigitB), {48, 200, 31, 31}, "b", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(2, letterDigitC), {80, 200, 31, 31}, "c", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(3, letterDigitD), {112, 200, 31, 31}, "d", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(4, letterDigitE), {144, 200, 31, 31}, "e", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(5, letterDigitF), {176, 200, 31, 31}, "f", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(6, letterDigitG), {208, 200, 31, 31}, "g", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(7, letterDigitH), {240, 200, 31, 31}, "h", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(8, letterDigitI), {272, 200, 31, 31}, "i", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(9, letterDigitJ), {304, 200, 31, 31}, "j", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(10, letterDigitK), {16, 232, 31, 31}, "k", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(11, letterDigitL), {48, 232, 31, 31}, "l", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(12, letterDigitM), {80, 232, 31, 31}, "m", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(13, letterDigitN), {112, 232, 31, 31}, "n", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(14, letterDigitO), {144, 232, 31, 31}, "o", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(15, letterDigitP), {176, 232, 31, 31}, "p", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(16, letterDigitQ), {208, 232, 31, 31}, "q", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(17, letterDigitR), {240, 232, 31, 31}, "r", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(18, letterDigitS), {272, 232, 31, 31}, "s", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(19, letterDigitT), {304, 232, 31, 31}, "t", 0, MovesWithKeypad, RadixGroup},
        {CONTROL(convertButton), {552, 56, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Перевести"), 0, MovesWithKeypad, RadixGroup},
    };
#undef CONTROL
#undef LETTER_KEY
    // Has to come before the connections, which use the button pointers the table's rows name.
    buildTable(this, std::span<const Row>(table));
    // The index is captured by value, so each key keeps its own after the loop has moved on.
    for (int i = 0; i < int(letterDigitButtons_.size()); ++i)
        connect(letterDigitButtons_[std::size_t(i)], &QAbstractButton::clicked, this, guardedSlot([this, i] { typeLetterDigit(i); }));
    widgets::onClick(radixButton_, [this] { emit radixChangeRequested(); });
    widgets::onClick(convertButton_, [this] { emit conversionRequested(); });
    showRadix(snapshot().radix);
}

void RadixPanel::typeLetterDigit(int index)
{
    // Index 5, the key "f", gives the digit value 15.
    const int digit = 10 + index;
    // The radix is read at the moment of the click, so a key whose enabled state is out of date
    // still sends nothing the base lacks.
    if (digitWorksInRadix(digit, snapshot().radix))
        run(commands::digit(digit));
}

void RadixPanel::showRadix(int radix)
{
    // Before the controls exist the array holds null pointers. Nothing is lost by returning, as
    // createControls() ends by asking for the snapshot's radix.
    if (!isBuilt())
        return;
    // In radix 16 the keys a to f (10 to 15) are enabled and g to t disabled.
    for (int i = 0; i < int(letterDigitButtons_.size()); ++i)
        letterDigitButtons_[std::size_t(i)]->setEnabled(digitWorksInRadix(10 + i, radix));
}

}  // namespace velkor
