#pragma once
// The fraction calculator: adds, subtracts, multiplies or divides two common
// fractions with 64-bit integer parts exactly, reduces the result by the
// greatest common divisor and shows its decimal value; a calculation without
// a result shows its message in red instead. It works in base 10 and shares
// nothing with the main calculator.

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>

#include "engine/fraction_arithmetic.h"

class FractionCalculator : public QWidget {
    Q_OBJECT
public:
    explicit FractionCalculator(QWidget* parent = nullptr);

    void choosePlus();
    void chooseMinus();
    void chooseTimes();
    void chooseDivide();
    void calculate();
    void moveResultToFirst();
    void moveResultToSecond();

private:
    friend struct FractionCalculatorControls;

    // The controls (those of the table built through FractionCalculatorControls).
    QLineEdit* firstNumeratorField_ = nullptr;  // numerator of the first fraction
    QLineEdit* firstDenominatorField_ = nullptr;  // denominator of the first fraction
    QLineEdit* secondNumeratorField_ = nullptr;  // numerator of the second fraction
    QLineEdit* secondDenominatorField_ = nullptr;  // denominator of the second fraction
    QLineEdit* resultNumeratorField_ = nullptr;  // numerator of the result
    QLineEdit* resultDenominatorField_ = nullptr;  // denominator of the result
    QLineEdit* decimalResultField_ = nullptr;  // decimal value of the result, or the error text
    QFrame* firstFractionBar_ = nullptr;  // fraction line of the first fraction
    QFrame* secondFractionBar_ = nullptr;  // fraction line of the second fraction
    QFrame* resultFractionBar_ = nullptr;  // fraction line of the result
    QLabel* operatorLabel_ = nullptr;    // the current operator
    QLabel* equalsLabel_ = nullptr;    // "="
    QLabel* decimalCaptionLabel_ = nullptr;
    QPushButton* plusButton_ = nullptr;  // +
    QPushButton* minusButton_ = nullptr;  // -
    QPushButton* timesButton_ = nullptr;  // *
    QPushButton* divideButton_ = nullptr;  // /
    QPushButton* calculateButton_ = nullptr;  // "Считать!"
    QToolButton* resultToFirstButton_ = nullptr;  // result into the first fraction
    QToolButton* resultToSecondButton_ = nullptr;  // result into the second fraction

    void selectOperator(velkor::FractionOperator op);
    std::array<QLineEdit*, 4> inputFields() const;
    void showMessage(const QString& message);
    void setDecimalText(const QString& text, const QColor& colour);

    QColor decimalTextColour_;

    // The operator between the two fractions; it stays while the window is
    // hidden.
    velkor::FractionOperator fractionOperator_ = velkor::FractionOperator::Plus;
};
