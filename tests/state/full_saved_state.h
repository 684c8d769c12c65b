#pragma once
// A saved state with every field away from its fresh value and as much as
// the file keeps: 50 cells, 1,000 tape lines, a long chain, several windows,
// and numbers that are hard to write and read back.

#include <QList>

#include "ui/common/saved_state.h"

namespace velkor::testing {

// Doubles whose text form is easy to get wrong: 0.1, -0, the largest and
// smallest, denormals, infinities, numbers with 17 significant digits.
QList<double> awkwardDoubles();

SavedState fullSavedState();

}  // namespace velkor::testing
