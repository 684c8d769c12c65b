#pragma once
// The bitwise operations: НЕ, ИЛИ, нИЛИ, И and the shift, and with them
// the integer mode's tools: its panel (the mode, the word, the overflow, the
// shifts right, the rotations, the byte swap), the base strip and the bit
// view, which stand under the keypad and the other panels.

#include "ui/main/function_panel.h"

class QPushButton;

namespace velkor {

class BaseStrip;
class BitView;
class IntegerModePanel;

class BitwisePanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit BitwisePanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::BitwisePanel) {}

    // The buttons' states, and the integer mode's tools, as the calculator
    // holds them.
    void showState(const Snapshot& snapshot) override;

protected:
    void createControls() override;

private:
    QPushButton *bitwiseNotButton_ = nullptr, *bitwiseOrButton_ = nullptr, *bitwiseXorButton_ = nullptr,
                *bitwiseAndButton_ = nullptr, *shiftButton_ = nullptr;
    IntegerModePanel* integerModePanel_ = nullptr;
    BaseStrip* baseStrip_ = nullptr;
    BitView* bitView_ = nullptr;
};

}  // namespace velkor
