#pragma once
// Writable views of a calculator's state, for tests that start from a state
// no short command sequence reaches (a long chain, a value typed behind the
// display). The program itself changes the state only through commands.

#include <array>
#include <cstdint>

#include "calculator.h"

namespace velkor {

struct CalculatorTestAccess {
    struct State {
        DigitRegister& entryRegister;
        DigitRegister& operandRegister;
        DigitRegister& resultRegister;
        std::int32_t& radix;
        double& entryValue;
        double& resultValue;
        std::array<ChainEntry, ChainSlots>& operationChain;
        std::int32_t& chainLength;
        std::array<double, MemoryCellCount>& memoryCells;
    };

    static State of(Calculator& calc)
    {
        return State{calc.entryRegister_, calc.operandRegister_, calc.resultRegister_, calc.radix_,
                     calc.entryValue_,    calc.resultValue_,     calc.operationChain_, calc.chainLength_,
                     calc.memoryCells_};
    }
};

// The calculator's state, to be written by a test.
inline CalculatorTestAccess::State writableState(Calculator& calc) { return CalculatorTestAccess::of(calc); }

}  // namespace velkor
