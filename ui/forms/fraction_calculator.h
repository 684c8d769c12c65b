#pragma once
// The fraction calculator: adds, subtracts, multiplies or divides two common
// fractions with 32-bit integer parts, reduces the result by a fixed list of
// small divisors and shows its decimal value. It works in base 10 and shares
// nothing with the main calculator.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdint>

namespace velkor {

// The operator between the two fractions: '+', '-', '*' or '/'.
extern char FractionOperator;

// Tried in this order; each one as often as it divides both parts.
inline constexpr std::array<std::int32_t, 26> ReductionDivisors{
    2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 87, 91, 93};

// What is left of x after taking away its whole units; a value below 1,
// negative values included, is returned as it is.
double FractionalPart(double x);

// Divides numerator and denominator by every divisor of ReductionDivisors
// that divides both (a negative part is never divisible; 0 is divisible by
// all). 0 over 0 stays as it is.
void ReduceFraction(std::int32_t& numerator, std::int32_t& denominator);

}  // namespace velkor

class FractionCalculator : public QWidget {
    Q_OBJECT
public:
    explicit FractionCalculator(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // numerator of the first fraction
    QLineEdit* Edit2 = nullptr;  // denominator of the first fraction
    QLineEdit* Edit3 = nullptr;  // numerator of the second fraction
    QLineEdit* Edit4 = nullptr;  // denominator of the second fraction
    QLineEdit* Edit5 = nullptr;  // numerator of the result
    QLineEdit* Edit6 = nullptr;  // denominator of the result
    QLineEdit* Edit7 = nullptr;  // decimal value of the result, or the error text
    QFrame* Shape1 = nullptr;    // fraction lines
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    QLabel* Label1 = nullptr;    // the current operator
    QLabel* Label2 = nullptr;    // "="
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;  // +
    QPushButton* Button2 = nullptr;  // -
    QPushButton* Button3 = nullptr;  // *
    QPushButton* Button4 = nullptr;  // /
    QPushButton* Button5 = nullptr;  // "Считать!"
    QToolButton* SpeedButton1 = nullptr;  // result into the first fraction
    QToolButton* SpeedButton2 = nullptr;  // result into the second fraction

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

private:
    void SelectOperator(char op);
};
