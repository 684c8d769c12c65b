#pragma once
// What a screen reader sees of the main window. The window draws its keypad
// and its register rows itself, so there are no widgets behind them: the
// window's accessible interface adds one child per skinned key (a push
// button with a press action), one per register row, one for the operator
// sign and one for the mark of the base (labels whose text is what the
// window draws).

#include <QString>

#include <array>

#include "ui/main/register_display.h"

class MainWindow;

namespace velkor {

// Makes the main window's interface the one Qt's accessibility uses; once
// per program, before the first main window is shown.
void installMainWindowAccessibility();

// The spoken name of key k ("7", "плюс", "Сброс").
QString keySpokenName(int key);

// The text a display part shows: "12.5", "-7", the operator sign, or empty
// when the part is not shown.
QString displayPartText(const MainWindow& form, DisplayPart part);

// Tells a screen reader of every display part whose text changed since the
// last call, and of keys that the radix or the integer mode switched on or
// off. Cheap when no screen reader listens.
class DisplayAnnouncer {
public:
    void announce(MainWindow& form);

private:
    std::array<QString, DisplayPartCount> spoken_{};
    int radix_ = 0;
    bool integerMode_ = false;
};

// Gives the controls whose caption is not their meaning a spoken name.
void nameMainControls(MainWindow& form);

}  // namespace velkor
