/*
 * Turns any string of bytes into a run of calculator commands and checks the calculator after each
 * step, stopping at the first broken rule. replayBytes takes an operation byte and its arguments
 * from Reader, and ReplayWindow executes the commands and rethrows the failure a snapshot carries.
 * checkState and checkWritten then judge the registers through one snapshot reference that follows
 * the calculator. An ArithmeticFault is an accepted outcome with rules of its own about what may
 * have changed; other exceptions are violations. The encode functions write the same byte layout,
 * so they and the switch must change together.
 */
#include "replay_harness.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <random>
#include <sstream>
#include <string_view>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "digit_register.h"
#include "command.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor::replay {
namespace {

// A window stand-in: hands the calculator its commands with the separator
// and the steps back that the stream chose, and throws the fault each
// answers with. Trace text is only counted.
class ReplayWindow {
public:
    // Keeps a reference, so the calculator must outlive the window; replayBytes declares it first
    // for that reason.
    explicit ReplayWindow(Calculator& calc) : calc_(calc) {}
    std::int32_t stepsBack = 1;
    std::string separator = ".";
    std::size_t traceBytes = 0;

    const Snapshot& run(Command command) {
        // Replaces whatever separator the command was built with, so a separator step takes effect
        // from the next command on.
        command.separator = separator;
        const Snapshot& s = calc_.execute(command);
        // A trace slot may be empty, hence the test before its text is read. Adding up the lengths
        // makes each answer's text get used without judging what it says.
        for (const auto& write : s.traceWrites)
            if (write) traceBytes += write->text.size();
        traceBytes += s.answer.size();
        // Thrown only after the snapshot has been counted. The calculator has finished its step by
        // then, so the handlers in replayBytes see the state the failed command left behind.
        if (s.failure) std::rethrow_exception(s.failure);
        return s;
    }
    void run(Action action) { run(commands::plain(action)); }

private:
    Calculator& calc_;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    // Past the end this gives 0 and does not move, so a stream cut in the middle of a step still
    // decodes to a whole one. The loop in replayBytes ends all the same, because it tests empty()
    // before each operation byte.
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    // The first byte is the most significant, the order in which encode::writeEntry puts them out.
    // The bits are copied as they are, so NaN, the infinities and the smallest magnitudes can all
    // come up.
    double nextDouble() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | next();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Characters that appear more than once are drawn more often: the decimal digits stand here four
// times, so that streams build numbers and not only operators. The code takes sizeof minus one as
// the count to keep the closing zero byte out.
constexpr char KeyCommands[] = "0123456789012345678901234567890123456789abcdefghijklmnopqrst..ZZ+-*/+-*/PP==RCBM ";
// The keys that are no typed character: clear entry and two that only
// evaluate.
constexpr char ControlCommands[] = "FXB";
constexpr char OperatorCommands[] = "+-*/";
// encode::push stores the position in this string, so reordering it changes what an existing
// stream does. The final M has no branch of its own in step 11 and falls through to Remainder.
constexpr char ButtonOperators[] = "+-*/|X&SM";
// The texts mix plain counts with negative, blank, padded and non-numeric ones and with
// 2147483648, one above the 32-bit maximum. A text that parseInteger refuses becomes 0 steps.
const char* const StepsBackTexts[] = {"1", "1", "0", "2", "3", "9", "49", "50", "-1", "", "abc", " 2", "2 ", "+1",
                                  "2147483648", "-2147483648"};
// The values sit at the edges of the conversion: 134217727 and 134217728 are the last that fits
// radix 2 and the first that does not, 2.9999999999 carries into its integer part when rounded,
// and -1e300 is far beyond 30^27.
const double SampleValues[] = {0.0,          -0.0,        1.0,          -1.0,         0.5,          1.0 / 3.0,
                          2.9999999999, -0.9999999995, 2147483647.0, 2147483648.0, -2147483647.5, 134217727.0,
                          134217728.0,  1e-9,        123.456,      1e19,         -1e300,       0.1};

// The six functions and a value outside them, which leaves the entry's value.
const ScientificFunction SampleFunctions[] = {ScientificFunction::SquareRoot, ScientificFunction::Square,
                                         ScientificFunction::Sine,       ScientificFunction::Cosine,
                                         ScientificFunction::Tangent,    ScientificFunction::Cotangent,
                                         static_cast<ScientificFunction>(-1)};
// 1E400 is too large for a double and 1e-400 too small, and both signs of the decimal separator
// occur, so some of these are refused or read differently after a separator step.
const char* const PasteTexts[] = {"12.5", "12,5", " -2.5 ", "1E3", "1E400", "abc", "", "255", "3e9", "-2147483647",
                               "0.1\n7", "1e-400", "134217728", "\xD0\xB0", "0,00005", "-0"};

std::string cells(const DigitRegister& reg) {
    std::ostringstream out;
    for (std::int32_t c : reg) out << ' ' << c;
    return out.str();
}

// What the register shows reads back as the value it was written from, with
// digits below the radix only.
std::string checkWritten(const char* name, const DigitRegister& reg, double value, int radix) {
    // Stays -1 when the register has no point; the shown number is then an integer and no cut at
    // the last cell needs allowing for.
    int point = -1;
    for (int i = 2; i < RegisterCells; ++i) {
        // A digit at or above the radix would still read back to a plausible value, since
        // valueOfRegister weighs it without complaint. It is therefore looked for by itself,
        // before the values are compared.
        if (reg[i] >= 1 && reg[i] <= 29 && reg[i] >= radix)
            return std::string(name) + " holds digit " + std::to_string(reg[i]) + " in radix " +
                   std::to_string(radix) + ":" + cells(reg);
        if (reg[i] == CellPoint) point = i;
    }
    // The cut at cell 29, the eighth decimal, and the last place the double
    // carries, whose unit is below radix times the double's own unit.
    const double reach = point < 0 ? 0.0 : std::pow(static_cast<double>(radix), -(29 - point));
    // 0x1p-52 is the spacing of doubles just above 1, so this is one such step scaled to the value
    // and the radix. For 3.5 in radix 7 it allows about 5.4e-15.
    const double lastPlace = std::fabs(value) * radix * 0x1p-52;
    const double shown = valueOfRegister(reg, radix);
    // Written as a negated <= so that a NaN on either side counts as a mismatch; a plain > would
    // let it pass. The 5e-9 is half a unit of the eighth decimal: 1/3 shown as 0.33333333 is off
    // by about 3.3e-9.
    if (!(std::fabs(shown - value) <= reach + 5e-9 + lastPlace + std::fabs(value) * 1e-15)) {
        std::ostringstream out;
        // At the default six digits, two values that differ only far down would print alike and
        // the message would contradict itself.
        out.precision(17);
        out << name << " shows " << shown << " for " << value << " in radix " << radix << ":" << cells(reg);
        return out.str();
    }
    return {};
}

// The typed integer operators join the chain unevaluated, as their buttons
// do; every other character ends with an evaluation.
bool evaluatesWhenTyped(char c) { return std::string_view("&|^<>%").find(c) == std::string_view::npos; }

// Holds for every state, after a fault as well as after a success. An empty string means that all
// is in order; otherwise the first broken rule is described.
std::string checkState(const Snapshot& calc) {
    const DigitRegister* regs[] = {&calc.entry, &calc.operand, &calc.result};
    const char* names[] = {"entry", "operand", "result"};
    for (int i = 0; i < 3; ++i)
        if (!isWellFormed(*regs[i])) return std::string(names[i]) + " is malformed:" + cells(*regs[i]);
    // A full chain is legal, so the length may equal MaxPendingOperations; the selected cell below
    // is an index and has to stay under its count.
    if (calc.chainLength < 0 || calc.chainLength > MaxPendingOperations)
        return "chain length " + std::to_string(calc.chainLength);
    if (calc.radix < MinRadix || calc.radix > MaxRadix) return "radix " + std::to_string(calc.radix);
    // Step 18 indexes memoryCells with this number. As the check follows every step and a
    // violation ends the run, that read stays within the array.
    if (calc.selectedCell < 0 || calc.selectedCell >= MemoryCellCount) return "cell " + std::to_string(calc.selectedCell);
    return {};
}

}  // namespace

// Each round decodes one step, runs it, sorts out its exception if there was one, and then applies
// the checks its flags ask for. A violation is prefixed with the step's number and name and ends
// the loop.
Report replayBytes(const std::uint8_t* data, std::size_t size) {
    Report report;
    Calculator calculator;
    ReplayWindow host(calculator);
    // Bound once and read after each command, so it always shows the current state. Whatever has
    // to be compared with the state before a step must be copied, as the registers and the radix
    // are below.
    const Snapshot& calc = calculator.snapshot();
    Reader in(data, size);

    while (!in.empty() && report.ok()) {
        // Remainders 0 to 6 and 21 to 23 type a character, so ten of the twenty-four choices go to
        // keys and the rest share out the other commands.
        const std::uint8_t op = in.next() % 24;
        bool evaluated = false;    // the step ended with a completed evaluation
        bool wroteEntry = false;   // the step ended with the entry written from EntryValue
        bool keyLike = false;      // the step pushes and evaluates as an operator key does
        const DigitRegister entryBefore = calc.entry;
        const DigitRegister resultBefore = calc.result;
        const std::int32_t radixBefore = calc.radix;
        std::string stepName;
        try {
            switch (op) {
                case 0: case 1: case 2: case 3: case 4: case 5: case 6: {
                    const std::uint8_t b = in.next();
                    // A byte below 160 picks from the table; a higher one makes the next byte the
                    // character, whatever it is. encode::key sends 255 to force this second way.
                    const char command = b < 160 ? KeyCommands[b % (sizeof KeyCommands - 1)] : static_cast<char>(in.next());
                    stepName = "key " + std::to_string(static_cast<unsigned char>(command));
                    host.run(commandOfCharacter(command));
                    evaluated = evaluatesWhenTyped(command);
                    break;
                }
                case 7: {
                    const std::uint8_t b = in.next();
                    const char command = b < 200 ? ControlCommands[b % 3] : static_cast<char>(in.next());
                    stepName = "control " + std::to_string(static_cast<unsigned char>(command));
                    // Only B clears the entry. Any other character, also a raw one, just
                    // evaluates.
                    host.run(command == 'B' ? commands::plain(Action::ClearEntry) : commands::plain(Action::Evaluate));
                    evaluated = true;
                    break;
                }
                case 8: {
                    const char* stepsText = StepsBackTexts[in.next() % (sizeof StepsBackTexts / sizeof StepsBackTexts[0])];
                    // What the window reads from its steps-back field.
                    host.stepsBack = parseInteger(stepsText).value_or(0);
                    const std::uint8_t b = in.next();
                    const char command = b < 220 ? OperatorCommands[b % 4] : static_cast<char>(in.next());
                    stepName = "change " + std::to_string(static_cast<unsigned char>(command)) + " steps '" +
                               stepsText + "'";
                    // A character that is no keypad operator becomes Action::Digit, which stands
                    // for a change to something that is not an operator.
                    const Action changedTo = command == '+'   ? Action::Add
                                             : command == '-' ? Action::Subtract
                                             : command == '*' ? Action::Multiply
                                             : command == '/' ? Action::Divide
                                                              : Action::Digit;
                    // The request and the change are two commands, and a fault in the first skips
                    // the second.
                    host.run(Action::RequestOperatorChange);
                    host.run(commands::changeOperator(changedTo, host.stepsBack));
                    evaluated = true;
                    break;
                }
                case 9: {
                    // Adding MinRadix to the remainder brings any byte into the allowed range, so
                    // a stream cannot ask for a radix outside it. Step 10 picks its radix the same
                    // way.
                    const int radix = MinRadix + in.next() % (MaxRadix - MinRadix + 1);
                    stepName = "radix " + std::to_string(radix);
                    host.run(commands::setRadix(radix));
                    evaluated = true;
                    break;
                }
                case 10: {  // conversion of the entry into another radix, as "Перевести" does it
                    const int radix = MinRadix + in.next() % (MaxRadix - MinRadix + 1);
                    stepName = "convert to " + std::to_string(radix);
                    host.run(commands::convertEntry(radix));
                    wroteEntry = evaluated = true;
                    break;
                }
                case 11: {  // an operator button
                    const char opChar = ButtonOperators[in.next() % (sizeof ButtonOperators - 1)];
                    stepName = std::string("push ") + opChar;
                    // The four keypad operators evaluate after their push.
                    const Action pushed = opChar == '+'   ? Action::Add
                                          : opChar == '-' ? Action::Subtract
                                          : opChar == '*' ? Action::Multiply
                                          : opChar == '/' ? Action::Divide
                                          : opChar == '|' ? Action::BitwiseOr
                                          : opChar == 'X' ? Action::BitwiseXor
                                          : opChar == '&' ? Action::BitwiseAnd
                                          : opChar == 'S' ? Action::ShiftLeft
                                                          : Action::Remainder;
                    // Must be set before the run, because the fault handler reads it; evaluated
                    // and wroteEntry are set after it and so mark only commands that finished.
                    keyLike = opChar == '+' || opChar == '-' || opChar == '*' || opChar == '/';
                    host.run(pushed);
                    break;
                }
                case 12:
                    stepName = "take result";
                    keyLike = true;  // the P key's command
                    host.run(Action::TakeResult);
                    evaluated = true;
                    break;
                case 13: {  // a function, paste or memory recall writes the entry
                    const std::uint8_t b = in.next();
                    // Bit 0 takes the next eight bytes as a raw double; otherwise the remaining
                    // bits choose a sample.
                    double v = (b & 1) ? in.nextDouble()
                                       : SampleValues[(b >> 1) % (sizeof SampleValues / sizeof SampleValues[0])];
                    stepName = "write entry";
                    // Bit 1 is also the lowest bit of the sample's index, so of the samples those
                    // at odd positions are rounded first and those at even positions are not. A
                    // raw NaN or infinity faults here, before any command has run, and lands in
                    // the same handler.
                    if (b & 2) v = roundToEightPlaces(v);
                    // Written as the pasted decimal text of the value.
                    char text[64];
                    std::snprintf(text, sizeof text, "%.17g", v);
                    host.run(commands::paste(text));
                    wroteEntry = evaluated = true;
                    break;
                }
                case 14:
                    stepName = "evaluate";
                    host.run(Action::Evaluate);
                    evaluated = true;
                    break;
                case 16: {  // a scientific function of the entry
                    const std::uint8_t b = in.next();
                    // Bits 0 and 1 are the two switches passed on below, so the choice of function
                    // starts at bit 2.
                    const ScientificFunction function =
                        SampleFunctions[(b >> 2) % (sizeof SampleFunctions / sizeof SampleFunctions[0])];
                    stepName = "function " + std::to_string(static_cast<int>(function));
                    host.run(commands::function(function, (b & 1) != 0, (b & 2) != 0));
                    wroteEntry = evaluated = true;
                    break;
                }
                case 17: {  // the other entry buttons
                    const std::uint8_t b = in.next() % 6;
                    stepName = "entry button " + std::to_string(b);
                    switch (b) {
                        case 0: host.run(Action::Pi); break;
                        case 1: host.run(Action::Reciprocal); break;
                        case 2: host.run(Action::CommonLogarithm); break;
                        case 3: host.run(Action::NaturalLogarithm); break;
                        case 4: host.run(Action::BitwiseNot); break;
                        default: host.run(Action::IntegerPart); break;
                    }
                    wroteEntry = evaluated = true;
                    break;
                }
                case 18: {  // the memory cells
                    const std::uint8_t b = in.next();
                    stepName = "memory " + std::to_string(b % 6);
                    switch (b % 6) {
                        // Gives -100 to 155, so cells below zero are asked for as well; checkState
                        // then demands that the selected cell is still a valid one.
                        case 0: host.run(commands::selectCell(static_cast<int>(in.next()) - 100)); break;
                        case 1: host.run(Action::StoreInCell); break;
                        case 2: host.run(Action::AddToCell); break;
                        case 3: host.run(Action::RecallCell); wroteEntry = evaluated = true; break;
                        case 4: host.run(Action::ClearCells); break;
                        // Runs no command; it only spells the selected cell's number with the
                        // current separator and counts the text. Of the six branches only the
                        // recall writes the entry.
                        default: host.traceBytes += decimalText(calc.memoryCells[std::size_t(calc.selectedCell)], host.separator).size(); break;
                    }
                    break;
                }
                case 19:
                    stepName = "listing and copy";
                    host.run(Action::ListChain);
                    host.run(Action::CopyEntry);
                    break;
                case 20: {  // paste: a known text or raw bytes
                    const std::uint8_t b = in.next();
                    std::string text;
                    if (b < 128) {
                        text = PasteTexts[b % (sizeof PasteTexts / sizeof PasteTexts[0])];
                    } else {
                        // Takes 0 to 23 raw bytes; 128 gives 8 and 144 gives none. Bytes past the
                        // end of the stream come out as zeros.
                        for (int i = b % 24; i > 0; --i) text.push_back(static_cast<char>(in.next()));
                    }
                    stepName = "paste '" + text + "'";
                    host.run(commands::paste(text));
                    wroteEntry = evaluated = true;
                    break;
                }
                case 15: {
                    const std::uint8_t b = in.next();
                    // Sends nothing to the calculator. The state is checked all the same, but
                    // neither flag is set, so no register is compared with a value.
                    host.separator = (b & 1) ? "," : ".";
                    stepName = "separator";
                    break;
                }
                default: {
                    const char command = KeyCommands[in.next() % (sizeof KeyCommands - 1)];
                    stepName = "key " + std::to_string(static_cast<unsigned char>(command));
                    host.run(commandOfCharacter(command));
                    evaluated = evaluatesWhenTyped(command);
                    break;
                }
            }
        } catch (const ArithmeticFault& fault) {
            ++report.faults;
            // The command did not finish, so the registers need not match their values and the
            // checks after the handlers must be skipped.
            evaluated = wroteEntry = false;
            // Keys, control keys, operator changes and the steps that act like keys are excused
            // from the entry check below, as is step 14. For the rest an entry that changed must
            // be a complete number matching entryValue.
            const bool keyStep = op <= 8 || op >= 21 || keyLike;
            // A function may have written the entry before the evaluation
            // after it faulted: then the entry is a whole written number.
            if (!keyStep && op != 14 && calc.entry != entryBefore)
                if (const std::string bad = checkWritten("entry", calc.entry, calc.entryValue, calc.radix);
                    !bad.empty())
                    report.violation = "a faulting command left a broken entry: " + bad;
            // The radix commands change the radix before they evaluate.
            if (calc.radix != radixBefore && op != 9 && op != 10)
                report.violation = "a faulting command changed the radix to " + std::to_string(calc.radix);
            // The result may only change when an evaluation succeeds, so a fault has to leave it
            // cell for cell as it was. If an earlier rule was broken too, this message replaces
            // that one.
            if (calc.result != resultBefore)
                report.violation = "a faulting command changed the result:" + cells(resultBefore) + " /" +
                                   cells(calc.result);
        } catch (const std::exception& e) {
            report.violation = "unexpected exception: " + std::string(e.what());
        } catch (...) {
            report.violation = "unexpected exception";
        }
        // Faulting steps count as well, so the number in a violation message matches the position
        // in the stream.
        ++report.steps;
        if (calc.chainLength > report.longestChain) report.longestChain = calc.chainLength;
        // The general check comes first, since comparing a malformed register with its value would
        // only give a confusing message. Each check runs only while the report is still ok, which
        // keeps the first finding.
        if (report.ok()) report.violation = checkState(calc);
        if (report.ok() && evaluated)
            report.violation = checkWritten("result", calc.result, calc.resultValue, calc.radix);
        if (report.ok() && wroteEntry) {
            report.violation = checkWritten("entry", calc.entry, calc.entryValue, calc.radix);
        }
        if (!report.ok()) report.violation = "step " + std::to_string(report.steps) + " (" + stepName + "): " + report.violation;
    }
    return report;
}

// The standard fixes the output of mt19937_64, so a seed gives the same bytes on every platform
// and a failing run can be repeated from its seed and size. Each byte is the low eight bits of one
// draw.
std::vector<std::uint8_t> randomStream(std::uint64_t seed, std::size_t size) {
    std::mt19937_64 rng(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

namespace encode {

// Operation 0 with 255, which is past the table range, so the command byte is taken literally.
void key(std::vector<std::uint8_t>& out, char command) {
    out.insert(out.end(), {0, 255, static_cast<std::uint8_t>(command)});
}
// The raw branch of step 7 starts at 200, and 255 selects it.
void control(std::vector<std::uint8_t>& out, char command) {
    out.insert(out.end(), {7, 255, static_cast<std::uint8_t>(command)});
}
// stepsText is a position in StepsBackTexts and not a number of steps: 3 selects the text "2". The
// 255 is above 220 and makes step 8 take the command byte as it is.
void change(std::vector<std::uint8_t>& out, int stepsText, char command) {
    out.insert(out.end(), {8, static_cast<std::uint8_t>(stepsText), 255, static_cast<std::uint8_t>(command)});
}
// The radix must lie between MinRadix and MaxRadix. Another one would wrap in the byte or in the
// remainder of step 9 and silently select a different radix.
void setRadix(std::vector<std::uint8_t>& out, int radix) {
    out.insert(out.end(), {9, static_cast<std::uint8_t>(radix - MinRadix)});
}
void convertRadix(std::vector<std::uint8_t>& out, int radix) {
    out.insert(out.end(), {10, static_cast<std::uint8_t>(radix - MinRadix)});
}
void push(std::vector<std::uint8_t>& out, char op) {
    const char* at = std::strchr(ButtonOperators, op);
    // strchr also finds the closing zero byte, so a zero op is ruled out separately. A character
    // that is not in the table becomes position 0, the plus; '|' gives 4.
    out.insert(out.end(), {11, static_cast<std::uint8_t>(at != nullptr && op != '\0' ? at - ButtonOperators : 0)});
}
void takeResult(std::vector<std::uint8_t>& out) { out.push_back(12); }
void writeEntry(std::vector<std::uint8_t>& out, double value) {
    // The 1 sets bit 0 and leaves bit 1 clear: a raw double follows and is not rounded.
    out.insert(out.end(), {13, 1});
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // High byte first, as nextDouble shifts them in. 1.0 goes out as 63, 240 and six zeros.
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
void evaluate(std::vector<std::uint8_t>& out) { out.push_back(14); }

}  // namespace encode
}  // namespace velkor::replay
