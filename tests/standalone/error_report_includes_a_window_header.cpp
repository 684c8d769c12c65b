// Built only by the test program_library_headers_are_private: the error
// report (velkor_error_report) does not link the main window, so its
// headers must not be found from here.
#include "ui/main/main_window.h"
