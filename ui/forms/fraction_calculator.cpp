/*
 * Builds the window for arithmetic on two typed fractions. The constructor creates the controls
 * from a static table, and the other methods rely on the member pointers it fills. An operator
 * button records the pending operator and its sign, while the arithmetic waits for calculate(),
 * reached by its button or by Enter in an input field. calculate() parses the four inputs, passes
 * them to the engine and ends either in the three result fields or in showMessage(), so a failed
 * run leaves no old result on show. The copy buttons feed a result back as an operand.
 */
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
}  // namespace

// Stands outside the unnamed namespace because the window befriends the global name; a struct of
// the same name inside that namespace would be another type, without access to the private control
// pointers.
struct FractionCalculatorControls {
    static std::span<const Row> rows()
    {
        // Static, so the span returned below stays valid after the call. The size must grow with
        // the rows. Each place is left, top, width and height inside the window: the result column
        // ends at 216 + 73 = 289, where the decimal field also ends (8 + 281).
        static const std::array<Row, 20> controls{{
            {&FractionCalculator::firstNumeratorField_, "firstNumeratorField", {8, 16, 73, 24}, "1", 13},
            {&FractionCalculator::firstDenominatorField_, "firstDenominatorField", {8, 62, 73, 24}, "1", 13},
            {&FractionCalculator::secondNumeratorField_, "secondNumeratorField", {112, 16, 73, 24}, "1", 13},
            {&FractionCalculator::secondDenominatorField_, "secondDenominatorField", {112, 62, 73, 24}, "1", 13},
            {&FractionCalculator::resultNumeratorField_, "resultNumeratorField", {216, 16, 73, 24}, "1", 13, ReadOnly},
            {&FractionCalculator::resultDenominatorField_, "resultDenominatorField", {216, 62, 73, 24}, "1", 13, ReadOnly},
            {&FractionCalculator::plusButton_, "plusButton", {72, 88, 25, 25}, "+", 21},
            {&FractionCalculator::minusButton_, "minusButton", {72, 112, 25, 25}, "-", 21},
            {&FractionCalculator::timesButton_, "timesButton", {96, 88, 25, 25}, "*", 21},
            {&FractionCalculator::divideButton_, "divideButton", {96, 112, 25, 25}, "/", 21},
            {&FractionCalculator::calculateButton_, "calculateButton", {176, 96, 75, 25}, QT_TRANSLATE_NOOP("FractionCalculator", "Считать!")},
            {&FractionCalculator::decimalResultField_, "decimalResultField", {8, 160, 281, 21}, "0"},
            {&FractionCalculator::firstFractionBar_, "firstFractionBar", {11, 48, 65, 3}},
            {&FractionCalculator::secondFractionBar_, "secondFractionBar", {117, 48, 65, 3}},
            {&FractionCalculator::resultFractionBar_, "resultFractionBar", {216, 48, 65, 3}},
            {&FractionCalculator::operatorLabel_, "operatorLabel", {88, 32, 14, 32}, "+", 27},
            {&FractionCalculator::equalsLabel_, "equalsLabel", {192, 32, 14, 32}, "=", 27},
            {&FractionCalculator::decimalCaptionLabel_, "decimalCaptionLabel", {152, 136, 128, 13}, QT_TRANSLATE_NOOP("FractionCalculator", "Десятичный эквивалент:")},
            {&FractionCalculator::resultToFirstButton_, "resultToFirstButton", {296, 40, 23, 22}, "←1", 0, FlatButton | NoTabStop},
            {&FractionCalculator::resultToSecondButton_, "resultToSecondButton", {336, 40, 23, 22}, "←2", 0, FlatButton | NoTabStop},
        }};
        return controls;
    }
};

