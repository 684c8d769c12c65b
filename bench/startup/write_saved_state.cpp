// Writes a full saved state, as a long-used calculator leaves it, for the
// start-up measurement: 50 memory cells, the tape's 1,000 lines, a chain of
// ten pending operations, the main window open where it stands at start.
//
//   write_saved_state FILE

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#include "ui/common/saved_state.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_saved_state FILE\n");
        return 2;
    }
    velkor::SavedState state;
    for (int i = 0; i < velkor::SavedMemoryCells; ++i)
        state.memoryCells[std::size_t(i)] = 1.0 / (i + 3) * 1e5;
    state.selectedCell = 17;
    for (int i = 0; i < velkor::SavedTapeLines; ++i)
        state.tape.append({QStringLiteral("%1 + 5 × 3 = %2").arg(i).arg((i + 5) * 3), double((i + 5) * 3), 10});
    for (int i = 0; i < 10; ++i)
        state.chain.append({double(i) + 0.5, '+'});
    state.entryText = QStringLiteral("123.456");
    state.entryValue = 123.456;
    state.windows.append({QStringLiteral("main"), QRect(596, 428, 407, 343), true});
    state.windows.append({QStringLiteral("tape"), QRect(290, 428, 300, 343), false});
    const QString file = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(file).path());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(velkor::stateText(state)) < 0 || !out.commit()) {
        std::fprintf(stderr, "write_saved_state: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
