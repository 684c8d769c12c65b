#include "app/window_refs.h"

#include <utility>

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TDlgVvod* DlgVvod = nullptr;
TAboutBox* AboutBox = nullptr;
TForm5* Form5 = nullptr;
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

void SetSecondaryWindowCreator(void (*create)()) { secondaryWindowCreator = create; }

}  // namespace velkor
