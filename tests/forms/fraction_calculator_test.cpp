// The fraction calculator, driven through its fields and buttons.

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "forms_fixture.h"
#include "ui/forms/fraction_calculator.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using FractionCalculatorTest = FormsTest;

// The colour of the decimal field's text: red while it shows a message.
QColor decimalTextColour(const FractionCalculator& window)
{
    // The text colour is read from the palette, so it can be checked without showing or painting
    // the window.
    return findControl<QLineEdit>(window, "decimalResultField")->palette().color(QPalette::Text);
}

// Finds the button in the current test's window on each call, since the windows are created anew
// for each test. Division is the default branch, so a mistyped operator in a table would press the
// divide button.
QPushButton* operatorButton(char op)
{
    switch (op) {
    case '+': return findControl<QPushButton>(*windows().fractionCalculator(), "plusButton");
    case '-': return findControl<QPushButton>(*windows().fractionCalculator(), "minusButton");
    case '*': return findControl<QPushButton>(*windows().fractionCalculator(), "timesButton");
    default: return findControl<QPushButton>(*windows().fractionCalculator(), "divideButton");
    }
}

// Expected for a typed zero denominator and also for division by a zero fraction, whose numerator
// becomes the denominator of the result.
const char* const ZeroDenominator = "неверный формат дроби (деление на нуль?)";
// Expected when the inputs can be read but the result is too large, as in 9223372036854775807 + 1,
// one past the largest signed 64-bit value.
const char* const Beyond = "Результат не помещается в 64 бита.";

// One calculation, a/b op c/d, with the texts the window must show afterwards. The texts go into
// the fields as they stand, so a case can hold input that is not a number. The two flags come last
// and default to false, so that a plain case can leave them out.
struct FractionCase {
    const char* a;
    const char* b;
    char op;
    const char* c;
    const char* d;
    const char* numerator;  // empty with a message
    const char* denominator;
    const char* decimal;  // or the message, in red
    // Runs the case under a German default locale, where the decimal value is written with a
    // comma.
    bool commaLocale = false;
    // Says that decimal holds a message, and so decides which text colour is expected.
    bool message = false;
};

// Results are expected in lowest terms with a positive denominator: 77/98 loses the common factor
// 7 and gives 11/14, and 1/2 divided by -1/2 gives -1/1. The decimal value has up to 15
// significant digits. Products such as 100000 * 100000 go past 32 bits on purpose. An input too
// long for 64 bits is reported as no integer, unlike a result that is too large.
const FractionCase FractionCases[] = {
    {"1", "1", '+', "1", "1", "2", "1", "2"},
    {"1", "2", '+', "1", "3", "5", "6", "0.833333333333333"},
    {"1", "2", '-', "3", "4", "-1", "4", "-0.25"},  // fully reduced, the sign on the numerator
    {"1", "2", '-', "3", "4", "-1", "4", "-0,25", true},
    {"1", "4", '+', "1", "4", "1", "2", "0,5", true},
    {"2", "4", '*', "1", "1", "1", "2", "0.5"},
    {"6", "8", '/', "3", "4", "1", "1", "1"},
    {"1", "2", '/', "-1", "2", "-1", "1", "-1"},
    {"89", "178", '+', "0", "1", "1", "2", "0.5"},
    {"1", "-2", '+', "1", "-2", "-1", "1", "-1"},
    {"0", "12", '+', "0", "1", "0", "1", "0"},
    {"77", "98", '*', "1", "1", "11", "14", "0.785714285714286"},
    {"  3", "1", '+', "1 ", "1", "4", "1", "4"},  // spaces around a number are read
    // 64 bits, exactly
    {"100000", "3", '*', "100000", "7", "10000000000", "21", "476190476.190476"},
    {"2147483647", "1", '+', "1", "1", "2147483648", "1", "2147483648"},
    {"65536", "1", '*', "65536", "1", "4294967296", "1", "4294967296"},
    {"9223372036854775807", "1", '+', "1", "1", "", "", Beyond, false, true},
    // no integer, a zero denominator: a message and no result
    {"abc", "1", '+', "1", "1", "", "", "В поле «числитель 1» не целое число.", false, true},
    {"1", "1.5", '+', "1", "1", "", "", "В поле «знаменатель 1» не целое число.", false, true},
    {"1", "1", '+', "", "1", "", "", "В поле «числитель 2» не целое число.", false, true},
    {"1", "1", '+', "1", "2147483648000000000000", "", "", "В поле «знаменатель 2» не целое число.", false, true},
    {"1", "0", '+', "1", "1", "", "", ZeroDenominator, false, true},
    {"0", "0", '+', "0", "0", "", "", ZeroDenominator, false, true},
    {"1", "1", '/', "0", "5", "", "", ZeroDenominator, false, true},
};

