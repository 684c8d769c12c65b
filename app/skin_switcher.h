#pragma once
// Switching the skin while the program runs: the keypad, the glyphs, the
// display and the windows' colours change at once, and the choice is kept
// for the next start.
//
// Whoever offers the choice (the main window's popup menu) lists
// SkinCatalogue().skins(), marks the one whose directory is
// SkinChoice::instance().active()->directory, and calls
// SkinChoice::instance().choose(id); the switcher hears of it and does the
// rest.

#include <QObject>
#include <QString>

#include <functional>

#include "ui/skin/skin_catalogue.h"

namespace velkor {

class WindowSet;

// Where the choice is kept between runs: in the program, the saved state
// (StateKeeper::skinKeeper()).
struct SkinChoiceKeeper {
    std::function<QString()> recall;
    std::function<void(const QString&)> keep;
};

class SkinSwitcher final : public QObject {
public:
    explicit SkinSwitcher(SkinChoiceKeeper keeper);
    // The windows that a switch redraws (none: only the colours change).
    void setWindows(WindowSet* windows) { windows_ = windows; }

    // The skin of the last run, when nothing else is chosen for this one
    // and it is still there.
    void recallChoice();
    // Gives the windows the colours of the skin that is drawn (at start).
    void applyActiveSkin();
    // Switches to a skin by name or directory, at once, and keeps the
    // choice; false, changing nothing, for what holds no skin.
    bool switchTo(const QString& nameOrDirectory) { return SkinChoice::instance().choose(nameOrDirectory); }

private:
    void switched();

    WindowSet* windows_ = nullptr;
    SkinChoiceKeeper keeper_;
};

}  // namespace velkor
