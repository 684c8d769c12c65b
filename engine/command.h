#pragma once
// What the calculator is told and what it answers: one Command for every key
// and function, and the Snapshot it gives back after each one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <vector>

#include "digit_register.h"
#include "integer_word.h"

namespace velkor {

struct ChainEntry {
    double value = 0.0;
    char op = '\0';
};

inline constexpr int ChainSlots = 50;
// chainLength never exceeds this, so the last slot is free for the entry.
inline constexpr int MaxPendingOperations = 49;
inline constexpr int MemoryCellCount = 50;

// The operators of the chain, as its slots hold them.
namespace chainOperator {
inline constexpr char Add = '+';
inline constexpr char Subtract = '-';
inline constexpr char Multiply = '*';
inline constexpr char Divide = '/';
inline constexpr char BitwiseOr = '|';
inline constexpr char BitwiseXor = 'X';
inline constexpr char BitwiseAnd = '&';
inline constexpr char ShiftLeft = 'S';
inline constexpr char Remainder = 'M';
// The shifts and rotations beside ShiftLeft.
inline constexpr char ShiftRight = 'R';         // arithmetic: the sign bit comes in
inline constexpr char LogicalShiftRight = 'L';  // zeros come in
inline constexpr char RotateLeft = '[';
inline constexpr char RotateRight = ']';
// An empty slot of the chain.
inline constexpr char None = ' ';
}  // namespace chainOperator

// The functions of the scientific group.
enum class ScientificFunction { SquareRoot, Square, Sine, Cosine, Tangent, Cotangent };

// Every command the calculator takes. Unless said otherwise a command is
// followed by the evaluation of the chain and a repaint of the display.
enum class Action {
    // Types Command::number (0 to 29) into the entry.
    Digit,
    Point,
    // Changes the sign of the entry.
    Minus,
    ClearAll,
    ClearEntry,
    // The operators: the entry joins the chain with the operator.
    Add,
    Subtract,
    Multiply,
    Divide,
    // The integer operators: they join the chain without an evaluation.
    BitwiseOr,
    BitwiseXor,
    BitwiseAnd,
    ShiftLeft,
    Remainder,
    // The result becomes the entry; the chain is emptied. A calculation in
    // progress is finished first, as FinishCalculation does, but a fault in
    // it leaves the last result that fitted to be taken. The next digit
    // replaces the entry.
    TakeResult,
    // Only the evaluation and the repaint.
    Evaluate,
    // Takes back the digit or point typed last.
    TakeBack,
    // The next ChangeOperator replaces a pending operator; no evaluation.
    RequestOperatorChange,
    // Takes the request back; no evaluation.
    CancelOperatorChange,
    // Replaces the operator Command::number steps back from the last one
    // with Command::changedTo (one of Add to Divide), and ends the request.
    ChangeOperator,
    // Only the radix changes to Command::radix: the digits stay and are read
    // in it. A radix outside MinRadix to MaxRadix, or none, keeps the radix.
    SetRadix,
    // The entry keeps its value and is written in Command::radix (none: in
    // the current one); the operand takes the entry's new digits. A value the
    // new radix cannot show leaves the radix and the registers as they were.
    ConvertEntry,
    // Command::function of the entry, in degrees or radians, or its inverse,
    // rounded to the eighth decimal. A number outside the function's domain
    // (tg 90 deg, ctg 0, the root of a negative number, arcsin and arccos
    // beyond -1 to 1) faults with OutsideDomain and a message that names the
    // function; the entry stays as typed.
    Function,
    Pi,
    Reciprocal,
    // The logarithms; the snapshot carries the new value as text. The
    // logarithm of 0 or of a negative number faults with OutsideDomain.
    CommonLogarithm,
    NaturalLogarithm,
    BitwiseNot,
    // The entry becomes its integer part, truncated toward zero.
    IntegerPart,
    // The memory cells. SelectCell takes Command::number (clamped to a cell);
    // neither it, StoreInCell, AddToCell nor ClearCells evaluates or repaints.
    SelectCell,
    StoreInCell,
    AddToCell,
    RecallCell,
    ClearCells,
    // Answers the pending operations with the entry and the result as one
    // line, "5+3*2=16"; no evaluation.
    ListChain,
    // Answers the entry's value as decimal text; no evaluation.
    CopyEntry,
    // Answers what the result row shows as decimal text; no evaluation.
    CopyResult,
    // The entry becomes the number in the first line of Command::text,
    // written with the user's decimal separator or with a point. A text that
    // is no number faults with NotANumber, a number beyond the register with
    // RegisterRange; the entry then stays as typed.
    PasteEntry,

