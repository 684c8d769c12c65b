// The cost of keeping the state: writing a full state (50 cells, 1,000
// tape lines, a chain of 49 operations) to its file as the program does
// after a change, printed beside the bare work it contains: forming the
// text, and writing the same bytes with QSaveFile. Reading it back at start
// is measured too. The goal for a save is 2 ms. The store writes the file on
// a thread of its own: a save's CPU time is that of the calling thread, and
// a change that the timer writes costs the windows about the text's time.

#include <QCoreApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "full_saved_state.h"
#include "ui/common/state_store.h"

namespace {

void BM_FormStateText(benchmark::State& state)
{
    const velkor::SavedState saved = velkor::testing::fullSavedState();
    for (auto _ : state)
        benchmark::DoNotOptimize(velkor::stateText(saved));
    state.counters["bytes"] = double(velkor::stateText(saved).size());
}
BENCHMARK(BM_FormStateText)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_WriteSameBytesWithQSaveFile(benchmark::State& state)
{
    QTemporaryDir directory;
    const QByteArray text = velkor::stateText(velkor::testing::fullSavedState());
    const QString path = directory.filePath(QStringLiteral("state.txt"));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            state.SkipWithError("the bytes could not be written");
    }
}
BENCHMARK(BM_WriteSameBytesWithQSaveFile)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A save on the way out: the snapshot (a copy of the state, whose lists
// share their data), the text, and the wait for the store's thread to write
// it.
void BM_SaveFullState(benchmark::State& state)
{
    QTemporaryDir directory;
    velkor::StateStore store(directory.path());
    const velkor::SavedState saved = velkor::testing::fullSavedState();
    store.setSnapshot([&saved] { return saved; });
    for (auto _ : state) {
        store.markChanged();
        if (!store.saveNow())
            state.SkipWithError("the state could not be saved");
    }
}
BENCHMARK(BM_SaveFullState)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_LoadFullState(benchmark::State& state)
{
    QTemporaryDir directory;
    velkor::StateStore store(directory.path());
    store.setSnapshot(&velkor::testing::fullSavedState);
    store.markChanged();
    store.saveNow();
    for (auto _ : state) {
        const velkor::StateStore::Loaded loaded = store.load();
        if (!loaded.report.isEmpty())
            state.SkipWithError("the state could not be read");
        benchmark::DoNotOptimize(loaded.state.tape.size());
    }
}
BENCHMARK(BM_LoadFullState)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
