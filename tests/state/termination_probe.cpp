// A program that keeps its state as the calculator does: a change waits for
// its write; a signal that asks it to end is heard on its main thread,
// where it saves at once and ends with status 0. Says "ready" once it
// listens, and on which thread the signal was heard.

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "ui/common/state_store.h"
#include "ui/common/termination_signals.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    velkor::TerminationSignals bridge;
    velkor::StateStore store;
    velkor::SavedState state;
    state.memoryCells[0] = 0.1;
    state.base = 16;
    store.setSnapshot([&] { return state; });
    QObject::connect(&bridge, &velkor::TerminationSignals::terminationRequested, [&](int number) {
        const bool onMainThread = QThread::currentThread() == app.thread();
        std::printf("signal %d on %s\n", number, onMainThread ? "the main thread" : "another thread");
        std::fflush(stdout);
        QCoreApplication::exit(store.saveNow() && onMainThread ? 0 : 1);
    });
    store.markChanged();
    // The change must still wait when the signal comes: the probe writes
    // only on its way out.
    store.findChild<QTimer*>()->stop();
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
