// The integer mode: every number an exact word of the chosen size and
// signedness, read from the entry's digits, folded in integer arithmetic and
// written back without a double in between. Also the shifts and rotations
// beside the left shift, which outside the mode work on the 32-bit view, and
// what the base strip and the bit view show.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "radix_conversion.h"
#include "tape_line.h"

namespace velkor {
namespace {

// The signed 32-bit view that the integer operators take outside the mode.
constexpr WordFormat ViewFormat{WordSize::Bits32, Signedness::Signed};
// The widest word the base strip shows outside the mode.
constexpr WordFormat StripFormat{WordSize::Bits64, Signedness::Signed};
// The digits a register row holds: 30 cells less the sign, the filler and
// the end marker.
constexpr std::size_t RegisterDigits = RegisterCells - 3;
constexpr double TwoToThe63 = 9223372036854775808.0;

std::optional<IntegerOperation> integerOperationOf(char op)
{
    switch (op) {
    case chainOperator::Add: return IntegerOperation::Add;
    case chainOperator::Subtract: return IntegerOperation::Subtract;
    case chainOperator::Multiply: return IntegerOperation::Multiply;
    case chainOperator::Divide: return IntegerOperation::Divide;
    case chainOperator::BitwiseOr: return IntegerOperation::Or;
    case chainOperator::BitwiseXor: return IntegerOperation::Xor;
    case chainOperator::BitwiseAnd: return IntegerOperation::And;
    case chainOperator::ShiftLeft: return IntegerOperation::ShiftLeft;
    case chainOperator::Remainder: return IntegerOperation::Remainder;
    case chainOperator::ShiftRight: return IntegerOperation::ShiftRight;
    case chainOperator::LogicalShiftRight: return IntegerOperation::LogicalShiftRight;
    case chainOperator::RotateLeft: return IntegerOperation::RotateLeft;
    case chainOperator::RotateRight: return IntegerOperation::RotateRight;
    default: return std::nullopt;
    }
}

IntegerWord viewWord(double x)
{
    return IntegerWord(static_cast<std::uint32_t>(checked::integerView(x)), ViewFormat);
}

// A row in a register: the sign, the filler, the digits (only the low ones
// of a row longer than a register) and the end marker.
DigitRegister registerOfDigits(const WordDigits& row)
{
    DigitRegister reg{};
    reg[0] = row.negative ? CellMinus : CellPlus;
    reg[1] = CellFiller;
    const std::size_t count = std::min(row.digits.size(), RegisterDigits);
    std::size_t cell = 2;
    for (auto digit = row.digits.end() - static_cast<std::ptrdiff_t>(count); digit != row.digits.end(); ++digit)
        reg[cell++] = *digit == 0 ? CellZeroDigit : *digit;
    reg[cell] = CellIntegerEnd;
    return reg;
}

EntryBases basesOf(IntegerWord word)
{
    return EntryBases{wordText(word, 16), wordText(word, 10), wordText(word, 8), wordText(word, 2)};
}

// The number that a register spells when it is an integer of a signed
// 64-bit word (a fraction of zeros counts as none), read exactly from its
// digits.
std::optional<IntegerWord> integerOfRegister(const DigitRegister& reg, int radix)
{
    std::array<std::int32_t, RegisterCells> digits{};
    std::size_t count = 0;
    bool fraction = false;
    bool beyondRadix = false;
    for (int i = 2; i < RegisterCells && reg[i] != CellEmpty; ++i) {
        const std::int32_t cell = reg[i];
        if (cell == CellPoint) {
            fraction = true;
        } else if (cell == CellZeroDigit || (cell >= 1 && cell <= 29)) {
            const std::int32_t digit = cell == CellZeroDigit ? 0 : cell;
            if (fraction && digit != 0)
                return std::nullopt;
            beyondRadix = beyondRadix || digit >= radix;
            if (!fraction)
                digits[count++] = digit;
        }
    }
    if (beyondRadix) {
        // A letter typed beyond the radix still counts its place: the value
        // is the register's.
        const double value = valueOfRegister(reg, radix);
        if (std::trunc(value) == value && value >= -TwoToThe63 && value < TwoToThe63)
            return wordOfDouble(value, StripFormat).word;
        return std::nullopt;
    }
    try {
        return wordOfDigits(std::span(digits.data(), count), radix, StripFormat, reg[0] == CellMinus);
    } catch (const IntegerFault&) {
        return std::nullopt;  // beyond the word
    }
}

bool isArithmetic(char op)
{
    return op == chainOperator::Add || op == chainOperator::Subtract || op == chainOperator::Multiply ||
           op == chainOperator::Divide;
}

}  // namespace

double applyViewShift(char op, double a, double b)
{
    const std::optional<IntegerOperation> operation = integerOperationOf(op);
    if (!operation)
        return a;
    // The count modulo 32, as the left shift of the view takes it.
    const IntegerWord count(static_cast<std::uint32_t>(checked::integerView(b)) & 31u, ViewFormat);
    return static_cast<double>(applyIntegerOperation(*operation, viewWord(a), count).word.signedValue());
}

bool availableInIntegerMode(const Command& command)
{
    switch (command.action) {
    case Action::Point:
    case Action::Pi:
    case Action::Reciprocal:
    case Action::CommonLogarithm:
    case Action::NaturalLogarithm:
        return false;
    case Action::Function:
        return command.function == ScientificFunction::Square;
    default:
        return true;
    }
}

bool Calculator::performIntegerModeAction(const Command& command)
{
    WordFormat format = integer_.format;
    switch (command.action) {
    case Action::SetIntegerMode:
        setIntegerMode(command.number != 0);
        break;
    case Action::SetWordSize:
        switch (command.number) {
        case 8: format.size = WordSize::Bits8; break;
        case 16: format.size = WordSize::Bits16; break;
        case 32: format.size = WordSize::Bits32; break;
        case 64: format.size = WordSize::Bits64; break;
        default: return true;
        }
        changeWordFormat(format);
        break;
    case Action::SetUnsigned:
        format.signedness = command.number != 0 ? Signedness::Unsigned : Signedness::Signed;
        changeWordFormat(format);
        break;
    case Action::ShiftRight:
    case Action::LogicalShiftRight:
    case Action::RotateLeft:
    case Action::RotateRight:
        if (integer_.enabled)
            pushIntegerOperator(*chainOperatorOf(command.action));
        else
            pushOperator(*chainOperatorOf(command.action));
        break;
    case Action::ByteSwap:
        if (integer_.enabled) {
            integer_.entry = byteSwap(integer_.entry);
        } else {
            registerToValue(Pair::Entry);
            entryValue_ = static_cast<double>(byteSwap(viewWord(entryValue_)).signedValue());
            valueToRegister(Pair::Entry);
        }
        break;
    case Action::FlipBit:
        // Outside the mode the bit view only shows the double's bits.
        if (integer_.enabled && command.number >= 0 && command.number < integer_.format.bitCount())
            integer_.entry = withBitFlipped(integer_.entry, command.number);
        break;
    default:
        return false;
    }
    return true;
}

void Calculator::setIntegerMode(bool on)
{
    if (on == integer_.enabled)
        return;
    if (on) {
        registerToValue(Pair::Entry);
        const WordFormat format = integer_.format;
        const auto wordOf = [&](double value) {
            const WordResult converted = wordOfDouble(value, format);
            commandWrapped_ = commandWrapped_ || converted.wrapped;
            return converted.word;
        };
        IntegerModeState words;
        words.format = format;
        words.entry = wordOf(entryValue_);
        words.operand = wordOf(valueOfRegister(operandRegister_, radix_));
        words.result = wordOf(valueOfRegister(resultRegister_, radix_));
        for (int i = 0; i < ChainSlots; ++i)
            words.chain[i] = wordOf(operationChain_[i].value);
        for (int i = 0; i < MemoryCellCount; ++i)
            words.memoryCells[i] = wordOf(memoryCells_[i]);
        words.enabled = true;
        integer_ = std::move(words);
        writeIntegerRows();
        return;
    }
    writeIntegerRows();
    const double operand = doubleOfWord(integer_.operand);
    const auto writeRows = [&] {
        entryRegister_ = registerOfValue(entryValue_, radix_);
        operandRegister_ = registerOfValue(operand, radix_);
        resultRegister_ = registerOfValue(resultValue_, radix_);
    };
    try {
        writeRows();
    } catch (const ArithmeticFault& fault) {
        // A row too long for a register in this radix (a 64-bit number in
        // radix 2): the numbers are kept and written in radix 10.
        if (fault.kind() != FaultKind::RegisterRange)
            throw;
        radix_ = 10;
        writeRows();
    }
    IntegerModeState left;
    left.format = integer_.format;
    integer_ = std::move(left);
}

void Calculator::changeWordFormat(WordFormat format)
{
    if (!integer_.enabled) {
        integer_.format = format;
        return;
    }
    const auto convert = [&](IntegerWord& word) {
        const WordResult converted = convertWord(word, format);
        commandWrapped_ = commandWrapped_ || converted.wrapped;
        word = converted.word;
    };
    convert(integer_.entry);
    convert(integer_.operand);
    convert(integer_.result);
    std::for_each(integer_.chain.begin(), integer_.chain.end(), convert);
    std::for_each(integer_.memoryCells.begin(), integer_.memoryCells.end(), convert);
    integer_.format = format;
}

bool Calculator::performInIntegerMode(const Command& command)
{
    IntegerModeState& mode = integer_;
    const IntegerWord zero(0, mode.format);
    const auto noteWrap = [&](const WordResult& computed) {
        commandWrapped_ = commandWrapped_ || computed.wrapped;
        return computed.word;
    };
    if (const std::optional<char> op = chainOperatorOf(command.action)) {
        pushIntegerOperator(*op);
        return true;
    }
    switch (command.action) {
    case Action::Digit: {
        const std::int32_t digit = command.number;
        if (digit < 0 || digit >= radix_)
            break;
        WordDigits row = digitsOfWord(mode.entry, radix_);
        if (row.digits.size() == 1 && row.digits[0] == 0)
            row.digits.clear();
        // A digit that would take the number beyond the word is not taken.
        if (!digitFits(row.digits, digit, radix_, mode.format, row.negative))
            break;
        row.digits.push_back(digit);
        mode.entry = wordOfDigits(row.digits, radix_, mode.format, row.negative);
        break;
    }
    case Action::Point:
        break;  // an integer has no fraction
    case Action::Minus:
        mode.entry = noteWrap(negate(mode.entry));
        break;
    case Action::ClearAll:
        resetChain();
        mode.chain.fill(zero);
        mode.entry = mode.operand = mode.result = zero;
        operatorChangePending_ = false;
        break;
    case Action::ClearEntry:
        mode.entry = zero;
        break;
    case Action::TakeBack: {
        WordDigits row = digitsOfWord(mode.entry, radix_);
        row.digits.pop_back();
        mode.entry = row.digits.empty() ? zero : wordOfDigits(row.digits, radix_, mode.format, row.negative);
        break;
    }
    case Action::SetRadix:
    case Action::ConvertEntry:
        // The words keep their numbers; the rows are written in the radix.
        if (command.radix && *command.radix >= MinRadix && *command.radix <= MaxRadix)
            radix_ = *command.radix;
        if (command.action == Action::ConvertEntry)
            mode.operand = mode.entry;
        break;
    case Action::Function:
        if (command.function != ScientificFunction::Square)
            throw IntegerFault(IntegerFaultKind::NoIntegerMeaning);
        mode.entry = noteWrap(applyIntegerOperation(IntegerOperation::Multiply, mode.entry, mode.entry));
        break;
    case Action::Pi:
    case Action::Reciprocal:
    case Action::CommonLogarithm:
    case Action::NaturalLogarithm:
        throw IntegerFault(IntegerFaultKind::NoIntegerMeaning);
    case Action::BitwiseNot:
        mode.entry = velkor::bitwiseNot(mode.entry);
        break;
    case Action::IntegerPart:
        break;  // the entry is an integer already
    case Action::StoreInCell:
        mode.memoryCells[selectedCell_] = calculationFinished_ ? mode.result : mode.entry;
        break;
    case Action::AddToCell:
        mode.memoryCells[selectedCell_] =
            noteWrap(applyIntegerOperation(IntegerOperation::Add, mode.memoryCells[selectedCell_],
                                           calculationFinished_ ? mode.result : mode.entry));
        break;
    case Action::RecallCell:
        mode.entry = mode.memoryCells[selectedCell_];
        break;
    case Action::ClearCells:
        mode.memoryCells.fill(zero);
        break;
    case Action::ListChain:
        snapshot_.answer = integerChainListing();
        break;
    case Action::CopyEntry:
        snapshot_.answer = wordText(mode.entry, radix_);
        break;
    case Action::CopyResult:
        snapshot_.answer = wordText(mode.result, radix_);
        break;
    case Action::PasteEntry:
        pasteInIntegerMode(command.text);
        break;
    case Action::EnterValue:
        // A tape line's result: the word of its integer part.
        mode.entry = noteWrap(wordOfDouble(command.value, mode.format));
        break;
    default:
        // The mode's own commands; the rest touch no number.
        return performIntegerModeAction(command);
    }
    return true;
}

void Calculator::pushIntegerOperator(char op)
{
    IntegerModeState& mode = integer_;
    if (chainLength_ >= MaxPendingOperations) {
        // A full chain folds its two oldest operations into one value.
        const std::optional<IntegerOperation> oldest = integerOperationOf(operationChain_[0].op);
        if (oldest) {
            const WordResult folded = applyIntegerOperation(*oldest, mode.chain[0], mode.chain[1]);
            commandWrapped_ = commandWrapped_ || folded.wrapped;
            mode.chain[1] = folded.word;
        }
        std::move(operationChain_.begin() + 1, operationChain_.begin() + chainLength_, operationChain_.begin());
        std::move(mode.chain.begin() + 1, mode.chain.begin() + chainLength_, mode.chain.begin());
        --chainLength_;
        operationChain_[chainLength_] = ChainEntry{0.0, chainOperator::None};
        mode.chain[chainLength_] = IntegerWord(0, mode.format);
    }
    operationChain_[chainLength_] = ChainEntry{doubleOfWord(mode.entry), op};
    mode.chain[chainLength_] = mode.entry;
    ++chainLength_;
    mode.operand = mode.entry;
    mode.entry = IntegerWord(0, mode.format);
    entryFresh_ = true;
}

void Calculator::evaluateInIntegerMode()
{
    IntegerModeState& mode = integer_;
    mode.chain[chainLength_] = mode.entry;
    IntegerWord folded = mode.chain[0];
    bool wrapped = false;
    for (int i = 1; i <= chainLength_; ++i) {
        const std::optional<IntegerOperation> op = integerOperationOf(operationChain_[i - 1].op);
        if (!op)
            continue;
        // Right after ÷ the entry is a divisor not yet typed: the result
        // row shows 0, as it does outside the mode, and no fault is
        // reported until a 0 is typed or the chain is evaluated with it.
        if (entryFresh_ && i == chainLength_ && mode.chain[i].bits() == 0 &&
            (*op == IntegerOperation::Divide || *op == IntegerOperation::Remainder)) {
            folded = IntegerWord(0, mode.format);
            continue;
        }
        const WordResult step = applyIntegerOperation(*op, folded, mode.chain[i]);
        folded = step.word;
        wrapped = wrapped || step.wrapped;
    }
    mode.result = folded;
    // The flag stays until the next result that fits.
    mode.overflow = commandWrapped_ || wrapped;
    commandEvaluated_ = true;
    const std::string resultText = wordText(folded, 10);
    setTrace(Trace::Result, resultText);
    setTrace(Trace::ResultCopy, resultText);
}

std::string Calculator::integerChainListing() const
{
    std::string text;
    for (int i = 0; i < chainLength_; ++i) {
        text += wordText(integer_.chain[i], 10);
        if (isArithmetic(operationChain_[i].op))
            text.push_back(operationChain_[i].op);
    }
    text += wordText(integer_.entry, 10);
    text.push_back('=');
    text += wordText(integer_.result, 10);
    return text;
}

std::string Calculator::integerTapeLine() const
{
    // As the rows show the words, whole: "18446744073709551615 − 1 =
    // 18446744073709551614", "ff + 1 = 100 (16)".
    const auto rowOf = [&](IntegerWord word) {
        const WordDigits row = digitsOfWord(word, radix_);
        std::string text = row.negative ? "\u2212" : "";
        for (const std::int32_t digit : row.digits)
            text.push_back(digit < 10 ? char('0' + digit) : char('a' + digit - 10));
        return text;
    };
    std::string line;
    for (int i = 0; i < chainLength_; ++i)
        line += rowOf(integer_.chain[i]) + " " + std::string(operatorSignText(operationChain_[i].op)) + " ";
    line += rowOf(integer_.entry) + " = " + rowOf(integer_.result);
    if (radix_ != 10)
        line += " (" + std::to_string(radix_) + ")";
    return line;
}

void Calculator::pasteInIntegerMode(std::string_view text)
{
    // A number beyond the word, or text that is no integer, is refused and
    // the entry stays.
    integer_.entry = wordOfText(text.substr(0, text.find_first_of("\r\n")), radix_, integer_.format);
}

void Calculator::writeIntegerRows()
{
    IntegerModeState& mode = integer_;
    mode.entryDigits = digitsOfWord(mode.entry, radix_);
    mode.operandDigits = digitsOfWord(mode.operand, radix_);
    mode.resultDigits = digitsOfWord(mode.result, radix_);
    entryRegister_ = registerOfDigits(mode.entryDigits);
    operandRegister_ = registerOfDigits(mode.operandDigits);
    resultRegister_ = registerOfDigits(mode.resultDigits);
    entryValue_ = doubleOfWord(mode.entry);
    resultValue_ = doubleOfWord(mode.result);
    for (int i = 0; i < ChainSlots; ++i)
        operationChain_[i].value = doubleOfWord(mode.chain[i]);
    for (int i = 0; i < MemoryCellCount; ++i)
        memoryCells_[i] = doubleOfWord(mode.memoryCells[i]);
}

void Calculator::snapshotIntegerMode()
{
    Snapshot& s = snapshot_;
    EntrySource source;
    if (integer_.enabled) {
        if (commandWrapped_ && !commandEvaluated_)
            integer_.overflow = true;
        s.integer = integer_;
        source.integerMode = true;
        source.word = integer_.entry;
    } else {
        s.integer.enabled = false;
        s.integer.format = integer_.format;
        s.integer.overflow = false;
        source.cells = entryRegister_;
        source.radix = radix_;
    }
    // Worked out only when read, and again only when the entry changed.
    s.entryBases.readFrom(source);
    s.entryBits.readFrom(source);
    s.entryDoubleBits.readFrom(source);
}

std::optional<EntryBases> entryBasesOf(const EntrySource& source)
{
    if (source.integerMode)
        return basesOf(source.word);
    if (const std::optional<IntegerWord> word = integerOfRegister(source.cells, source.radix))
        return basesOf(*word);
    return std::nullopt;
}

std::vector<bool> entryBitsOf(const EntrySource& source)
{
    return source.integerMode ? wordBitsMostSignificantFirst(source.word) : std::vector<bool>{};
}

std::optional<DoubleBits> entryDoubleBitsOf(const EntrySource& source)
{
    if (source.integerMode)
        return std::nullopt;
    if (const std::optional<IntegerWord> word = integerOfRegister(source.cells, source.radix))
        return bitsOfDouble(doubleOfWord(*word));
    return bitsOfDouble(valueOfRegister(source.cells, source.radix));
}

}  // namespace velkor
