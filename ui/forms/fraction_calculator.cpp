#include "ui/forms/fraction_calculator.h"

#include <QPalette>

#include <array>
#include <utility>

#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace {

using Row = velkor::widgets::ControlRow<FractionCalculator, QLineEdit, QFrame, QLabel, QPushButton, QToolButton>;
using velkor::widgets::ReadOnly;
using velkor::widgets::FlatButton;
using velkor::widgets::NoTabStop;

// In tab order.
const std::array<Row, 20> FractionControls{{
    {&FractionCalculator::firstNumeratorField, "firstNumeratorField", {8, 16, 73, 24}, "1", 13},
    {&FractionCalculator::firstDenominatorField, "firstDenominatorField", {8, 62, 73, 24}, "1", 13},
    {&FractionCalculator::secondNumeratorField, "secondNumeratorField", {112, 16, 73, 24}, "1", 13},
    {&FractionCalculator::secondDenominatorField, "secondDenominatorField", {112, 62, 73, 24}, "1", 13},
    {&FractionCalculator::resultNumeratorField, "resultNumeratorField", {216, 16, 73, 24}, "1", 13, ReadOnly},
    {&FractionCalculator::resultDenominatorField, "resultDenominatorField", {216, 62, 73, 24}, "1", 13, ReadOnly},
    {&FractionCalculator::plusButton, "plusButton", {72, 88, 25, 25}, "+", 21},
    {&FractionCalculator::minusButton, "minusButton", {72, 112, 25, 25}, "-", 21},
    {&FractionCalculator::timesButton, "timesButton", {96, 88, 25, 25}, "*", 21},
    {&FractionCalculator::divideButton, "divideButton", {96, 112, 25, 25}, "/", 21},
    {&FractionCalculator::calculateButton, "calculateButton", {176, 96, 75, 25}, "Считать!"},
    {&FractionCalculator::decimalResultField, "decimalResultField", {8, 160, 281, 21}, "0"},
    {&FractionCalculator::firstFractionBar, "firstFractionBar", {11, 48, 65, 3}},
    {&FractionCalculator::secondFractionBar, "secondFractionBar", {117, 48, 65, 3}},
    {&FractionCalculator::resultFractionBar, "resultFractionBar", {216, 48, 65, 3}},
    {&FractionCalculator::operatorLabel, "operatorLabel", {88, 32, 14, 32}, "+", 27},
    {&FractionCalculator::equalsLabel, "equalsLabel", {192, 32, 14, 32}, "=", 27},
    {&FractionCalculator::decimalCaptionLabel, "decimalCaptionLabel", {152, 136, 128, 13}, "Десятичный эквивалент:"},
    {&FractionCalculator::resultToFirstButton, "resultToFirstButton", {296, 40, 23, 22}, "←1", 0, FlatButton | NoTabStop},
    {&FractionCalculator::resultToSecondButton, "resultToSecondButton", {336, 40, 23, 22}, "←2", 0, FlatButton | NoTabStop},
}};

// A fraction as its two fields show it.
velkor::Fraction fieldFraction(const QLineEdit* numeratorField, const QLineEdit* denominatorField)
{
    return {velkor::parseFractionPart(numeratorField->text().toStdString()),
            velkor::parseFractionPart(denominatorField->text().toStdString())};
}

}  // namespace

FractionCalculator::FractionCalculator(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(192, 114);
    velkor::widgets::keepOuterSize(this, QSize(503, 238));
    velkor::widgets::keepInsideScreen(this);

    velkor::widgets::buildControls(this, std::span<const Row>(FractionControls));
    for (QFrame* bar : {firstFractionBar, secondFractionBar, resultFractionBar}) {
        QPalette black = bar->palette();
        black.setColor(QPalette::Window, Qt::black);
        bar->setPalette(black);
        bar->setAutoFillBackground(true);
    }

    // What the copy buttons do is said by a tooltip and, to a screen reader,
    // by their names.
    for (const auto& [button, name] : {std::pair{resultToFirstButton, "результат в первую дробь"},
                                        std::pair{resultToSecondButton, "результат во вторую дробь"}}) {
        const QString said = QString::fromUtf8(name);
        button->setAccessibleName(said);
        button->setToolTip(said.left(1).toUpper() + said.mid(1));
    }

    velkor::widgets::connectClicks<FractionCalculator>(this, {
        {plusButton, &FractionCalculator::choosePlus},
        {minusButton, &FractionCalculator::chooseMinus},
        {timesButton, &FractionCalculator::chooseTimes},
        {divideButton, &FractionCalculator::chooseDivide},
        {calculateButton, &FractionCalculator::calculate},
        {resultToFirstButton, &FractionCalculator::moveResultToFirst},
        {resultToSecondButton, &FractionCalculator::moveResultToSecond},
    });
}

void FractionCalculator::selectOperator(velkor::FractionOperator op)
{
    fractionOperator_ = op;
    operatorLabel->setText(QString(QLatin1Char(velkor::operatorSymbol(op))));
    velkor::widgets::fitText(operatorLabel);
}

void FractionCalculator::choosePlus() { selectOperator(velkor::FractionOperator::Plus); }
void FractionCalculator::chooseMinus() { selectOperator(velkor::FractionOperator::Minus); }
void FractionCalculator::chooseTimes() { selectOperator(velkor::FractionOperator::Times); }
void FractionCalculator::chooseDivide() { selectOperator(velkor::FractionOperator::Divide); }

void FractionCalculator::calculate()
{
    const velkor::FractionResult result =
        velkor::calculateFraction(fieldFraction(firstNumeratorField, firstDenominatorField), fractionOperator_,
                                  fieldFraction(secondNumeratorField, secondDenominatorField),
                                  velkor::localeDecimalSeparator());
    resultNumeratorField->setText(QString::fromStdString(result.numeratorText));
    resultDenominatorField->setText(QString::fromStdString(result.denominatorText));
    decimalResultField->setText(QString::fromStdString(result.decimalValueText));
}

void FractionCalculator::moveResultToFirst()
{
    firstNumeratorField->setText(resultNumeratorField->text());
    firstDenominatorField->setText(resultDenominatorField->text());
}

void FractionCalculator::moveResultToSecond()
{
    secondNumeratorField->setText(resultNumeratorField->text());
    secondDenominatorField->setText(resultDenominatorField->text());
}