// All cases run in one window, so each starts with the texts and the operator that the case before
// it left behind.
TEST_F(FractionCalculatorTest, ComputesReducesAndShowsTheDecimalValue)
{
    FractionCalculator* window = windows().fractionCalculator();
    // Taken before the first calculation, while no message can have turned the text red.
    const QColor normal = decimalTextColour(*window);
    for (const FractionCase& k : FractionCases) {
        // Names the case in a failure, for example "1/2 - 3/4 (comma)".
        const std::string name = std::string(k.a) + "/" + k.b + " " + k.op + " " + k.c + "/" + k.d +
                                 (k.commaLocale ? " (comma)" : "");
        // Set for each case before the calculation, so that a comma case does not change the cases
        // after it. TearDown puts the English locale back.
        QLocale::setDefault(k.commaLocale ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
        findControl<QLineEdit>(*window, "firstNumeratorField")->setText(QString::fromUtf8(k.a));
        findControl<QLineEdit>(*window, "firstDenominatorField")->setText(QString::fromUtf8(k.b));
        findControl<QLineEdit>(*window, "secondNumeratorField")->setText(QString::fromUtf8(k.c));
        findControl<QLineEdit>(*window, "secondDenominatorField")->setText(QString::fromUtf8(k.d));
        // The operator button only selects; the result appears with the click on calculateButton
        // that follows.
        QTest::mouseClick(operatorButton(k.op), Qt::LeftButton);
        QTest::mouseClick(findControl<QPushButton>(*window, "calculateButton"), Qt::LeftButton);
        // With a message both result fields must be empty, so a result from the case before may
        // not stay beside it.
        EXPECT_EQ(findControl<QLineEdit>(*window, "resultNumeratorField")->text(), QString::fromUtf8(k.numerator)) << name;
        EXPECT_EQ(findControl<QLineEdit>(*window, "resultDenominatorField")->text(), QString::fromUtf8(k.denominator)) << name;
        EXPECT_EQ(findControl<QLineEdit>(*window, "decimalResultField")->text(), QString::fromUtf8(k.decimal)) << name;
        EXPECT_EQ(decimalTextColour(*window), k.message ? QColor(Qt::red) : normal) << name;
        // The inputs are left as typed.
        EXPECT_EQ(findControl<QLineEdit>(*window, "firstNumeratorField")->text(), QString::fromUtf8(k.a)) << name;
    }
}

// Sends Enter to each of the four input fields in turn, with the same sum, 1/2 + 1/3 = 5/6, typed
// afresh each time.
TEST_F(FractionCalculatorTest, EnterInAFieldComputes)
{
    FractionCalculator* window = windows().fractionCalculator();
    // On the screen first, so that each field can take the focus before it gets the key.
    showAndExpose(window);
    findControl<QPushButton>(*window, "plusButton")->click();
    for (QLineEdit* field : {findControl<QLineEdit>(*window, "firstNumeratorField"), findControl<QLineEdit>(*window, "firstDenominatorField"), findControl<QLineEdit>(*window, "secondNumeratorField"),
                             findControl<QLineEdit>(*window, "secondDenominatorField")}) {
        findControl<QLineEdit>(*window, "firstNumeratorField")->setText("1");
        findControl<QLineEdit>(*window, "firstDenominatorField")->setText("2");
        findControl<QLineEdit>(*window, "secondNumeratorField")->setText("1");
        findControl<QLineEdit>(*window, "secondDenominatorField")->setText("3");
        // Overwrites the 5 of the round before, so that only a new calculation can bring it back.
        // The field is read-only for the user, but setText still changes it.
        findControl<QLineEdit>(*window, "resultNumeratorField")->setText("x");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(findControl<QLineEdit>(*window, "resultNumeratorField")->text(), "5") << field->objectName().toStdString();
        EXPECT_EQ(findControl<QLineEdit>(*window, "resultDenominatorField")->text(), "6") << field->objectName().toStdString();
    }
}

TEST_F(FractionCalculatorTest, FieldsAndOperatorButtonsHaveAccessibleNames)
{
    FractionCalculator* window = windows().fractionCalculator();
    // Held as QWidget pointers so that fields and buttons share one list. The result fields are
    // included although they cannot be edited.
    const std::pair<QWidget*, const char*> names[] = {
        {findControl<QLineEdit>(*window, "firstNumeratorField"), "числитель 1"},
        {findControl<QLineEdit>(*window, "firstDenominatorField"), "знаменатель 1"},
        {findControl<QLineEdit>(*window, "secondNumeratorField"), "числитель 2"},
        {findControl<QLineEdit>(*window, "secondDenominatorField"), "знаменатель 2"},
        {findControl<QLineEdit>(*window, "resultNumeratorField"), "числитель результата"},
        {findControl<QLineEdit>(*window, "resultDenominatorField"), "знаменатель результата"},
        {findControl<QLineEdit>(*window, "decimalResultField"), "десятичное значение"},
        {findControl<QPushButton>(*window, "plusButton"), "сложение"},
        {findControl<QPushButton>(*window, "minusButton"), "вычитание"},
        {findControl<QPushButton>(*window, "timesButton"), "умножение"},
        {findControl<QPushButton>(*window, "divideButton"), "деление"},
    };
    // The accessible name is what a screen reader announces; the object name is used only to tell
    // which control failed.
    for (const auto& [control, name] : names)
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(name)) << control->objectName().toStdString();
}

