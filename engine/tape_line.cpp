/*
 * Writes numbers and finished calculations as text and reads typed text back into a register.
 * registerText and typedRegister work in opposite directions over the same cell codes. A double
 * goes through registerOfValue and then registerText, and a tape line joins such texts with the
 * operators' signs. No state is kept between calls.
 */
#include "tape_line.h"

#include "arithmetic_faults.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {
namespace {

constexpr std::string_view MinusSign = "\u2212";

// The digit value of a digit character, or none.
std::optional<std::int32_t> digitOfCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Lowercase only: a gives 10 and t gives 29.
    if (c >= 'a' && c <= 't')
        return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace

std::string_view operatorSignText(char op)
{
    // The views point at string literals, so they stay valid after the call.
    switch (op) {
    case chainOperator::Add: return "+";
    case chainOperator::Subtract: return "\u2212";
    case chainOperator::Multiply: return "\u00d7";
    case chainOperator::Divide: return "\u00f7";
    case chainOperator::BitwiseOr: return "\u2228";
    case chainOperator::BitwiseXor: return "\u2295";
    case chainOperator::BitwiseAnd: return "\u2227";
    case chainOperator::ShiftLeft: return "<<";
    case chainOperator::ShiftRight: return ">>";
    case chainOperator::LogicalShiftRight: return ">>>";
    case chainOperator::RotateLeft: return "rol";
    case chainOperator::RotateRight: return "ror";
    case chainOperator::Remainder: return "%";
    default: return {};
    }
}

std::string registerText(const DigitRegister& reg)
{
    std::string text;
    if (reg[0] == CellMinus)
        text += MinusSign;
    bool anyDigit = false;
    // Cell 0 holds the sign and the digits start at cell 2. The first empty cell ends the text; a
    // code that matches no branch adds nothing.
    for (int i = 2; i < RegisterCells && reg[i] != CellEmpty; ++i) {
        const std::int32_t code = reg[i];
        if (code >= 1 && code <= 9) {
            text.push_back(char('0' + code));
            anyDigit = true;
        } else if (code >= 10 && code <= 29) {
            text.push_back(char('a' + code - 10));
            anyDigit = true;
        } else if (code == CellZeroDigit) {
            text.push_back('0');
            anyDigit = true;
        } else if (code == CellPoint) {
            text.push_back('.');
        }
    }
    // The zero goes in front of a final point, so a register with only a point reads "0." and not
    // ".0".
    if (!anyDigit)
        text.insert(text.ends_with('.') ? text.size() - 1 : text.size(), "0");
    return text;
}

std::optional<DigitRegister> typedRegister(std::string_view text, int radix)
{
    if (radix < MinRadix || radix > MaxRadix)
        return std::nullopt;
    DigitRegister reg = resetForm();
    std::string_view rest = text;
    if (rest.starts_with(MinusSign) || rest.starts_with('-')) {
        // U+2212 takes three bytes in UTF-8, the plain hyphen one.
        rest.remove_prefix(rest.starts_with('-') ? 1 : MinusSign.size());
        enterCell(reg, CellMinus);
    }
    if (rest.empty())
        return std::nullopt;
    bool point = false;
    for (const char c : rest) {
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            enterCell(reg, CellPoint);
        } else if (const auto digit = digitOfCharacter(c); digit && *digit < radix) {
            // A digit the entry has no room for would not be typed: no
            // register the calculator writes is that long.
            if (registerLength(reg) >= RegisterCells)
                return std::nullopt;
            enterCell(reg, *digit == 0 ? CellZeroDigit : *digit);
        } else {
            return std::nullopt;
        }
        // The display never shows a leading zero; the calculator trims it
        // before it types on.
        trimLeadingZeros(reg);
    }
    return reg;
}

std::string valueText(double value, int radix)
{
    // registerOfValue throws for too many integer digits, for a value that is not finite and for a
    // radix out of range; each of these falls back to decimal text, whatever the radix.
    try {
        return registerText(registerOfValue(value, radix));
    } catch (const ArithmeticFault&) {
        return decimalText(value, ".");
    }
}

std::string tapeLineText(std::span<const ChainEntry> pending, double lastOperand, const DigitRegister& result,
                         int radix)
{
    std::string line;
    // Each entry carries the operator that follows its value, so the last operand closes the
    // expression without one.
    for (const ChainEntry& entry : pending) {
        line += valueText(entry.value, radix);
        line += ' ';
        line += operatorSignText(entry.op);
        line += ' ';
    }
    line += valueText(lastOperand, radix);
    line += " = ";
    // Written from the cells and not from a double, so zeros standing at the end of the fraction
    // are kept.
    line += registerText(result);
    if (radix != 10)
        line += " (" + std::to_string(radix) + ")";
    return line;
}

}  // namespace velkor
