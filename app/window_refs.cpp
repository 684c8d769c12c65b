#include "app/window_refs.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TDlgVvod* DlgVvod = nullptr;
TAboutBox* AboutBox = nullptr;
TForm5* Form5 = nullptr;
TriangleWindow* triangleWindow = nullptr;
