#include "app/windows.h"

#include "app/window_refs.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor {

void CreateWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    DlgVvod = new TDlgVvod;
    AboutBox = new TAboutBox;
    Form5 = new TForm5;
    triangleWindow = new TriangleWindow;
}

void DestroyWindows()
{
    delete triangleWindow;
    triangleWindow = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
    delete DlgVvod;
    DlgVvod = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

}  // namespace velkor