TEST_F(FractionCalculatorTest, StartsWithOnesAndPlus)
{
    // The result fields show 1 as well, though 1/1 + 1/1 is 2: at the start they hold fixed texts
    // and nothing has been calculated yet.
    for (QLineEdit* e : {findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField"), findControl<QLineEdit>(*windows().fractionCalculator(), "firstDenominatorField"), findControl<QLineEdit>(*windows().fractionCalculator(), "secondNumeratorField"), findControl<QLineEdit>(*windows().fractionCalculator(), "secondDenominatorField"), findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField"), findControl<QLineEdit>(*windows().fractionCalculator(), "resultDenominatorField")})
        EXPECT_EQ(e->text(), QStringLiteral("1")) << e->objectName().toStdString();
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "decimalResultField")->text(), QStringLiteral("0"));
    EXPECT_EQ(findControl<QLabel>(*windows().fractionCalculator(), "operatorLabel")->text(), QStringLiteral("+"));
    // Read-only stops typing, while the window itself can still write its results there.
    EXPECT_TRUE(findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->isReadOnly());
    EXPECT_TRUE(findControl<QLineEdit>(*windows().fractionCalculator(), "resultDenominatorField")->isReadOnly());
    // The first calculation works on the starting values without any operator being pressed, which
    // shows that plus is really selected and not just displayed.
    findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton")->click();
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->text(), QStringLiteral("2"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "resultDenominatorField")->text(), QStringLiteral("1"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "decimalResultField")->text(), QStringLiteral("2"));
}

