// Words of the integer mode: the wrap at both ends of every word size and
// signedness, division and remainder signs, every shift and rotation, NOT,
// negation, the byte swap, changing the word, digits in every radix, pasted
// and copied text, the bit view's data and the conversion to and from double.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "arithmetic_faults.h"
#include "integer_word.h"
#include "word_formats.h"

namespace velkor {

// Failures show words, results and fault kinds readably.
void PrintTo(IntegerWord word, std::ostream* out)
{
    *out << (word.isSigned() ? "signed " : "unsigned ") << word.bitCount() << "-bit 0x" << std::hex << word.bits()
         << std::dec;
}

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stand in velkor itself
// and not in the test namespaces below. Moved into those, they would no longer be found through a
// velkor type and a failed comparison could fall back to a less readable dump.
void PrintTo(const WordResult& result, std::ostream* out)
{
    // The word goes through its own overload, so both print alike. The suffix matters when two
    // results hold the same bits and differ in the flag alone: without it a failure would print
    // the same text on both sides.
    PrintTo(result.word, out);
    *out << (result.wrapped ? " wrapped" : "");
}

// Prints the message that belongs to the kind, so a mismatch reads as two sentences and not as two
// enumerator numbers.
void PrintTo(IntegerFaultKind kind, std::ostream* out)
{
    *out << integerFaultMessage(kind);
}

namespace test {
namespace {

// A word from its decimal text, and the decimal text the display shows.
IntegerWord decimalWord(WordFormat f, const char* text) { return wordOfText(text, 10, f); }
// The sign comes from the word's format, not from its bits: 0xff reads "-1" as S8 and "255" as U8.
// Comparing this text therefore checks the bits and the signedness together.
std::string decimal(IntegerWord w) { return wordText(w, 10); }

// Runs the call and hands back the kind of the IntegerFault it throws, so one EXPECT_EQ can check
// a refusal. An exception of another type is not caught here and leaves the helper, which
// GoogleTest by default reports as a failure of the running test.
IntegerFaultKind integerFaultOf(auto&& call)
{
    try {
        call();
    } catch (const IntegerFault& fault) {
        return fault.kind();
    }
    // Reached only when the call returned normally. The failure is recorded here because the kind
    // returned next is a mere filler: a caller that expects NotAnInteger would otherwise pass
    // although nothing was thrown.
    ADD_FAILURE() << "no integer fault";
    return IntegerFaultKind::NotAnInteger;
}

using Op = IntegerOperation;

// The result is the exact one reduced modulo 2^size, and the flag tells whether that reduction
// changed the number. 16 * 8 and -16 * 8 both end at -128 in S8, but 128 does not fit and -128
// does, so only the first wraps. 64 * -3 is -192, and -192 + 256 = 64.
TEST(IntegerWordArithmetic, WrapsAtBothEndsAndSaysSo) {
    // Operands and results are texts because one table holds both signed and unsigned 64-bit
    // numbers, and no single built-in 64-bit type covers -9223372036854775808 as well as
    // 18446744073709551615.
    struct Case { WordFormat f; const char* a; Op op; const char* b; const char* result; bool wrapped; };
    // In the 64-bit rows the exact product can need up to 128 bits, so the wrap cannot be told
    // from a wider built-in integer as it can for smaller words. 3037000500 squared is
    // 9223372037000250000, just above 2^63 - 1; less 2^64 it is -9223372036709301616.
    const Case cases[] = {
        {S8, "127", Op::Add, "1", "-128", true},
        {S8, "-128", Op::Subtract, "1", "127", true},
        {S8, "100", Op::Add, "27", "127", false},
        {S8, "-100", Op::Subtract, "28", "-128", false},
        {S8, "16", Op::Multiply, "8", "-128", true},
        {S8, "-16", Op::Multiply, "8", "-128", false},
        {S8, "64", Op::Multiply, "-3", "64", true},
        {U8, "255", Op::Add, "1", "0", true},
        {U8, "0", Op::Subtract, "1", "255", true},
        {U8, "3", Op::Subtract, "5", "254", true},
        {U8, "254", Op::Add, "1", "255", false},
        {U8, "16", Op::Multiply, "16", "0", true},
        {U8, "15", Op::Multiply, "17", "255", false},
        {S16, "32767", Op::Add, "1", "-32768", true},
        {S16, "-32768", Op::Subtract, "1", "32767", true},
        {S16, "256", Op::Multiply, "128", "-32768", true},
        {S16, "181", Op::Multiply, "181", "32761", false},
        {U16, "65535", Op::Add, "1", "0", true},
        {U16, "0", Op::Subtract, "1", "65535", true},
        {U16, "256", Op::Multiply, "256", "0", true},
        {U16, "255", Op::Multiply, "257", "65535", false},
        {S32, "2147483647", Op::Add, "1", "-2147483648", true},
        {S32, "-2147483648", Op::Subtract, "1", "2147483647", true},
        {S32, "65536", Op::Multiply, "32768", "-2147483648", true},
        {S32, "-65536", Op::Multiply, "32768", "-2147483648", false},
        {U32, "4294967295", Op::Add, "1", "0", true},
        {U32, "0", Op::Subtract, "1", "4294967295", true},
        {U32, "65536", Op::Multiply, "65536", "0", true},
        {U32, "65535", Op::Multiply, "65537", "4294967295", false},
        {S64, "9223372036854775807", Op::Add, "1", "-9223372036854775808", true},
        {S64, "-9223372036854775808", Op::Subtract, "1", "9223372036854775807", true},
        {S64, "-9223372036854775807", Op::Subtract, "1", "-9223372036854775808", false},
        {S64, "123456789012345678", Op::Multiply, "10", "1234567890123456780", false},
        {S64, "3037000500", Op::Multiply, "3037000500", "-9223372036709301616", true},
        {S64, "9223372036854775807", Op::Multiply, "9223372036854775807", "1", true},
        {S64, "-9223372036854775808", Op::Multiply, "-9223372036854775808", "0", true},
        {S64, "-9223372036854775808", Op::Multiply, "-1", "-9223372036854775808", true},
        {S64, "-3", Op::Multiply, "4", "-12", false},
        {U64, "18446744073709551614", Op::Add, "1", "18446744073709551615", false},
        {U64, "18446744073709551615", Op::Add, "0", "18446744073709551615", false},
        {U64, "18446744073709551615", Op::Add, "1", "0", true},
        {U64, "0", Op::Subtract, "1", "18446744073709551615", true},
        {U64, "123456789012345678", Op::Multiply, "10", "1234567890123456780", false},
        {U64, "4294967296", Op::Multiply, "4294967296", "0", true},
        {U64, "18446744073709551615", Op::Multiply, "18446744073709551615", "1", true},
        {U64, "18446744073709551615", Op::Divide, "3", "6148914691236517205", false},
        {U64, "18446744073709551615", Op::Remainder, "10", "5", false},
    };
    for (const Case& c : cases) {
        const WordResult r = applyIntegerOperation(c.op, decimalWord(c.f, c.a), decimalWord(c.f, c.b));
        // The operation is printed as its enumerator's number, so a failing row is found by its
        // format and operands together with the position of the operation in IntegerOperation.
        const std::string what = formatName(c.f) + " " + c.a + " op " + std::to_string(static_cast<int>(c.op)) + " " + c.b;
        EXPECT_EQ(decimal(r.word), c.result) << what;
        EXPECT_EQ(r.wrapped, c.wrapped) << what;
        // The format is checked apart from the text, since a small result such as 127 reads the
        // same in every format here and would hide a result that came back in another size or
        // signedness.
        EXPECT_EQ(r.word.format(), c.f) << what;
    }
}

// Quotient and remainder have to fit together as quotient * b + remainder = a, which ties the sign
// of one to the rounding of the other: -7 / 2 is -3, leaving -1, because -3 * 2 - 1 = -7. Rounding
// down would give -4 and 1 instead.
TEST(IntegerWordArithmetic, DivisionTruncatesTowardZeroAndTheRemainderTakesTheDividendsSign) {
    struct Case { WordFormat f; const char* a; const char* b; const char* quotient; const char* remainder; bool wrapped; };
    // The least signed number divided by -1 is the one quotient that leaves the word: 128 does not
    // fit S8 and comes back as -128 with the flag set. For S64 the same division on built-in
    // integers is undefined in C++, so those operands need handling before any built-in division.
    const Case cases[] = {
        {S8, "7", "2", "3", "1", false},
        {S8, "7", "-2", "-3", "1", false},
        {S8, "-7", "2", "-3", "-1", false},
        {S8, "-7", "-2", "3", "-1", false},
        {S8, "-128", "-1", "-128", "0", true},
        {S8, "-128", "1", "-128", "0", false},
        {U8, "255", "2", "127", "1", false},
        {U8, "255", "16", "15", "15", false},
        {S16, "-32768", "-1", "-32768", "0", true},
        {S16, "-32767", "10", "-3276", "-7", false},
        {U16, "65535", "256", "255", "255", false},
        {S32, "-2147483648", "-1", "-2147483648", "0", true},
        {S32, "2147483647", "-2", "-1073741823", "1", false},
        {U32, "4294967295", "65536", "65535", "65535", false},
        {S64, "-9223372036854775808", "-1", "-9223372036854775808", "0", true},
        {S64, "-9223372036854775807", "2", "-4611686018427387903", "-1", false},
        {S64, "9223372036854775807", "-9223372036854775808", "0", "9223372036854775807", false},
        {U64, "18446744073709551615", "18446744073709551615", "1", "0", false},
        {U64, "10", "18446744073709551615", "0", "10", false},
    };
    for (const Case& c : cases) {
        const IntegerWord a = decimalWord(c.f, c.a);
        const IntegerWord b = decimalWord(c.f, c.b);
        const WordResult q = applyIntegerOperation(Op::Divide, a, b);
        const WordResult r = applyIntegerOperation(Op::Remainder, a, b);
        EXPECT_EQ(decimal(q.word), c.quotient) << formatName(c.f) << " " << c.a << " / " << c.b;
        EXPECT_EQ(q.wrapped, c.wrapped) << formatName(c.f) << " " << c.a << " / " << c.b;
        EXPECT_EQ(decimal(r.word), c.remainder) << formatName(c.f) << " " << c.a << " % " << c.b;
        // No remainder wraps, not even beside a quotient that does: -128 % -1 is 0. Its magnitude
        // stays below the divisor's and does not exceed the dividend's, so it fits the word.
        EXPECT_FALSE(r.wrapped) << formatName(c.f) << " " << c.a << " % " << c.b;
    }
}

// This fault arrives as an ArithmeticFault with a FaultKind, while integerFaultOf returns an
// IntegerFaultKind, hence the try block written out here. Each size and signedness in EveryFormat
// must give the same fault for both operations.
TEST(IntegerWordArithmetic, DivisionAndRemainderByZeroAreTheIntegerDivisionFault) {
    for (WordFormat f : EveryFormat) {
        for (Op op : {Op::Divide, Op::Remainder}) {
            try {
                applyIntegerOperation(op, IntegerWord(7, f), IntegerWord(0, f));
                // Runs only if the line above did not throw; without it a missing fault would pass
                // unnoticed, as the checks stand in the handler.
                ADD_FAILURE() << formatName(f) << " did not fault";
            } catch (const ArithmeticFault& fault) {
                EXPECT_EQ(fault.kind(), FaultKind::IntegerDivisionByZero) << formatName(f);
                // EXPECT_STREQ compares the characters of the two strings, not their addresses, so
                // a change to the wording of the message has to be made here as well.
                EXPECT_STREQ(fault.what(), "Целочисленное деление на ноль");
            }
        }
    }
}

// The result takes the format of the first operand, so the second must be brought to that format
// by value, with its sign extended, before the operation.
TEST(IntegerWordArithmetic, SecondOperandOfAnotherWordCountsAsItsNumber) {
    // -1 in 8 bits is -1 to a 16-bit word, not 255.
    const WordResult sum = applyIntegerOperation(Op::Add, IntegerWord(5, S16), IntegerWord(0xff, S8));
    // 5 + -1 = 4. Had the bits 0xff been taken over without the sign, the sum would be 260.
    EXPECT_EQ(decimal(sum.word), "4");
    EXPECT_EQ(sum.word.format(), S16);
    // The sign extension shows in a bitwise operation too: -1 becomes 0xffff in U16 and the mask
    // keeps the whole of 0x1234. Extended with zeros it would be 0x00ff and leave only 0x34.
    EXPECT_EQ(applyIntegerOperation(Op::And, IntegerWord(0x1234, U16), IntegerWord(0xff, S8)).word.bits(), 0x1234u);
}

// The operands are given as raw bits, since the number they stand for plays no part here. 0xf0 and
// 0x3c are 11110000 and 00111100, which share the two bits of 0x30.
TEST(IntegerWordBits, AndOrXorWorkOnTheBitsAndNeverWrap) {
    struct Case { WordFormat f; std::uint64_t a; Op op; std::uint64_t b; std::uint64_t result; };
    const Case cases[] = {
        {S8, 0xf0, Op::And, 0x3c, 0x30},
        {S8, 0xf0, Op::Or, 0x0f, 0xff},
        {S8, 0xff, Op::Xor, 0x0f, 0xf0},
        {U16, 0xff00, Op::Xor, 0x0ff0, 0xf0f0},
        {S32, 0x80000000, Op::Or, 1, 0x80000001},
        {U64, 0xffffffff00000000, Op::And, 0x0000ffffffff0000, 0x0000ffff00000000},
        {S64, 0x8000000000000000, Op::Xor, 0xffffffffffffffff, 0x7fffffffffffffff},
        {U64, 0x100000000, Op::Or, 1, 0x100000001},  // beyond 32 bits, beyond a double's view
    };
    for (const Case& c : cases) {
        const WordResult r = applyIntegerOperation(c.op, IntegerWord(c.a, c.f), IntegerWord(c.b, c.f));
        // bits() is compared as an unsigned 64-bit value with nothing above the word: the S8
        // result of 0xf0 | 0x0f must be 0xff and not a sign-extended 0xffffffffffffffff.
        EXPECT_EQ(r.word.bits(), c.result) << formatName(c.f) << " " << std::hex << c.a << " op " << c.b;
        EXPECT_FALSE(r.wrapped);
    }
}

// The shifts and rotations of the pattern top bit | 101 at counts 0, 1,
// size - 1, size, size + 1 and 2 size + 1.
struct ShiftCase {
    WordSize size;
    // The test builds the count as a word of the row's own format, so it must fit the signed word
    // of that size. A count of 200 in an 8-bit row would read as -56 in S8 and be refused as
    // negative. The largest 8-bit count here is 17.
    int count;
    std::uint64_t left;
    std::uint64_t arithmeticRight;  // when signed; unsigned it is the logical shift
    std::uint64_t logicalRight;
    // Rotations take the count modulo the size, so 17 in an 8-bit word acts as 1, while the shifts
    // by 17 have already pushed every bit out.
    std::uint64_t rotatedLeft;
    std::uint64_t rotatedRight;
};

// Both end bits are set so that each operation shows what it does at the edges: the top bit
// decides what an arithmetic right shift brings in, and either end bit must reappear at the other
// end in a rotation. 0x85 is 10000101.
constexpr std::uint64_t Pattern8 = 0x85;
constexpr std::uint64_t Pattern16 = 0x8005;
constexpr std::uint64_t Pattern32 = 0x80000005;
constexpr std::uint64_t Pattern64 = 0x8000000000000005;

// For 0x85 by 1: left drops the top bit and gives 00001010, arithmetic right 11000010, logical
// right 01000010, and rotating left brings the top bit round to 00001011. Rotating right agrees
// with the arithmetic shift at this count, as the low bit is also 1; by 7 they part, 0x0b against
// 0xff.
constexpr ShiftCase ShiftCases[] = {
    {WordSize::Bits8, 0, 0x85, 0x85, 0x85, 0x85, 0x85},
    {WordSize::Bits8, 1, 0x0a, 0xc2, 0x42, 0x0b, 0xc2},
    {WordSize::Bits8, 7, 0x80, 0xff, 0x01, 0xc2, 0x0b},
    {WordSize::Bits8, 8, 0x00, 0xff, 0x00, 0x85, 0x85},
    {WordSize::Bits8, 9, 0x00, 0xff, 0x00, 0x0b, 0xc2},
    {WordSize::Bits8, 17, 0x00, 0xff, 0x00, 0x0b, 0xc2},
    {WordSize::Bits16, 0, 0x8005, 0x8005, 0x8005, 0x8005, 0x8005},
    {WordSize::Bits16, 1, 0x000a, 0xc002, 0x4002, 0x000b, 0xc002},
    {WordSize::Bits16, 15, 0x8000, 0xffff, 0x0001, 0xc002, 0x000b},
    {WordSize::Bits16, 16, 0x0000, 0xffff, 0x0000, 0x8005, 0x8005},
    {WordSize::Bits16, 17, 0x0000, 0xffff, 0x0000, 0x000b, 0xc002},
    {WordSize::Bits16, 33, 0x0000, 0xffff, 0x0000, 0x000b, 0xc002},
    {WordSize::Bits32, 0, 0x80000005, 0x80000005, 0x80000005, 0x80000005, 0x80000005},
    {WordSize::Bits32, 1, 0x0000000a, 0xc0000002, 0x40000002, 0x0000000b, 0xc0000002},
    {WordSize::Bits32, 31, 0x80000000, 0xffffffff, 0x00000001, 0xc0000002, 0x0000000b},
    {WordSize::Bits32, 32, 0x00000000, 0xffffffff, 0x00000000, 0x80000005, 0x80000005},
    {WordSize::Bits32, 33, 0x00000000, 0xffffffff, 0x00000000, 0x0000000b, 0xc0000002},
    {WordSize::Bits32, 65, 0x00000000, 0xffffffff, 0x00000000, 0x0000000b, 0xc0000002},
    {WordSize::Bits64, 0, Pattern64, Pattern64, Pattern64, Pattern64, Pattern64},
    {WordSize::Bits64, 1, 0xa, 0xc000000000000002, 0x4000000000000002, 0xb, 0xc000000000000002},
    {WordSize::Bits64, 63, 0x8000000000000000, 0xffffffffffffffff, 0x1, 0xc000000000000002, 0xb},
    {WordSize::Bits64, 64, 0x0, 0xffffffffffffffff, 0x0, Pattern64, Pattern64},
    {WordSize::Bits64, 65, 0x0, 0xffffffffffffffff, 0x0, 0xb, 0xc000000000000002},
    {WordSize::Bits64, 129, 0x0, 0xffffffffffffffff, 0x0, 0xb, 0xc000000000000002},
};

// Ties each row's size to the pattern its expected values were worked out from. A change to a
// pattern means working out anew all rows of that size.
std::uint64_t patternOf(WordSize size)
{
    switch (size) {
    case WordSize::Bits8: return Pattern8;
    case WordSize::Bits16: return Pattern16;
    case WordSize::Bits32: return Pattern32;
    case WordSize::Bits64: return Pattern64;
    }
    // The four cases return, so this is reached only with a value outside them. It is needed
    // because running off the end of a function that returns a value is undefined behavior.
    return 0;
}

// Each row serves both signednesses, since of the five operations only ShiftRight depends on the
// sign. The counts at and beyond the size matter because a built-in shift by the width of its
// operand or more is undefined in C++.
TEST(IntegerWordShifts, EveryShiftAndRotationAtTheCountsThatMatter) {
    for (const ShiftCase& c : ShiftCases) {
        for (Signedness s : {Signedness::Signed, Signedness::Unsigned}) {
            const WordFormat f{c.size, s};
            const IntegerWord a(patternOf(c.size), f);
            const IntegerWord count(static_cast<std::uint64_t>(c.count), f);
            // The shared checks sit in the lambda so that each of the five operations gets them. A
            // shift does not report a wrap even when set bits are lost: 0x85 shifted left by 1 is
            // 0x0a with the flag clear.
            auto shifted = [&](Op op) {
                const WordResult r = applyIntegerOperation(op, a, count);
                EXPECT_FALSE(r.wrapped);
                EXPECT_EQ(r.word.format(), f);
                return r.word.bits();
            };
            const std::string what = formatName(f) + " by " + std::to_string(c.count);
            EXPECT_EQ(shifted(Op::ShiftLeft), c.left) << what;
            // The one expectation that depends on the format: a signed word with its top bit set
            // fills with ones, so by 8 or more 0x85 becomes 0xff, while the unsigned word becomes
            // 0.
            EXPECT_EQ(shifted(Op::ShiftRight), f.isSigned() ? c.arithmeticRight : c.logicalRight) << what;
            // LogicalShiftRight brings in zeros for signed words as well, which is what sets it
            // apart from ShiftRight.
            EXPECT_EQ(shifted(Op::LogicalShiftRight), c.logicalRight) << what;
            EXPECT_EQ(shifted(Op::RotateLeft), c.rotatedLeft) << what;
            EXPECT_EQ(shifted(Op::RotateRight), c.rotatedRight) << what;
        }
    }
}

// The table above has the top bit set throughout, so this covers the other half: with the top bit
// clear the fill is zero and large counts end at 0 rather than at all ones. 0x42 is 01000010 and
// by 1 becomes 00100001, or 0x21.
TEST(IntegerWordShifts, ArithmeticRightShiftOfAPositiveSignedWordBringsInZeros) {
    struct Case { WordFormat f; std::uint64_t a; int count; std::uint64_t result; };
    // 0x4000000000000000 has only bit 62 set, so a shift by 62 brings it down to 1 and a shift by
    // 63 drops it. The count of 64 must give the same 0 although it equals the word size.
    const Case cases[] = {
        {S8, 0x42, 1, 0x21},
        {S8, 0x42, 8, 0x00},
        {S64, 0x4000000000000000, 62, 1},
        {S64, 0x4000000000000000, 63, 0},
        {S64, 0x4000000000000000, 64, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyIntegerOperation(Op::ShiftRight, IntegerWord(c.a, c.f), IntegerWord(c.count, c.f)).word.bits(),
                  c.result)
            << formatName(c.f) << " by " << c.count;
}

// The whole unsigned count has to be looked at. Cutting it down to the word size before a shift
// would turn 255 into a shift by 7 and leave bits behind; that reduction is right for rotations
// alone.
TEST(IntegerWordShifts, TheGreatestUnsignedCountShiftsEverythingOutAndRotatesByItsRemainder) {
    const IntegerWord a8(Pattern8, U8);
    const IntegerWord all8(0xff, U8);  // 255 = 31 * 8 + 7
    EXPECT_EQ(applyIntegerOperation(Op::ShiftLeft, a8, all8).word.bits(), 0u);
    EXPECT_EQ(applyIntegerOperation(Op::ShiftRight, a8, all8).word.bits(), 0u);
    // 255 leaves 7 modulo 8, and turning 8 bits left by 7 is the same as turning them right by 1,
    // so 0x85 gives 0xc2. The next line is the mirror case, 0x0b.
    EXPECT_EQ(applyIntegerOperation(Op::RotateLeft, a8, all8).word.bits(), 0xc2u);
    EXPECT_EQ(applyIntegerOperation(Op::RotateRight, a8, all8).word.bits(), 0x0bu);
    const IntegerWord a64(Pattern64, U64);
    // This count has the bits of a signed -1, yet as U64 it is a valid, very large count. Code
    // that read it through a signed 64-bit integer would refuse it or shift the wrong way.
    const IntegerWord all64(~std::uint64_t{0}, U64);  // 2^64 - 1 = 63 modulo 64
    EXPECT_EQ(applyIntegerOperation(Op::LogicalShiftRight, a64, all64).word.bits(), 0u);
    EXPECT_EQ(applyIntegerOperation(Op::RotateLeft, a64, all64).word.bits(), 0xc000000000000002u);
    EXPECT_EQ(applyIntegerOperation(Op::RotateRight, a64, all64).word.bits(), 0xbu);
}

// Only signed formats appear, as an unsigned word cannot hold a negative count. A negative count
// does not turn into a shift the other way; it is refused before any result is given, for
// rotations too.
TEST(IntegerWordShifts, NegativeCountIsRefused) {
    for (WordFormat f : {S8, S16, S32, S64}) {
        for (Op op : {Op::ShiftLeft, Op::ShiftRight, Op::LogicalShiftRight, Op::RotateLeft, Op::RotateRight}) {
            // Besides -1 there is a second count for which the bits alone could look harmless: -8
            // is a whole turn of an 8-bit word, and the least 64-bit number is a multiple of 64
            // whose negation wraps back to itself.
            for (const char* count : {"-1", f.bitCount() == 64 ? "-9223372036854775808" : "-8"}) {
                EXPECT_EQ(integerFaultOf([&] { applyIntegerOperation(op, IntegerWord(1, f), decimalWord(f, count)); }),
                          IntegerFaultKind::NegativeShiftCount)
                    << formatName(f) << " op " << static_cast<int>(op) << " by " << count;
            }
        }
    }
    try {
        applyIntegerOperation(Op::ShiftLeft, IntegerWord(1, S8), IntegerWord(0xff, S8));
    } catch (const IntegerFault& fault) {
        EXPECT_STREQ(fault.what(), "Сдвиг на отрицательное число битов");
    }
}

// NOT must stop at the word's top bit: 0x0f in U8 becomes 0xf0, or 240, and no ones may appear
// above bit 7. As a number the result is -x - 1 for a signed word, so 5 gives -6, and the greatest
// word minus x for an unsigned one, so 255 - 15 = 240.
TEST(IntegerWordUnary, NotFlipsEveryBitOfTheWordOnly) {
    struct Case { WordFormat f; std::uint64_t a; std::uint64_t result; const char* shown; };
    const Case cases[] = {
        {S8, 0x00, 0xff, "-1"},
        {U8, 0x0f, 0xf0, "240"},
        {S16, 0x1234, 0xedcb, "-4661"},
        {U16, 0xffff, 0x0000, "0"},
        {S32, 0x7fffffff, 0x80000000, "-2147483648"},
        {U32, 0x00000000, 0xffffffff, "4294967295"},
        {S64, 0x5, 0xfffffffffffffffa, "-6"},
        {U64, 0x0, 0xffffffffffffffff, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        const IntegerWord r = bitwiseNot(IntegerWord(c.a, c.f));
        EXPECT_EQ(r.bits(), c.result) << formatName(c.f) << " " << std::hex << c.a;
        EXPECT_EQ(decimal(r), c.shown) << formatName(c.f) << " " << std::hex << c.a;
    }
}

// The bits are those of 2^size - x, cut to the word. The flag speaks of the number: negating U8 1
// gives 255 because -1 has no unsigned word, while 0 is its own negation and does not wrap. -128
// in S8 is its own negation too, but there 128 was wanted, so it does.
TEST(IntegerWordUnary, NegationIsTwosComplementAndReportsTheWrap) {
    struct Case { WordFormat f; const char* a; std::uint64_t bits; const char* shown; bool wrapped; };
    const Case cases[] = {
        {S8, "1", 0xff, "-1", false},
        {S8, "-127", 0x7f, "127", false},
        {S8, "-128", 0x80, "-128", true},
        {U8, "1", 0xff, "255", true},
        {U8, "0", 0x00, "0", false},
        {S16, "-32768", 0x8000, "-32768", true},
        {U32, "4294967295", 0x1, "1", true},
        {S64, "9223372036854775807", 0x8000000000000001, "-9223372036854775807", false},
        {S64, "-9223372036854775808", 0x8000000000000000, "-9223372036854775808", true},
        {U64, "1", 0xffffffffffffffff, "18446744073709551615", true},
    };
    for (const Case& c : cases) {
        const WordResult r = negate(decimalWord(c.f, c.a));
        EXPECT_EQ(r.word.bits(), c.bits) << formatName(c.f) << " -" << c.a;
        EXPECT_EQ(decimal(r.word), c.shown) << formatName(c.f) << " -" << c.a;
        EXPECT_EQ(r.wrapped, c.wrapped) << formatName(c.f) << " -" << c.a;
    }
}

// Whole bytes change places and the bits inside each keep their order: 0x1234 becomes 0x3412. An
// 8-bit word has one byte and comes back unchanged. Only the bytes of the word take part, so a
// 16-bit 0x00ff gives 0xff00 and not something in the upper half of 64 bits.
TEST(IntegerWordUnary, ByteSwapReversesTheBytesOfTheWord) {
    struct Case { WordFormat f; std::uint64_t a; std::uint64_t result; };
    const Case cases[] = {
        {S8, 0xab, 0xab},
        {U16, 0x1234, 0x3412},
        {S16, 0x00ff, 0xff00},
        {U32, 0x12345678, 0x78563412},
        {S32, 0x12345680, 0x80563412},
        {U64, 0x0102030405060708, 0x0807060504030201},
        {S64, 0x00000000000000ff, 0xff00000000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(byteSwap(IntegerWord(c.a, c.f)).bits(), c.result) << formatName(c.f) << " " << std::hex << c.a;
    // The low byte 0x80 moves to the top and sets the sign bit: 0x80563412 is 2153133074, and less
    // 2^32 it is -2141834222.
    EXPECT_EQ(decimal(byteSwap(IntegerWord(0x12345680, S32))), "-2141834222");
}

// The flag compares the number before and after, not the bits that were cut. S16 -1 to S8 drops
// eight set bits and is still -1, so it does not wrap; S8 -1 to U8 keeps its bits but now reads
// 255, so it does.
TEST(IntegerWordConversion, ANarrowerWordKeepsTheLowBitsAndSaysWhenTheNumberChanged) {
    struct Case { WordFormat from; const char* a; WordFormat to; std::uint64_t bits; const char* shown; bool wrapped; };
    // Widening extends by the sign of the source before the target's signedness counts. S16 -2 to
    // U32 is first extended to 0xfffffffe and then read as 4294967294; U8 255 to S16 is filled
    // with zeros and stays 255.
    const Case cases[] = {
        {S32, "305419896", S8, 0x78, "120", true},  // 0x12345678
        {S32, "127", S8, 0x7f, "127", false},
        {S32, "128", S8, 0x80, "-128", true},
        {S16, "-1", S8, 0xff, "-1", false},
        {S16, "255", S8, 0xff, "-1", true},
        {U16, "255", U8, 0xff, "255", false},
        {U64, "4294967296", U32, 0x0, "0", true},
        {S64, "4294967297", S32, 0x1, "1", true},
        {S64, "-2147483648", S32, 0x80000000, "-2147483648", false},
        {U64, "18446744073709551615", S16, 0xffff, "-1", true},
        // A change of signedness keeps the bits; a wider word keeps the number.
        {S8, "-1", U8, 0xff, "255", true},
        {U8, "255", S8, 0xff, "-1", true},
        {U8, "127", S8, 0x7f, "127", false},
        {S8, "-1", S64, 0xffffffffffffffff, "-1", false},
        {U8, "255", S16, 0x00ff, "255", false},
        {S16, "-2", U32, 0xfffffffe, "4294967294", true},
    };
    for (const Case& c : cases) {
        const WordResult r = convertWord(decimalWord(c.from, c.a), c.to);
        const std::string what = formatName(c.from) + " " + c.a + " to " + formatName(c.to);
        EXPECT_EQ(r.word.format(), c.to) << what;
        EXPECT_EQ(r.word.bits(), c.bits) << what;
        EXPECT_EQ(decimal(r.word), c.shown) << what;
        EXPECT_EQ(r.wrapped, c.wrapped) << what;
    }
}

TEST(IntegerWordConversion, WordsOfMachineIntegersWrapWhenTheyDoNotFit) {
    // -1 has no U8 word, so the low eight bits are kept and the flag is set. The -128 on the next
    // line is the lower edge of S8 and still fits.
    EXPECT_EQ(wordOfSigned(-1, U8), (WordResult{IntegerWord(0xff, U8), true}));
    EXPECT_EQ(wordOfSigned(-128, S8), (WordResult{IntegerWord(0x80, S8), false}));
    EXPECT_EQ(wordOfSigned(std::numeric_limits<std::int64_t>::min(), S64),
              (WordResult{IntegerWord(0x8000000000000000, S64), false}));
    EXPECT_EQ(wordOfUnsigned(~std::uint64_t{0}, U64), (WordResult{IntegerWord(~std::uint64_t{0}, U64), false}));
    // The same 64 bits as in the line above, but as S64 they read -1 and not 2^64 - 1, so the flag
    // differs though no bit was lost.
    EXPECT_EQ(wordOfUnsigned(~std::uint64_t{0}, S64), (WordResult{IntegerWord(~std::uint64_t{0}, S64), true}));
    EXPECT_EQ(wordOfUnsigned(256, U16), (WordResult{IntegerWord(256, U16), false}));
}

TEST(IntegerWordConversion, DoublesBothWaysExactlyAsFarAsADoubleHolds) {
    // 2^64 - 1 needs 64 significant bits and a double has 53, so the nearest double is 2^64
    // itself. That makes the way back lossy: 2^64 read into U64 wraps to 0, as the table below
    // shows.
    EXPECT_EQ(doubleOfWord(IntegerWord(~std::uint64_t{0}, U64)), 18446744073709551616.0);
    EXPECT_EQ(doubleOfWord(IntegerWord(0x8000000000000000, S64)), -9223372036854775808.0);
    EXPECT_EQ(doubleOfWord(IntegerWord(0xff, S8)), -1.0);
    EXPECT_EQ(doubleOfWord(IntegerWord(0xff, U8)), 255.0);
    // 2^53 - 1 fills the 53 significant bits of a double exactly and so must come through
    // unrounded.
    EXPECT_EQ(doubleOfWord(IntegerWord((std::uint64_t{1} << 53) - 1, U64)), 9007199254740991.0);

    struct Case { double x; WordFormat f; const char* shown; bool wrapped; };
    // The fraction is cut off first, toward zero, and losing it is no wrap: -0.5 becomes 0 even in
    // U8. What remains is reduced modulo 2^size: 300 - 256 = 44, and 1e20 less five times 2^64 is
    // 7766279631452241920. 1e300 is a multiple of a far higher power of two than 2^32, so its low
    // 32 bits are 0.
    const Case cases[] = {
        {2.9, S8, "2", false},
        {-2.9, S8, "-2", false},
        {-0.5, U8, "0", false},
        {300.0, S8, "44", true},
        {-1.0, U32, "4294967295", true},
        {9007199254740992.0, S64, "9007199254740992", false},
        {18446744073709549568.0, U64, "18446744073709549568", false},  // the greatest double below 2^64
        {18446744073709551616.0, U64, "0", true},
        {1e20, U64, "7766279631452241920", true},
        {-1e20, S64, "-7766279631452241920", true},
        {-9223372036854775808.0, S64, "-9223372036854775808", false},
        {9223372036854775808.0, S64, "-9223372036854775808", true},
        {1e300, S32, "0", true},
    };
    for (const Case& c : cases) {
        const WordResult r = wordOfDouble(c.x, c.f);
        EXPECT_EQ(decimal(r.word), c.shown) << c.x << " into " << formatName(c.f);
        EXPECT_EQ(r.wrapped, c.wrapped) << c.x << " into " << formatName(c.f);
    }
    // These three have no integer part to reduce, so they are refused with an ArithmeticFault
    // where even 1e300 gives a word. In C++ casting them to an integer type is undefined, so they
    // must be sorted out before any cast.
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        try {
            wordOfDouble(x, S64);
            ADD_FAILURE() << x << " did not fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation) << x;
        }
    }
}

// Every word shown in radix 2, 3, 10, 16 and 30, and read back from what is
// shown.
TEST(IntegerWordDigits, EveryRadixShowsTheBitsAndRadixTenTheNumber) {
    // In radix 10 the signedness decides the text, elsewhere it has no influence: S8 and U8 0xff
    // share "100110" in radix 3, as 243 + 9 + 3 = 255, and "8f" in radix 30, as 8 * 30 + 15 = 255.
    struct Case { WordFormat f; std::uint64_t bits; const char* base2; const char* base3; const char* base10;
                  const char* base16; const char* base30; };
    const Case cases[] = {
        {S8, 0xff, "11111111", "100110", "-1", "ff", "8f"},
        {U8, 0xff, "11111111", "100110", "255", "ff", "8f"},
        {S8, 0x00, "0", "0", "0", "0", "0"},
        {S16, 0xffff, "1111111111111111", "10022220020", "-1", "ffff", "2cof"},
        {S16, 0x8000, "1000000000000000", "1122221122", "-32768", "8000", "16c8"},
        {U16, 0xffff, "1111111111111111", "10022220020", "65535", "ffff", "2cof"},
        {S32, 0x80000000, "10000000000000000000000000000000", "12112122212110202102", "-2147483648", "80000000",
         "2sb6cs8"},
        {U32, 0xffffffff, "11111111111111111111111111111111", "102002022201221111210", "4294967295", "ffffffff",
         "5qmcpqf"},
        {S32, 0x1234, "1001000110100", "20101121", "4660", "1234", "55a"},
        {S64, 0xffffffffffffffff, "1111111111111111111111111111111111111111111111111111111111111111",
         "11112220022122120101211020120210210211220", "-1", "ffffffffffffffff", "14l9lkmo30o40f"},
        {U64, 0xffffffffffffffff, "1111111111111111111111111111111111111111111111111111111111111111",
         "11112220022122120101211020120210210211220", "18446744073709551615", "ffffffffffffffff", "14l9lkmo30o40f"},
        {S64, 0x8000000000000000, "1000000000000000000000000000000000000000000000000000000000000000",
         "2021110011022210012102010021220101220222", "-9223372036854775808", "8000000000000000", "hajppbc1fc208"},
        {S64, 0x7fffffffffffffff, "111111111111111111111111111111111111111111111111111111111111111",
         "2021110011022210012102010021220101220221", "9223372036854775807", "7fffffffffffffff", "hajppbc1fc207"},
    };
    for (const Case& c : cases) {
        const IntegerWord w(c.bits, c.f);
        const std::pair<int, const char*> shown[] = {{2, c.base2}, {3, c.base3}, {10, c.base10}, {16, c.base16},
                                                     {30, c.base30}};
        for (const auto& [radix, text] : shown) {
            const std::string what = formatName(c.f) + " " + text + " in radix " + std::to_string(radix);
            EXPECT_EQ(wordText(w, radix), text) << what;
            // Reading back needs the same rule as showing: "ff" must be accepted for S8 as a bit
            // pattern, although 255 is beyond the signed range, or a negative word could not be
            // read back from its own text.
            EXPECT_EQ(wordOfText(text, radix, c.f), w) << what;
            const WordDigits digits = digitsOfWord(w, radix);
            // The sign travels beside the digits, so it has to be handed back with them. Without
            // digits.negative the S8 word 0xff in radix 10 would come back as 1.
            EXPECT_EQ(wordOfDigits(digits.digits, radix, c.f, digits.negative), w) << what;
        }
    }
}

// In radix 10 a negative word gives the digits of its magnitude and a separate sign, so S8 0xff is
// {1} with the flag set. Zero is one digit 0 and not an empty list. 29 is still a single digit in
// radix 30, and 30 is the first number that needs two.
TEST(IntegerWordDigits, DigitsAreDigitValuesMostSignificantFirst) {
    EXPECT_EQ(digitsOfWord(IntegerWord(0xff, S8), 30), (WordDigits{false, {8, 15}}));
    EXPECT_EQ(digitsOfWord(IntegerWord(0xff, S8), 10), (WordDigits{true, {1}}));
    EXPECT_EQ(digitsOfWord(IntegerWord(0xff, U8), 10), (WordDigits{false, {2, 5, 5}}));
    EXPECT_EQ(digitsOfWord(IntegerWord(0, U64), 2), (WordDigits{false, {0}}));
    EXPECT_EQ(digitsOfWord(IntegerWord(29, U64), 30), (WordDigits{false, {29}}));
    EXPECT_EQ(digitsOfWord(IntegerWord(30, U64), 30), (WordDigits{false, {1, 0}}));
}

// Without a sign, digits outside radix 10 are limited by the word's bits, so 15, 15 in radix 16 is
// a valid S8 word that reads -1. No digits at all mean 0, and leading zeros add nothing.
TEST(IntegerWordDigits, TypedDigitsReadAsTheWordsBitsOutsideRadixTen) {
    const std::vector<std::int32_t> ff{15, 15};
    EXPECT_EQ(decimal(wordOfDigits(ff, 16, S8)), "-1");
    EXPECT_EQ(decimal(wordOfDigits(ff, 16, U8)), "255");
    EXPECT_EQ(decimal(wordOfDigits(std::vector<std::int32_t>{1, 0, 0, 1, 1, 0}, 3, S8)), "-1");
    EXPECT_EQ(decimal(wordOfDigits(std::vector<std::int32_t>{}, 10, S8)), "0");
    EXPECT_EQ(decimal(wordOfDigits(std::vector<std::int32_t>{0, 0, 0, 7}, 10, S8)), "7");
    // With the sign set, 128 is allowed in S8 because the limit applies to the signed number and
    // not to the digits first. The same digits without the sign are refused in the next test.
    EXPECT_EQ(decimal(wordOfDigits(std::vector<std::int32_t>{1, 2, 8}, 10, S8, true)), "-128");
    EXPECT_EQ(decimal(wordOfDigits(std::vector<std::int32_t>{8, 0}, 16, S8, true)), "-128");
    // A minus before zero is accepted for an unsigned word, as the number is still 0; minus 1 in
    // U8 is refused.
    EXPECT_EQ(decimal(wordOfDigits(std::vector<std::int32_t>{0}, 10, U8, true)), "0");
}

// The limit depends on radix and sign. 1, 2, 8 is refused for S8 in radix 10, though the same
// value written 80 in radix 16 would be taken as bits. A sign brings back the signed limit in
// radix 16 too: -0x81 is -129 and does not fit.
TEST(IntegerWordDigits, DigitsBeyondTheWordAreRefused) {
    struct Case { std::vector<std::int32_t> digits; int radix; WordFormat f; bool negative; };
    // The last row, 200 digits of 29, goes so far past 2^64 that a 64-bit running value would
    // overflow again and again. The excess must be noticed as the digits are read and not judged
    // from the final value, which could by chance look small.
    const Case cases[] = {
        {{1, 0, 0}, 16, S8, false},
        {{1, 2, 8}, 10, S8, false},
        {{1, 2, 9}, 10, S8, true},
        {{2, 5, 6}, 10, U8, false},
        {{1}, 10, U8, true},
        {{8, 1}, 16, S8, true},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 16, U64, false},
        {{9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 8}, 10, S64, false},
        {{9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 9}, 10, S64, true},
        {{1, 8, 4, 4, 6, 7, 4, 4, 0, 7, 3, 7, 0, 9, 5, 5, 1, 6, 1, 6}, 10, U64, false},
        {std::vector<std::int32_t>(200, 29), 30, U64, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(integerFaultOf([&] { wordOfDigits(c.digits, c.radix, c.f, c.negative); }),
                  IntegerFaultKind::BeyondWord)
            << formatName(c.f) << " radix " << c.radix << " digits " << c.digits.size();
    try {
        wordOfDigits(std::vector<std::int32_t>{1, 0, 0}, 16, S8);
    } catch (const IntegerFault& fault) {
        EXPECT_STREQ(fault.what(), "Число не помещается в слово");
    }
}

// Asks before a digit is appended whether digits * radix + digit would still be a word, and
// answers with a bool where wordOfDigits throws. The two have to agree: 12 followed by 8 is
// refused for S8 and accepted with the minus, just as the finished digits are.
TEST(IntegerWordDigits, ADigitThatWouldTakeTheNumberBeyondTheWordDoesNotFit) {
    struct Case { std::vector<std::int32_t> digits; std::int32_t digit; int radix; WordFormat f; bool negative; bool fits; };
    const std::vector<std::int32_t> ones63(63, 1);
    const std::vector<std::int32_t> ones64(64, 1);
    // The radix 3 rows show the exact edge: 10011 is 81 + 3 + 1 = 85, and 85 * 3 = 255 fits U8
    // with a 0 appended while a 1 makes 256. The same digit count can thus fit or not, so counting
    // digits is not enough. After 63 ones a last one still fits S64, since radix 2 fills the sign
    // bit.
    const Case cases[] = {
        {{1, 2}, 7, 10, S8, false, true},
        {{1, 2}, 8, 10, S8, false, false},
        {{1, 2}, 8, 10, S8, true, true},
        {{1, 2}, 9, 10, S8, true, false},
        {{2, 5}, 5, 10, U8, false, true},
        {{2, 5}, 6, 10, U8, false, false},
        {{15}, 15, 16, S8, false, true},
        {{15, 15}, 0, 16, S8, false, false},
        {{}, 0, 2, S8, false, true},
        {ones63, 1, 2, S64, false, true},
        {ones64, 1, 2, S64, false, false},
        {{1, 0, 0, 1, 1}, 0, 3, U8, false, true},
        {{1, 0, 0, 1, 1}, 1, 3, U8, false, false},
        {{1, 8, 4, 4, 6, 7, 4, 4, 0, 7, 3, 7, 0, 9, 5, 5, 1, 6, 1}, 5, 10, U64, false, true},
        {{1, 8, 4, 4, 6, 7, 4, 4, 0, 7, 3, 7, 0, 9, 5, 5, 1, 6, 1}, 6, 10, U64, false, false},
        {{9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0}, 7, 10, S64, false, true},
        {{9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0}, 8, 10, S64, false, false},
        {{9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0}, 8, 10, S64, true, true},
        {{1, 4, 21, 9, 21, 20, 22, 24, 3, 0, 24, 4, 0}, 15, 30, U64, false, true},  // 14l9lkmo30o40 f
        {{1, 4, 21, 9, 21, 20, 22, 24, 3, 0, 24, 4, 0}, 16, 30, U64, false, false},
        {std::vector<std::int32_t>(100, 0), 1, 10, S8, false, true},  // leading zeros take no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(digitFits(c.digits, c.digit, c.radix, c.f, c.negative), c.fits)
            << formatName(c.f) << " radix " << c.radix << " " << c.digits.size() << " digits and " << c.digit;
}

// The capacity takes the size without a signedness and counts the digits of 2^size - 1, with no
// place for a minus. It is an upper bound on length and no promise of a fit: 8 bits give 3 decimal
// digits for 255, yet 999 has three digits and is beyond the word.
TEST(IntegerWordDigits, CapacityIsTheDigitsOfTheGreatestWord) {
    struct Case { WordSize size; int base2; int base3; int base10; int base16; int base30; };
    const Case cases[] = {
        {WordSize::Bits8, 8, 6, 3, 2, 2},
        {WordSize::Bits16, 16, 11, 5, 4, 4},
        {WordSize::Bits32, 32, 21, 10, 8, 7},
        {WordSize::Bits64, 64, 41, 20, 16, 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordDigitCapacity(c.size, 2), c.base2);
        EXPECT_EQ(wordDigitCapacity(c.size, 3), c.base3);
        EXPECT_EQ(wordDigitCapacity(c.size, 10), c.base10);
        EXPECT_EQ(wordDigitCapacity(c.size, 16), c.base16);
        EXPECT_EQ(wordDigitCapacity(c.size, 30), c.base30);
    }
}

// These are wrong calls rather than wrong input, so they raise std::invalid_argument and not an
// IntegerFault. Radix 1 and 31 lie just outside the range, whose ends 2 and 30 are used above; a
// digit must be at least 0 and below its radix; a bit index must be at least 0 and below the word
// size.
TEST(IntegerWordDigits, CallersMistakesAreInvalidArguments) {
    EXPECT_THROW(digitsOfWord(IntegerWord(1, S8), 1), std::invalid_argument);
    EXPECT_THROW(digitsOfWord(IntegerWord(1, S8), 31), std::invalid_argument);
    EXPECT_THROW(wordOfDigits(std::vector<std::int32_t>{10}, 10, S8), std::invalid_argument);
    EXPECT_THROW(wordOfDigits(std::vector<std::int32_t>{-1}, 10, S8), std::invalid_argument);
    EXPECT_THROW(digitFits(std::vector<std::int32_t>{1}, 2, 2, S8), std::invalid_argument);
    EXPECT_THROW(withBitFlipped(IntegerWord(0, S8), 8), std::invalid_argument);
    EXPECT_THROW(IntegerWord(0, S8).bit(-1), std::invalid_argument);
}

TEST(IntegerWordText, PastedTextTakesPrefixesLettersInEitherCaseAndSeparators) {
    struct Case { const char* text; int radix; WordFormat f; const char* shown; };
    // A prefix overrides the radix passed in, so "$FfFf" is read as hexadecimal even in radix 2.
    // Without one the radix rules: "T0" in radix 30 is 29 * 30 = 870. "0x80" and "-0x80" both give
    // -128 in S8, the first as a bit pattern and the second as a signed number. Leading zeros may
    // run past the word's digit capacity.
    const Case cases[] = {
        {"0xff", 10, U8, "255"},
        {"0XFF", 10, S8, "-1"},
        {"$ff", 10, U16, "255"},
        {"$FfFf", 2, U16, "65535"},
        {"0o17", 10, U8, "15"},
        {"0O777", 16, U16, "511"},
        {"0b1010", 16, U8, "10"},  // the prefix wins over a radix where b is a digit
        {"0B1010", 10, U8, "10"},
        {"FF", 16, U8, "255"},
        {"fF", 16, U8, "255"},
        {"t", 30, U8, "29"},
        {"T0", 30, U16, "870"},
        {"1 000 000", 10, S32, "1000000"},
        {"1_000", 10, S32, "1000"},
        {"1'000", 10, S32, "1000"},
        {"0xdead_beef", 10, U32, "3735928559"},
        {"0_0", 10, U8, "0"},
        {"  42\n", 10, S8, "42"},
        {"\t-5 ", 10, S8, "-5"},
        {"+5", 10, S8, "5"},
        {"\u22125", 10, S8, "-5"},
        {"-0x80", 10, S8, "-128"},
        {"0x80", 10, S8, "-128"},
        {"-0", 10, U8, "0"},
        {"0", 10, U8, "0"},
        {"0000000000000000000000000000000000000000000000000000000000000000000000001", 10, S8, "1"},
        {"0xffffffffffffffff", 10, U64, "18446744073709551615"},
        {"-9223372036854775808", 10, S64, "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decimal(wordOfText(c.text, c.radix, c.f)), c.shown) << c.text << " in radix " << c.radix;
}

TEST(IntegerWordText, PastedTextThatIsNoIntegerOrBeyondTheWordIsRefused) {
    struct Case { const char* text; int radix; WordFormat f; IntegerFaultKind kind; };
    // A separator has to stand alone between two digits, so a doubled, leading or trailing one is
    // refused, and so is one right after a prefix. A prefix or sign with no digit behind it is no
    // number. "u" would be the digit 30, one past the last digit "t" of radix 30.
    const Case cases[] = {
        {"", 10, S8, IntegerFaultKind::NotAnInteger},
        {"   ", 10, S8, IntegerFaultKind::NotAnInteger},
        {"-", 10, S8, IntegerFaultKind::NotAnInteger},
        {"0x", 10, S8, IntegerFaultKind::NotAnInteger},
        {"$", 10, S8, IntegerFaultKind::NotAnInteger},
        {"12a", 10, S8, IntegerFaultKind::NotAnInteger},
        {"g", 16, S8, IntegerFaultKind::NotAnInteger},
        {"u", 30, S8, IntegerFaultKind::NotAnInteger},
        {"0b2", 10, S8, IntegerFaultKind::NotAnInteger},
        {"1.5", 10, S8, IntegerFaultKind::NotAnInteger},
        {"1,5", 10, S8, IntegerFaultKind::NotAnInteger},
        {"1__0", 10, S8, IntegerFaultKind::NotAnInteger},
        {"_1", 10, S8, IntegerFaultKind::NotAnInteger},
        {"0x_ff", 10, S32, IntegerFaultKind::NotAnInteger},
        {"1_", 10, S8, IntegerFaultKind::NotAnInteger},
        {"--1", 10, S8, IntegerFaultKind::NotAnInteger},
        {"1e3", 10, S32, IntegerFaultKind::NotAnInteger},
        {"11111111111111111111111111111111111111111111111111111111111111111111111x", 2, U64,
         IntegerFaultKind::NotAnInteger},  // the text is read whole before its size counts
        {"0x100", 10, S8, IntegerFaultKind::BeyondWord},
        {"256", 10, U8, IntegerFaultKind::BeyondWord},
        {"128", 10, S8, IntegerFaultKind::BeyondWord},
        {"-129", 10, S8, IntegerFaultKind::BeyondWord},
        {"-1", 10, U8, IntegerFaultKind::BeyondWord},
        {"0b11111111111111111111111111111111111111111111111111111111111111111", 10, U64,
         IntegerFaultKind::BeyondWord},
        {"99999999999999999999999999999999999999999999999999999999999999999999999999", 10, S64,
         IntegerFaultKind::BeyondWord},
    };
    // The kind is checked and not just the refusal, because the two mean different things:
    // NotAnInteger faults the text itself, while BeyondWord faults a proper integer that a wider
    // or differently signed word might hold.
    for (const Case& c : cases)
        EXPECT_EQ(integerFaultOf([&] { wordOfText(c.text, c.radix, c.f); }), c.kind) << '"' << c.text << '"';
    try {
        wordOfText("abc", 10, S8);
    } catch (const IntegerFault& fault) {
        EXPECT_STREQ(fault.what(), "Текст не является целым числом");
    }
}

// The text is bare so that wordOfText can read it again when given the same radix: "ff" needs 16
// to be read, as no prefix tells it. Letters come out in lower case, and a million has no
// separators.
TEST(IntegerWordText, ClipboardTextIsTheDigitsInTheRadixWithoutPrefixOrGrouping) {
    EXPECT_EQ(wordText(IntegerWord(0xff, S8), 16), "ff");
    EXPECT_EQ(wordText(IntegerWord(0xff, S8), 2), "11111111");
    EXPECT_EQ(wordText(IntegerWord(0xff, S8), 10), "-1");
    EXPECT_EQ(wordText(IntegerWord(0xdeadbeef, U32), 16), "deadbeef");
    EXPECT_EQ(wordText(IntegerWord(1000000, S32), 10), "1000000");
    EXPECT_EQ(wordText(IntegerWord(870, U16), 30), "t0");
}

TEST(IntegerWordBitView, BitsMostSignificantFirstAndOneFlipped) {
    // The order is the reverse of the bit numbers: bit 7 of an 8-bit word comes first and bit 0
    // last. 0x85 is 10000101, so the first, sixth and eighth entries are set.
    EXPECT_EQ(wordBitsMostSignificantFirst(IntegerWord(0x85, S8)),
              (std::vector<bool>{true, false, false, false, false, true, false, true}));
    std::vector<bool> one(16, false);
    one.back() = true;
    EXPECT_EQ(wordBitsMostSignificantFirst(IntegerWord(1, U16)), one);
    const std::vector<bool> top = wordBitsMostSignificantFirst(IntegerWord(0x8000000000000000, S64));
    // A fatal check, because front() on an empty vector is undefined: with the wrong size the test
    // must stop here.
    ASSERT_EQ(top.size(), 64u);
    EXPECT_TRUE(top.front());
    EXPECT_EQ(std::count(top.begin(), top.end(), true), 1);
    // The zero word still gives its full 32 entries. Leading zeros are kept here, whereas wordText
    // shows zero as a single digit.
    EXPECT_EQ(wordBitsMostSignificantFirst(IntegerWord(0, S32)).size(), 32u);

    // Bit 7 is the sign bit of an 8-bit word, so setting it alone turns 0 into -128. Bits are
    // numbered from 0 at the least significant end, and the next line flips a set bit back to 0.
    EXPECT_EQ(decimal(withBitFlipped(IntegerWord(0, S8), 7)), "-128");
    EXPECT_EQ(decimal(withBitFlipped(IntegerWord(1, S8), 0)), "0");
    EXPECT_EQ(decimal(withBitFlipped(IntegerWord(0, U64), 63)), "9223372036854775808");
    EXPECT_TRUE(IntegerWord(0x80, U8).bit(7));
    EXPECT_FALSE(IntegerWord(0x80, U8).bit(6));
}

// Turns a range of bits into text in the order it is stored, so that a failure shows a readable
// row of digits. The generic parameter lets it take the exponent and the fraction alike, whatever
// containers hold them.
std::string bitText(const auto& bits)
{
    std::string text;
    for (bool b : bits) text += b ? '1' : '0';
    return text;
}

TEST(IntegerWordBitView, ADoublesSignExponentAndFraction) {
    struct Case { double x; bool sign; const char* exponentBits; int field; int exponent; const char* fractionStart; };
    // A double stores its exponent plus 1023 in 11 bits and its fraction without the leading 1.
    // -2.5 is -1.25 * 2^1, so the field is 1024 and the fraction .25 begins 01. A field of 0
    // stands for -1022 and not -1023, while infinity's field simply gives 2047 - 1023 = 1024.
    const Case cases[] = {
        {1.0, false, "01111111111", 1023, 0, "0000"},
        {-2.5, true, "10000000000", 1024, 1, "0100"},
        {0.1, false, "01111111011", 1019, -4, "1001"},
        {0.0, false, "00000000000", 0, -1022, "0000"},
        {-0.0, true, "00000000000", 0, -1022, "0000"},
        {std::numeric_limits<double>::max(), false, "11111111110", 2046, 1023, "1111"},
        {std::numeric_limits<double>::infinity(), false, "11111111111", 2047, 1024, "0000"},
    };
    for (const Case& c : cases) {
        const DoubleBits bits = bitsOfDouble(c.x);
        // The sign has to come from the bits and not from a comparison with zero: -0.0 equals 0.0
        // in C++, and only its sign bit tells the two apart.
        EXPECT_EQ(bits.sign, c.sign) << c.x;
        EXPECT_EQ(bitText(bits.exponentBits), c.exponentBits) << c.x;
        EXPECT_EQ(bits.exponentField, c.field) << c.x;
        EXPECT_EQ(bits.exponent, c.exponent) << c.x;
        EXPECT_EQ(bitText(bits.fractionBits).substr(0, 4), c.fractionStart) << c.x;
    }
    // All 52 fraction bits, to show that none is lost at the far end. The pattern 1001 repeats
    // without end in 0.1, and rounding to the nearest double turns the last group into 1010.
    EXPECT_EQ(bitText(bitsOfDouble(0.1).fractionBits), "1001100110011001100110011001100110011001100110011010");
    // The least positive double sets only the last fraction bit: 2^-52 * 2^-1022 = 2^-1074. Its
    // field is 0, so this also checks that the exponent of -1022 holds for a number below the
    // normal range and not for zero alone.
    const DoubleBits least = bitsOfDouble(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(bitText(least.fractionBits), std::string(51, '0') + "1");
    EXPECT_EQ(least.exponent, -1022);
}

}  // namespace
}  // namespace test
}  // namespace velkor
