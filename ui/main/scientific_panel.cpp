/*
 * Builds the keys of the scientific panel from one table and turns their clicks into calculator
 * commands. createControls fills the member pointers and connects each function key to evaluate,
 * which reads the degrees button and the inverse box at the click. The memory key and the angle
 * controls run no command; they only emit signals. Until the controls exist the pointers are null:
 * radians and inverse allow for that, setAngle builds first, and evaluate relies on being reached
 * from a built button.
 */
#include "ui/main/scientific_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

namespace velkor {

void ScientificPanel::createControls()
{
    using Row = widgets::ControlRow<ScientificPanel, QPushButton, QFrame, QRadioButton, QCheckBox>;
// One argument gives both the member's address and its name as text, so the two cannot differ:
// sineButton becomes &ScientificPanel::sineButton_ and "sineButton".
#define CONTROL(name) &ScientificPanel::name##_, #name
    using enum ControlGroup;
    // Neighbouring keys overlap by a pixel or two: the root key starts at 400 and is 81 wide, so
    // it shares column 480 with the square key.
    static const Row table[] = {
        {CONTROL(squareRootButton), {400, 80, 81, 25}, QT_TRANSLATE_NOOP("MainWindow", "Корень"), 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(squareButton), {480, 80, 73, 25}, QT_TRANSLATE_NOOP("MainWindow", "Квадрат"), 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(sineButton), {400, 104, 40, 25}, "sin", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(cosineButton), {438, 104, 40, 25}, "cos", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(tangentButton), {476, 104, 40, 25}, "tg", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(cotangentButton), {514, 104, 39, 25}, "ctg", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(angleUnitPanel), {400, 128, 153, 49}, "", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(remainderButton), {400, 176, 153, 25}, QT_TRANSLATE_NOOP("MainWindow", "Остаток от деления"), 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(memoryPanelButton), {400, 200, 153, 25}, QT_TRANSLATE_NOOP("MainWindow", "Управление памятью"), 0, MovesWithKeypad, ScientificGroup},
        // inside angleUnitPanel, placed relative to it
        {CONTROL(degreesButton), {3, 0, 70, 17}, QT_TRANSLATE_NOOP("MainWindow", "градусы"), 0, widgets::NoOption, Inner, &ScientificPanel::angleUnitPanel_},
        {CONTROL(radiansButton), {75, 0, 70, 17}, QT_TRANSLATE_NOOP("MainWindow", "радианы"), 0, widgets::NoOption, Inner, &ScientificPanel::angleUnitPanel_},
        {CONTROL(inverseFunctionBox), {8, 24, 129, 17}, QT_TRANSLATE_NOOP("MainWindow", "Обратная функция"), 0, widgets::NoOption, Inner, &ScientificPanel::angleUnitPanel_},
    };
#undef CONTROL
    buildTable(this, std::span<const Row>(table));
    angleUnitPanel_->setFrameShape(QFrame::NoFrame);
    degreesButton_->setChecked(true);

    using enum ScientificFunction;
    const std::pair<QPushButton*, ScientificFunction> functions[] = {
        {squareRootButton_, SquareRoot}, {squareButton_, Square}, {sineButton_, Sine},
        {cosineButton_, Cosine},         {tangentButton_, Tangent}, {cotangentButton_, Cotangent},
    };
    // The array is local, so each lambda copies its function; a reference would dangle by the time
    // of the click.
    for (const auto& [button, function] : functions) {
        widgets::onClick(button, [this, function = function] { evaluate(function); });
        // This command is made with fixed flags, degrees and no inverse, whatever the controls
        // show; a click makes its own in evaluate.
        asksFor(button, commands::function(function, true, false));
    }
    runOnClick({{remainderButton_, Action::Remainder}});
    widgets::onClick(memoryPanelButton_, [this] { emit memoryPanelToggleRequested(); });
    // Of the two radio buttons only radiansButton_ is connected: a change of unit toggles both,
    // and connecting both would emit angleChanged twice.
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(radiansButton_), static_cast<QAbstractButton*>(inverseFunctionBox_)})
        connect(box, &QAbstractButton::toggled, this, &ScientificPanel::angleChanged);
}

bool ScientificPanel::radians() const { return radiansButton_ && radiansButton_->isChecked(); }
bool ScientificPanel::inverse() const { return inverseFunctionBox_ && inverseFunctionBox_->isChecked(); }

void ScientificPanel::setAngle(bool radians, bool inverse)
{
    build();
    (radians ? radiansButton_ : degreesButton_)->setChecked(true);
    // setChecked emits toggled only on a real change, but unit and box change one after the other.
    // From degrees without inverse, setAngle(true, true) emits angleChanged twice, the first time
    // with inverse() still false.
    inverseFunctionBox_->setChecked(inverse);
}

void ScientificPanel::evaluate(ScientificFunction function)
{
    run(commands::function(function, degreesButton_->isChecked(), inverseFunctionBox_->isChecked()));
}

}  // namespace velkor
