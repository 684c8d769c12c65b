#pragma once
// The whole state of the calculator and the routines that work on it: the
// three registers and the radix, their values, the pending operation chain,
// the memory cells, and the command dispatcher that all keypad and keyboard
// input flows into.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "digit_register.h"
#include "engine_host.h"

namespace velkor {

struct ChainEntry {
    double Value = 0.0;
    char Operator = '\0';
};

inline constexpr int ChainSlots = 50;
// ChainLength never exceeds this, so the last slot is free for the entry.
inline constexpr int MaxPendingOperations = 49;
inline constexpr int MemoryCellCount = 50;

// A register paired with its value.
enum class Pair { Entry, Result };

// Command classes handed to DispatchCommand.
inline constexpr int PlainCommand = 0;
inline constexpr int ControlCommand = 1;
inline constexpr int OperatorChangeCommand = 3;
// Editing the entry; evaluated and repainted as a typed digit is. No typed
// character reaches this class, so every character keeps its meaning.
inline constexpr int EditCommand = 2;
// Class EditCommand: takes back the digit or point typed last.
inline constexpr char TakeBackCommand = '\b';

class Calculator {
public:
    explicit Calculator(EngineHost& host);

    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    EngineHost& host() const { return host_; }

    // --- registers and radix
    DigitRegister EntryRegister;
    DigitRegister OperandRegister;
    DigitRegister ResultRegister;
    std::int32_t Radix = 10;

    // --- values paired with the entry and result registers
    double EntryValue = 0.0;
    double ResultValue = 0.0;

    // --- the pending operation chain
    std::array<ChainEntry, ChainSlots> OperationChain{};
    std::int32_t ChainLength = 0;

    // --- memory cells and the operator-change flag
    std::array<double, MemoryCellCount> MemoryCells{};
    std::int32_t SelectedCell = 0;
    std::uint8_t OperatorChangePending = 0;

    // Types a code into the entry register.
    void EnterCell(std::int32_t code);

    // Reads the pair's register in the current radix into its value.
    void RegisterToValue(Pair pair);
    // Rebuilds the pair's register from its value in the current radix; for
    // the entry pair also appends to the trace fields Edit3 and Edit4.
    // Throws RegisterRange, changing nothing, for a value no register shows.
    void ValueToRegister(Pair pair);

    void ResetChain();
    // Appends the entry with op to the chain, copies the entry to the
    // operand, resets the entry and repaints.
    void PushOperator(char op);
    // Command P: the result becomes the entry; the chain is emptied.
    void TakeResult();
    // Folds the chain left to right with the entry as its last operand and
    // rewrites the result register.
    void Evaluate();

    // Performs one command of the given class, then evaluates and, for
    // classes 0, 2 and 3, repaints.
    void DispatchCommand(char command, int commandClass);

    // --- functions of the entry (each writes the entry back and repaints)
    // key: "koren", "quadrat", "sinus", "cosinus", "tangens", "cotangens".
    // A fault inside the function gives 0; the eight-place rounding of the
    // result can still fault.
    void EvaluateFunction(std::string_view key, bool degrees, bool inverse);
    void EnterPi();
    void Reciprocal();
    // The logarithms report their result through EngineHost::ShowLogarithm;
    // the logarithm of 0 or of a negative number faults, entry unchanged.
    void CommonLogarithm();
    void NaturalLogarithm();
    void BitwiseNot();
    // The entry becomes its integer part, truncated toward zero.
    void IntegerPart();
    // Conversion into another radix: the operand takes the entry's digits,
    // the entry is valued in the current radix, the radix becomes newRadix
    // (when given) and the entry is written in it and repainted. A value the
    // new radix cannot show faults and leaves the radix as it was.
    void ConvertEntry(std::optional<std::int32_t> newRadix);

    // --- memory cells
    void SelectCell(int position);
    void StoreInCell();
    void AddToCell();
    void RecallCell();
    void ClearCells();
    // The decimal text of the selected cell.
    std::string SelectedCellText() const;

    // The pending operations with the entry and the result, as one line:
    // "5+3*2=16". Values the entry and the result afresh.
    std::string ChainListing();

    // --- clipboard
    // The entry's value as decimal text.
    std::string CopyText();
    // The entry becomes the number in the first line of text; a text that is
    // not a decimal number gives 0.
    void PasteText(std::string_view text);

private:
    DigitRegister& RegisterOf(Pair pair);
    double& ValueOf(Pair pair);

    EngineHost& host_;
};

}  // namespace velkor
