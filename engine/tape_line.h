#pragma once
// Numbers and finished calculations as text, written with the signs the
// display shows: the digits of a register, the operators' signs, and the
// tape's line of one finished calculation.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command.h"
#include "digit_register.h"

namespace velkor {

// The sign the display shows for a chain operator, as UTF-8: + − × ÷, ∨ (or),
// ⊕ (exclusive or), ∧ (and), << (shift), % (remainder); empty for no
// operator.
std::string_view operatorSignText(char op);

// The digits a register shows, in the display's order: "−" (U+2212) for a
// negative number, the digits 0 to 9 and a to t, the point where it stands
// ("12.50", "ff", "0."). A register without digits reads "0".
std::string registerText(const DigitRegister& reg);

// The register that typing text into a fresh entry gives, for a text that
// registerText writes: an optional minus ("−" or "-"), digits below radix
// and at most one point. Any other text, or one with more digits than the
// entry holds, gives none.
std::optional<DigitRegister> typedRegister(std::string_view text, int radix);

// A value as the display writes it in radix; a value that no register shows
// (beyond 27 digits) as decimal text.
std::string valueText(double value, int radix);

// The tape's line of a finished calculation, as the chain was folded: each
// pending operation's value and sign, the last operand, "=" and the result
// as the result row shows it: "12 + 5 × 3 = 51". A radix other than 10 is
// named at the end: "ff + 1 = 100 (16)".
std::string tapeLineText(std::span<const ChainEntry> pending, double lastOperand, const DigitRegister& result,
                         int radix);

}  // namespace velkor
