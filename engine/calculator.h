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
    double value = 0.0;
    char op = '\0';
};

inline constexpr int ChainSlots = 50;
// chainLength() never exceeds this, so the last slot is free for the entry.
inline constexpr int MaxPendingOperations = 49;
inline constexpr int MemoryCellCount = 50;

// The functions of the scientific group.
enum class ScientificFunction { SquareRoot, Square, Sine, Cosine, Tangent, Cotangent };

// A register paired with its value.
enum class Pair { Entry, Result };

// Command classes handed to dispatchCommand.
inline constexpr int PlainCommand = 0;
inline constexpr int ControlCommand = 1;
inline constexpr int OperatorChangeCommand = 3;
// Editing the entry; evaluated and repainted as a typed digit is. No typed
// character reaches this class, so every character keeps its meaning.
inline constexpr int EditCommand = 2;

// The characters of the dispatcher's commands, by class.
namespace command {
// PlainCommand. '0' to '9' and 'a' to 't' type the digits 0 to 29; a
// character with no meaning of its own only evaluates and repaints.
inline constexpr char FirstLetterDigit = 'a';
inline constexpr char LastLetterDigit = 't';
inline constexpr char Point = '.';
inline constexpr char Minus = 'Z';
inline constexpr char ShowMenu = 'M';
inline constexpr char ClearAll = 'C';
inline constexpr char Add = '+';
inline constexpr char Subtract = '-';
inline constexpr char Multiply = '*';
inline constexpr char Divide = '/';
inline constexpr char TakeResult = 'P';
inline constexpr char Evaluate = '=';
// What the equals key sends: no meaning of its own, so the chain is
// evaluated and the display repainted.
inline constexpr char Equals = 'R';
// ControlCommand.
inline constexpr char ToggleScientificGroup = 'F';
inline constexpr char ToggleRadixGroup = 'X';
inline constexpr char ClearEntry = 'B';
// EditCommand: takes back the digit or point typed last.
inline constexpr char TakeBack = '\b';
}  // namespace command

// The operators of the chain besides the four of the keypad.
namespace chainOperator {
inline constexpr char BitwiseOr = '|';
inline constexpr char BitwiseXor = 'X';
inline constexpr char BitwiseAnd = '&';
inline constexpr char ShiftLeft = 'S';
inline constexpr char Remainder = 'M';
// An empty slot of the chain.
inline constexpr char None = ' ';
}  // namespace chainOperator

class Calculator {
public:
    explicit Calculator(EngineHost& host);

    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    EngineHost& host() const { return host_; }

    // --- what the window reads
    const DigitRegister& entryRegister() const { return entryRegister_; }
    const DigitRegister& operandRegister() const { return operandRegister_; }
    const DigitRegister& resultRegister() const { return resultRegister_; }
    std::int32_t radix() const { return radix_; }
    // The values paired with the entry and result registers.
    double entryValue() const { return entryValue_; }
    double resultValue() const { return resultValue_; }
    // The pending operation chain: chainLength() operations, never more than
    // MaxPendingOperations, then the slot of the entry.
    const std::array<ChainEntry, ChainSlots>& operationChain() const { return operationChain_; }
    std::int32_t chainLength() const { return chainLength_; }
    const std::array<double, MemoryCellCount>& memoryCells() const { return memoryCells_; }
    // Always a cell index: 0 to MemoryCellCount - 1.
    std::int32_t selectedCell() const { return selectedCell_; }

    // Trims the leading zeros of the entry, which the display never shows,
    // then asks the host to draw the registers. Every command that repaints
    // does so through here.
    void repaint();

    // --- the operator change
    // The next operator key replaces a pending operator instead of adding one.
    void requestOperatorChange() { operatorChangePending_ = true; }
    void cancelOperatorChange() { operatorChangePending_ = false; }
    bool operatorChangePending() const { return operatorChangePending_; }

    // Types a code into the entry register.
    void enterCell(std::int32_t code);

    // Reads the pair's register in the current radix into its value.
    void registerToValue(Pair pair);
    // Rebuilds the pair's register from its value in the current radix; for
    // the entry pair also appends to the trace fields WrittenParts and WrittenCells.
    // Throws RegisterRange, changing nothing, for a value no register shows.
    void valueToRegister(Pair pair);