TEST_F(FractionCalculatorTest, SelectingAnOperatorShowsItAndComputesNothing)
{
    // Leaves a 2 on display that the other operators would not give: with 1/1 and 1/1, times and
    // divide make 1 and minus makes 0. A selection that calculated at once would therefore be
    // seen.
    findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton")->click();  // 1/1 + 1/1 = 2/1
    // Starts with times and ends with plus, so that every click has to change the label from what
    // it showed before.
    const struct {
        QPushButton* button;
        char op;
    } operators[] = {{findControl<QPushButton>(*windows().fractionCalculator(), "timesButton"), '*'}, {findControl<QPushButton>(*windows().fractionCalculator(), "minusButton"), '-'}, {findControl<QPushButton>(*windows().fractionCalculator(), "divideButton"), '/'}, {findControl<QPushButton>(*windows().fractionCalculator(), "plusButton"), '+'}};
    for (const auto& o : operators) {
        o.button->click();
        EXPECT_EQ(findControl<QLabel>(*windows().fractionCalculator(), "operatorLabel")->text(), QString(QLatin1Char(o.op)));
        // Still the sum from before the loop, whichever operator has just been selected.
        EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->text(), QStringLiteral("2"));
        EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "decimalResultField")->text(), QStringLiteral("2"));
    }

    // The operator outlives hiding the window.
    showAndExpose(windows().fractionCalculator());
    // Minus differs from the operator at the start, so a window that fell back to plus would be
    // noticed.
    findControl<QPushButton>(*windows().fractionCalculator(), "minusButton")->click();
    // Closing has to leave the window usable, since it is shown again and calculates below.
    windows().fractionCalculator()->close();
    EXPECT_FALSE(windows().fractionCalculator()->isVisible());
    windows().fractionCalculator()->show();
    findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton")->click();
    // 1/1 - 1/1 is 0, where plus would have given 2.
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->text(), QStringLiteral("0"));
    EXPECT_EQ(findControl<QLabel>(*windows().fractionCalculator(), "operatorLabel")->text(), QStringLiteral("-"));
}

TEST_F(FractionCalculatorTest, CopyButtonsMoveTheResultIntoAFraction)
{
    // Selects the operator explicitly, so that the counting below does not rest on the starting
    // state.
    findControl<QPushButton>(*windows().fractionCalculator(), "plusButton")->click();
    // Result into the first fraction: with 1/1 as the second one, repeated
    // sums count upwards.
    for (const char* expected : {"2", "3", "4"}) {
        // The first round adds 1/1 + 1/1 = 2/1. The copy makes 2/1 the first fraction, so the next
        // round gives 3/1 and the last one 4/1.
        findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton")->click();
        EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->text(), QString::fromUtf8(expected));
        QTest::mouseClick(findControl<QToolButton>(*windows().fractionCalculator(), "resultToFirstButton"), Qt::LeftButton);
        EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField")->text(), QString::fromUtf8(expected));
        // The denominator is copied along with the numerator; it stays 1 because whole numbers are
        // added.
        EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "firstDenominatorField")->text(), QStringLiteral("1"));
    }

    // The texts are copied as they stand, without being read.
    findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->setText(QStringLiteral(" 7x"));
    // Reading and writing this as a number would lose the sign, just as " 7x" would be refused or
    // trimmed, so equal texts below mean a plain copy.
    findControl<QLineEdit>(*windows().fractionCalculator(), "resultDenominatorField")->setText(QStringLiteral("-0"));
    QTest::mouseClick(findControl<QToolButton>(*windows().fractionCalculator(), "resultToSecondButton"), Qt::LeftButton);
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "secondNumeratorField")->text(), QStringLiteral(" 7x"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "secondDenominatorField")->text(), QStringLiteral("-0"));
    // The first fraction still has the 4 from the last round above: each button writes to its own
    // fraction only.
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField")->text(), QStringLiteral("4"));
}

