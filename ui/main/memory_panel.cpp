/*
 * Builds the controls of the memory cells and keeps them in step with the calculator. A slider
 * move or a button click becomes a command given to run(), and the number and the value are then
 * read back from snapshot(), which stays the one source of what is shown. The control pointers are
 * null until createControls() has run: showCells() and sliderHasFocus() test for that, while the
 * other methods rely on it.
 */
#include "ui/main/memory_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "engine/text_forms.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/error_report.h"

namespace velkor {

void MemoryPanel::createControls()
{
    using Row = widgets::ControlRow<MemoryPanel, QPushButton, QLineEdit, QLabel, QSlider>;
#define CONTROL(name) &MemoryPanel::name##_, #name
    using enum ControlGroup;
    static const Row table[] = {
        {CONTROL(cellNumberLabel), {392, 240, 6, 13}, "0", 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(cellSlider), {408, 240, 137, 25}, "", 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(recallButton), {552, 240, 65, 25}, QT_TRANSLATE_NOOP("MainWindow", "Вспомнить"), 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(storeButton), {616, 240, 73, 25}, QT_TRANSLATE_NOOP("MainWindow", "Запомнить"), 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(cellValueField), {416, 264, 121, 21}, "0", 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(clearCellsButton), {552, 264, 65, 25}, QT_TRANSLATE_NOOP("MainWindow", "Очистить"), 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(addToCellButton), {616, 264, 73, 25}, QT_TRANSLATE_NOOP("MainWindow", "Прибавить"), 0, MovesWithKeypad, MemoryPanel},
    };
#undef CONTROL
    buildTable(this, std::span<const Row>(table));
    cellSlider_->setOrientation(Qt::Horizontal);
    // The slider's position is the cell index itself, which selectCell() passes on unchanged, so
    // this range has to match the 50 cells.
    cellSlider_->setRange(0, 49);
    cellSlider_->setValue(0);
    cellSlider_->setTickPosition(QSlider::TicksBelow);
    cellSlider_->setTickInterval(1);
    cellSlider_->setPageStep(1);
    // The value field shows the selected cell; the buttons change it.
    cellValueField_->setReadOnly(true);
    const std::pair<QPushButton*, Action> cellButtons[] = {
        {recallButton_, Action::RecallCell}, {storeButton_, Action::StoreInCell},
        {clearCellsButton_, Action::ClearCells}, {addToCellButton_, Action::AddToCell},
    };
    // The init capture gives each lambda its own copy of the action, since cellButtons is gone
    // when this method returns.
    for (const auto& [button, action] : cellButtons)
        widgets::onClick(button, [this, action = action] { runOnCells(action); });
    // Connected after the range and the value are set, so the setup above cannot send a command.
    connect(cellSlider_, &QSlider::valueChanged, this, guardedSlot([this] { selectCell(); }));
    showCells();
}

void MemoryPanel::showCells()
{
    if (!cellSlider_)
        return;
    {
        // Without the blocker, setValue() would emit valueChanged and selectCell() would send the
        // calculator its own selection back as a new command.
        const QSignalBlocker quiet(cellSlider_);
        cellSlider_->setValue(snapshot().selectedCell);
    }
    showCellNumber();
    showSelectedCell();
}

void MemoryPanel::showCellNumber()
{
    const QString number = QString::number(snapshot().selectedCell);
    if (cellNumberLabel_->text() == number)
        return;
    cellNumberLabel_->setText(number);
    // The table makes the label 6 pixels wide for "0"; a step from 9 to 10 needs more, so the
    // width follows the text and the height stays.
    cellNumberLabel_->resize(cellNumberLabel_->sizeHint().width(), cellNumberLabel_->height());
}

// The slider keeps the keyboard it is clicked on, so that the arrow keys
// move it; the keys it has no use for still reach the calculator.
void MemoryPanel::settleControls() { cellSlider_->setFocusPolicy(Qt::StrongFocus); }

bool MemoryPanel::sliderHasFocus() const { return cellSlider_ && cellSlider_->hasFocus(); }

void MemoryPanel::showSelectedCell()
{
    const Snapshot& state = snapshot();
    // The index is not checked here: selectedCell must lie within memoryCells.
    const double value = state.memoryCells[std::size_t(state.selectedCell)];
    const QString text = QString::fromStdString(decimalText(value, localeDecimalSeparator()));
    if (cellValueField_->text() != text)
        cellValueField_->setText(text);
}

void MemoryPanel::selectCell()
{
    // The command goes first because both updates below read the selection from the snapshot.
    run(commands::selectCell(cellSlider_->value()));
    showCellNumber();
    showSelectedCell();
}

void MemoryPanel::runOnCells(Action action)
{
    run(commands::plain(action));
    showSelectedCell();
}

}  // namespace velkor