    void resetChain();
    // Appends the entry with op to the chain, copies the entry to the
    // operand, resets the entry and repaints. With MaxPendingOperations
    // pending, the two oldest are first folded into one value.
    void pushOperator(char op);
    // Command P: the result becomes the entry; the chain is emptied.
    void takeResult();
    // Folds the chain left to right with the entry as its last operand and
    // rewrites the result register. A fold that faults leaves the result
    // register and its value as they were.
    void evaluate();

    // Performs one command of the given class, then evaluates and, for
    // classes 0, 2 and 3 and the clear-entry command B, repaints.
    void dispatchCommand(char command, int commandClass);

    // Only the radix changes: the digits stay and are read in the new radix;
    // then evaluates and repaints. A radix outside MinRadix to MaxRadix
    // leaves the radix as it was.
    void setRadix(std::int32_t radix);

    // --- functions of the entry (each writes the entry back, evaluates and
    // repaints)
    // The result is rounded to the eighth decimal. A number outside the
    // function's domain (tg 90 deg, ctg 0, the root of a negative number,
    // arcsin and arccos beyond -1 to 1) faults with OutsideDomain and a
    // message that names the function; the entry stays as typed.
    void evaluateFunction(ScientificFunction function, bool degrees, bool inverse);
    void enterPi();
    void reciprocal();
    // The logarithms report their result through EngineHost::showLogarithm;
    // the logarithm of 0 or of a negative number faults with OutsideDomain,
    // entry unchanged.
    void commonLogarithm();
    void naturalLogarithm();
    void bitwiseNot();
    // The entry becomes its integer part, truncated toward zero.
    void integerPart();
    // Conversion into another radix: the entry is valued in the current
    // radix, the radix becomes newRadix (when given) and the entry is written
    // in it; the operand takes the entry's new digits. A value the new radix
    // cannot show faults and leaves the radix and the registers as they were.
    // Then evaluates and repaints.
    void convertEntry(std::optional<std::int32_t> newRadix);

    // --- memory cells
    void selectCell(int position);
    void storeInCell();
    void addToCell();
    // The selected cell becomes the entry; evaluates and repaints.
    void recallCell();
    void clearCells();
    // The decimal text of the selected cell.
    std::string selectedCellText() const;

    // The pending operations with the entry and the result, as one line:
    // "5+3*2=16". Values the entry and the result afresh.
    std::string chainListing();

    // --- clipboard
    // The entry's value as decimal text.
    std::string copyText();
    // What the result row shows, as decimal text.
    std::string resultCopyText() const;
    // The entry becomes the number in the first line of text, written with
    // the user's decimal separator or with a point. A text that is no number
    // faults with NotANumber, a number beyond the register with
    // RegisterRange; the entry then stays as typed. Evaluates and repaints.
    void pasteText(std::string_view text);

private:
    friend struct CalculatorTestAccess;

    // The branch of dispatchCommand for one command, without the evaluation
    // and the repaint that follow every command.
    void performCommand(char command, int commandClass);
    void takeLogarithm(double (*fn)(double), const char* domainMessage);
    // Runs change, then the evaluation, then (when repaint is set) the
    // repaint, so that the result row shows the chain folded with the entry
    // as change left it. When change or the evaluation faults, the display
    // is still repainted from what the registers hold, and the fault goes on
    // to the caller: one fault, one report.
    template <class Change>
    void changeAndShow(Change&& change, bool repaint = true);
    // The repaint after a fault; a failure of its own is dropped, since the
    // first fault is the one that is reported.
    void repaintAfterFault() noexcept;

    DigitRegister& registerOf(Pair pair);
    double& valueOf(Pair pair);

    EngineHost& host_;

    DigitRegister entryRegister_;
    DigitRegister operandRegister_;
    DigitRegister resultRegister_;
    std::int32_t radix_ = 10;
    double entryValue_ = 0.0;
    double resultValue_ = 0.0;
    std::array<ChainEntry, ChainSlots> operationChain_{};
    std::int32_t chainLength_ = 0;
    std::array<double, MemoryCellCount> memoryCells_{};
    std::int32_t selectedCell_ = 0;
    bool operatorChangePending_ = false;
};

template <class Change>
void Calculator::changeAndShow(Change&& change, bool repaint)
{
    try {
        change();
        evaluate();
    } catch (...) {
        if (repaint)
            repaintAfterFault();
        throw;
    }
    if (repaint)
        this->repaint();
}

}  // namespace velkor
