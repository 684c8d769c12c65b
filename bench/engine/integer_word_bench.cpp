// The cost of one integer command as the integer mode runs it: the entry's
// digits read into a 64-bit word, combined with the running value, and the
// result written back as digits, in radix 2, 10 and 16.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "calculator.h"
#include "command.h"
#include "integer_word.h"

namespace {

void integerCommand(benchmark::State& state) {
    using velkor::IntegerOperation;
    const int radix = static_cast<int>(state.range(0));
    const velkor::WordFormat format{velkor::WordSize::Bits64, velkor::Signedness::Unsigned};
    const IntegerOperation ops[] = {IntegerOperation::Add,    IntegerOperation::Multiply,
                                    IntegerOperation::Divide, IntegerOperation::Xor,
                                    IntegerOperation::RotateLeft, IntegerOperation::ShiftRight};
    // A full-width entry: every digit a 64-bit word needs in the radix.
    const velkor::WordDigits entry = velkor::digitsOfWord(velkor::IntegerWord(0xf23456789abcdef1, format), radix);
    velkor::IntegerWord running(0x0fedcba987654321, format);
    std::size_t i = 0;
    for (auto _ : state) {
        const velkor::IntegerWord operand = velkor::wordOfDigits(entry.digits, radix, format, entry.negative);
        const velkor::WordResult result = velkor::applyIntegerOperation(ops[i], running, operand);
        velkor::WordDigits shown = velkor::digitsOfWord(result.word, radix);
        benchmark::DoNotOptimize(shown);
        running = result.word.bits() == 0 ? velkor::IntegerWord(0x0fedcba987654321, format) : result.word;
        if (++i == std::size(ops)) i = 0;
    }
}
BENCHMARK(integerCommand)->ArgNames({"radix"})->Arg(2)->Arg(10)->Arg(16)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// One command of the integer mode through the calculator's door, the
// snapshot's rows, base strip and bits included: 64-bit words typed digit by
// digit, joined by arithmetic, shifts and rotations, in radix 2, 10 and 16.
void integerModeCommand(benchmark::State& state) {
    using velkor::Action;
    namespace commands = velkor::commands;
    const int radix = static_cast<int>(state.range(0));
    velkor::Calculator calc;
    calc.execute(commands::setIntegerMode(true));
    calc.execute(commands::setRadix(radix));
    std::vector<velkor::Command> cycle;
    const auto typeNumber = [&](int digits) {
        for (int d = 0; d < digits; ++d) cycle.push_back(commands::digit((d * 7 + 1) % radix));
    };
    const int width = velkor::wordDigitCapacity(velkor::WordSize::Bits64, radix) - 1;
    typeNumber(width);
    cycle.push_back(commands::plain(Action::Multiply));
    typeNumber(width);
    cycle.push_back(commands::plain(Action::RotateLeft));
    typeNumber(1);
    cycle.push_back(commands::plain(Action::ShiftRight));
    typeNumber(1);
    cycle.push_back(commands::plain(Action::Minus));
    cycle.push_back(commands::plain(Action::ByteSwap));
    cycle.push_back(commands::flipBit(5));
    cycle.push_back(commands::plain(Action::ClearAll));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.execute(cycle[i]).integer.result);
        if (++i == cycle.size()) i = 0;
    }
}
BENCHMARK(integerModeCommand)->ArgNames({"radix"})->Arg(2)->Arg(10)->Arg(16)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// One key of the integer mode on its own, at 64 bits, through the
// calculator's door: the commands that lead up to it are not timed.
enum class IntegerKey { DigitTyped, OperatorFolded, Shift, ByteSwap };

void integerModeKey(benchmark::State& state, IntegerKey key) {
    using velkor::Action;
    namespace commands = velkor::commands;
    const int radix = static_cast<int>(state.range(0));
    const velkor::WordFormat format{velkor::WordSize::Bits64, velkor::Signedness::Unsigned};
    velkor::Calculator calc;
    calc.execute(commands::setWordSize(format.size));
    calc.execute(commands::setUnsigned(true));
    calc.execute(commands::setIntegerMode(true));
    calc.execute(commands::setRadix(radix));
    // Full-width words in the radix; the first lacks its last digit.
    const std::string wide = velkor::wordText(velkor::IntegerWord(0xf23456789abcdef1, format), radix);
    const std::string other = velkor::wordText(velkor::IntegerWord(0x0fedcba987654321, format), radix);
    std::vector<velkor::Command> before;
    velkor::Command timed;
    switch (key) {
    case IntegerKey::DigitTyped:
        before = {commands::paste(wide.substr(0, wide.size() - 1))};
        timed = commands::digit(1);
        break;
    case IntegerKey::OperatorFolded:  // A × B, then +: the product is folded
        before = {commands::plain(Action::ClearAll), commands::paste(wide), commands::plain(Action::Multiply),
                  commands::paste(other)};
        timed = commands::plain(Action::Add);
        break;
    case IntegerKey::Shift:  // A > 1: the count typed shifts
        before = {commands::plain(Action::ClearAll), commands::paste(wide), commands::plain(Action::ShiftRight)};
        timed = commands::digit(1);
        break;
    case IntegerKey::ByteSwap:
        before = {commands::paste(wide)};
        timed = commands::plain(Action::ByteSwap);
        break;
    }
    for (auto _ : state) {
        for (const velkor::Command& command : before) calc.execute(command);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(calc.execute(timed).integer.result);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK_CAPTURE(integerModeKey, digitTyped, IntegerKey::DigitTyped)
    ->ArgNames({"radix"})->Arg(2)->Arg(16)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(integerModeKey, operatorFolded, IntegerKey::OperatorFolded)
    ->ArgNames({"radix"})->Arg(2)->Arg(16)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(integerModeKey, shift, IntegerKey::Shift)
    ->ArgNames({"radix"})->Arg(2)->Arg(16)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(integerModeKey, byteSwap, IntegerKey::ByteSwap)
    ->ArgNames({"radix"})->Arg(2)->Arg(16)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// What an entry change outside the integer mode costs for the base strip
// and the bit view: worked out (what every such command paid before the
// views were lazy, and what a window that shows them pays when it reads
// them), and only recorded (what a command pays when nobody reads them).
void entryViewsOutsideTheMode(benchmark::State& state) {
    const bool read = state.range(0) != 0;
    velkor::Calculator calc;
    for (const char c : std::string("1234567")) calc.execute(velkor::commandOfCharacter(c));
    velkor::EntrySource sources[2];
    sources[0].cells = calc.snapshot().entry;
    calc.execute(velkor::commandOfCharacter('8'));
    sources[1].cells = calc.snapshot().entry;
    velkor::Snapshot snapshot;
    std::size_t i = 0;
    for (auto _ : state) {
        // A new entry every time, as after a digit typed.
        snapshot.entryBases.readFrom(sources[i]);
        snapshot.entryBits.readFrom(sources[i]);
        snapshot.entryDoubleBits.readFrom(sources[i]);
        if (read) {
            benchmark::DoNotOptimize(snapshot.entryBases.hasValue());
            benchmark::DoNotOptimize(snapshot.entryBits.size());
            benchmark::DoNotOptimize(snapshot.entryDoubleBits.hasValue());
        }
        benchmark::ClobberMemory();
        i ^= 1;
    }
}
BENCHMARK(entryViewsOutsideTheMode)->ArgNames({"read"})->Arg(0)->Arg(1)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
