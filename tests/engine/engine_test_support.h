#pragma once
// Small helpers shared by the engine tests: registers written as text,
// key sequences typed into a calculator.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "digit_register.h"
#include "recording_host.h"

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

// Types each character as a plain command.
inline void type(Calculator& calc, std::string_view keys) {
    for (char k : keys) calc.dispatchCommand(k, PlainCommand);
}

// A calculator with a recording host whose repaint trims the entry.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { host_.calculator = &calc_; }

    RecordingHost host_;
    Calculator calc_{host_};
};

}  // namespace velkor::test
