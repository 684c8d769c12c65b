/*
 * Builds one large state that the round-trip tests write out and read back. awkwardDoubles
 * supplies the numbers; fullSavedState spreads them by index over the memory cells, tape results
 * and pending operations and gives the other fields fixed values. Nothing is random or kept
 * between calls, so a test can use one call for what it writes and another for what it expects.
 */
#include "full_saved_state.h"

#include <cmath>
#include <limits>

namespace velkor::testing {

QList<double> awkwardDoubles()
{
    using Limits = std::numeric_limits<double>;
    return {0.1,
            -0.0,
            0.0,
            1e308,
            -1e308,
            Limits::max(),
            Limits::lowest(),
            Limits::min(),
            Limits::denorm_min(),
            -Limits::denorm_min(),
            Limits::min() / 3,
            Limits::infinity(),
            -Limits::infinity(),
            Limits::epsilon(),
            1.0 / 3.0,
            2.0 / 3.0,
            M_PI,
            -123.456,
            9007199254740993.0,
            123456789012345678.0,
            0.30000000000000004,
            5e-324,
            1e-300,
            std::nextafter(1.0, 2.0),
            std::nextafter(1.0, 0.0),
            4.35,
            -2.5e-8,
            65535.0,
            12.5};
}

SavedState fullSavedState()
{
    const QList<double> awkward = awkwardDoubles();
    SavedState state;
    // With 50 cells and 29 numbers, cells 0 to 28 take the list as it is and the later ones repeat
    // it negated: cell 29 holds -0.1.
    for (int cell = 0; cell < SavedMemoryCells; ++cell)
        state.memoryCells[std::size_t(cell)] = awkward[cell % awkward.size()] * (cell < awkward.size() ? 1 : -1);
    state.selectedCell = 49;
    const QStringList texts = {
        QString::fromUtf8("12 + 5 × 3 = 51"),
        QString::fromUtf8("ff + 1 = 100 (16)"),
        QString::fromUtf8("100 ÷ 8 − 0,5 = 12"),
        QStringLiteral("a \"quoted\" \\ back\\slash\tand tab"),
        QStringLiteral("two\nlines\r and a bell \a"),
        QString::fromUtf8("Лента: 1 ИЛИ 2 = 3"),
    };
    for (int i = 0; i < SavedTapeLines; ++i) {
        TapeLine line;
        line.text = texts[i % texts.size()] + QStringLiteral(" #%1").arg(i);
        line.result = awkward[i % awkward.size()] + (i % 7 == 0 ? 0.0 : i);
        line.base = 2 + i % 29;
        state.tape.append(line);
    }
    state.base = 16;
    state.angleUnit = AngleUnit::Radians;
    state.inverse = true;
    state.displayMode = 2;
    state.openPanels = {QStringLiteral("ScientificGroup"), QStringLiteral("MemoryPanel"), QStringLiteral("BitwisePanel")};
    state.windows = {
        {QStringLiteral("main"), QRect(120, 80, 407, 343), true},
        {QStringLiteral("menu"), QRect(531, 80, 100, 343), true},
        {QStringLiteral("tape"), QRect(-40, 900, 300, 200), false},
        {QStringLiteral("graph"), QRect(0, 0, 0, 0), false},
        {QStringLiteral("fraction_calculator"), QRect(10, 20, 30, 40), true},
    };
    state.skin = QString::fromUtf8("классика «1»");
    state.entryText = QStringLiteral("-1f.8");
    // The same number as the entry text in base 16: 1f is 31 and .8 is 8/16.
    state.entryValue = -31.5;
    state.entryFinished = true;
    const char operators[] = "+-*/|X&SM";
    // The modulus 9 is the number of operator characters, which keeps the string's closing zero
    // out of the chain.
    for (int i = 0; i < SavedPendingOperations; ++i)
        state.chain.append({awkward[(i + 3) % awkward.size()], operators[i % 9]});
    state.integerMode = true;
    state.wordSize = 64;
    state.signedWords = false;
    return state;
}

}  // namespace velkor::testing
