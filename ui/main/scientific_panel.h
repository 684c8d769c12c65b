#pragma once
// The scientific functions: the square root and the square, the
// trigonometric functions with the angle unit and the inverse box, the
// remainder, and the key that shows the memory panel.

#include "ui/main/function_panel.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;

namespace velkor {

class ScientificPanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit ScientificPanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::ScientificGroup) {}

    // The angle unit and the inverse box: degrees and no inverse while the
    // panel is not built.
    bool radians() const;
    bool inverse() const;
    // Sets them, the panel built first.
    void setAngle(bool radians, bool inverse);

signals:
    // "Управление памятью" shows or hides the memory panel.
    void memoryPanelToggleRequested();
    // The angle unit or the inverse box changed.
    void angleChanged();

protected:
    void createControls() override;

private:
    // The function goes to the calculator with the angle unit and the
    // inverse box as they are at the click.
    void evaluate(ScientificFunction function);

    QPushButton *squareRootButton_ = nullptr, *squareButton_ = nullptr, *sineButton_ = nullptr, *cosineButton_ = nullptr,
                *tangentButton_ = nullptr, *cotangentButton_ = nullptr, *remainderButton_ = nullptr, *memoryPanelButton_ = nullptr;
    QFrame* angleUnitPanel_ = nullptr;
    QRadioButton *degreesButton_ = nullptr, *radiansButton_ = nullptr;
    QCheckBox* inverseFunctionBox_ = nullptr;
};

}  // namespace velkor
