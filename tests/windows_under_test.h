#pragma once
// The windows of the running test: its fixture creates them before the test
// and destroys them after it, as the program does at start and at exit.

#include <memory>

#include "app/windows.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor {

inline std::unique_ptr<WindowSet>& WindowsUnderTest()
{
    static std::unique_ptr<WindowSet> windows;
    return windows;
}

inline void CreateTestWindows(WindowSet::Start start = WindowSet::Start::Complete)
{
    WindowsUnderTest() = std::make_unique<WindowSet>(start);
}

inline void DestroyTestWindows() { WindowsUnderTest().reset(); }

inline WindowSet& Windows() { return *WindowsUnderTest(); }

}  // namespace velkor
