#pragma once
// The windows of the program. Each reference is set once at start-up
// and stays valid until the windows are destroyed at exit.

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TDlgVvod;
class TAboutBox;
class TriangleWindow;

extern TForm1* Form1;      // main window: the skinned calculator
extern TForm2* Form2;      // menu window
extern TForm3* Form3;      // graph window
extern TForm4* Form4;      // field window under the graph window
extern TDlgVvod* DlgVvod;  // radix dialog
extern TAboutBox* AboutBox;// help and about box
extern TForm5* Form5;      // fraction calculator
extern TriangleWindow* triangleWindow;  // triangle solver
