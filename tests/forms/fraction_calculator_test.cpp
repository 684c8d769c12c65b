// The fraction calculator, driven through its fields and buttons.

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "forms_fixture.h"
#include "ui/forms/fraction_calculator.h"

namespace velkor::test {
namespace {

using FractionCalculatorTest = FormsTest;

QPushButton* operatorButton(char op)
{
    switch (op) {
    case '+': return windows().fractionCalculator()->plusButton;
    case '-': return windows().fractionCalculator()->minusButton;
    case '*': return windows().fractionCalculator()->timesButton;
    default: return windows().fractionCalculator()->divideButton;
    }
}

const char* const Refused = "неверный формат дроби (деление на нуль?)";

struct FractionCase {
    const char* a;
    const char* b;
    char op;
    const char* c;
    const char* d;
    const char* numerator;
    const char* denominator;
    const char* decimal;
    bool commaLocale = false;
};

const FractionCase FractionCases[] = {
    {"1", "1", '+', "1", "1", "2", "1", "2"},
    {"1", "2", '+', "1", "3", "5", "6", "0.833333333333333"},
    {"1", "2", '-', "3", "4", "-2", "8", "-0.25"},  // a negative part is never reduced
    {"1", "2", '-', "3", "4", "-2", "8", "-0,25", true},
    {"1", "4", '+', "1", "4", "1", "2", "0,5", true},
    {"2", "4", '*', "1", "1", "1", "2", "0.5"},
    {"6", "8", '/', "3", "4", "1", "1", "1"},
    {"1", "2", '/', "-1", "2", "2", "-2", "-1"},
    {"89", "178", '+', "0", "1", "89", "178", "0.5"},  // 89 is not a divisor
    {"0", "12", '+', "0", "1", "0", "1", "0"},
    {"77", "98", '*', "1", "1", "11", "14", "0.785714285714286"},
    {"83", "166", '+', "0", "1", "1", "2", "0.5"},
    {"abc", "1", '+', "1", "1", "1", "1", "1"},  // letters count as 0
    {"  3", "1", '+', "1 ", "1", "3", "1", "3"},  // leading spaces read, trailing spaces refused
    {"2147483648", "1", '+', "5", "1", "5", "1", "5"},  // beyond 32 bits counts as 0
    {"1", "0", '+', "1", "1", "1", "0", Refused},
    {"0", "0", '+', "0", "0", "0", "0", Refused},
    {"1", "1", '/', "0", "5", "1", "0", Refused},
    // Large values: every divisor is tried on them at once.
    {"2147483647", "1", '+', "0", "1", "2147483647", "1", "2147483647"},
    {"2147483646", "2", '+', "0", "1", "1073741823", "1", "1073741823"},
    // 32-bit results wrap around without a word.
    {"2147483647", "1", '+', "1", "1", "-2147483648", "1", "-2147483648"},
    {"-2147483648", "1", '-', "1", "1", "2147483647", "1", "2147483647"},
    {"65536", "1", '*', "65536", "1", "0", "1", "0"},
    {"65537", "1", '*', "65537", "1", "131073", "1", "131073"},
    {"1", "65536", '+', "1", "65536", "1", "0", Refused},  // 2^32 as denominator is 0
};

TEST_F(FractionCalculatorTest, ComputesReducesAndShowsTheDecimalValue)
{
    for (const FractionCase& k : FractionCases) {
        const std::string name = std::string(k.a) + "/" + k.b + " " + k.op + " " + k.c + "/" + k.d +
                                 (k.commaLocale ? " (comma)" : "");
        QLocale::setDefault(k.commaLocale ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
        windows().fractionCalculator()->firstNumeratorField->setText(QString::fromUtf8(k.a));
        windows().fractionCalculator()->firstDenominatorField->setText(QString::fromUtf8(k.b));
        windows().fractionCalculator()->secondNumeratorField->setText(QString::fromUtf8(k.c));
        windows().fractionCalculator()->secondDenominatorField->setText(QString::fromUtf8(k.d));
        QTest::mouseClick(operatorButton(k.op), Qt::LeftButton);
        QTest::mouseClick(windows().fractionCalculator()->calculateButton, Qt::LeftButton);
        EXPECT_EQ(windows().fractionCalculator()->resultNumeratorField->text(), QString::fromUtf8(k.numerator)) << name;
        EXPECT_EQ(windows().fractionCalculator()->resultDenominatorField->text(), QString::fromUtf8(k.denominator)) << name;
        EXPECT_EQ(windows().fractionCalculator()->decimalResultField->text(), QString::fromUtf8(k.decimal)) << name;
        // The inputs are left as typed.
        EXPECT_EQ(windows().fractionCalculator()->firstNumeratorField->text(), QString::fromUtf8(k.a)) << name;
    }
}

TEST_F(FractionCalculatorTest, StartsWithOnesAndPlus)
{
    EXPECT_EQ(windows().fractionCalculator()->fractionOperator(), FractionOperator::Plus);
    for (QLineEdit* e : {windows().fractionCalculator()->firstNumeratorField, windows().fractionCalculator()->firstDenominatorField, windows().fractionCalculator()->secondNumeratorField, windows().fractionCalculator()->secondDenominatorField, windows().fractionCalculator()->resultNumeratorField, windows().fractionCalculator()->resultDenominatorField})
        EXPECT_EQ(e->text(), QStringLiteral("1")) << e->objectName().toStdString();
    EXPECT_EQ(windows().fractionCalculator()->decimalResultField->text(), QStringLiteral("0"));
    EXPECT_EQ(windows().fractionCalculator()->operatorLabel->text(), QStringLiteral("+"));
    EXPECT_TRUE(windows().fractionCalculator()->resultNumeratorField->isReadOnly());
    EXPECT_TRUE(windows().fractionCalculator()->resultDenominatorField->isReadOnly());
    windows().fractionCalculator()->calculateButton->click();
    EXPECT_EQ(windows().fractionCalculator()->resultNumeratorField->text(), QStringLiteral("2"));
    EXPECT_EQ(windows().fractionCalculator()->resultDenominatorField->text(), QStringLiteral("1"));
    EXPECT_EQ(windows().fractionCalculator()->decimalResultField->text(), QStringLiteral("2"));
}

TEST_F(FractionCalculatorTest, SelectingAnOperatorShowsItAndComputesNothing)
{
    windows().fractionCalculator()->calculateButton->click();  // 1/1 + 1/1 = 2/1
    const struct {
        QPushButton* button;
        char op;
    } operators[] = {{windows().fractionCalculator()->timesButton, '*'}, {windows().fractionCalculator()->minusButton, '-'}, {windows().fractionCalculator()->divideButton, '/'}, {windows().fractionCalculator()->plusButton, '+'}};
    for (const auto& o : operators) {
        o.button->click();
        EXPECT_EQ(operatorSymbol(windows().fractionCalculator()->fractionOperator()), o.op);
        EXPECT_EQ(windows().fractionCalculator()->operatorLabel->text(), QString(QLatin1Char(o.op)));
        EXPECT_EQ(windows().fractionCalculator()->resultNumeratorField->text(), QStringLiteral("2"));
        EXPECT_EQ(windows().fractionCalculator()->decimalResultField->text(), QStringLiteral("2"));
    }

    // The operator outlives hiding the window.
    showAndExpose(windows().fractionCalculator());
    windows().fractionCalculator()->minusButton->click();
    windows().fractionCalculator()->close();
    EXPECT_FALSE(windows().fractionCalculator()->isVisible());
    windows().fractionCalculator()->show();
    windows().fractionCalculator()->calculateButton->click();
    EXPECT_EQ(windows().fractionCalculator()->resultNumeratorField->text(), QStringLiteral("0"));
    EXPECT_EQ(windows().fractionCalculator()->operatorLabel->text(), QStringLiteral("-"));
}

TEST_F(FractionCalculatorTest, CopyButtonsMoveTheResultIntoAFraction)
{
    windows().fractionCalculator()->plusButton->click();
    // Result into the first fraction: with 1/1 as the second one, repeated
    // sums count upwards.
    for (const char* expected : {"2", "3", "4"}) {
        windows().fractionCalculator()->calculateButton->click();
        EXPECT_EQ(windows().fractionCalculator()->resultNumeratorField->text(), QString::fromUtf8(expected));
        QTest::mouseClick(windows().fractionCalculator()->resultToFirstButton, Qt::LeftButton);
        EXPECT_EQ(windows().fractionCalculator()->firstNumeratorField->text(), QString::fromUtf8(expected));
        EXPECT_EQ(windows().fractionCalculator()->firstDenominatorField->text(), QStringLiteral("1"));
    }

    // The texts are copied as they stand, without being read.
    windows().fractionCalculator()->resultNumeratorField->setText(QStringLiteral(" 7x"));
    windows().fractionCalculator()->resultDenominatorField->setText(QStringLiteral("-0"));
    QTest::mouseClick(windows().fractionCalculator()->resultToSecondButton, Qt::LeftButton);
    EXPECT_EQ(windows().fractionCalculator()->secondNumeratorField->text(), QStringLiteral(" 7x"));
    EXPECT_EQ(windows().fractionCalculator()->secondDenominatorField->text(), QStringLiteral("-0"));
    EXPECT_EQ(windows().fractionCalculator()->firstNumeratorField->text(), QStringLiteral("4"));
}

TEST_F(FractionCalculatorTest, WindowAndControlsHaveTheirPlaces)
{
    showAndExpose(windows().fractionCalculator());
    EXPECT_EQ(windows().fractionCalculator()->frameGeometry(), QRect(192, 114, 503, 238)) << "outer size and place";
    EXPECT_EQ(windows().fractionCalculator()->windowTitle(), QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));

    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {windows().fractionCalculator()->firstNumeratorField, {8, 16, 73, 24}},      {windows().fractionCalculator()->firstDenominatorField, {8, 62, 73, 24}},
        {windows().fractionCalculator()->secondNumeratorField, {112, 16, 73, 24}},    {windows().fractionCalculator()->secondDenominatorField, {112, 62, 73, 24}},
        {windows().fractionCalculator()->resultNumeratorField, {216, 16, 73, 24}},    {windows().fractionCalculator()->resultDenominatorField, {216, 62, 73, 24}},
        {windows().fractionCalculator()->firstFractionBar, {11, 48, 65, 3}},     {windows().fractionCalculator()->secondFractionBar, {117, 48, 65, 3}},
        {windows().fractionCalculator()->resultFractionBar, {216, 48, 65, 3}},    {windows().fractionCalculator()->operatorLabel, {88, 32, 14, 32}},
        {windows().fractionCalculator()->equalsLabel, {192, 32, 14, 32}},   {windows().fractionCalculator()->plusButton, {72, 88, 25, 25}},
        {windows().fractionCalculator()->minusButton, {72, 112, 25, 25}},  {windows().fractionCalculator()->timesButton, {96, 88, 25, 25}},
        {windows().fractionCalculator()->divideButton, {96, 112, 25, 25}},  {windows().fractionCalculator()->calculateButton, {176, 96, 75, 25}},
        {windows().fractionCalculator()->decimalCaptionLabel, {152, 136, 128, 13}}, {windows().fractionCalculator()->decimalResultField, {8, 160, 281, 21}},
        {windows().fractionCalculator()->resultToFirstButton, {296, 40, 23, 22}}, {windows().fractionCalculator()->resultToSecondButton, {336, 40, 23, 22}},
    };
    for (const auto& p : places)
        expectPlaced(p.control, p.place);

    // The fraction lines are black bars.
    const QImage shot = windows().fractionCalculator()->grab().toImage();
    for (const QPoint at : {QPoint(11, 48), QPoint(75, 50), QPoint(150, 49), QPoint(280, 50)})
        EXPECT_EQ(shot.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
}

TEST_F(FractionCalculatorTest, TabVisitsTheFieldsThenTheButtons)
{
    showAndExpose(windows().fractionCalculator());
    windows().fractionCalculator()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows().fractionCalculator()));
    windows().fractionCalculator()->firstNumeratorField->setFocus();
    const QWidget* order[] = {windows().fractionCalculator()->firstDenominatorField,   windows().fractionCalculator()->secondNumeratorField,   windows().fractionCalculator()->secondDenominatorField,   windows().fractionCalculator()->plusButton,
                              windows().fractionCalculator()->minusButton, windows().fractionCalculator()->timesButton, windows().fractionCalculator()->divideButton, windows().fractionCalculator()->calculateButton,
                              windows().fractionCalculator()->decimalResultField,   windows().fractionCalculator()->firstNumeratorField};
    for (const QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

}  // namespace
}  // namespace velkor::test
