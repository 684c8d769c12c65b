// The fraction calculator, driven through its fields and buttons.

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "forms_fixture.h"
#include "ui/forms/fraction_calculator.h"

namespace velkor::test {
namespace {

using FractionCalculatorTest = FormsTest;

QPushButton* OperatorButton(char op)
{
    switch (op) {
    case '+': return Windows().fractionCalculator()->plusButton;
    case '-': return Windows().fractionCalculator()->minusButton;
    case '*': return Windows().fractionCalculator()->timesButton;
    default: return Windows().fractionCalculator()->divideButton;
    }
}

const char* const Refused = "неверный формат дроби(деление на нуль?)";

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
        Windows().fractionCalculator()->firstNumeratorField->setText(QString::fromUtf8(k.a));
        Windows().fractionCalculator()->firstDenominatorField->setText(QString::fromUtf8(k.b));
        Windows().fractionCalculator()->secondNumeratorField->setText(QString::fromUtf8(k.c));
        Windows().fractionCalculator()->secondDenominatorField->setText(QString::fromUtf8(k.d));
        QTest::mouseClick(OperatorButton(k.op), Qt::LeftButton);
        QTest::mouseClick(Windows().fractionCalculator()->calculateButton, Qt::LeftButton);
        EXPECT_EQ(Windows().fractionCalculator()->resultNumeratorField->text(), QString::fromUtf8(k.numerator)) << name;
        EXPECT_EQ(Windows().fractionCalculator()->resultDenominatorField->text(), QString::fromUtf8(k.denominator)) << name;
        EXPECT_EQ(Windows().fractionCalculator()->decimalResultField->text(), QString::fromUtf8(k.decimal)) << name;
        // The inputs are left as typed.
        EXPECT_EQ(Windows().fractionCalculator()->firstNumeratorField->text(), QString::fromUtf8(k.a)) << name;
    }
}

TEST_F(FractionCalculatorTest, StartsWithOnesAndPlus)
{
    EXPECT_EQ(Windows().fractionCalculator()->fractionOperator(), FractionOperator::Plus);
    for (QLineEdit* e : {Windows().fractionCalculator()->firstNumeratorField, Windows().fractionCalculator()->firstDenominatorField, Windows().fractionCalculator()->secondNumeratorField, Windows().fractionCalculator()->secondDenominatorField, Windows().fractionCalculator()->resultNumeratorField, Windows().fractionCalculator()->resultDenominatorField})
        EXPECT_EQ(e->text(), QStringLiteral("1")) << e->objectName().toStdString();
    EXPECT_EQ(Windows().fractionCalculator()->decimalResultField->text(), QStringLiteral("0"));
    EXPECT_EQ(Windows().fractionCalculator()->operatorLabel->text(), QStringLiteral("+"));
    EXPECT_TRUE(Windows().fractionCalculator()->resultNumeratorField->isReadOnly());
    EXPECT_TRUE(Windows().fractionCalculator()->resultDenominatorField->isReadOnly());
    Windows().fractionCalculator()->calculateButton->click();
    EXPECT_EQ(Windows().fractionCalculator()->resultNumeratorField->text(), QStringLiteral("2"));
    EXPECT_EQ(Windows().fractionCalculator()->resultDenominatorField->text(), QStringLiteral("1"));
    EXPECT_EQ(Windows().fractionCalculator()->decimalResultField->text(), QStringLiteral("2"));
}

TEST_F(FractionCalculatorTest, SelectingAnOperatorShowsItAndComputesNothing)
{
    Windows().fractionCalculator()->calculateButton->click();  // 1/1 + 1/1 = 2/1
    const struct {
        QPushButton* button;
        char op;
    } operators[] = {{Windows().fractionCalculator()->timesButton, '*'}, {Windows().fractionCalculator()->minusButton, '-'}, {Windows().fractionCalculator()->divideButton, '/'}, {Windows().fractionCalculator()->plusButton, '+'}};
    for (const auto& o : operators) {
        o.button->click();
        EXPECT_EQ(operatorSymbol(Windows().fractionCalculator()->fractionOperator()), o.op);
        EXPECT_EQ(Windows().fractionCalculator()->operatorLabel->text(), QString(QLatin1Char(o.op)));
        EXPECT_EQ(Windows().fractionCalculator()->resultNumeratorField->text(), QStringLiteral("2"));
        EXPECT_EQ(Windows().fractionCalculator()->decimalResultField->text(), QStringLiteral("2"));
    }

    // The operator outlives hiding the window.
    ShowAndExpose(Windows().fractionCalculator());
    Windows().fractionCalculator()->minusButton->click();
    Windows().fractionCalculator()->close();
    EXPECT_FALSE(Windows().fractionCalculator()->isVisible());
    Windows().fractionCalculator()->show();
    Windows().fractionCalculator()->calculateButton->click();
    EXPECT_EQ(Windows().fractionCalculator()->resultNumeratorField->text(), QStringLiteral("0"));
    EXPECT_EQ(Windows().fractionCalculator()->operatorLabel->text(), QStringLiteral("-"));
}

