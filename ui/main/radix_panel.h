#pragma once
// The radix group: "Ввести систему счисления", "Перевести" and the
// letter-digit keys a to t, which type the digits 10 to 29 where the base
// has them.

#include <array>

#include "ui/main/function_panel.h"

class QPushButton;

namespace velkor {

class LetterDigitButton;

class RadixPanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit RadixPanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::RadixGroup) {}

    // The letter-digit keys the radix lacks are disabled, and so drawn dimmed.
    void showRadix(int radix);

signals:
    // "Ввести систему счисления": a new base, the digits read in it.
    void radixChangeRequested();
    // "Перевести": the typed number written in a new base.
    void conversionRequested();

protected:
    void createControls() override;

private:
    // A click on a letter-digit key: the digit value 10 + index (a to t).
    void typeLetterDigit(int index);

    QPushButton *radixButton_ = nullptr, *convertButton_ = nullptr;
    // The letter-digit keys a to t: the digit values 10 to 29.
    std::array<LetterDigitButton*, 20> letterDigitButtons_{};
};

}  // namespace velkor
