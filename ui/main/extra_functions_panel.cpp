/*
 * Builds a group of function, clipboard and panel buttons and gives each its click. Plain
 * functions are tied to an action, copy and paste pass through the clipboard helpers, and the
 * bitwise button only emits a signal.
 */
#include "ui/main/extra_functions_panel.h"

#include <QPushButton>

#include "ui/main/clipboard_transfer.h"

namespace velkor {

void ExtraFunctionsPanel::createControls()
{
    using Row = widgets::ControlRow<ExtraFunctionsPanel, QPushButton>;
#define CONTROL(name) &ExtraFunctionsPanel::name##_, #name
    using enum ControlGroup;
    // Neighbours overlap by one pixel: the pi button, 39 wide from 552, covers 552 to 590, and 1/x
    // starts at 590. Rows do the same, 25 high at steps of 24.
    static const Row table[] = {
        {CONTROL(piButton), {552, 80, 39, 25}, "pi", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(reciprocalButton), {590, 80, 37, 25}, "1/x", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(commonLogButton), {552, 104, 39, 25}, "log", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(naturalLogButton), {590, 104, 37, 25}, "ln", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(bitwisePanelButton), {552, 128, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Побитовые"), 0, MovesWithKeypad, ExtraGroup},
        {CONTROL(integerPartButton), {552, 152, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Целая часть"), 0, MovesWithKeypad, ExtraGroup},
        {CONTROL(copyButton), {552, 176, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Скопировать в буфер"), 0, MovesWithKeypad, ExtraGroup},
        {CONTROL(pasteButton), {552, 200, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Скопировать из буфера"), 0, MovesWithKeypad, ExtraGroup},
    };
#undef CONTROL
    buildTable(this, std::span<const Row>(table));
    // The integer part: the entry becomes its integer part; the chain is
    // left alone.
    runOnClick({{piButton_, Action::Pi}, {reciprocalButton_, Action::Reciprocal}, {commonLogButton_, Action::CommonLogarithm},
                {naturalLogButton_, Action::NaturalLogarithm}, {integerPartButton_, Action::IntegerPart}});
    // This panel holds no pointer to the bitwise panel, so showing or hiding it is left to whoever
    // receives the signal.
    widgets::onClick(bitwisePanelButton_, [this] { emit bitwisePanelToggleRequested(); });
    // The copy button copies the typed number.
    widgets::onClick(copyButton_, [this] { putOnClipboard(run(commands::plain(Action::CopyEntry)).answer); });
    // The command is made inside the click handler, so it carries the clipboard's text as it is at
    // that click.
    widgets::onClick(pasteButton_, [this] { run(pasteFromClipboard()); });
}

}  // namespace velkor
