#pragma once
// Small helpers shared by the engine tests: registers written as text,
// commands handed to a calculator and what its snapshots showed.

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "command.h"
#include "digit_register.h"

namespace velkor::test {

// A register from its leading cells; the rest are empty.
inline DigitRegister reg(std::initializer_list<std::int32_t> cells) {
    DigitRegister reg{};
    int i = 0;
    for (std::int32_t c : cells) reg.at(i++) = c;
    return reg;
}

// A register from text such as "97 95 5 94".
inline DigitRegister regFromText(std::string_view text) {
    DigitRegister reg{};
    std::istringstream in{std::string(text)};
    int i = 0;
    std::int32_t c = 0;
    while (in >> c) reg.at(i++) = c;
    return reg;
}

// The cells up to the last non-empty one, blank-separated: "97 95 5 94".
// Stray codes after the first empty cell show up as "... 0 0 7".
inline std::string cellText(const DigitRegister& reg) {
    int last = RegisterCells - 1;
    while (last >= 0 && reg[last] == CellEmpty) --last;
    std::string out;
    for (int i = 0; i <= last; ++i) {
        if (i) out += ' ';
        out += std::to_string(reg[i]);
    }
    return out;
}

// The 30 cells as the diagnostic trace writes them: " 97 95 5 94 0 0 ...".
inline std::string traceCells(const DigitRegister& reg) {
    std::string out;
    for (std::int32_t c : reg) out += " " + std::to_string(c);
    return out;
}

// Chains compared slot by slot (value and operator).
inline bool sameChain(const std::array<ChainEntry, ChainSlots>& a, const std::array<ChainEntry, ChainSlots>& b) {
    for (int i = 0; i < ChainSlots; ++i)
        if (!(a[i].value == b[i].value && a[i].op == b[i].op)) return false;
    return true;
}

// What the snapshots of a calculator showed, command by command: the
// diagnostic fields as a window keeps them, and the repaints.
struct Records {
    // The user's decimal separator, sent with every command.
    std::string separator = ".";
    std::array<std::string, 7> trace{};  // fields 1 to 6; index 0 unused
    std::array<int, 7> traceSets{};      // how often each field was replaced
    int refreshCount = 0;
    std::vector<DigitRegister> resultAtRefresh;  // the result register as each repaint found it
    std::vector<std::string> events;             // "set N", "append N", in field order, then "refresh"

    void record(const Snapshot& s) {
        for (int n = 1; n <= TraceCount; ++n) {
            const auto& write = s.traceWrites[std::size_t(n - 1)];
            if (!write) continue;
            if (write->replaces) {
                trace.at(n) = write->text;
                ++traceSets.at(n);
                events.push_back("set " + std::to_string(n));
            } else {
                trace.at(n) += write->text;
                events.push_back("append " + std::to_string(n));
            }
        }
        if (s.repaint) {
            ++refreshCount;
            resultAtRefresh.push_back(s.result);
            events.push_back("refresh");
        }
    }
    // How many commands evaluated the chain to its end (each sets the result trace once).
    int evaluations() const { return traceSets[5]; }
    void clearRecords() {
        trace = {};
        traceSets = {};
        refreshCount = 0;
        resultAtRefresh.clear();
        events.clear();
    }
};

// Hands one command to calc with the records' separator, records its
// snapshot and throws the fault it answers with.
inline const Snapshot& run(Calculator& calc, Records& records, Command command) {
    command.separator = records.separator;
    const Snapshot& s = calc.execute(command);
    records.record(s);
    if (s.failure) std::rethrow_exception(s.failure);
    return s;
}

// Types each character as the keyboard does.
inline void type(Calculator& calc, Records& records, std::string_view keys) {
    for (char k : keys) run(calc, records, commandOfCharacter(k));
}
inline void type(Calculator& calc, std::string_view keys) {
    Records records;
    type(calc, records, keys);
}

// The command of an operator character: + - * / | X & S M.
inline Action operatorAction(char op) {
    switch (op) {
    case '+': return Action::Add;
    case '-': return Action::Subtract;
    case '*': return Action::Multiply;
    case '/': return Action::Divide;
    case '|': return Action::BitwiseOr;
    case 'X': return Action::BitwiseXor;
    case '&': return Action::BitwiseAnd;
    case 'S': return Action::ShiftLeft;
    case 'M': return Action::Remainder;
    default: return Action::Digit;
    }
}

// A calculator, what its snapshots showed, and the commands as the window
// hands them over.
class EngineFixture : public ::testing::Test {
protected:
    const Snapshot& state() const { return calc_.snapshot(); }
    const Snapshot& run(Command command) { return velkor::test::run(calc_, host_, std::move(command)); }
    const Snapshot& run(Action action) { return run(commands::plain(action)); }
    void type(std::string_view keys) { velkor::test::type(calc_, host_, keys); }
    // The entry becomes the number of text, as pasted.
    void enter(const std::string& text) { run(commands::paste(text)); }
    // The entry, then op: the entry joins the chain.
    void push(const std::string& text, char op) {
        enter(text);
        run(operatorAction(op));
    }

    Calculator calc_;
    Records host_;
};

}  // namespace velkor::test
