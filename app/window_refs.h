#pragma once
// The windows of the program. Each reference is set once at start-up
// and stays valid until the windows are destroyed at exit.

class MainWindow;
class MenuWindow;
class GraphWindow;
class GraphField;
class FractionCalculator;
class RadixDialog;
class AboutBox;
class TriangleWindow;

extern MainWindow* Form1;      // main window: the skinned calculator
extern MenuWindow* Form2;      // menu window
extern GraphWindow* Form3;      // graph window
extern GraphField* Form4;      // field window under the graph window
extern RadixDialog* DlgVvod;  // radix dialog
extern AboutBox* aboutBox;// help and about box
extern FractionCalculator* Form5;      // fraction calculator
extern TriangleWindow* triangleWindow;  // triangle solver

namespace velkor {

// Makes sure that the secondary windows exist. The program creates them
// when one is first needed (the main window's first frame shows none of
// them); whatever needs one calls this first. Does nothing once they exist,
// or when nobody has set a creator (everything was created at once).
void EnsureSecondaryWindows();
void SetSecondaryWindowCreator(void (*create)());

}  // namespace velkor
