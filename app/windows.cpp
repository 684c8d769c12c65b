#include "app/windows.h"

#include "app/error_report.h"
#include "app/window_refs.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/common/window_behaviour.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor {
namespace {

// The secondary windows created when first needed, long after the main
// window: they stand where they belong from the start, the menu window
// beside the main window and the field under the graph window.
void CreateSecondaryWindowsInPlace()
{
    CreateSecondaryWindows();
    Guarded([] { Form2->PlaceBesideMainWindow(Form1->frameGeometry()); });
    Guarded([] { Form3->PlaceFieldUnder(Form3->frameGeometry()); });
}

}  // namespace

void CreateWindows()
{
    SetSecondaryWindowCreator(nullptr);
    Form1 = new MainWindow;
    CreateSecondaryWindows();
}

void CreateWindowsForStart()
{
    Form1 = new MainWindow(MainWindowBuild::FirstFrame);
    SetSecondaryWindowCreator(&CreateSecondaryWindowsInPlace);
}

void CreateSecondaryWindows()
{
    if (Form2)
        return;
    Form2 = new MenuWindow;
    Form3 = new GraphWindow;
    Form4 = new GraphField;
    DlgVvod = new RadixDialog;
    aboutBox = new AboutBox;
    Form5 = new FractionCalculator;
    triangleWindow = new TriangleWindow;
    ConnectWindows();
}

void ConnectWindows()
{
    using namespace velkor::widgets;
    GlueTo(Form2, Form1, [](const QRect& mainOuter) { Form2->PlaceBesideMainWindow(mainOuter); });
    GlueTo(Form4, Form3, [](const QRect& graphOuter) { Form3->PlaceFieldUnder(graphOuter); });

    // Closing a secondary window hides it, and the calculator takes the
    // keyboard back.
    const auto backToCalculator = [] { GiveKeyboardTo(Form1); };
    HideWhenClosed(Form2, backToCalculator);
    HideWhenClosed(Form3, [] {
        Form3->FormClose();
        GiveKeyboardTo(Form1);
    });
    HideWhenClosed(Form4);
    HideWhenClosed(Form5, backToCalculator);
    HideWhenClosed(triangleWindow, backToCalculator);

    MakeModalBoxOf(DlgVvod, Form1);
    MakeModalBoxOf(aboutBox, Form1);

    MinimiseTogether(Form1, {Form2, Form3, Form4, Form5, triangleWindow});
}

void DestroyWindows()
{
    SetSecondaryWindowCreator(nullptr);
    delete triangleWindow;
    triangleWindow = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete aboutBox;
    aboutBox = nullptr;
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
