/*
 * Gives the eight pairings of a word size with a signedness short compile-time names, collects
 * them in an array so that a test can loop over them, and spells a format out in words.
 */
#pragma once
// The eight word formats of the integer mode, as the engine tests name them.

#include <string>

#include "integer_word.h"

namespace velkor::test {

inline constexpr WordFormat S8{WordSize::Bits8, Signedness::Signed};
inline constexpr WordFormat U8{WordSize::Bits8, Signedness::Unsigned};
inline constexpr WordFormat S16{WordSize::Bits16, Signedness::Signed};
inline constexpr WordFormat U16{WordSize::Bits16, Signedness::Unsigned};
inline constexpr WordFormat S32{WordSize::Bits32, Signedness::Signed};
inline constexpr WordFormat U32{WordSize::Bits32, Signedness::Unsigned};
inline constexpr WordFormat S64{WordSize::Bits64, Signedness::Signed};
inline constexpr WordFormat U64{WordSize::Bits64, Signedness::Unsigned};
// Narrowest first, and signed before unsigned within a width.
inline constexpr WordFormat EveryFormat[] = {S8, U8, S16, U16, S32, U32, S64, U64};

inline std::string formatName(WordFormat f)
{
    // U16 gives "unsigned 16-bit".
    return (f.isSigned() ? "signed " : "unsigned ") + std::to_string(f.bitCount()) + "-bit";
}

}  // namespace velkor::test
