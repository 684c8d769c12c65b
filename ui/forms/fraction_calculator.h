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

    // The colour of the field's text while it shows a message.
    QColor decimalTextColour() const { return decimalResultField->palette().color(QPalette::Text); }

private:
    void selectOperator(velkor::FractionOperator op);
    std::array<QLineEdit*, 4> inputFields() const;
    void showMessage(const QString& message);
    void setDecimalText(const QString& text, const QColor& colour);

    QColor decimalTextColour_;

    velkor::FractionOperator fractionOperator_ = velkor::FractionOperator::Plus;
};