TEST_F(FractionCalculatorTest, WindowAndControlsHaveTheirPlaces)
{
    showAndExpose(windows().fractionCalculator());
    // frameGeometry() includes the title bar and borders that the window system adds, so it is
    // meaningful only after the window has been exposed.
    EXPECT_EQ(windows().fractionCalculator()->frameGeometry(), QRect(192, 114, 503, 238)) << "outer size and place";
    EXPECT_EQ(windows().fractionCalculator()->windowTitle(), QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));

    // Places are relative to the window's inside, without its frame. For the labels expectPlaced
    // fixes the corner and the height but lets the width grow with the text.
    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField"), {8, 16, 73, 24}},      {findControl<QLineEdit>(*windows().fractionCalculator(), "firstDenominatorField"), {8, 62, 73, 24}},
        {findControl<QLineEdit>(*windows().fractionCalculator(), "secondNumeratorField"), {112, 16, 73, 24}},    {findControl<QLineEdit>(*windows().fractionCalculator(), "secondDenominatorField"), {112, 62, 73, 24}},
        {findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField"), {216, 16, 73, 24}},    {findControl<QLineEdit>(*windows().fractionCalculator(), "resultDenominatorField"), {216, 62, 73, 24}},
        {findControl<QFrame>(*windows().fractionCalculator(), "firstFractionBar"), {11, 48, 65, 3}},     {findControl<QFrame>(*windows().fractionCalculator(), "secondFractionBar"), {117, 48, 65, 3}},
        {findControl<QFrame>(*windows().fractionCalculator(), "resultFractionBar"), {216, 48, 65, 3}},    {findControl<QLabel>(*windows().fractionCalculator(), "operatorLabel"), {88, 32, 14, 32}},
        {findControl<QLabel>(*windows().fractionCalculator(), "equalsLabel"), {192, 32, 14, 32}},   {findControl<QPushButton>(*windows().fractionCalculator(), "plusButton"), {72, 88, 25, 25}},
        {findControl<QPushButton>(*windows().fractionCalculator(), "minusButton"), {72, 112, 25, 25}},  {findControl<QPushButton>(*windows().fractionCalculator(), "timesButton"), {96, 88, 25, 25}},
        {findControl<QPushButton>(*windows().fractionCalculator(), "divideButton"), {96, 112, 25, 25}},  {findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton"), {176, 96, 75, 25}},
        {findControl<QLabel>(*windows().fractionCalculator(), "decimalCaptionLabel"), {152, 136, 128, 13}}, {findControl<QLineEdit>(*windows().fractionCalculator(), "decimalResultField"), {8, 160, 281, 21}},
        {findControl<QToolButton>(*windows().fractionCalculator(), "resultToFirstButton"), {296, 40, 23, 22}}, {findControl<QToolButton>(*windows().fractionCalculator(), "resultToSecondButton"), {336, 40, 23, 22}},
    };
    for (const auto& p : places)
        expectPlaced(p.control, p.place);

    // The fraction lines are black bars.
    const QImage shot = windows().fractionCalculator()->grab().toImage();
    // The points test the ends as well as the middle. A bar at (11, 48) of size 65 x 3 covers x 11
    // to 75 and y 48 to 50, so (11, 48) and (75, 50) are its opposite corners, and (280, 50) is
    // the last pixel of the result's bar.
    for (const QPoint at : {QPoint(11, 48), QPoint(75, 50), QPoint(150, 49), QPoint(280, 50)})
        EXPECT_EQ(shot.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
}

TEST_F(FractionCalculatorTest, TabVisitsTheFieldsThenTheButtons)
{
    showAndExpose(windows().fractionCalculator());
    windows().fractionCalculator()->activateWindow();
    // Waits for activation and not just exposure, because only the active window has the keyboard
    // focus that the loop reads.
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows().fractionCalculator()));
    findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField")->setFocus();
    // The result's numerator and denominator are not stops, nor are the two copy buttons, but the
    // decimal field is. The last entry is the field the test starts from, so the whole round is
    // covered.
    const QWidget* order[] = {findControl<QLineEdit>(*windows().fractionCalculator(), "firstDenominatorField"),   findControl<QLineEdit>(*windows().fractionCalculator(), "secondNumeratorField"),   findControl<QLineEdit>(*windows().fractionCalculator(), "secondDenominatorField"),   findControl<QPushButton>(*windows().fractionCalculator(), "plusButton"),
                              findControl<QPushButton>(*windows().fractionCalculator(), "minusButton"), findControl<QPushButton>(*windows().fractionCalculator(), "timesButton"), findControl<QPushButton>(*windows().fractionCalculator(), "divideButton"), findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton"),
                              findControl<QLineEdit>(*windows().fractionCalculator(), "decimalResultField"),   findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField")};
    for (const QWidget* expected : order) {
        // The key goes to whichever control has the focus now, so each step starts from where the
        // one before it ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

}  // namespace
}  // namespace velkor::test
