#pragma once
// The whole state of the calculator and the routines that work on it: the
// three registers and the radix, their values, the pending operation chain
// and the memory cells. Every command comes in through execute(), which
// answers with a snapshot of the state the command left.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "digit_register.h"

namespace velkor {

// The fold of a chain: its first value, then each slot's operator applied
// left to right with the next slot's value, over every slot (an operator
// past the pending ones acts on 0). Faults throw ArithmeticFault; a
// division by zero gives 0 and the fold goes on.
double foldChain(const std::array<ChainEntry, ChainSlots>& chain);
// The step of the fold for the shifts and rotations beside ShiftLeft, on the
// signed 32-bit view (the count taken modulo 32).
double applyViewShift(char op, double a, double b);

// The chain operator of an operator command, or none.
std::optional<char> chainOperatorOf(Action action);

// The chain operator of an operator command, or none.
std::optional<char> chainOperatorOf(Action action);

// A register paired with its value.
enum class Pair { Entry, Result };

// What the calculator keeps from one run to the next, as plain values: the
// radix, the entry as the display shows it (registerText) and its value, the
// pending operations oldest first, whether the calculation was finished, the
// memory cells, and the integer mode: on or off, and its word. In the
// integer mode the numbers are kept as the doubles of their words (exact up
// to 2^53), the entry by its value only.
struct CalculatorState {
    std::int32_t radix = 10;
    std::string entryText = "0";
    double entryValue = 0.0;
    std::vector<ChainEntry> chain;
    bool calculationFinished = false;
    std::array<double, MemoryCellCount> memoryCells{};
    std::int32_t selectedCell = 0;
    bool integerMode = false;
    WordFormat wordFormat{};
};

// The kept state of a snapshot.
CalculatorState keptState(const Snapshot& snapshot);

class Calculator {
public:
    Calculator();

    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // Performs one command. A fault stops it and is handed back in the
    // snapshot's failure; the display is drawn all the same where the
    // command draws it.
    const Snapshot& execute(const Command& command);
    // The state as the last command left it (at start: the start state).
    const Snapshot& snapshot() const { return snapshot_; }
    // Puts the calculator in a kept state, as at the start of a run: the
    // entry is typed from its text (or, when the text is none that the
    // radix shows, written from its value), the chain evaluated, the display
    // drawn. A state the calculator cannot be in (a radix, cell or operator
    // out of range, more than MaxPendingOperations, a number that is not
    // finite) changes nothing and is answered with a std::invalid_argument
    // failure.
    const Snapshot& restore(const CalculatorState& state);

private:
    // The branch of execute() for one command, before the evaluation and the
    // repaint that follow most commands.
    void perform(const Command& command);
    // Whether the command is followed by the evaluation, and by the repaint.
    static bool evaluatesAfter(Action action);
    static bool repaintsAfter(Action action);
    // Whether the command, after a finished calculation, starts a new one or
    // goes on from its result.
    static bool leavesFinishedCalculation(Action action);
    void takeSnapshot();

    // Types a code into the entry register.
    void enterCell(std::int32_t code);
    // Reads the pair's register in the current radix into its value.
    void registerToValue(Pair pair);
    // Rebuilds the pair's register from its value in the current radix; for
    // the entry pair also adds to the traces WrittenParts and WrittenCells.
    // Throws RegisterRange, changing nothing, for a value no register shows.
    void valueToRegister(Pair pair);
    void resetChain();
    // Appends the entry with op to the chain, copies the entry to the
    // operand and resets the entry. With MaxPendingOperations pending, the
    // two oldest are first folded into one value.
    void pushOperator(char op);
    // Folds the chain left to right with the entry as its last operand and
    // rewrites the result register. A fold that faults leaves the result
    // register and its value as they were.
    void evaluate();
    // Trims the leading zeros of the entry, which the display never shows.
    void trimEntry();
    void takeLogarithm(double (*fn)(double), const char* domainMessage);
    void enterPi();
    void reciprocal();
    void bitwiseNot();
    void integerPart();
    void evaluateFunction(ScientificFunction function, bool degrees, bool inverse);
    void convertEntry(std::optional<std::int32_t> newRadix);
    std::string chainListing();
    void pasteText(std::string_view text);
    void changeOperator(Action changedTo, std::int32_t stepsBack);
    // Writes value into the entry, as a paste does; a value no register shows
    // leaves the entry as it was.
    void writeEntryValue(double value);

    // Finished calculations. finishCalculation evaluates the chain and puts a
    // calculation with a pending operation on the tape, once.
    void finishCalculation();
    void takeResult();
    // A command after a finished calculation: it starts a new number, goes
    // on from the result, or reopens the calculation; a fault puts the
    // finished calculation back.
    void performAfterFinishedCalculation(const Command& command);
    // The number StoreInCell and AddToCell keep: the entry's value, or the
    // result of a finished calculation.
    double numberToStore();

    void setTrace(Trace trace, std::string text);
    void appendTrace(Trace trace, const std::string& text);

    DigitRegister& registerOf(Pair pair);
    double& valueOf(Pair pair);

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
    bool calculationFinished_ = false;
    // The separator of the command under way.
    std::string separator_ = ".";

    // --- The integer mode (integer_mode.cpp).
    // The commands added with the integer mode, in either mode; false for
    // any other command.
    bool performIntegerModeAction(const Command& command);
    // A command while the integer mode is on; false for the commands that
    // touch no number, which the common branch performs.
    bool performInIntegerMode(const Command& command);
    void setIntegerMode(bool on);
    void changeWordFormat(WordFormat format);
    void pushIntegerOperator(char op);
    void evaluateInIntegerMode();
    void pasteInIntegerMode(std::string_view text);
    std::string integerChainListing() const;
    // The tape's line of the calculation finished in the mode.
    std::string integerTapeLine() const;
    void snapshotIntegerMode();
    // Writes the words' rows into the digit registers and their doubles.
    void writeIntegerRows();
    // The words, the chain's and the memory cells' among them; the
    // operators stay in operationChain_.
    IntegerModeState integer_;
    // A wrap that the command under way made before the evaluation.
    bool commandWrapped_ = false;
    bool commandEvaluated_ = false;
    // The command pushed an operator: the entry after it is not yet a
    // divisor the user typed.
    bool entryFresh_ = false;

    Snapshot snapshot_;
};

}  // namespace velkor
