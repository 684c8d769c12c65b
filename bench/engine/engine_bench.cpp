// Costs of the engine's hot paths: one dispatched key of a typical sequence,
// a fold over a full chain, writing a register from a value, and the decimal
// text of a double. Each is repeated and reported as its median.

#include <benchmark/benchmark.h>

#include <string>

#include "calculator.h"
#include "radix_conversion.h"
#include "text_forms.h"
#include "calculator_test_access.h"

namespace {

void dispatchTypicalKeys(benchmark::State& state) {
    velkor::NullHost host;
    velkor::Calculator calc(host);
    const std::string keys = "12.75+3*4-0.5/2=ZPC";
    std::size_t i = 0;
    for (auto _ : state) {
        calc.dispatchCommand(keys[i], velkor::PlainCommand);
        if (++i == keys.size()) i = 0;
    }
    benchmark::DoNotOptimize(calc.resultRegister());
}
BENCHMARK(dispatchTypicalKeys)->Repetitions(15)->ReportAggregatesOnly(true);

void evaluateFullChain(benchmark::State& state) {
    velkor::NullHost host;
    velkor::Calculator calc(host);
    const char ops[] = "+-*/|X&SM";
    for (int i = 0; i < velkor::MaxPendingOperations; ++i)
        velkor::writableState(calc).operationChain[i] = velkor::ChainEntry{1.5 + i % 7, ops[i % 4]};
    velkor::writableState(calc).operationChain[20].op = '&';
    velkor::writableState(calc).operationChain[30].op = 'S';
    velkor::writableState(calc).chainLength = velkor::MaxPendingOperations;
    velkor::writableState(calc).entryRegister = velkor::registerOfValue(3.25, 10);
    for (auto _ : state) {
        calc.evaluate();
        benchmark::DoNotOptimize(calc.resultValue());
    }
}
BENCHMARK(evaluateFullChain)->Repetitions(15)->ReportAggregatesOnly(true);

void valueToRegister(benchmark::State& state) {
    velkor::NullHost host;
    velkor::Calculator calc(host);
    velkor::writableState(calc).radix = static_cast<int>(state.range(0));
    const velkor::Pair pair = state.range(1) ? velkor::Pair::Entry : velkor::Pair::Result;
    const double values[] = {1234567.1, 0.1, -98765.4321, 1.0 / 3.0};
    const auto fields = velkor::writableState(calc);
    double& value = pair == velkor::Pair::Entry ? fields.entryValue : fields.resultValue;
    std::size_t i = 0;
    for (auto _ : state) {
        value = values[i];
        calc.valueToRegister(pair);
        benchmark::DoNotOptimize(calc.resultRegister());
        benchmark::DoNotOptimize(calc.entryRegister());
        i = (i + 1) % 4;
    }
}
BENCHMARK(valueToRegister)
    ->ArgNames({"radix", "entry"})
    ->Args({2, 0})
    ->Args({10, 0})
    ->Args({2, 1})
    ->Args({10, 1})
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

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
