#include "replay_harness.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <random>
#include <sstream>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "digit_register.h"
#include "engine_host.h"
#include "radix_conversion.h"
#include "calculator_test_access.h"

namespace velkor::replay {
namespace {

// A window stand-in: keeps the group
// visibility that the layout codes ask for, and answers the steps-back text
// and separator the stream chose. Trace text is only counted.
class ReplayHost : public EngineHost {
public:
    std::string stepsBack = "1";
    std::string separator = ".";
    bool scientificShown = false;
    bool radixShown = false;
    std::size_t traceBytes = 0;

    void setTraceText(TraceField, const std::string& text) override { traceBytes += text.size(); }
    void appendTraceText(TraceField, const std::string& text) override { traceBytes += text.size(); }
    void refreshDisplay() override {}
    void applyLayout(LayoutChange change) override {
        switch (change) {
            case LayoutChange::ShowRadixGroup: radixShown = true; break;
            case LayoutChange::HideRadixGroup: radixShown = false; break;
            case LayoutChange::ShowScientificGroup: scientificShown = true; break;
            case LayoutChange::HideScientificGroup: scientificShown = false; break;
            default: break;
        }
    }
    void showMenuWindow() override {}
    bool isScientificGroupShown() const override { return scientificShown; }
    bool isRadixGroupShown() const override { return radixShown; }
    std::string stepsBackText() const override { return stepsBack; }
    std::string decimalSeparator() const override { return separator; }
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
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

constexpr char KeyCommands[] = "0123456789012345678901234567890123456789abcdefghijklmnopqrst..ZZ+-*/+-*/PP==RCBM ";
constexpr char ControlCommands[] = "FXB";
constexpr char OperatorCommands[] = "+-*/";
constexpr char ButtonOperators[] = "+-*/|X&SM";
const char* const StepsBackTexts[] = {"1", "1", "0", "2", "3", "9", "49", "50", "-1", "", "abc", " 2", "2 ", "+1",
                                  "2147483648", "-2147483648"};
const double SampleValues[] = {0.0,          -0.0,        1.0,          -1.0,         0.5,          1.0 / 3.0,
                          2.9999999999, -0.9999999995, 2147483647.0, 2147483648.0, -2147483647.5, 134217727.0,
                          134217728.0,  1e-9,        123.456,      1e19,         -1e300,       0.1};

// The six functions and a value outside them, which leaves the entry's value.
const ScientificFunction SampleFunctions[] = {ScientificFunction::SquareRoot, ScientificFunction::Square,
                                         ScientificFunction::Sine,       ScientificFunction::Cosine,
                                         ScientificFunction::Tangent,    ScientificFunction::Cotangent,
                                         static_cast<ScientificFunction>(-1)};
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
    int point = -1;
    for (int i = 2; i < RegisterCells; ++i) {
        if (reg[i] >= 1 && reg[i] <= 29 && reg[i] >= radix)
            return std::string(name) + " holds digit " + std::to_string(reg[i]) + " in radix " +
                   std::to_string(radix) + ":" + cells(reg);
        if (reg[i] == CellPoint) point = i;
    }
    // The cut at cell 29, the eighth decimal, and the last place the double
    // carries, whose unit is below radix times the double's own unit.
    const double reach = point < 0 ? 0.0 : std::pow(static_cast<double>(radix), -(29 - point));
    const double lastPlace = std::fabs(value) * radix * 0x1p-52;
    const double shown = valueOfRegister(reg, radix);
    if (!(std::fabs(shown - value) <= reach + 5e-9 + lastPlace + std::fabs(value) * 1e-15)) {
        std::ostringstream out;
        out.precision(17);
        out << name << " shows " << shown << " for " << value << " in radix " << radix << ":" << cells(reg);
        return out.str();
    }
    return {};
}

std::string checkState(const Calculator& calc) {
    const DigitRegister* regs[] = {&calc.entryRegister(), &calc.operandRegister(), &calc.resultRegister()};
    const char* names[] = {"entry", "operand", "result"};
    for (int i = 0; i < 3; ++i)
        if (!isWellFormed(*regs[i])) return std::string(names[i]) + " is malformed:" + cells(*regs[i]);
    if (calc.chainLength() < 0 || calc.chainLength() > MaxPendingOperations)
        return "chain length " + std::to_string(calc.chainLength());
    if (calc.radix() < MinRadix || calc.radix() > MaxRadix) return "radix " + std::to_string(calc.radix());
    return {};
}

}  // namespace

Report replayBytes(const std::uint8_t* data, std::size_t size) {
    Report report;
    ReplayHost host;
    Calculator calc(host);
    Reader in(data, size);

    while (!in.empty() && report.ok()) {
        const std::uint8_t op = in.next() % 24;
        bool evaluated = false;    // the step ended with a completed evaluation
        bool wroteEntry = false;   // the step ended with the entry written from EntryValue
        const DigitRegister entryBefore = calc.entryRegister();
        const DigitRegister resultBefore = calc.resultRegister();
        const std::int32_t radixBefore = calc.radix();
        std::string stepName;
        try {
            switch (op) {
                case 0: case 1: case 2: case 3: case 4: case 5: case 6: {
                    const std::uint8_t b = in.next();
                    const char command = b < 160 ? KeyCommands[b % (sizeof KeyCommands - 1)] : static_cast<char>(in.next());
                    stepName = "key " + std::to_string(static_cast<unsigned char>(command));
                    calc.dispatchCommand(command, PlainCommand);
                    evaluated = true;
                    break;
                }
                case 7: {
                    const std::uint8_t b = in.next();
                    const char command = b < 200 ? ControlCommands[b % 3] : static_cast<char>(in.next());
                    stepName = "control " + std::to_string(static_cast<unsigned char>(command));
                    calc.dispatchCommand(command, ControlCommand);
                    evaluated = true;
                    break;
                }
                case 8: {
                    host.stepsBack = StepsBackTexts[in.next() % (sizeof StepsBackTexts / sizeof StepsBackTexts[0])];
                    const std::uint8_t b = in.next();
                    const char command = b < 220 ? OperatorCommands[b % 4] : static_cast<char>(in.next());
                    stepName = "change " + std::to_string(static_cast<unsigned char>(command)) + " steps '" +
                               host.stepsBack + "'";
                    calc.dispatchCommand(command, OperatorChangeCommand);
                    evaluated = true;
                    break;
                }
                case 9: {
                    const int radix = MinRadix + in.next() % (MaxRadix - MinRadix + 1);
                    stepName = "radix " + std::to_string(radix);
                    calc.setRadix(radix);
                    evaluated = true;
                    break;
                }
                case 10: {  // conversion of the entry into another radix, as "Перевести" does it
                    const int radix = MinRadix + in.next() % (MaxRadix - MinRadix + 1);
                    stepName = "convert to " + std::to_string(radix);
                    calc.convertEntry(radix);
                    wroteEntry = evaluated = true;
                    break;
                }
                case 11: {  // an integer-operation button: push without evaluating
                    const char opChar = ButtonOperators[in.next() % (sizeof ButtonOperators - 1)];
                    stepName = std::string("push ") + opChar;
                    calc.pushOperator(opChar);
                    break;
                }
                case 12:
                    stepName = "take result";
                    calc.takeResult();
                    break;
                case 13: {  // a function, paste or memory recall writes the entry
                    const std::uint8_t b = in.next();
                    double v = (b & 1) ? in.nextDouble()
                                       : SampleValues[(b >> 1) % (sizeof SampleValues / sizeof SampleValues[0])];
                    stepName = "write entry";
                    if (b & 2) v = roundToEightPlaces(v);
                    velkor::writableState(calc).entryValue = v;
                    calc.valueToRegister(Pair::Entry);
                    wroteEntry = true;
                    calc.evaluate();
                    evaluated = true;
                    calc.repaint();
                    break;
                }
                case 14:
                    stepName = "evaluate";
                    calc.evaluate();
                    evaluated = true;
                    break;
                case 16: {  // a scientific function of the entry
                    const std::uint8_t b = in.next();
                    const ScientificFunction function =
                        SampleFunctions[(b >> 2) % (sizeof SampleFunctions / sizeof SampleFunctions[0])];
                    stepName = "function " + std::to_string(static_cast<int>(function));
                    calc.evaluateFunction(function, (b & 1) != 0, (b & 2) != 0);
                    wroteEntry = evaluated = true;
                    break;
                }
                case 17: {  // the other entry buttons
                    const std::uint8_t b = in.next() % 6;
                    stepName = "entry button " + std::to_string(b);
                    switch (b) {
                        case 0: calc.enterPi(); break;
                        case 1: calc.reciprocal(); break;
                        case 2: calc.commonLogarithm(); break;
                        case 3: calc.naturalLogarithm(); break;
                        case 4: calc.bitwiseNot(); break;
                        default: calc.integerPart(); break;
                    }
                    wroteEntry = evaluated = true;
                    break;
                }
                case 18: {  // the memory cells
                    const std::uint8_t b = in.next();
                    stepName = "memory " + std::to_string(b % 6);
                    switch (b % 6) {
                        case 0: calc.selectCell(static_cast<int>(in.next()) - 100); break;
                        case 1: calc.storeInCell(); break;
                        case 2: calc.addToCell(); break;
                        case 3: calc.recallCell(); wroteEntry = evaluated = true; break;
                        case 4: calc.clearCells(); break;
                        default: host.traceBytes += calc.selectedCellText().size(); break;
                    }
                    break;
                }
                case 19:
                    stepName = "listing and copy";
                    host.traceBytes += calc.chainListing().size() + calc.copyText().size();
                    break;
                case 20: {  // paste: a known text or raw bytes
                    const std::uint8_t b = in.next();
                    std::string text;
                    if (b < 128) {
                        text = PasteTexts[b % (sizeof PasteTexts / sizeof PasteTexts[0])];
                    } else {
                        for (int i = b % 24; i > 0; --i) text.push_back(static_cast<char>(in.next()));
                    }
                    stepName = "paste '" + text + "'";
                    calc.pasteText(text);
                    wroteEntry = evaluated = true;
                    break;
                }
                case 15: {
                    const std::uint8_t b = in.next();
                    host.separator = (b & 1) ? "," : ".";
                    host.scientificShown = (b & 2) != 0;
                    host.radixShown = (b & 4) != 0;
                    stepName = "host";
                    break;
                }
                default: {
                    const char command = KeyCommands[in.next() % (sizeof KeyCommands - 1)];
                    stepName = "key " + std::to_string(static_cast<unsigned char>(command));
                    calc.dispatchCommand(command, PlainCommand);
                    evaluated = true;
                    break;
                }
            }
        } catch (const ArithmeticFault& fault) {
            ++report.faults;
            evaluated = wroteEntry = false;
            const bool keyStep = op <= 8 || op >= 21;
            // A function may have written the entry before the evaluation
            // after it faulted: then the entry is a whole written number.
            if (!keyStep && op != 14 && calc.entryRegister() != entryBefore)
                if (const std::string bad = checkWritten("entry", calc.entryRegister(), calc.entryValue(), calc.radix());
                    !bad.empty())
                    report.violation = "a faulting command left a broken entry: " + bad;
            // The radix commands change the radix before they evaluate.
            if (calc.radix() != radixBefore && op != 9 && op != 10)
                report.violation = "a faulting command changed the radix to " + std::to_string(calc.radix());
            if (calc.resultRegister() != resultBefore)
                report.violation = "a faulting command changed the result:" + cells(resultBefore) + " /" +
                                   cells(calc.resultRegister());
        } catch (const std::exception& e) {
            report.violation = "unexpected exception: " + std::string(e.what());
        } catch (...) {
            report.violation = "unexpected exception";
        }
        ++report.steps;
        if (calc.chainLength() > report.longestChain) report.longestChain = calc.chainLength();
        if (report.ok()) report.violation = checkState(calc);
        if (report.ok() && evaluated)
            report.violation = checkWritten("result", calc.resultRegister(), calc.resultValue(), calc.radix());
        if (report.ok() && wroteEntry) {
            report.violation = checkWritten("entry", calc.entryRegister(), calc.entryValue(), calc.radix());
        }
        if (!report.ok()) report.violation = "step " + std::to_string(report.steps) + " (" + stepName + "): " + report.violation;
    }
    return report;
}

std::vector<std::uint8_t> randomStream(std::uint64_t seed, std::size_t size) {
    std::mt19937_64 rng(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

namespace encode {

void key(std::vector<std::uint8_t>& out, char command) {
    out.insert(out.end(), {0, 255, static_cast<std::uint8_t>(command)});
}
void control(std::vector<std::uint8_t>& out, char command) {
    out.insert(out.end(), {7, 255, static_cast<std::uint8_t>(command)});
}
void change(std::vector<std::uint8_t>& out, int stepsText, char command) {
    out.insert(out.end(), {8, static_cast<std::uint8_t>(stepsText), 255, static_cast<std::uint8_t>(command)});
}
void setRadix(std::vector<std::uint8_t>& out, int radix) {
    out.insert(out.end(), {9, static_cast<std::uint8_t>(radix - MinRadix)});
}
void convertRadix(std::vector<std::uint8_t>& out, int radix) {
    out.insert(out.end(), {10, static_cast<std::uint8_t>(radix - MinRadix)});
}
void push(std::vector<std::uint8_t>& out, char op) {
    const char* at = std::strchr(ButtonOperators, op);
    out.insert(out.end(), {11, static_cast<std::uint8_t>(at != nullptr && op != '\0' ? at - ButtonOperators : 0)});
}
void takeResult(std::vector<std::uint8_t>& out) { out.push_back(12); }
void writeEntry(std::vector<std::uint8_t>& out, double value) {
    out.insert(out.end(), {13, 1});
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
void evaluate(std::vector<std::uint8_t>& out) { out.push_back(14); }

}  // namespace encode
}  // namespace velkor::replay
