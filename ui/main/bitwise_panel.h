#pragma once
// The bitwise operations: НЕ, ИЛИ, нИЛИ, И and the shift.

#include "ui/main/function_panel.h"

class QPushButton;

namespace velkor {

class BitwisePanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit BitwisePanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::BitwisePanel) {}

protected:
    void createControls() override;

private:
    QPushButton *bitwiseNotButton_ = nullptr, *bitwiseOrButton_ = nullptr, *bitwiseXorButton_ = nullptr,
                *bitwiseAndButton_ = nullptr, *shiftButton_ = nullptr;
};

}  // namespace velkor
