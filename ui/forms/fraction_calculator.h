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

    QLineEdit* firstNumeratorField = nullptr;  // numerator of the first fraction
    QLineEdit* firstDenominatorField = nullptr;  // denominator of the first fraction
    QLineEdit* secondNumeratorField = nullptr;  // numerator of the second fraction
    QLineEdit* secondDenominatorField = nullptr;  // denominator of the second fraction
    QLineEdit* resultNumeratorField = nullptr;  // numerator of the result
    QLineEdit* resultDenominatorField = nullptr;  // denominator of the result
    QLineEdit* decimalResultField = nullptr;  // decimal value of the result, or the error text
    QFrame* Shape1 = nullptr;    // fraction lines
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    QLabel* operatorLabel = nullptr;    // the current operator
    QLabel* equalsLabel = nullptr;    // "="
    QLabel* decimalCaptionLabel = nullptr;
    QPushButton* plusButton = nullptr;  // +
    QPushButton* minusButton = nullptr;  // -
    QPushButton* timesButton = nullptr;  // *
    QPushButton* divideButton = nullptr;  // /
    QPushButton* calculateButton = nullptr;  // "Считать!"
    QToolButton* resultToFirstButton = nullptr;  // result into the first fraction
    QToolButton* resultToSecondButton = nullptr;  // result into the second fraction

    void choosePlus();
    void chooseMinus();
    void chooseTimes();
    void chooseDivide();
    void calculate();
    void moveResultToFirst();
    void moveResultToSecond();

private:
    void SelectOperator(char op);
};
