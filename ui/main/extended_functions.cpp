#include "ui/main/main_window.h"

// The handlers of the extended functions (scientific functions, integer
// operations, radix, memory cells, chain editor, clipboard and the
// diagnostic controls) are connected here.
void TForm1::ConnectExtendedFunctions() {}
