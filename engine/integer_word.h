#pragma once
// Exact integers of a machine word, for the calculator's integer mode: a word
// of 8, 16, 32 or 64 bits, signed or unsigned, held as its bits, never as a
// double. Arithmetic wraps in two's complement and says when it did; a word
// is read from and written as digits in every radix from 2 to 30, read from
// pasted text and written as clipboard text; its bits, and a double's, are
// laid out for the bit view.
//
// In radix 10 a word reads and shows as the number it is, signed or unsigned
// as its format says (-1 in 8-bit signed, 255 in 8-bit unsigned). In every
// other radix it reads and shows as its bits taken as an unsigned number:
// -1 in 8 bits is ff in radix 16, 11111111 in radix 2 and 100110 in radix 3,
// and ff read in radix 16 into an 8-bit signed word is -1.
//
// Faults: an integer division or remainder by zero throws
// ArithmeticFault(FaultKind::IntegerDivisionByZero), the calculator's usual
// message for it; a negative shift count, a number beyond the word and text
// that is no integer throw IntegerFault, whose message is the user's text.
// A radix outside 2 to 30, a digit outside its radix or a bit outside the
// word is the caller's mistake and throws std::invalid_argument.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace velkor {

enum class WordSize : std::uint8_t { Bits8 = 8, Bits16 = 16, Bits32 = 32, Bits64 = 64 };
enum class Signedness : std::uint8_t { Signed, Unsigned };

struct WordFormat {
    WordSize size = WordSize::Bits64;
    Signedness signedness = Signedness::Signed;

    int bitCount() const noexcept { return static_cast<int>(size); }
    bool isSigned() const noexcept { return signedness == Signedness::Signed; }
    friend bool operator==(WordFormat, WordFormat) = default;
};

enum class IntegerFaultKind {
    NegativeShiftCount,  // a shift or rotation by fewer than no bits
    BeyondWord,          // a number that the word cannot hold
    NotAnInteger,        // pasted text that spells no integer
    NoIntegerMeaning,    // a function that integers do not have (roots, logarithms, ...)
};

class IntegerFault : public std::runtime_error {
public:
    explicit IntegerFault(IntegerFaultKind kind);
    IntegerFaultKind kind() const noexcept { return kind_; }

private:
    IntegerFaultKind kind_;
};

// The user's text for each kind (UTF-8).
const char* integerFaultMessage(IntegerFaultKind kind);

class IntegerWord {
public:
    // Zero in 64-bit signed.
    IntegerWord() = default;
    // The low bits of bits in a word of the given format.
    IntegerWord(std::uint64_t bits, WordFormat format);

    WordFormat format() const noexcept { return format_; }
    int bitCount() const noexcept { return format_.bitCount(); }
    bool isSigned() const noexcept { return format_.isSigned(); }
    // The word's bits; the bits above the word are zero.
    std::uint64_t bits() const noexcept { return bits_; }
    // A signed word whose top bit is set.
    bool isNegative() const noexcept;
    // The bits sign-extended to 64 when the word is signed, zero-extended
    // when not, read as a signed 64-bit number (an unsigned 64-bit word
    // above 2^63 - 1 reads negative: use bits() for unsigned words).
    std::int64_t signedValue() const noexcept;
    // The absolute value of the number (2^63 for the least 64-bit signed).
    std::uint64_t magnitude() const noexcept;
    // Whether bit (0 = least significant) is set.
    bool bit(int index) const;

    friend bool operator==(IntegerWord, IntegerWord) = default;

private:
    std::uint64_t bits_ = 0;
    WordFormat format_{};
};

// A computed word, and whether the exact result did not fit the word and
// only its low bits were kept (a wrap, which the display reports).
struct WordResult {
    IntegerWord word;
    bool wrapped = false;
    friend bool operator==(const WordResult&, const WordResult&) = default;
};

// The word of a number in a format: the number itself when it fits, else its
// low bits (two's complement) with the wrap reported.
WordResult wordOfSigned(std::int64_t value, WordFormat format);
WordResult wordOfUnsigned(std::uint64_t value, WordFormat format);

// The same number in another word: kept when it fits, else its low bits with
// the wrap reported. A narrower word keeps the low bits; a wider signed word
// extends the sign (-1 stays -1); a change of signedness keeps the bits and
// reports when that changes the number (-1 becomes 255 in 8 bits).
WordResult convertWord(IntegerWord word, WordFormat format);

enum class IntegerOperation {
    Add,
    Subtract,
    Multiply,
    Divide,             // truncates toward zero
    Remainder,          // the sign of the dividend
    And,
    Or,
    Xor,
    ShiftLeft,          // zeros come in; by the word size or more gives 0
    ShiftRight,         // arithmetic: the sign bit comes in when signed
    LogicalShiftRight,  // zeros come in
    RotateLeft,         // the count is taken modulo the word size
    RotateRight,
};

