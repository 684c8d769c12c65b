#pragma once
// What the benchmarks of windows share: the bare window's repaint that each
// drawing figure is printed beside, and the run of the registered
// benchmarks in an application on Qt's offscreen platform (unless
// QT_QPA_PLATFORM names another).

#include <QApplication>
#include <QSize>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>

namespace velkor::bench {

// A bare window of `size`, painted in full, once an iteration.
inline void measureBareWindowRepaint(benchmark::State& state, QSize size)
{
    QWidget bare;
    bare.resize(size);
    bare.show();
    QApplication::processEvents();
    for (auto _ : state) {
        bare.repaint();
        QApplication::processEvents();
    }
}

// Runs the benchmarks; `beforeExit` lets go of the windows they made while
// the application still stands.
inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}

}  // namespace velkor::bench
