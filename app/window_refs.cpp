/*
 * Holds the program's window pointers, null until assigned, and a creator callback that runs at
 * most once for each time it is set.
 */
#include "app/window_refs.h"

#include <utility>

MainWindow* Form1 = nullptr;
MenuWindow* Form2 = nullptr;
GraphWindow* Form3 = nullptr;
GraphField* Form4 = nullptr;
RadixDialog* DlgVvod = nullptr;
AboutBox* aboutBox = nullptr;
FractionCalculator* Form5 = nullptr;
TriangleWindow* triangleWindow = nullptr;

namespace velkor {
namespace {
void (*secondaryWindowCreator)() = nullptr;
}  // namespace

void EnsureSecondaryWindows()
{
    // Cleared first: creating the windows may ask again.
    if (auto create = std::exchange(secondaryWindowCreator, nullptr))
        create();
}

// A new creator replaces one still waiting; null leaves nothing to run.
void SetSecondaryWindowCreator(void (*create)()) { secondaryWindowCreator = create; }

}  // namespace velkor
