/*
 * Implements integer words of 8 to 64 bits, signed or unsigned, together with their arithmetic,
 * digits and text. Arithmetic lifts each word to the 128-bit number it stands for, computes there
 * and comes back through fitted, which keeps the low bits and reports whether the number wrapped.
 * Reading is stricter: wordOfText turns characters into digits, wordOfDigits builds the magnitude,
 * and a number beyond the word throws instead of wrapping. Writing runs the other way, from
 * digitsOfWord to wordText. All of it relies on the IntegerWord constructor clearing the bits
 * above the word's size.
 */
#include "integer_word.h"

#include <bit>
#include <cmath>

#include "arithmetic_faults.h"

namespace velkor {
namespace {

// Every number of every word, and every sum, difference and quotient of two,
// fits 128 bits; a product that does not is beyond every word.
using Wide = __int128;
using UnsignedWide = unsigned __int128;

std::uint64_t maskOf(WordFormat format)
{
    const int n = format.bitCount();
    // Shifting a 64-bit one by 64 is undefined, so the full word gets its mask separately.
    return n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

Wide leastOf(WordFormat format)
{
    return format.isSigned() ? -(Wide{1} << (format.bitCount() - 1)) : Wide{0};
}

Wide greatestOf(WordFormat format)
{
    return format.isSigned() ? (Wide{1} << (format.bitCount() - 1)) - 1 : Wide{maskOf(format)};
}

// The number a word stands for.
Wide valueOf(IntegerWord word)
{
    // An unsigned word must go through bits(): signedValue() would turn a 64-bit word of 2^63 or
    // more negative.
    return word.isSigned() ? Wide{word.signedValue()} : Wide{word.bits()};
}

UnsignedWide magnitudeOf(Wide value)
{
    return static_cast<UnsignedWide>(value < 0 ? -value : value);
}

// A number in a format: itself when it fits, else its low bits.
WordResult fitted(Wide value, WordFormat format)
{
    // The cast below reduces modulo 2^64 and the constructor masks the rest. In an unsigned 8-bit
    // word 300 becomes 44 and -1 becomes 255, both marked as wrapped.
    const bool fits = value >= leastOf(format) && value <= greatestOf(format);
    return {IntegerWord(static_cast<std::uint64_t>(value), format), !fits};
}

void checkRadix(int radix)
{
    if (radix < 2 || radix > 30)
        throw std::invalid_argument("radix outside 2 to 30");
}

// The count of a shift or rotation, capped where every larger count acts
// alike for shifts (rotations take it modulo the size before the cap matters,
// since every size divides 2^64).
std::uint64_t shiftCount(IntegerWord count)
{
    const Wide value = valueOf(count);
    // Only a signed count can be negative. The callers deal with counts at or above the word's
    // size themselves.
    if (value < 0)
        throw IntegerFault(IntegerFaultKind::NegativeShiftCount);
    return static_cast<std::uint64_t>(value);
}

std::uint64_t rotatedLeft(std::uint64_t bits, std::uint64_t count, WordFormat format)
{
    const int n = format.bitCount();
    const int c = static_cast<int>(count % static_cast<std::uint64_t>(n));
    // Besides saving work, this keeps the right shift below from being by n, which is undefined
    // for a 64-bit word. For 8 bits, 0x81 rotated by 1 is 0x102 | 0x01, masked to 0x03.
    if (c == 0)
        return bits;
    return ((bits << c) | (bits >> (n - c))) & maskOf(format);
}

// For operations on bit patterns, which never count as wrapped: bits pushed out of the word by a
// shift are dropped without a flag.
WordResult bitResult(std::uint64_t bits, WordFormat format)
{
    return {IntegerWord(bits, format), false};
}

// The magnitude that digits spell, or nothing when it passes 2^64 (which no
// word holds either way).
bool magnitudeOfDigits(std::span<const std::int32_t> digits, int radix, UnsignedWide& magnitude)
{
    checkRadix(radix);
    constexpr UnsignedWide beyondEveryWord = UnsignedWide{1} << 65;
    magnitude = 0;
    for (std::int32_t d : digits) {
        if (d < 0 || d >= radix)
            throw std::invalid_argument("digit outside its radix");
        magnitude = magnitude * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        // Stopping here keeps the next step from overflowing: a magnitude below 2^65 times a radix
        // of at most 30 stays far inside 128 bits. Digits after the stop are not checked.
        if (magnitude >= beyondEveryWord)
            return false;
    }
    return true;
}

// The word of a magnitude and a sign as wordOfDigits reads them, or false.
bool readWord(UnsignedWide magnitude, int radix, WordFormat format, bool negative, IntegerWord& word)
{
    const int n = format.bitCount();
    UnsignedWide limit = 0;
    // A negative number may reach 2^(n-1), one more than a positive one, so -128 fits a signed
    // 8-bit word. In an unsigned word only a zero may carry the minus.
    if (negative && magnitude != 0)
        limit = format.isSigned() ? UnsignedWide{1} << (n - 1) : 0;
    else
        limit = format.isSigned() && radix == 10 ? (UnsignedWide{1} << (n - 1)) - 1 : UnsignedWide{maskOf(format)};
    if (magnitude > limit)
        return false;
    const auto low = static_cast<std::uint64_t>(magnitude);
    // Complement plus one is negation modulo 2^64, free of signed overflow; the constructor then
    // cuts it to the word.
    word = IntegerWord(negative ? ~low + 1 : low, format);
    return true;
}

char digitLetter(std::int32_t d)
{
    return static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
}

// The value of a digit character in any radix up to 36, or -1.
int digitOfCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigitSeparator(char c)
{
    return c == ' ' || c == '_' || c == '\'';
}

}  // namespace

const char* integerFaultMessage(IntegerFaultKind kind)
{
    switch (kind) {
    case IntegerFaultKind::NegativeShiftCount:
        return "Сдвиг на отрицательное число битов";
    case IntegerFaultKind::BeyondWord:
        return "Число не помещается в слово";
    case IntegerFaultKind::NotAnInteger:
        return "Текст не является целым числом";
    case IntegerFaultKind::NoIntegerMeaning:
        return "Эта функция недоступна в режиме целых чисел";
    }
    return "Ошибка целочисленного вычисления";
}

IntegerFault::IntegerFault(IntegerFaultKind kind) : std::runtime_error(integerFaultMessage(kind)), kind_(kind) {}

// Masking here is what lets right shifts, digit extraction and bit reads use bits_ directly,
// without stray high bits showing up.
IntegerWord::IntegerWord(std::uint64_t bits, WordFormat format) : bits_(bits & maskOf(format)), format_(format) {}

bool IntegerWord::isNegative() const noexcept
{
    return isSigned() && ((bits_ >> (bitCount() - 1)) & 1u) != 0;
}

std::int64_t IntegerWord::signedValue() const noexcept
{
    const int n = bitCount();
    if (!isSigned() || n == 64)
        return static_cast<std::int64_t>(bits_);  // modular since C++20
    const std::uint64_t sign = std::uint64_t{1} << (n - 1);
    // Sign extension without a branch: flipping the sign bit and subtracting it turns 0xff of an
    // 8-bit word into 0x7f - 0x80 = -1, and leaves 0x7f at 127.
    return static_cast<std::int64_t>((bits_ ^ sign) - sign);
}

std::uint64_t IntegerWord::magnitude() const noexcept
{
    // Negating in unsigned arithmetic also covers the least 64-bit value, whose magnitude 2^63 has
    // no signed 64-bit form.
    return isNegative() ? ~static_cast<std::uint64_t>(signedValue()) + 1 : bits_;
}

bool IntegerWord::bit(int index) const
{
    if (index < 0 || index >= bitCount())
        throw std::invalid_argument("bit outside the word");
    return ((bits_ >> index) & 1u) != 0;
}

WordResult wordOfSigned(std::int64_t value, WordFormat format) { return fitted(Wide{value}, format); }

WordResult wordOfUnsigned(std::uint64_t value, WordFormat format) { return fitted(Wide{value}, format); }

WordResult convertWord(IntegerWord word, WordFormat format) { return fitted(valueOf(word), format); }

// The result takes the format of a; b may have another format and enters by its value. Exact
// 128-bit operands let fitted judge the range after the operation instead of guarding each one
// against overflow.
WordResult applyIntegerOperation(IntegerOperation op, IntegerWord a, IntegerWord b)
{
    const WordFormat format = a.format();
    const Wide x = valueOf(a);
    const Wide y = valueOf(b);
    // b's bits as a's word holds them.
    const std::uint64_t yBits = static_cast<std::uint64_t>(y) & maskOf(format);
    switch (op) {
    case IntegerOperation::Add:
        return fitted(x + y, format);
    case IntegerOperation::Subtract:
        return fitted(x - y, format);
    case IntegerOperation::Multiply: {
        // Magnitudes stay below 2^64, so their product is exact in 128 bits;
        // one above 2^64 is beyond every word, and its low bits are those of
        // the product of the low bits.
        const UnsignedWide product = magnitudeOf(x) * magnitudeOf(y);
        if (product > UnsignedWide{1} << 64)
            return {IntegerWord(a.bits() * yBits, format), true};
        // The product is at most 2^64 here, so it converts to the signed wide type and can be
        // negated without overflow.
        const bool negative = (x < 0) != (y < 0);
        return fitted(negative ? -static_cast<Wide>(product) : static_cast<Wide>(product), format);
    }
    case IntegerOperation::Divide:
        if (y == 0)
            throw ArithmeticFault(FaultKind::IntegerDivisionByZero);
        // Division truncates toward zero and the remainder takes the dividend's sign: -7 / 2 is
        // -3, remainder -1. Signed 8-bit -128 / -1 gives 128, which wraps back to -128 with the
        // flag set.
        return fitted(x / y, format);
    case IntegerOperation::Remainder:
        if (y == 0)
            throw ArithmeticFault(FaultKind::IntegerDivisionByZero);
        return fitted(x % y, format);
    case IntegerOperation::And:
        return bitResult(a.bits() & yBits, format);
    case IntegerOperation::Or:
        return bitResult(a.bits() | yBits, format);
    case IntegerOperation::Xor:
        return bitResult(a.bits() ^ yBits, format);
    case IntegerOperation::ShiftLeft: {
        const std::uint64_t count = shiftCount(b);
        // Shifting a 64-bit value by 64 or more is undefined, so counts from the word's size
        // upwards give 0 directly.
        return bitResult(count >= static_cast<std::uint64_t>(a.bitCount()) ? 0 : a.bits() << count, format);
    }
    case IntegerOperation::ShiftRight: {
        const std::uint64_t count = shiftCount(b);
        if (!a.isSigned())
            return bitResult(count >= static_cast<std::uint64_t>(a.bitCount()) ? 0 : a.bits() >> count, format);
        // The sign-extended value shifted arithmetically (defined since C++20).
        const std::int64_t value = a.signedValue();
        // A shift by 63 already leaves only copies of the sign, so any larger count gives the same
        // 0 or -1.
        return bitResult(static_cast<std::uint64_t>(value >> (count >= 64 ? 63 : count)), format);
    }
    case IntegerOperation::LogicalShiftRight: {
        const std::uint64_t count = shiftCount(b);
        return bitResult(count >= static_cast<std::uint64_t>(a.bitCount()) ? 0 : a.bits() >> count, format);
    }
    case IntegerOperation::RotateLeft:
        return bitResult(rotatedLeft(a.bits(), shiftCount(b), format), format);
    case IntegerOperation::RotateRight: {
        const auto n = static_cast<std::uint64_t>(a.bitCount());
        // Right by k is left by n - k. A k that is a multiple of n yields n, which rotatedLeft
        // reduces to no rotation.
        return bitResult(rotatedLeft(a.bits(), n - shiftCount(b) % n, format), format);
    }
    }
    throw std::invalid_argument("unknown integer operation");
}

IntegerWord bitwiseNot(IntegerWord word) { return IntegerWord(~word.bits(), word.format()); }

// The least signed value has no positive counterpart, so -128 in 8 bits stays -128 and is flagged.
// In an unsigned word every number but 0 wraps.
WordResult negate(IntegerWord word) { return fitted(-valueOf(word), word.format()); }

IntegerWord byteSwap(IntegerWord word)
{
    std::uint64_t swapped = 0;
    std::uint64_t rest = word.bits();
    // Takes bytes from the low end and pushes them in from the right, so the 16-bit 0x1234 becomes
    // 0x3412. An 8-bit word makes one pass and is unchanged.
    for (int i = 0; i < word.bitCount() / 8; ++i) {
        swapped = (swapped << 8) | (rest & 0xffu);
        rest >>= 8;
    }
    return IntegerWord(swapped, word.format());
}

IntegerWord withBitFlipped(IntegerWord word, int index)
{
    if (index < 0 || index >= word.bitCount())
        throw std::invalid_argument("bit outside the word");
    return IntegerWord(word.bits() ^ (std::uint64_t{1} << index), word.format());
}

double doubleOfWord(IntegerWord word)
{
    // Words needing more than 53 significant bits are rounded: the unsigned 2^64 - 1 becomes 2^64.
    return word.isSigned() ? static_cast<double>(word.signedValue()) : static_cast<double>(word.bits());
}

WordResult wordOfDouble(double value, WordFormat format)
{
    if (!std::isfinite(value))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    // The fraction is dropped toward zero without counting as a wrap: -2.7 gives -2.
    const double whole = std::trunc(value);
    constexpr double twoToThe64 = 18446744073709551616.0;
    const double size = std::fabs(whole);
    // Below 2^64 the conversion to an unsigned 64-bit integer is defined; at or above it, it would
    // not be.
    if (size < twoToThe64) {
        const auto magnitude = static_cast<std::uint64_t>(size);
        return fitted(whole < 0 ? -Wide{magnitude} : Wide{magnitude}, format);
    }
    // At 2^64 and beyond the double is its 53-bit significand times 2^k with
    // k >= 12: its low 64 bits follow from those exactly.
    int exponent = 0;
    const double significand = std::frexp(size, &exponent);
    // frexp gives a significand in [0.5, 1), so scaling by 2^53 makes it a whole number. For 2^64
    // + 4096 that is 2^52 + 1 with a shift of 12, and the low 64 bits are 4096.
    const auto digits = static_cast<std::uint64_t>(std::ldexp(significand, 53));
    const int shift = exponent - 53;
    // From a shift of 64 on, every significant bit lies above the low 64 bits.
    const std::uint64_t low = shift >= 64 ? 0 : digits << shift;
    return {IntegerWord(whole < 0 ? ~low + 1 : low, format), true};
}

int wordDigitCapacity(WordSize size, int radix)
{
    checkRadix(radix);
    const WordFormat unsignedWord{size, Signedness::Unsigned};
    // The all-ones word is the longest one in any radix: 8 bits take 3 digits in radix 10 (255)
    // and 8 in radix 2. It has to be unsigned, since a signed all-ones word is -1 and shows one
    // decimal digit.
    return static_cast<int>(digitsOfWord(IntegerWord(~std::uint64_t{0}, unsignedWord), radix).digits.size());
}

WordDigits digitsOfWord(IntegerWord word, int radix)
{
    checkRadix(radix);
    WordDigits out;
    std::uint64_t rest = word.bits();
    // Only radix 10 shows a sign; other radices show the stored bits. A signed 8-bit -1 is 1 with
    // the negative mark in decimal and ff in hexadecimal.
    if (radix == 10 && word.isNegative()) {
        out.negative = true;
        rest = word.magnitude();
    }
    // Digits come out lowest first. Radix 2 needs the most room, 64 places for the widest word.
    std::array<std::int32_t, 64> reversed{};
    int count = 0;
    const auto r = static_cast<std::uint64_t>(radix);
    if (std::has_single_bit(r)) {
        // Radix 2, 4, 8 and 16 by shifts: the bench's radix 2 spent most of
        // a command dividing.
        const int shift = std::countr_zero(r);
        // Testing after the first step gives zero its single digit 0, which callers that remove or
        // inspect the last digit can count on.
        do {
            reversed[count++] = static_cast<std::int32_t>(rest & (r - 1));
            rest >>= shift;
        } while (rest != 0);
    } else if (radix == 10) {
        do {  // a constant divisor: a multiplication
            reversed[count++] = static_cast<std::int32_t>(rest % 10);
            rest /= 10;
        } while (rest != 0);
    } else {
        do {
            reversed[count++] = static_cast<std::int32_t>(rest % r);
            rest /= r;
        } while (rest != 0);
    }
    // The last count elements of the reversed range are the filled ones, highest digit first.
    out.digits.assign(reversed.rend() - count, reversed.rend());
    return out;
}

IntegerWord wordOfDigits(std::span<const std::int32_t> digits, int radix, WordFormat format, bool negative)
{
    UnsignedWide magnitude = 0;
    IntegerWord word;
    // The magnitude is complete only when the first call returns true, so the order matters. An
    // empty row of digits reads as 0.
    if (!magnitudeOfDigits(digits, radix, magnitude) || !readWord(magnitude, radix, format, negative, word))
        throw IntegerFault(IntegerFaultKind::BeyondWord);
    return word;
}

bool digitFits(std::span<const std::int32_t> digits, std::int32_t digit, int radix, WordFormat format,
               bool negative)
{
    UnsignedWide magnitude = 0;
    if (!magnitudeOfDigits(digits, radix, magnitude))
        return false;
    if (digit < 0 || digit >= radix)
        throw std::invalid_argument("digit outside its radix");
    // The magnitude is still below 2^65 here, so one more digit cannot overflow. In a signed 8-bit
    // decimal word, 12 followed by 8 fits only when negative is set.
    magnitude = magnitude * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
    IntegerWord word;
    return readWord(magnitude, radix, format, negative, word);
}

namespace {

// Text without its surrounding white space and its sign, which it tells.
std::string_view unsignedPart(std::string_view text, bool& negative)
{
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    negative = false;
    constexpr std::string_view minusSign = "\u2212";
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.starts_with(minusSign)) {
        negative = true;
        // This minus sign, which integerTapeLine also writes, takes several bytes, so its whole
        // length is removed.
        text.remove_prefix(minusSign.size());
    }
    return text;
}

// The radix a prefix names (0x or $: 16, 0o: 8, 0b: 2, in either case) and
// the prefix's length; 0 and 0 without one.
std::pair<int, std::size_t> radixPrefix(std::string_view text)
{
    if (text.starts_with('$'))
        return {16, 1};
    if (text.size() >= 2 && text[0] == '0') {
        const char mark = text[1];
        const int prefixRadix = mark == 'x' || mark == 'X' ? 16 : mark == 'o' || mark == 'O' ? 8
                              : mark == 'b' || mark == 'B' ? 2 : 0;
        if (prefixRadix != 0)
            return {prefixRadix, 2};
    }
    return {0, 0};
}

}  // namespace

std::optional<double> valueOfPrefixedInteger(std::string_view text)
{
    bool negative = false;
    const std::string_view number = unsignedPart(text, negative);
    // Text without a prefix gives nullopt, but a prefix followed by bad or too many digits throws
    // from wordOfText.
    if (radixPrefix(number).first == 0)
        return std::nullopt;
    // The sign is already removed, and the unsigned format keeps 0xffffffffffffffff from reading
    // as -1. The 10 has no effect, because the prefix sets the radix.
    const double magnitude = doubleOfWord(wordOfText(number, 10, WordFormat{WordSize::Bits64, Signedness::Unsigned}));
    return negative ? -magnitude : magnitude;
}

IntegerWord wordOfText(std::string_view text, int radix, WordFormat format)
{
    checkRadix(radix);
    bool negative = false;
    text = unsignedPart(text, negative);
    // A prefix overrides the radix passed in, even where its letter is a digit of that radix: with
    // radix 16, "0b1" is read as binary 1.
    if (const auto [prefixRadix, length] = radixPrefix(text); prefixRadix != 0) {
        radix = prefixRadix;
        text.remove_prefix(length);
    }

    // Digits, with a separator allowed only where a digit comes on both sides.
    std::array<std::int32_t, 66> digits{};
    std::size_t count = 0;
    // Kept apart from count, which leading zeros do not raise: "0" ends with count 0 and is still
    // a valid number.
    bool anyDigit = false;
    bool tooLong = false;  // more digits than any word needs, after leading zeros
    bool afterSeparator = false;
    for (char c : text) {
        if (isDigitSeparator(c)) {
            // Refuses a separator at the start, right after a prefix or after another separator;
            // the test below the loop refuses one at the end. "1_000" passes, "1__0" does not.
            if (!anyDigit || afterSeparator)
                throw IntegerFault(IntegerFaultKind::NotAnInteger);
            afterSeparator = true;
            continue;
        }
        const int d = digitOfCharacter(c);
        if (d < 0 || d >= radix)
            throw IntegerFault(IntegerFaultKind::NotAnInteger);
        anyDigit = true;
        afterSeparator = false;
        if (count == 0 && d == 0)
            continue;  // leading zeros take no room
        // The scan goes on without storing, so a bad character later in an overlong text is still
        // reported as NotAnInteger rather than BeyondWord.
        if (count == digits.size())
            tooLong = true;
        else
            digits[count++] = d;
    }
    if (!anyDigit || afterSeparator)
        throw IntegerFault(IntegerFaultKind::NotAnInteger);
    if (tooLong)
        throw IntegerFault(IntegerFaultKind::BeyondWord);
    return wordOfDigits(std::span(digits.data(), count), radix, format, negative);
}

std::string wordText(IntegerWord word, int radix)
{
    // Digits come without leading zeros, so the text cannot be mistaken for one with a prefix, and
    // wordOfText reads it back to the same word given the same radix and format.
    const WordDigits shown = digitsOfWord(word, radix);
    std::string text;
    text.reserve(shown.digits.size() + 1);
    if (shown.negative)
        text += '-';
    for (std::int32_t d : shown.digits)
        text += digitLetter(d);
    return text;
}

std::vector<bool> wordBitsMostSignificantFirst(IntegerWord word)
{
    std::vector<bool> bits(static_cast<std::size_t>(word.bitCount()));
    for (int i = 0; i < word.bitCount(); ++i)
        bits[static_cast<std::size_t>(word.bitCount() - 1 - i)] = word.bit(i);
    return bits;
}

DoubleBits bitsOfDouble(double value)
{
    const auto raw = std::bit_cast<std::uint64_t>(value);
    DoubleBits out;
    out.sign = (raw >> 63) != 0;
    // Both loops start at the field's highest bit: bit 62 for the exponent, bit 51 for the
    // fraction.
    for (int i = 0; i < 11; ++i)
        out.exponentBits[static_cast<std::size_t>(i)] = ((raw >> (62 - i)) & 1u) != 0;
    for (int i = 0; i < 52; ++i)
        out.fractionBits[static_cast<std::size_t>(i)] = ((raw >> (51 - i)) & 1u) != 0;
    out.exponentField = static_cast<int>((raw >> 52) & 0x7ffu);
    // A field of 0 marks zero and subnormal numbers, whose exponent is fixed at -1022; others
    // subtract the bias, so 1.0 with field 1023 gives 0. Infinities and NaN, with field 2047, come
    // out as 1024.
    out.exponent = out.exponentField == 0 ? -1022 : out.exponentField - 1023;
    return out;
}

}  // namespace velkor
