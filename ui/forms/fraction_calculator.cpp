#include "ui/forms/fraction_calculator.h"

#include <QPalette>

#include <array>
#include <optional>
#include <utility>

#include "ui/common/engine_texts.h"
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
    {&FractionCalculator::calculateButton, "calculateButton", {176, 96, 75, 25}, QT_TRANSLATE_NOOP("FractionCalculator", "Считать!")},
    {&FractionCalculator::decimalResultField, "decimalResultField", {8, 160, 281, 21}, "0"},
    {&FractionCalculator::firstFractionBar, "firstFractionBar", {11, 48, 65, 3}},
    {&FractionCalculator::secondFractionBar, "secondFractionBar", {117, 48, 65, 3}},
    {&FractionCalculator::resultFractionBar, "resultFractionBar", {216, 48, 65, 3}},
    {&FractionCalculator::operatorLabel, "operatorLabel", {88, 32, 14, 32}, "+", 27},
    {&FractionCalculator::equalsLabel, "equalsLabel", {192, 32, 14, 32}, "=", 27},
    {&FractionCalculator::decimalCaptionLabel, "decimalCaptionLabel", {152, 136, 128, 13}, QT_TRANSLATE_NOOP("FractionCalculator", "Десятичный эквивалент:")},
    {&FractionCalculator::resultToFirstButton, "resultToFirstButton", {296, 40, 23, 22}, "←1", 0, FlatButton | NoTabStop},
    {&FractionCalculator::resultToSecondButton, "resultToSecondButton", {336, 40, 23, 22}, "←2", 0, FlatButton | NoTabStop},
}};

}  // namespace

FractionCalculator::FractionCalculator(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Дробный калькулятор. Приложение к velkor-калькулятор."));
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
    for (const auto& [button, name] : {std::pair{resultToFirstButton, QT_TR_NOOP("результат в первую дробь")},
                                        std::pair{resultToSecondButton, QT_TR_NOOP("результат во вторую дробь")}}) {
        const QString said = tr(name);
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
    // Enter in a field computes, as "Считать!" does.
    for (QLineEdit* field : inputFields())
        connect(field, &QLineEdit::returnPressed, this, velkor::guardedSlot([this] { calculate(); }));

    const std::pair<QWidget*, const char*> names[] = {
        {firstNumeratorField, QT_TR_NOOP("числитель 1")},
        {firstDenominatorField, QT_TR_NOOP("знаменатель 1")},
        {secondNumeratorField, QT_TR_NOOP("числитель 2")},
        {secondDenominatorField, QT_TR_NOOP("знаменатель 2")},
        {resultNumeratorField, QT_TR_NOOP("числитель результата")},
        {resultDenominatorField, QT_TR_NOOP("знаменатель результата")},
        {decimalResultField, QT_TR_NOOP("десятичное значение")},
        {plusButton, QT_TR_NOOP("сложение")},
        {minusButton, QT_TR_NOOP("вычитание")},
        {timesButton, QT_TR_NOOP("умножение")},
        {divideButton, QT_TR_NOOP("деление")},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(tr(name));
    decimalTextColour_ = decimalResultField->palette().color(QPalette::Text);
}

std::array<QLineEdit*, 4> FractionCalculator::inputFields() const
{
    return {firstNumeratorField, firstDenominatorField, secondNumeratorField, secondDenominatorField};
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
    // A field that holds no integer is named in the message.
    std::array<std::int64_t, 4> parts{};
    const std::array<QLineEdit*, 4> fields = inputFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<std::int64_t> part = velkor::parseFractionPart(fields[i]->text().toStdString());
        if (!part) {
            showMessage(tr("В поле «%1» не целое число.").arg(fields[i]->accessibleName()));
            return;
        }
        parts[i] = *part;
    }
    const velkor::FractionResult result =
        velkor::calculateFraction({parts[0], parts[1]}, fractionOperator_, {parts[2], parts[3]},
                                  velkor::localeDecimalSeparator());
    if (!result.message.empty()) {
        showMessage(velkor::engineText(result.message));
        return;
    }
    resultNumeratorField->setText(QString::fromStdString(result.numeratorText));
    resultDenominatorField->setText(QString::fromStdString(result.denominatorText));
    setDecimalText(QString::fromStdString(result.decimalValueText), decimalTextColour_);
}

// A calculation without a result: the result fields empty, the message in
// red where the decimal value stands.
void FractionCalculator::showMessage(const QString& message)
{
    resultNumeratorField->clear();
    resultDenominatorField->clear();
    setDecimalText(message, Qt::red);
}

void FractionCalculator::setDecimalText(const QString& text, const QColor& colour)
{
    QPalette palette = decimalResultField->palette();
    palette.setColor(QPalette::Text, colour);
    decimalResultField->setPalette(palette);
    decimalResultField->setText(text);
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
