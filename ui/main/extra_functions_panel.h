#pragma once
// The extra functions: pi, 1/x, the logarithms, the integer part, the
// clipboard buttons and the key that shows the bitwise panel.

#include "ui/main/function_panel.h"

class QPushButton;

namespace velkor {

class ExtraFunctionsPanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit ExtraFunctionsPanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::ExtraGroup) {}

signals:
    // "Побитовые" shows or hides the bitwise panel.
    void bitwisePanelToggleRequested();

protected:
    void createControls() override;

private:
    QPushButton *piButton_ = nullptr, *reciprocalButton_ = nullptr, *commonLogButton_ = nullptr, *naturalLogButton_ = nullptr,
                *bitwisePanelButton_ = nullptr, *integerPartButton_ = nullptr, *copyButton_ = nullptr, *pasteButton_ = nullptr;
};

}  // namespace velkor
