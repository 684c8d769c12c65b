#include "ui/forms/fraction_calculator.h"

#include <QLocale>
#include <QPalette>

#include <cmath>

#include "ui/common/error_report.h"
#include "engine/arithmetic_faults.h"
#include "engine/text_forms.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace velkor {

char FractionOperator = '+';

double FractionalPart(double x)
{
    // Taking away one unit at a time is exact for every double below 2^53,
    // so the remainder is x - floor(x); computed at once, it does not take
    // billions of steps for a large numerator.
    if (x < 1.0)
        return x;
    return x - std::floor(x);
}

void ReduceFraction(std::int32_t& numerator, std::int32_t& denominator)
{
    // Every divisor divides 0 over 0 for ever.
    if (numerator == 0 && denominator == 0)
        return;
    for (const std::int32_t t : ReductionDivisors) {
        while (FractionalPart(static_cast<double>(numerator) / t) == 0.0 &&
               FractionalPart(static_cast<double>(denominator) / t) == 0.0) {
            numerator /= t;
            denominator /= t;
        }
    }
}

}  // namespace velkor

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
    {&FractionCalculator::Shape1, "Shape1", {11, 48, 65, 3}},
    {&FractionCalculator::Shape2, "Shape2", {117, 48, 65, 3}},
    {&FractionCalculator::Shape3, "Shape3", {216, 48, 65, 3}},
    {&FractionCalculator::operatorLabel, "operatorLabel", {88, 32, 14, 32}, "+", 27},
    {&FractionCalculator::equalsLabel, "equalsLabel", {192, 32, 14, 32}, "=", 27},
    {&FractionCalculator::decimalCaptionLabel, "decimalCaptionLabel", {152, 136, 128, 13}, "Десятичный эквивалент:"},
    {&FractionCalculator::resultToFirstButton, "resultToFirstButton", {296, 40, 23, 22}, "", 0, FlatButton | NoTabStop},
    {&FractionCalculator::resultToSecondButton, "resultToSecondButton", {336, 40, 23, 22}, "", 0, FlatButton | NoTabStop},
}};

// The four fields of the two fractions read as integers; what the parser
// rejects counts as 0.
std::int32_t FieldValue(const QLineEdit* field)
{
    return velkor::parseInteger(field->text().toStdString()).value_or(0);
}

// 32-bit products and sums wrap around in two's complement.
std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return velkor::checked::wrap32(static_cast<std::int64_t>(a) * b);
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return velkor::checked::wrap32(static_cast<std::int64_t>(a) + b);
}

std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return velkor::checked::wrap32(static_cast<std::int64_t>(a) - b);
}

}  // namespace

FractionCalculator::FractionCalculator(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));
    setFont(velkor::widgets::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(192, 114);
    velkor::widgets::KeepOuterSize(this, QSize(503, 238));

    velkor::widgets::BuildControls(this, std::span<const Row>(FractionControls));
    for (QFrame* bar : {Shape1, Shape2, Shape3}) {
        QPalette black = bar->palette();
        black.setColor(QPalette::Window, Qt::black);
        bar->setPalette(black);
        bar->setAutoFillBackground(true);
    }

    velkor::widgets::OnClick(plusButton, [this] { choosePlus(); });
    velkor::widgets::OnClick(minusButton, [this] { chooseMinus(); });
    velkor::widgets::OnClick(timesButton, [this] { chooseTimes(); });
    velkor::widgets::OnClick(divideButton, [this] { chooseDivide(); });
    velkor::widgets::OnClick(calculateButton, [this] { calculate(); });
    velkor::widgets::OnClick(resultToFirstButton, [this] { moveResultToFirst(); });
    velkor::widgets::OnClick(resultToSecondButton, [this] { moveResultToSecond(); });
}

void FractionCalculator::SelectOperator(char op)
{
    velkor::FractionOperator = op;
    operatorLabel->setText(QString(QLatin1Char(op)));
    velkor::widgets::FitText(operatorLabel);
}

void FractionCalculator::choosePlus() { SelectOperator('+'); }
void FractionCalculator::chooseMinus() { SelectOperator('-'); }
void FractionCalculator::chooseTimes() { SelectOperator('*'); }
void FractionCalculator::chooseDivide() { SelectOperator('/'); }

void FractionCalculator::calculate()
{
    const std::int32_t a = FieldValue(firstNumeratorField);
    const std::int32_t b = FieldValue(firstDenominatorField);
    const std::int32_t c = FieldValue(secondNumeratorField);
    const std::int32_t d = FieldValue(secondDenominatorField);

    std::int32_t p = 0;
    std::int32_t q = 0;
    switch (velkor::FractionOperator) {
    case '+':
        p = WrapAdd(WrapMul(a, d), WrapMul(c, b));
        q = WrapMul(b, d);
        break;
    case '-':
        p = WrapSub(WrapMul(a, d), WrapMul(c, b));
        q = WrapMul(b, d);
        break;
    case '*':
        p = WrapMul(a, c);
        q = WrapMul(b, d);
        break;
    case '/':
        p = WrapMul(a, d);
        q = WrapMul(b, c);
        break;
    }

    velkor::ReduceFraction(p, q);
    resultNumeratorField->setText(QString::fromStdString(velkor::integerText(p)));
    resultDenominatorField->setText(QString::fromStdString(velkor::integerText(q)));
    if (q == 0) {
        decimalResultField->setText(QString::fromUtf8("неверный формат дроби(деление на нуль?)"));
        return;
    }
    const double value = static_cast<double>(p) / static_cast<double>(q);
    decimalResultField->setText(QString::fromStdString(velkor::decimalText(value, velkor::localeDecimalSeparator())));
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
