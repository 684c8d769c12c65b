// Costs of the engine's hot paths: one command of a typical key sequence, an
// evaluation over a full chain, a value written into the entry, and the
// decimal text of a double. Each is repeated and reported as its median.

#include <benchmark/benchmark.h>

#include <string>

#include "calculator.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace {

void dispatchTypicalKeys(benchmark::State& state) {
    velkor::Calculator calc;
    const std::string keys = "12.75+3*4-0.5/2=ZPC";
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.execute(velkor::commandOfCharacter(keys[i])).result);
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(dispatchTypicalKeys)->Repetitions(15)->ReportAggregatesOnly(true);

// A chain of 49 pending operations, reached by the commands, evaluated again.
void evaluateFullChain(benchmark::State& state) {
    velkor::Calculator calc;
    const velkor::Action ops[] = {velkor::Action::Add, velkor::Action::Subtract, velkor::Action::Multiply,
                                  velkor::Action::Divide};
    for (int i = 0; i < velkor::MaxPendingOperations; ++i) {
        calc.execute(velkor::commands::paste(std::to_string(1.5 + i % 7)));
        calc.execute(velkor::commands::plain(i == 20 ? velkor::Action::BitwiseAnd : ops[i % 4]));
    }
    calc.execute(velkor::commands::paste("3.25"));
    const velkor::Command evaluate = velkor::commands::plain(velkor::Action::Evaluate);
    for (auto _ : state) benchmark::DoNotOptimize(calc.execute(evaluate).resultValue);
}
BENCHMARK(evaluateFullChain)->Repetitions(15)->ReportAggregatesOnly(true);

// A value pasted into the entry: written into the register, then evaluated.
void valueToEntry(benchmark::State& state) {
    velkor::Calculator calc;
    calc.execute(velkor::commands::setRadix(static_cast<int>(state.range(0))));
    const velkor::Command values[] = {velkor::commands::paste("1234567.1"), velkor::commands::paste("0.1"),
                                      velkor::commands::paste("-98765.4321"),
                                      velkor::commands::paste("0.333333333333333")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.execute(values[i]).entry);
        i = (i + 1) % 4;
    }
}
BENCHMARK(valueToEntry)->ArgNames({"radix"})->Args({2})->Args({10})->Repetitions(15)->ReportAggregatesOnly(true);

void decimalTextOfDouble(benchmark::State& state) {
    const double values[] = {1.0 / 3.0, 1e20, 12.5, -0.00005, 2147483647.0, 1.23456789012345678};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = velkor::decimalText(values[i], ",");
        benchmark::DoNotOptimize(text);
        i = (i + 1) % 6;
    }
}
BENCHMARK(decimalTextOfDouble)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
