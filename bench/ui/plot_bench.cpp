// The cost of drawing a curve: a polynomial of 20 coefficients on a field
// 1920 pixels wide. Printed beside the bare work it contains: evaluating the
// polynomial once per pixel column, and sampling it into lines without
// drawing. The goal for the whole drawing is 5 ms.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/plot.h"
#include "ui/forms/field_window.h"
#include "widget_bench.h"

namespace {

constexpr int FieldWidth = 1920;
constexpr int FieldHeight = 1080;

// Every coefficient not 0: a curve of degree 19 that crosses the view
// several times.
velkor::plot::Function polynomial20()
{
    velkor::plot::Function f;
    f.kind = velkor::plot::FunctionKind::Polynomial;
    for (int i = 0; i < velkor::plot::CoefficientCount; ++i)
        f.coefficients[std::size_t(i)] = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, -(19 - i) * 0.9);
    return f;
}

void BM_EvaluatePolynomialPerColumn(benchmark::State& state)
{
    const velkor::plot::Function f = polynomial20();
    const velkor::plot::View view = velkor::plot::makeView({}, FieldWidth, FieldHeight);
    for (auto _ : state) {
        double sum = 0;
        for (int column = 0; column <= FieldWidth; ++column)
            sum += velkor::plot::evaluate(f, view.x.valueAt(column));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EvaluatePolynomialPerColumn)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_TracePolynomial(benchmark::State& state)
{
    const velkor::plot::Function f = polynomial20();
    const velkor::plot::View view = velkor::plot::makeView({}, FieldWidth, FieldHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(velkor::plot::trace(f, view));
}
BENCHMARK(BM_TracePolynomial)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The field's whole drawing: the white picture, the axes with their marks
// and numbers, and the curve.
void BM_DrawPolynomialOnField(benchmark::State& state)
{
    GraphField field;
    field.resize(FieldWidth, FieldHeight);
    const velkor::plot::Function f = polynomial20();
    for (auto _ : state) {
        field.showAxes();
        field.addCurve(f);
        benchmark::DoNotOptimize(field.picture().constBits());
    }
}
BENCHMARK(BM_DrawPolynomialOnField)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return velkor::bench::runWidgetBenchmarks(argc, argv); }