FractionCalculator::FractionCalculator(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Дробный калькулятор. Приложение к velkor-калькулятор."));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(192, 114);
    velkor::widgets::keepOuterSize(this, QSize(503, 238));
    velkor::widgets::keepInsideScreen(this);

    // Has to come before everything below, since the control pointers are null until the table is
    // built.
    velkor::widgets::buildControls(this, FractionCalculatorControls::rows());
    // A bar is a frame with no text or shape of its own; filling its 65 by 3 rectangle with a
    // black window colour is what makes it a line.
    for (QFrame* bar : {firstFractionBar_, secondFractionBar_, resultFractionBar_}) {
        QPalette black = bar->palette();
        black.setColor(QPalette::Window, Qt::black);
        bar->setPalette(black);
        bar->setAutoFillBackground(true);
    }

    // What the copy buttons do is said by a tooltip and, to a screen reader,
    // by their names.
    for (const auto& [button, name] : {std::pair{resultToFirstButton_, QT_TR_NOOP("результат в первую дробь")},
                                        std::pair{resultToSecondButton_, QT_TR_NOOP("результат во вторую дробь")}}) {
        const QString said = tr(name);
        button->setAccessibleName(said);
        // The tooltip is the accessible name with a capital first letter: "результат в первую
        // дробь" becomes "Результат в первую дробь".
        button->setToolTip(said.left(1).toUpper() + said.mid(1));
    }

    velkor::widgets::connectClicks<FractionCalculator>(this, {
        {plusButton_, &FractionCalculator::choosePlus},
        {minusButton_, &FractionCalculator::chooseMinus},
        {timesButton_, &FractionCalculator::chooseTimes},
        {divideButton_, &FractionCalculator::chooseDivide},
        {calculateButton_, &FractionCalculator::calculate},
        {resultToFirstButton_, &FractionCalculator::moveResultToFirst},
        {resultToSecondButton_, &FractionCalculator::moveResultToSecond},
    });
    // Enter in a field computes, as "Считать!" does.
    for (QLineEdit* field : inputFields())
        connect(field, &QLineEdit::returnPressed, this, velkor::guardedSlot([this] { calculate(); }));

    // The names of the four input fields also go into the message of calculate(): a bad first
    // field is reported as «числитель 1». The literals here are merely marked for translation;
    // tr() in the loop below looks them up.
    const std::pair<QWidget*, const char*> names[] = {
        {firstNumeratorField_, QT_TR_NOOP("числитель 1")},
        {firstDenominatorField_, QT_TR_NOOP("знаменатель 1")},
        {secondNumeratorField_, QT_TR_NOOP("числитель 2")},
        {secondDenominatorField_, QT_TR_NOOP("знаменатель 2")},
        {resultNumeratorField_, QT_TR_NOOP("числитель результата")},
        {resultDenominatorField_, QT_TR_NOOP("знаменатель результата")},
        {decimalResultField_, QT_TR_NOOP("десятичное значение")},
        {plusButton_, QT_TR_NOOP("сложение")},
        {minusButton_, QT_TR_NOOP("вычитание")},
        {timesButton_, QT_TR_NOOP("умножение")},
        {divideButton_, QT_TR_NOOP("деление")},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(tr(name));
    // Read before any message is shown: setDecimalText() overwrites this palette entry, so after a
    // red message the normal colour could no longer be taken from the field.
    decimalTextColour_ = decimalResultField_->palette().color(QPalette::Text);
}

// The order is a contract with calculate(), which takes entries 0 and 1 as the first fraction and
// 2 and 3 as the second.
std::array<QLineEdit*, 4> FractionCalculator::inputFields() const
{
    return {firstNumeratorField_, firstDenominatorField_, secondNumeratorField_, secondDenominatorField_};
}

// Does not recalculate: the result on show still belongs to the earlier operator until calculate()
// runs.
void FractionCalculator::selectOperator(velkor::FractionOperator op)
{
    fractionOperator_ = op;
    operatorLabel_->setText(QString(QLatin1Char(velkor::operatorSymbol(op))));
    velkor::widgets::fitText(operatorLabel_);
}

void FractionCalculator::choosePlus() { selectOperator(velkor::FractionOperator::Plus); }
void FractionCalculator::chooseMinus() { selectOperator(velkor::FractionOperator::Minus); }
void FractionCalculator::chooseTimes() { selectOperator(velkor::FractionOperator::Times); }
void FractionCalculator::chooseDivide() { selectOperator(velkor::FractionOperator::Divide); }

// Writes a result after all four parts have parsed and the engine has returned no message. With
// 1/2, Plus and 1/3 the parts are {1, 2, 1, 3} and the result fields show 5 and 6.
void FractionCalculator::calculate()
{
    // A field that holds no integer is named in the message.
    std::array<std::int64_t, 4> parts{};
    const std::array<QLineEdit*, 4> fields = inputFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The first field that fails ends the run, so of several bad fields the message names the
        // earliest in inputFields() order.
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
    // A non-empty message is how the engine says there is no result; the result texts are then
    // left unread.
    if (!result.message.empty()) {
        showMessage(velkor::engineText(result.message));
        return;
    }
    resultNumeratorField_->setText(QString::fromStdString(result.numeratorText));
    resultDenominatorField_->setText(QString::fromStdString(result.denominatorText));
    // Passing the saved colour also undoes the red that an earlier failed run may have left.
    setDecimalText(QString::fromStdString(result.decimalValueText), decimalTextColour_);
}

// A calculation without a result: the result fields empty, the message in
// red where the decimal value stands.
void FractionCalculator::showMessage(const QString& message)
{
    resultNumeratorField_->clear();
    resultDenominatorField_->clear();
    setDecimalText(message, Qt::red);
}

void FractionCalculator::setDecimalText(const QString& text, const QColor& colour)
{
    // Works on a copy of the field's palette, so that the text colour changes and the other
    // colours stay.
    QPalette palette = decimalResultField_->palette();
    palette.setColor(QPalette::Text, colour);
    decimalResultField_->setPalette(palette);
    decimalResultField_->setText(text);
}

// Copies the shown texts without recalculating, and the operator stays, which lets a calculation
// be chained: after 1/2 + 1/3 = 5/6 the first fraction becomes 5/6, and the next run gives 5/6 +
// 1/3 = 7/6.
void FractionCalculator::moveResultToFirst()
{
    firstNumeratorField_->setText(resultNumeratorField_->text());
    firstDenominatorField_->setText(resultDenominatorField_->text());
}

// The right operand matters where order counts: after 1/2 - 1/3 = 1/6, the next run gives 1/2 -
// 1/6 = 1/3.
void FractionCalculator::moveResultToSecond()
{
    secondNumeratorField_->setText(resultNumeratorField_->text());
    secondDenominatorField_->setText(resultDenominatorField_->text());
}
