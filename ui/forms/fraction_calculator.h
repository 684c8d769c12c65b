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

#include "engine/fraction_arithmetic.h"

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
    QFrame* firstFractionBar = nullptr;  // fraction line of the first fraction
    QFrame* secondFractionBar = nullptr;  // fraction line of the second fraction
    QFrame* resultFractionBar = nullptr;  // fraction line of the result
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

    // The operator between the two fractions; it stays while the window is
    // hidden.
    velkor::FractionOperator fractionOperator() const { return fractionOperator_; }

private:
    void selectOperator(velkor::FractionOperator op);

    velkor::FractionOperator fractionOperator_ = velkor::FractionOperator::Plus;
};
