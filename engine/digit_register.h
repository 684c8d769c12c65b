#pragma once
// A number in the current radix, held as 30 cell codes.

#include <array>
#include <cstdint>
#include <string>

namespace velkor {

inline constexpr int RegisterCells = 30;
using DigitRegister = std::array<std::int32_t, RegisterCells>;

// Cell codes. Digit values 1 to 29 stand for themselves.
inline constexpr std::int32_t CellEmpty = 0;
inline constexpr std::int32_t CellIntegerEnd = 94;
inline constexpr std::int32_t CellFiller = 95;
inline constexpr std::int32_t CellPlus = 97;
inline constexpr std::int32_t CellMinus = 98;
inline constexpr std::int32_t CellPoint = 99;
inline constexpr std::int32_t CellZeroDigit = 100;

inline constexpr std::int32_t MinRadix = 2;
inline constexpr std::int32_t MaxRadix = 30;

// The number zero as typing starts from it: + filler 0 marker.
DigitRegister resetForm();
// Zero without the end marker: what the operand and result rows hold at start.
DigitRegister initialDisplayForm();

// Cells before the first empty cell (30 when none is empty).
int registerLength(const DigitRegister& reg);
void resetRegister(DigitRegister& reg);
// Removes the cell at position (2 to 28) and closes the gap; cell 29 empties.
void deleteCell(DigitRegister& reg, int position);
void trimLeadingZeros(DigitRegister& reg);
void trimTrailingZeros(DigitRegister& reg);
// Types one code (a digit 1 to 29, CellZeroDigit, CellPoint or CellMinus)
// into reg. A digit that would need a 29th body cell is ignored.
void enterCell(DigitRegister& reg, std::int32_t code);

// Takes back the digit or point typed last: the last fraction digit, else
// the point, else the last integer digit (the marker moves one cell left).
// The only integer digit becomes a zero; the sign and a lone zero stay.
void takeBackCell(DigitRegister& reg);

// True when any cell holds the given code.
bool hasCell(const DigitRegister& reg, std::int32_t code);
// The invariants every routine keeps: a sign in cell 0, the filler in
// cell 1, at most one point, nothing after the first empty cell, length >= 3,
// and every body cell a digit, a zero digit, the point or the end marker.
bool isWellFormed(const DigitRegister& reg);

// The trace form of a register: for each of the 30 cells a blank and its
// code in decimal.
std::string cellCodesText(const DigitRegister& reg);

}  // namespace velkor
