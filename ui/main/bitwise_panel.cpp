#include "ui/main/bitwise_panel.h"

#include <QPushButton>

namespace velkor {

void BitwisePanel::createControls()
{
    using Row = widgets::ControlRow<BitwisePanel, QPushButton>;
#define CONTROL(name) &BitwisePanel::name##_, #name
    using enum ControlGroup;
    static const Row table[] = {
        {CONTROL(bitwiseNotButton), {632, 56, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "НЕ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseOrButton), {632, 80, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "ИЛИ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseXorButton), {632, 104, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "нИЛИ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseAndButton), {632, 128, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "И"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(shiftButton), {632, 152, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "сдвиг"), 0, MovesWithKeypad, BitwisePanel},
    };
#undef CONTROL
    buildTable(this, std::span<const Row>(table));
    runOnClick({{bitwiseNotButton_, Action::BitwiseNot}, {bitwiseOrButton_, Action::BitwiseOr}, {bitwiseXorButton_, Action::BitwiseXor},
                {bitwiseAndButton_, Action::BitwiseAnd}, {shiftButton_, Action::ShiftLeft}});
}

}  // namespace velkor
