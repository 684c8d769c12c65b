/*
 * Carries a change of skin through to the saved choice, the pictures, the colours and the main
 * window. SkinChoice announces the change and switched() does the rest; at start main() calls
 * recallChoice() and applyActiveSkin() instead.
 */
#include "app/skin_switcher.h"

#include "app/skin_colours.h"
#include "app/windows.h"
#include "ui/common/error_report.h"
#include "ui/main/main_window.h"
#include "ui/skin/skin_store.h"

namespace velkor {

SkinSwitcher::SkinSwitcher(SkinChoiceKeeper keeper) : keeper_(std::move(keeper))
{
    connect(&SkinChoice::instance(), &SkinChoice::changed, this, [this] { switched(); });
}

void SkinSwitcher::recallChoice()
{
    const QString kept = keeper_.recall ? keeper_.recall() : QString();
    if (!kept.isEmpty() && SkinCatalogue().find(kept))
        SkinChoice::instance().setChosen(kept);
}

void SkinSwitcher::applyActiveSkin()
{
    // With no active skin the classic colours stand in, which gives the windows their designed
    // palette back.
    const std::optional<SkinDescription> skin = SkinChoice::instance().active();
    SkinDescription colours;
    colours.background = classicBackground();
    colours.text = classicText();
    applySkinColours(skin ? *skin : colours);
}

void SkinSwitcher::switched()
{
    if (keeper_.keep)
        keeper_.keep(SkinChoice::instance().chosen());
    // Every picture is read anew from the new skin's directory.
    skins().clear();
    // The pictures are dropped first, so the redraw below cannot use the old ones.
    applyActiveSkin();
    if (MainWindow* window = windows_ ? windows_->mainWindow() : nullptr) {
        guarded([window] { window->refreshDisplay(); });
        window->update();
    }
}

}  // namespace velkor