TEST_F(FractionCalculatorTest, CopyButtonsMoveTheResultIntoAFraction)
{
    Windows().fractionCalculator()->plusButton->click();
    // Result into the first fraction: with 1/1 as the second one, repeated
    // sums count upwards.
    for (const char* expected : {"2", "3", "4"}) {
        Windows().fractionCalculator()->calculateButton->click();
        EXPECT_EQ(Windows().fractionCalculator()->resultNumeratorField->text(), QString::fromUtf8(expected));
        QTest::mouseClick(Windows().fractionCalculator()->resultToFirstButton, Qt::LeftButton);
        EXPECT_EQ(Windows().fractionCalculator()->firstNumeratorField->text(), QString::fromUtf8(expected));
        EXPECT_EQ(Windows().fractionCalculator()->firstDenominatorField->text(), QStringLiteral("1"));
    }

    // The texts are copied as they stand, without being read.
    Windows().fractionCalculator()->resultNumeratorField->setText(QStringLiteral(" 7x"));
    Windows().fractionCalculator()->resultDenominatorField->setText(QStringLiteral("-0"));
    QTest::mouseClick(Windows().fractionCalculator()->resultToSecondButton, Qt::LeftButton);
    EXPECT_EQ(Windows().fractionCalculator()->secondNumeratorField->text(), QStringLiteral(" 7x"));
    EXPECT_EQ(Windows().fractionCalculator()->secondDenominatorField->text(), QStringLiteral("-0"));
    EXPECT_EQ(Windows().fractionCalculator()->firstNumeratorField->text(), QStringLiteral("4"));
}

TEST_F(FractionCalculatorTest, WindowAndControlsHaveTheirPlaces)
{
    ShowAndExpose(Windows().fractionCalculator());
    EXPECT_EQ(Windows().fractionCalculator()->frameGeometry(), QRect(192, 114, 503, 238)) << "outer size and place";
    EXPECT_EQ(Windows().fractionCalculator()->windowTitle(), QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));

    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {Windows().fractionCalculator()->firstNumeratorField, {8, 16, 73, 24}},      {Windows().fractionCalculator()->firstDenominatorField, {8, 62, 73, 24}},
        {Windows().fractionCalculator()->secondNumeratorField, {112, 16, 73, 24}},    {Windows().fractionCalculator()->secondDenominatorField, {112, 62, 73, 24}},
        {Windows().fractionCalculator()->resultNumeratorField, {216, 16, 73, 24}},    {Windows().fractionCalculator()->resultDenominatorField, {216, 62, 73, 24}},
        {Windows().fractionCalculator()->firstFractionBar, {11, 48, 65, 3}},     {Windows().fractionCalculator()->secondFractionBar, {117, 48, 65, 3}},
        {Windows().fractionCalculator()->resultFractionBar, {216, 48, 65, 3}},    {Windows().fractionCalculator()->operatorLabel, {88, 32, 14, 32}},
        {Windows().fractionCalculator()->equalsLabel, {192, 32, 14, 32}},   {Windows().fractionCalculator()->plusButton, {72, 88, 25, 25}},
        {Windows().fractionCalculator()->minusButton, {72, 112, 25, 25}},  {Windows().fractionCalculator()->timesButton, {96, 88, 25, 25}},
        {Windows().fractionCalculator()->divideButton, {96, 112, 25, 25}},  {Windows().fractionCalculator()->calculateButton, {176, 96, 75, 25}},
        {Windows().fractionCalculator()->decimalCaptionLabel, {152, 136, 128, 13}}, {Windows().fractionCalculator()->decimalResultField, {8, 160, 281, 21}},
        {Windows().fractionCalculator()->resultToFirstButton, {296, 40, 23, 22}}, {Windows().fractionCalculator()->resultToSecondButton, {336, 40, 23, 22}},
    };
    for (const auto& p : places)
        ExpectPlaced(p.control, p.place);

    // The fraction lines are black bars.
    const QImage shot = Windows().fractionCalculator()->grab().toImage();
    for (const QPoint at : {QPoint(11, 48), QPoint(75, 50), QPoint(150, 49), QPoint(280, 50)})
        EXPECT_EQ(shot.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
}

TEST_F(FractionCalculatorTest, TabVisitsTheFieldsThenTheButtons)
{
    ShowAndExpose(Windows().fractionCalculator());
    Windows().fractionCalculator()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().fractionCalculator()));
    Windows().fractionCalculator()->firstNumeratorField->setFocus();
    const QWidget* order[] = {Windows().fractionCalculator()->firstDenominatorField,   Windows().fractionCalculator()->secondNumeratorField,   Windows().fractionCalculator()->secondDenominatorField,   Windows().fractionCalculator()->plusButton,
                              Windows().fractionCalculator()->minusButton, Windows().fractionCalculator()->timesButton, Windows().fractionCalculator()->divideButton, Windows().fractionCalculator()->calculateButton,
                              Windows().fractionCalculator()->decimalResultField,   Windows().fractionCalculator()->firstNumeratorField};
    for (const QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

}  // namespace
}  // namespace velkor::test