    // --- finished calculations and the tape
    // Finishes the calculation in progress ("="): the chain is evaluated and,
    // when an operation is pending, the calculation goes on the tape
    // (Snapshot::finishedCalculation). The display stays as it is. From
    // then on a digit, the point, a paste, a recall or CE starts a new
    // number and a new calculation, and an operator, the sign or a function
    // goes on from the result, which becomes the entry. A fault leaves the
    // calculation in progress.
    FinishCalculation,
    // The entry becomes Command::value, as a paste of that value does: a
    // line of the tape's result.
    EnterValue,

    // --- The integer mode and the operators that came with it.
    // Command::number other than 0 enters the integer mode, 0 leaves it.
    // Entering turns every value (the entry, the operand, the result, the
    // chain and the memory cells) into a word of the current format,
    // truncated toward zero, its low bits kept when it does not fit (the
    // overflow is then reported); leaving turns every word into the nearest
    // double. A row that cannot show its value in the radix on leaving
    // (2^27 and more in radix 2) brings the radix to 10.
    SetIntegerMode,
    // The word size becomes Command::number bits (8, 16, 32 or 64; any other
    // number keeps it); every word keeps its number when it fits, else its
    // low bits, and the overflow is reported.
    SetWordSize,
    // Command::number other than 0 makes the words unsigned, 0 signed; every
    // word keeps its bits, and the overflow is reported when that changes a
    // number.
    SetUnsigned,
    // Operators that join the chain without an evaluation, like ShiftLeft.
    // Outside the integer mode they work on the signed 32-bit view, the
    // count taken modulo 32 as ShiftLeft takes it.
    ShiftRight,
    LogicalShiftRight,
    RotateLeft,
    RotateRight,
    // The entry's bytes in reverse order (outside the integer mode: of its
    // 32-bit view).
    ByteSwap,
    // Flips bit Command::number (0 = least significant) of the entry; only in
    // the integer mode, and only a bit of the word.
    FlipBit,
};

struct Command {
    Action action = Action::Evaluate;
    // The digit value, the cell position or the steps back.
    std::int32_t number = 0;
    std::optional<std::int32_t> radix;
    Action changedTo = Action::Add;
    ScientificFunction function = ScientificFunction::SquareRoot;
    bool degrees = true;
    bool inverse = false;
    std::string text;
    // The user's decimal separator (UTF-8), for the decimal texts written.
    std::string separator = ".";
    // The number of EnterValue.
    double value = 0.0;
};

// Short forms of the commands that take an argument.
namespace commands {
inline Command plain(Action action)
{
    Command command;
    command.action = action;
    return command;
}
inline Command digit(std::int32_t value)
{
    Command command = plain(Action::Digit);
    command.number = value;
    return command;
}
// SetRadix and ConvertEntry.
inline Command withRadix(Action action, std::optional<std::int32_t> radix)
{
    Command command = plain(action);
    command.radix = radix;
    return command;
}
inline Command setRadix(std::optional<std::int32_t> radix) { return withRadix(Action::SetRadix, radix); }
inline Command convertEntry(std::optional<std::int32_t> radix) { return withRadix(Action::ConvertEntry, radix); }
inline Command function(ScientificFunction function, bool degrees, bool inverse)
{
    Command command = plain(Action::Function);
    command.function = function;
    command.degrees = degrees;
    command.inverse = inverse;
    return command;
}
inline Command selectCell(std::int32_t position)
{
    Command command = plain(Action::SelectCell);
    command.number = position;
    return command;
}
inline Command changeOperator(Action changedTo, std::int32_t stepsBack)
{
    Command command = plain(Action::ChangeOperator);
    command.number = stepsBack;
    command.changedTo = changedTo;
    return command;
}
inline Command paste(std::string text)
{
    Command command = plain(Action::PasteEntry);
    command.text = std::move(text);
    return command;
}
inline Command enterValue(double value)
{
    Command command = plain(Action::EnterValue);
    command.value = value;
    return command;
}
}  // namespace commands

// Whether a command has a meaning in the integer mode: the point, pi, the
// reciprocal, the logarithms and the scientific functions but the square do
// not (performed there, they are refused with NoIntegerMeaning). The window
// disables the keys of the commands this answers false for.
bool availableInIntegerMode(const Command& command);

namespace commands {
inline Command setIntegerMode(bool on)
{
    Command command = plain(Action::SetIntegerMode);
    command.number = on ? 1 : 0;
    return command;
}
inline Command setWordSize(WordSize size)
{
    Command command = plain(Action::SetWordSize);
    command.number = static_cast<std::int32_t>(size);
    return command;
}
inline Command setUnsigned(bool isUnsigned)
{
    Command command = plain(Action::SetUnsigned);
    command.number = isUnsigned ? 1 : 0;
    return command;
}
inline Command flipBit(std::int32_t index)
{
    Command command = plain(Action::FlipBit);
    command.number = index;
    return command;
}
}  // namespace commands

// The entry written in the four radixes of the base strip, digits only (no
// prefix, no grouping; a '-' only in the decimal text of a negative number).
struct EntryBases {
    std::string hexadecimal;
    std::string decimal;
    std::string octal;
    std::string binary;
};

// What the integer mode holds. Outside the mode only enabled, format and
// overflow (false) are meaningful.
struct IntegerModeState {
    bool enabled = false;
    WordFormat format{};
    // The last result did not fit the word, or the last change of the word
    // changed a number: shown until the next result that fits.
    bool overflow = false;
    IntegerWord entry{};
    IntegerWord operand{};
    IntegerWord result{};
    // The rows whole, every digit the word needs in the radix (the digit
    // registers hold 27 digits, so a longer row keeps only its low digits
    // there).
    WordDigits entryDigits{};
    WordDigits operandDigits{};
    WordDigits resultDigits{};
    // The chain's values, slot by slot as Snapshot::chain holds its
    // operators, and the memory cells.
    std::array<IntegerWord, ChainSlots> chain{};
    std::array<IntegerWord, MemoryCellCount> memoryCells{};
};

// What a typed character means to the calculator: the digits 0 to 9 and a to
// t, the point, Z (sign), C (clear all), the four operators, = (finish the
// calculation), P (take the result), and the integer operators & (and),
// | (or), ^ (exclusive or), ~ (not), < (shift left), > (arithmetic shift
// right) and % (remainder); any other character only evaluates and repaints.
Command commandOfCharacter(char c);

// The diagnostic traces, by what each one holds.
enum class Trace {
    // The cell codes the diagnostic controls write.
    CellCodes = 1,
    // The result register's cell codes, written by the same controls.
    ResultCellCodes = 2,
    // The integer part and the fraction of each value written into the entry.
    WrittenParts = 3,
    // The cells of each value written into the entry before trimming; the
    // entry's value once the chain is evaluated.
    WrittenCells = 4,
    // The result of the last evaluation, shown twice.
    Result = 5,
    ResultCopy = 6,
};
inline constexpr int TraceCount = 6;

// What one command wrote into a diagnostic trace: text that replaces the
// trace's text, or text added at its end.
struct TraceWrite {
    bool replaces = false;
    std::string text;
};

// A calculation that a command finished: the tape's line of it, and its
// result as the result row shows it, in the radix it was computed in.
struct FinishedCalculation {
    std::string line;
    double result = 0.0;
    std::int32_t radix = 10;
};

// What the base strip and the bit view are read from: the entry's word in
// the integer mode, else its cells in the radix.
struct EntrySource {
    bool integerMode = false;
    IntegerWord word{};
    DigitRegister cells{};
    std::int32_t radix = 10;
    bool operator==(const EntrySource&) const = default;
};

// The base strip's texts: in the integer mode always, outside it when the
// entry is an integer of a signed 64-bit word.
std::optional<EntryBases> entryBasesOf(const EntrySource& source);
// In the integer mode the word's bits, most significant first; else none.
std::vector<bool> entryBitsOf(const EntrySource& source);
// Outside the integer mode the entry's double, bit by bit; else none.
std::optional<DoubleBits> entryDoubleBitsOf(const EntrySource& source);

// A view of the entry that is worked out when it is first read, and again
// only once the entry has changed: most commands leave it unread, and then
// it costs nothing. Not for reading from two threads at once.
template <class Value, Value (*Compute)(const EntrySource&)>
class EntryView {
public:
    // The entry the view is to show from now on.
    void readFrom(const EntrySource& source)
    {
        if (ready_ && source == source_)
            return;
        source_ = source;
        ready_ = false;
    }
    const Value& get() const
    {
        if (!ready_) {
            value_ = Compute(source_);
            ready_ = true;
        }
        return value_;
    }
    operator const Value&() const { return get(); }

private:
    EntrySource source_{};
    mutable Value value_{};
    mutable bool ready_ = false;
};

// An entry view that reads as a std::optional.
template <class T, std::optional<T> (*Compute)(const EntrySource&)>
class OptionalEntryView : public EntryView<std::optional<T>, Compute> {
public:
    bool hasValue() const { return this->get().has_value(); }
    explicit operator bool() const { return hasValue(); }
    const T& operator*() const { return *this->get(); }
    const T* operator->() const { return &*this->get(); }
};

// The bits of the entry's word, read as a std::vector<bool>.
class EntryBitsView : public EntryView<std::vector<bool>, entryBitsOf> {
public:
    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    bool operator[](std::size_t i) const { return get()[i]; }
    bool at(std::size_t i) const { return get().at(i); }
    bool front() const { return get().front(); }
    bool back() const { return get().back(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    bool operator==(const std::vector<bool>& bits) const { return get() == bits; }
};

// The calculator as one command left it.
struct Snapshot {
    // --- the state
    DigitRegister entry{};
    DigitRegister operand{};
    DigitRegister result{};
    std::int32_t radix = 10;
    double entryValue = 0.0;
    double resultValue = 0.0;
    // chainLength operations, never more than MaxPendingOperations, then the
    // slot of the entry.
    std::array<ChainEntry, ChainSlots> chain{};
    std::int32_t chainLength = 0;
    // The operator of the last pending operation, chainOperator::None when
    // none is pending.
    char operatorSign = chainOperator::None;
    std::array<double, MemoryCellCount> memoryCells{};
    // Always a cell index: 0 to MemoryCellCount - 1.
    std::int32_t selectedCell = 0;
    bool operatorChangePending = false;
    // The calculation was finished by "=" or Enter: the next digit starts a
    // new one (see Action::FinishCalculation).
    bool calculationFinished = false;

    // --- what the command did
    // Whether the display is to be drawn again.
    bool repaint = false;
    // What it wrote into each diagnostic trace (index trace - 1).
    std::array<std::optional<TraceWrite>, TraceCount> traceWrites{};
    // A logarithm's new value as decimal text.
    std::optional<std::string> logarithm;
    // The answer of ListChain and CopyEntry.
    std::string answer;
    // The calculation the command finished, for the tape.
    std::optional<FinishedCalculation> finishedCalculation;
    // The fault that stopped the command; the state is what it left.
    std::exception_ptr failure;

    // --- the integer mode, the base strip and the bit view
    IntegerModeState integer;
    // These three are worked out when they are first read (EntryView).
    // The entry in radix 16, 10, 8 and 2: in the integer mode always, outside
    // it when the entry is an integer of a signed 64-bit word.
    OptionalEntryView<EntryBases, entryBasesOf> entryBases;
    // In the integer mode: the entry word's bits, most significant first.
    EntryBitsView entryBits;
    // Outside the integer mode: the entry's double, bit by bit.
    OptionalEntryView<DoubleBits, entryDoubleBitsOf> entryDoubleBits;
};

}  // namespace velkor
