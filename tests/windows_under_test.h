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

inline std::unique_ptr<WindowSet>& windowsUnderTest()
{
    static std::unique_ptr<WindowSet> windows;
    return windows;
}

inline void createTestWindows(WindowSet::Start start = WindowSet::Start::Complete)
{
    windowsUnderTest() = std::make_unique<WindowSet>(start);
}

inline void destroyTestWindows() { windowsUnderTest().reset(); }

inline WindowSet& windows() { return *windowsUnderTest(); }

}  // namespace velkor