// a combined with b; the result is in a's format, b is taken as the number it
// is. Add, subtract, multiply and divide report a wrap when the exact result
// does not fit (the least signed number divided by -1 among them); the bit
// operations, shifts and rotations work on bits and never report one.
// A shift or rotation by a negative count throws NegativeShiftCount.
WordResult applyIntegerOperation(IntegerOperation op, IntegerWord a, IntegerWord b);

// Every bit flipped.
IntegerWord bitwiseNot(IntegerWord word);
// The two's-complement negation; a wrap for the least signed number and for
// any unsigned number but zero.
WordResult negate(IntegerWord word);
// The bytes in reverse order (0x12345678 in 32 bits gives 0x78563412).
IntegerWord byteSwap(IntegerWord word);
// The word with one bit (0 = least significant) flipped.
IntegerWord withBitFlipped(IntegerWord word, int index);

// The double nearest the word (exact up to 2^53).
double doubleOfWord(IntegerWord word);
// The double truncated toward zero into the word, with a wrap reported when
// the integer does not fit (its low bits are kept, exactly). A value that is
// not finite throws ArithmeticFault(FaultKind::InvalidOperation).
WordResult wordOfDouble(double value, WordFormat format);

// Digits are digit values 0 to 29, most significant first. (The registers
// keep a zero digit as CellZeroDigit; the caller maps it to 0 and back.)

// The most digits that a number of the word needs in radix (64 in radix 2
// for 64 bits, 16 in radix 16, 20 in radix 10).
int wordDigitCapacity(WordSize size, int radix);

struct WordDigits {
    bool negative = false;              // only in radix 10 for signed words
    std::vector<std::int32_t> digits;   // zero is one 0 digit
    friend bool operator==(const WordDigits&, const WordDigits&) = default;
};

// The digits that show the word in radix: in radix 10 its magnitude and
// sign, in every other radix its bits as an unsigned number.
WordDigits digitsOfWord(IntegerWord word, int radix);

// The word that digits spell in radix, negative when the entry carries a
// minus. Without a minus, in radix 10 a signed word takes 0 to its greatest
// number, and in every other radix (or unsigned) the digits are the bits and
// may go up to all ones. With a minus, a signed word takes magnitudes up to
// that of its least number; an unsigned word takes only zero. Anything else
// throws BeyondWord. No digits spell 0; leading zeros are allowed.
IntegerWord wordOfDigits(std::span<const std::int32_t> digits, int radix, WordFormat format, bool negative = false);
// Whether one more digit typed after digits keeps the number in the word
// (a digit that would not is not taken).
bool digitFits(std::span<const std::int32_t> digits, std::int32_t digit, int radix, WordFormat format,
               bool negative = false);

// The word that pasted text spells. Surrounding white space is ignored; an
// optional sign (+, - or the minus sign U+2212) may come first; then an
// optional prefix that sets the radix whatever the current one: 0x or $ for
// 16, 0o for 8, 0b for 2 (in either case); then digits in either case, with
// spaces, '_' and '\'' allowed between them. The number is read as
// wordOfDigits reads it. Throws NotAnInteger for anything else and
// BeyondWord for a number that the word cannot hold.
IntegerWord wordOfText(std::string_view text, int radix, WordFormat format);
// Outside the integer mode: the number of text that starts with a radix
// prefix (after white space and a sign), read as wordOfText reads it, as a
// 64-bit unsigned magnitude with its sign; none for text without a prefix,
// which is read as decimal text. Throws as wordOfText does.
std::optional<double> valueOfPrefixedInteger(std::string_view text);
// The clipboard text of a word: its digits in radix, letters in lower case,
// with no prefix and no grouping, and a '-' in radix 10 for a negative word.
std::string wordText(IntegerWord word, int radix);

// The word's bits for the bit view, most significant first (bitCount() of
// them).
std::vector<bool> wordBitsMostSignificantFirst(IntegerWord word);

// A double's 64 bits as the bit view marks them, each part most significant
// first.
struct DoubleBits {
    bool sign = false;
    std::array<bool, 11> exponentBits{};
    std::array<bool, 52> fractionBits{};
    int exponentField = 0;  // the 11 bits as a number, 0 to 2047
    // The power of two the field stands for: exponentField - 1023, and
    // -1022 for zeros and subnormal numbers (field 0).
    int exponent = 0;
};
DoubleBits bitsOfDouble(double value);

}  // namespace velkor
