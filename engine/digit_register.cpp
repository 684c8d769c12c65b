/*
 * Edits numbers kept as a row of cells: the sign in cell 0, a filler in cell 1 and the body from
 * cell 2 up to the first empty cell. The body of a reset or typed integer ends in a marker, which
 * gives its cell to the point when one is typed. Typing and taking back both find their place
 * through registerLength, so the filled cells must have no gap between them; trimming leading
 * zeros closes the one it makes.
 */
#include "digit_register.h"

#include <algorithm>

namespace velkor {
namespace {

bool isDigitCode(std::int32_t code) { return (code >= 1 && code <= 29) || code == CellZeroDigit; }

}  // namespace

DigitRegister resetForm()
{
    DigitRegister reg{};
    reg[0] = CellPlus;
    reg[1] = CellFiller;
    reg[2] = CellZeroDigit;
    reg[3] = CellIntegerEnd;
    return reg;
}

// Without the marker the zero is the last filled cell, so the first digit typed overwrites it.
DigitRegister initialDisplayForm()
{
    DigitRegister reg{};
    reg[0] = CellPlus;
    reg[1] = CellFiller;
    reg[2] = CellZeroDigit;
    return reg;
}

// A full register has no empty cell and gives RegisterCells, which is no valid index: test for it
// before writing at the returned position.
int registerLength(const DigitRegister& reg)
{
    const auto firstEmpty = std::find(reg.begin(), reg.end(), CellEmpty);
    return static_cast<int>(firstEmpty - reg.begin());
}

void resetRegister(DigitRegister& reg) { reg = resetForm(); }

void deleteCell(DigitRegister& reg, int position)
{
    if (position < 0 || position >= RegisterCells)
        return;
    std::copy(reg.begin() + position + 1, reg.end(), reg.begin() + position);
    reg[RegisterCells - 1] = CellEmpty;
}

// Erases first and closes the gap afterwards: 007 becomes two empty cells and a 7, then cell 2 is
// deleted twice. A zero right before the point, the marker or an empty cell stays, so 0.5 and a
// lone 0 keep theirs.
void trimLeadingZeros(DigitRegister& reg)
{
    for (int i = 2; i < RegisterCells; ++i) {
        const bool last = i == RegisterCells - 1;
        const std::int32_t next = last ? 1 : reg[i + 1];  // past the end counts as a digit
        if (reg[i] == CellZeroDigit && next != CellPoint && next != CellIntegerEnd && next != CellEmpty)
            reg[i] = CellEmpty;
        if (reg[i] != CellEmpty && reg[i] != CellZeroDigit)
            break;
    }
    // The count ends the loop for a body with no filled cell, where cell 2 would stay empty
    // however often it is deleted.
    for (int n = 0; n < RegisterCells && reg[2] == CellEmpty; ++n)
        deleteCell(reg, 2);
}

// 1.50 becomes 1.5, while the zeros of 100 are shielded by the marker behind them. The loop stops
// at cell 3, so the first body cell is never erased.
void trimTrailingZeros(DigitRegister& reg)
{
    for (int i = RegisterCells - 1; i >= 3; --i) {
        if (reg[i] == CellZeroDigit)
            reg[i] = CellEmpty;
        else if (reg[i] == CellIntegerEnd && reg[i - 1] == CellIntegerEnd)
            reg[i] = CellEmpty;
        if (reg[i] != CellEmpty)
            break;
    }
}

bool hasCell(const DigitRegister& reg, std::int32_t code)
{
    return std::find(reg.begin(), reg.end(), code) != reg.end();
}

void enterCell(DigitRegister& reg, std::int32_t code)
{
    const int n = registerLength(reg);
    const bool hasPoint = hasCell(reg, CellPoint);
    if (code == CellPoint) {
        if (hasPoint || n < 3)
            return;
        if (reg[n - 1] == CellIntegerEnd)
            reg[n - 1] = CellPoint;
        else if (n < RegisterCells)
            reg[n] = CellPoint;  // zero without its marker, as the result row starts: keep the zero
    } else if (isDigitCode(code)) {
        // The register holds 28 body cells; a digit that needs a 29th is ignored.
        if (n >= RegisterCells)
            return;
        if (hasPoint) {
            reg[n] = code;
        } else {
            // The digit takes the marker's cell and the marker moves up one: 12 and then 5 gives
            // 125. After a reset the zero stays in front, as 05, until trimLeadingZeros removes
            // it.
            reg[n - 1] = code;
            reg[n] = CellIntegerEnd;
        }
    } else if (code == CellMinus) {
        if (reg[0] == CellPlus)
            reg[0] = CellMinus;
        else if (reg[0] == CellMinus)
            reg[0] = CellPlus;
    }
}

// Repeated calls take 12.5 through "12.", 12 and 1 to 0, where it stays.
void takeBackCell(DigitRegister& reg)
{
    const int n = registerLength(reg);
    if (n < 3)
        return;
    const std::int32_t last = reg[n - 1];
    if (last == CellPoint) {
        // A point behind the marker of a number written from a value goes
        // with nothing else; a typed point gives its cell back to the marker.
        reg[n - 1] = reg[n - 2] == CellIntegerEnd ? CellEmpty : CellIntegerEnd;
    } else if (isDigitCode(last) && hasCell(reg, CellPoint)) {
        reg[n - 1] = CellEmpty;
    } else {
        // An integer: the last digit before the marker (or the last cell of
        // a number without one) goes, and the marker takes its place.
        const int digit = last == CellIntegerEnd ? n - 2 : n - 1;
        if (digit < 2 || !isDigitCode(reg[digit]))
            return;
        // The first digit turns into a zero instead of an empty cell, so the body keeps a number
        // to show.
        if (digit == 2) {
            reg[2] = CellZeroDigit;
            reg[3] = CellIntegerEnd;
            for (int i = 4; i < RegisterCells; ++i)
                reg[i] = CellEmpty;
            return;
        }
        reg[digit] = CellIntegerEnd;
        for (int i = digit + 1; i < RegisterCells; ++i)
            reg[i] = CellEmpty;
    }
}

bool isWellFormed(const DigitRegister& reg)
{
    if (reg[0] != CellPlus && reg[0] != CellMinus)
        return false;
    if (reg[1] != CellFiller)
        return false;
    const int n = registerLength(reg);
    if (n < 3)
        return false;
    // registerLength would not see a filled cell behind the first empty one.
    if (std::any_of(reg.begin() + n, reg.end(), [](std::int32_t c) { return c != CellEmpty; }))
        return false;
    if (std::count(reg.begin(), reg.end(), CellPoint) > 1)
        return false;
    return std::all_of(reg.begin() + 2, reg.begin() + n, [](std::int32_t c) {
        return isDigitCode(c) || c == CellPoint || c == CellIntegerEnd;
    });
}

std::string cellCodesText(const DigitRegister& reg)
{
    std::string text;
    text.reserve(4 * RegisterCells);
    for (std::int32_t cell : reg) {
        text.push_back(' ');
        text += std::to_string(cell);
    }
    return text;
}

}  // namespace velkor
