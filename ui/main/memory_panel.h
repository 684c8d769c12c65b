#pragma once
// The memory cells: the slider that selects one of the 50 cells, its number
// and its value, and "Вспомнить", "Запомнить", "Очистить", "Прибавить".

#include "ui/main/function_panel.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace velkor {

class MemoryPanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit MemoryPanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::MemoryPanel) {}

    // Whether the slider has the keyboard: the keys it has no use for reach
    // the calculator from there.
    bool sliderHasFocus() const;
    // The slider, the number and the value show the calculator's selected
    // cell (a state put back, the cells cleared from elsewhere).
    void showCells();

protected:
    void createControls() override;
    void settleControls() override;

private:
    void selectCell();
    // A command of the memory cells, then the selected cell shown (unless
    // the command failed).
    void runOnCells(Action action);
    // cellValueField shows the selected cell.
    void showSelectedCell();
    void showCellNumber();

    QLabel* cellNumberLabel_ = nullptr;
    QSlider* cellSlider_ = nullptr;
    QPushButton *recallButton_ = nullptr, *storeButton_ = nullptr, *clearCellsButton_ = nullptr, *addToCellButton_ = nullptr;
    QLineEdit* cellValueField_ = nullptr;
};

}  // namespace velkor
