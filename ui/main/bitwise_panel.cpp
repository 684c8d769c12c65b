/*
 * Builds the five operation buttons and the three integer tools from one table and connects them
 * to the calculator. Each button stands for one fixed action, while the tools emit commands of
 * their own that go through run. State comes back through showState, which gives the mode panel
 * the integer part of the snapshot and the two entry views the whole of it.
 */
#include "ui/main/bitwise_panel.h"

#include <QPushButton>

#include "ui/common/error_report.h"
#include "ui/main/base_strip.h"
#include "ui/main/bit_view.h"
#include "ui/main/integer_mode_panel.h"

namespace velkor {

void BitwisePanel::createControls()
{
    using Row = widgets::ControlRow<BitwisePanel, QPushButton, IntegerModePanel, BaseStrip, BitView>;
    // The integer mode's tools: under the keypad, the letter keys and the
    // memory panel, the base strip above the bit view, the mode's panel
    // beside them.
    constexpr int toolsTop = 296;
    constexpr QRect stripPlace{QPoint(16, toolsTop), velkor::BaseStrip::StripSize};
    // The top follows from the strip's height plus a gap of 4: a strip 40 high would put the bit
    // view at 296 + 40 + 4 = 340.
    constexpr QRect bitsPlace{QPoint(16, toolsTop + velkor::BaseStrip::StripSize.height() + 4), velkor::BitView::PanelSize};
    constexpr QRect modePlace{QPoint(520, toolsTop), velkor::IntegerModePanel::PanelSize};
// Gives a row its member pointer and its name: CONTROL(bitView) becomes &BitwisePanel::bitView_,
// "bitView".
#define CONTROL(name) &BitwisePanel::name##_, #name
    using enum ControlGroup;
    static const Row table[] = {
        {CONTROL(bitwiseNotButton), {632, 56, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "НЕ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseOrButton), {632, 80, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "ИЛИ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseXorButton), {632, 104, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "нИЛИ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseAndButton), {632, 128, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "И"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(shiftButton), {632, 152, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "сдвиг"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(integerModePanel), modePlace, "", 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(baseStrip), stripPlace, "", 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitView), bitsPlace, "", 0, MovesWithKeypad, BitwisePanel},
    };
#undef CONTROL
    // Must come first: the connections below use the member pointers, which are null until the
    // table is built.
    buildTable(this, std::span<const Row>(table));
    runOnClick({{bitwiseNotButton_, Action::BitwiseNot}, {bitwiseOrButton_, Action::BitwiseOr}, {bitwiseXorButton_, Action::BitwiseXor},
                {bitwiseAndButton_, Action::BitwiseAnd}, {shiftButton_, Action::ShiftLeft}});
    // What the tools ask goes to the calculator, its faults to the report.
    const auto runGuarded = [this](const Command& command) { guarded([&] { run(command); }); };
    // With this as the context object, Qt ends the connections when the panel goes, and the
    // lambda's captured pointer goes out of use with it.
    connect(integerModePanel_, &IntegerModePanel::commandRequested, this, runGuarded);
    connect(baseStrip_, &BaseStrip::commandRequested, this, runGuarded);
    connect(bitView_, &BitView::commandRequested, this, runGuarded);
    // A state shown before the build never reached the tools, so they take the current one here.
    showState(snapshot());
}

void BitwisePanel::showState(const Snapshot& snapshot)
{
    FunctionPanel::showState(snapshot);
    // Until the controls are built the tool pointers are null; the base class still gets the
    // state.
    if (!isBuilt())
        return;
    integerModePanel_->showState(snapshot.integer);
    baseStrip_->showEntry(snapshot);
    bitView_->showEntry(snapshot);
}

}  // namespace velkor
