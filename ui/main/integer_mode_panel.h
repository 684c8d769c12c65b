#pragma once
// The integer mode's panel, which stands beside the bitwise operations: the
// box that switches the mode ("Целые числа"), the word size and the
// signedness, the overflow label, the shifts right and the rotations beside
// the shift left, and the byte swap. It shows what a snapshot says of the
// mode and asks for commands; it changes nothing by itself.

#include <QWidget>

#include <array>

#include "engine/command.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velkor {

class IntegerModePanel : public QWidget {
    Q_OBJECT
public:
    explicit IntegerModePanel(QWidget* parent = nullptr);

    // The panel's size: its controls' places are fixed.
    static constexpr QSize PanelSize{153, 197};

    // Shows the mode, the word and the overflow as the calculator holds
    // them; a screen reader hears when the overflow label changes.
    void showState(const IntegerModeState& state);

    // F5 and the box: asks for the mode the box does not show.
    void toggleIntegerMode();

signals:
    // What the user asked for: the mode, a word size, the signedness, an
    // operator or the byte swap.
    void commandRequested(const velkor::Command& command);

private:
    friend struct IntegerModePanelControls;

    void request(const Command& command) { emit commandRequested(command); }

    QCheckBox* integerModeBox_ = nullptr;
    QLabel* wordSizeCaption_ = nullptr;
    QRadioButton *word8Button_ = nullptr, *word16Button_ = nullptr, *word32Button_ = nullptr, *word64Button_ = nullptr;
    QCheckBox* unsignedBox_ = nullptr;
    QLabel* overflowLabel_ = nullptr;
    QPushButton *shiftRightButton_ = nullptr, *logicalShiftRightButton_ = nullptr, *rotateLeftButton_ = nullptr,
                *rotateRightButton_ = nullptr, *byteSwapButton_ = nullptr;
    QButtonGroup* wordSizes_ = nullptr;
};

}  // namespace velkor
