// The ordinary controls around the keypad, driven with the mouse and the
// keyboard: scientific functions, integer operations, the radix dialog,
// memory cells, the chain editor, the clipboard and the diagnostic controls.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <set>

#include "engine/arithmetic_faults.h"
#include "tests/find_control.h"
#include "engine/radix_conversion.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/letter_digit_button.h"

namespace velkor::testing {
namespace {

// A button of the window, by its object name.
using Button = const char*;

// The looked-up glyph is dereferenced without a check, so a caller must pass a cell code that has
// a glyph: a digit value, the zero digit's own code, the point or the minus.
int slot(std::int32_t cell) { return *glyphOfCell(cell); }
// The glyph slots of a text of digits, '.' and '-'.
std::vector<int> glyphSlotsOf(const char* text)
{
    // Builds the slots left to right in the order the glyphs are drawn. Zero has its own branch
    // because its cell code is CellZeroDigit and not the number 0. Whatever is not a point, a
    // minus or a decimal digit is taken for a lower-case letter digit, so 'f' gives 'f' - 'a' + 10
    // = 15. A capital letter would come out negative and must not be passed.
    std::vector<int> glyphs;
    for (const char* c = text; *c; ++c) {
        if (*c == '.')
            glyphs.push_back(slot(CellPoint));
        else if (*c == '-')
            glyphs.push_back(slot(CellMinus));
        else if (*c == '0')
            glyphs.push_back(slot(CellZeroDigit));
        else if (*c >= '1' && *c <= '9')
            glyphs.push_back(slot(*c - '0'));
        else
            glyphs.push_back(slot(*c - 'a' + 10));
    }
    return glyphs;
}

// Builds the expected register for a comparison with state(). The codes fill the front and the
// remaining cells stay 0, because the register is value-initialised first. The copy does not look
// at the register's size, so the list must not be longer than the register.
DigitRegister cells(std::initializer_list<std::int32_t> codes)
{
    DigitRegister reg{};
    std::copy(codes.begin(), codes.end(), reg.begin());
    return reg;
}

// The full stop is added here because the window's report ends with one, while the engine's text
// for the fault does not carry it.
QString message(FaultKind kind) { return QString::fromUtf8(faultMessage(kind)) + "."; }

// Sets a comma locale for one test and puts the old one back.
struct GermanLocale {
    // A default-constructed QLocale is a copy of the current default. Members are initialised
    // before the constructor's body runs, so this holds the former locale by the time the body
    // sets the German one. The tests open a block around the object so that the old locale is back
    // before the checks that follow the block.
    QLocale old;
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German)); }
    ~GermanLocale() { QLocale::setDefault(old); }
};

// A main window as a user sets it up for the extended functions: display
// mode 3 (460 pixels high), wide enough for the chain editor, the bitwise
// panel and the function panels, which the width shows, the radix group
// with the X key, the memory panel with its button.
class ExtendedFunctionsTest : public MainWindowTest {
protected:
    // Brings the window to the state the tests below start from. The steps depend on each other:
    // the mode and the width come first, because a panel's buttons can be pressed only while the
    // panel is on show. The assertions at the end stop a test here, with the name of the missing
    // button, instead of at some later press.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here; otherwise the steps below would run on a window that was not set up.
        if (HasFatalFailure())
            return;
        findControl<QAction>(form(), "threeRowsAction")->trigger();
        form().resize(840, form().height());
        // Lets the window deal with the new width before the clicks, since the width decides which
        // panels are shown.
        QApplication::processEvents();
        clickKey(20);  // X
        press(findControl<QPushButton>(form(), "memoryPanelButton"));
        ASSERT_TRUE(findControl<QPushButton>(form(), "squareRootButton")->isVisible());
        ASSERT_TRUE(findControl<QPushButton>(form(), "piButton")->isVisible());
        ASSERT_TRUE(findControl<QPushButton>(form(), "bitwiseNotButton")->isVisible());
        ASSERT_TRUE(findControl<QPushButton>(form(), "radixButton")->isVisible());
        ASSERT_TRUE(findControl<QPushButton>(form(), "recallButton")->isVisible());
        ASSERT_TRUE(findControl<QPushButton>(form(), "changeOperationButton")->isVisible());
    }

    QPushButton* buttonOf(Button name) { return findControl<QPushButton>(form(), name); }
    // Needs no look at the present state, unlike setInverse: a click on a radio button that is
    // already checked leaves it checked.
    void setAngleUnit(bool degrees) { press(degrees ? findControl<QRadioButton>(form(), "degreesButton") : findControl<QRadioButton>(form(), "radiansButton")); }
    // A click toggles the box, so it is pressed only when its state differs from the wanted one.
    // Calling this twice with the same value therefore changes nothing the second time.
    void setInverse(bool inverse)
    {
        if (findControl<QCheckBox>(form(), "inverseFunctionBox")->isChecked() != inverse)
            press(findControl<QCheckBox>(form(), "inverseFunctionBox"));
    }
    // The number the entry line shows, read in the current radix.
    double entryShown() { return valueOfRegister(state().entry, state().radix); }
    // Decodes the register's cells, as entryShown does for the entry, and does not read
    // state().resultValue. A test that checks both sees a difference between the number held and
    // the digits written for it.
    double resultShown() { return valueOfRegister(state().result, state().radix); }
    // The answer is set up before the press, because the dialog has to be answered by the time
    // press() returns and the radix is checked. The assertion leaves this helper only: after a
    // failure the calling test still goes on with its next line.
    void setRadixWithDialog(int radix)
    {
        answerRadixDialog(QString::number(radix), true);
        press(findControl<QPushButton>(form(), "radixButton"));
        ASSERT_EQ(state().radix, radix);
    }
    // Steps-back text, then "Изменить действие", then the operator key.
    void changeOperator(const QString& steps, int operatorKey)
    {
        typeInto(findControl<QLineEdit>(form(), "stepsBackField"), steps);
        press(findControl<QPushButton>(form(), "changeOperationButton"));
        clickKey(operatorKey);
    }
    // Whether a row shows text (digits, '.', a leading '-') where the
    // display puts it: the glyphs step right from the first, and a minus
    // takes the sign cell's step in front of the digits.
    ::testing::AssertionResult showsOnRow(const char* text, int y)
    {
        // A minus is not counted, so a negative number ends one step further right than a positive
        // one. "6" stands at rowEndX(); "-6" also has one step, so its minus stands at rowEndX()
        // and the 6 one GlyphAdvance to the right. A point takes a full step: "1.41421356" has ten
        // and starts nine steps left of rowEndX().
        const int steps = int(std::strlen(text)) - (text[0] == '-' ? 1 : 0);
        return rowShows(glyphSlotsOf(text), rowEndX() - GlyphAdvance * (steps - 1), y);
    }
    // The operator must have a glyph, as the lookup is dereferenced unchecked. Tests that go
    // through a list of operators assert has_value() before they call this.
    QImage operatorGlyph(char op)
    {
        return skinFile(skinDir(), QString::fromStdString(operatorGlyphFile(*operatorGlyphOf(op))));
    }
    // Empty parts are skipped because the traces put a space before each number: " 3 2" would
    // otherwise split into three parts, the first of them empty.
    int shownNumbers(const QString& text) { return int(text.split(' ', Qt::SkipEmptyParts).size()); }
};

// ---------------------------------------------------------------- scientific functions

TEST_F(ExtendedFunctionsTest, FunctionKeysComputeOnTheEntryWithTheAngleUnitAndInverseBox)
{
    struct Case {
        const char* typed;
        Button button;
        bool degrees, inverse;
        double expected;
    };
    // A Z typed after a number negates it, so "30Z" is -30. The rounding matters for the zeros:
    // the sine of 180 degrees comes out near 1.2e-16 in doubles and would fail against 0 without
    // it. The root and the square appear with both states of the box, since inverse must not alter
    // them: 16 gives 4 and 5 gives 25 either way.
    const Case cases[] = {
        // Degrees go to radians with the full-precision pi, and every result
        // is rounded to the nearest at the eighth decimal.
        {"30", "sineButton", true, false, 0.5},
        {"90", "sineButton", true, false, 1},
        {"180", "sineButton", true, false, 0},
        {"30Z", "sineButton", true, false, -0.5},
        {"60", "cosineButton", true, false, 0.5},
        {"90", "cosineButton", true, false, 0},
        {"45", "tangentButton", true, false, 1},
        {"45", "cotangentButton", true, false, 1},
        {"1", "sineButton", true, true, 90},
        {"1Z", "cosineButton", true, true, 180},
        {"1", "tangentButton", true, true, 45},
        {"1Z", "cotangentButton", true, true, -45},
        {"0", "cotangentButton", true, true, 90},
        {"1", "sineButton", false, false, 0.84147098},
        {"2", "squareRootButton", true, false, 1.41421356},
        {"16", "squareRootButton", true, false, 4},
        {"16", "squareRootButton", false, true, 4},
        {"5", "squareButton", true, false, 25},
        {"4.7", "squareButton", true, false, 22.09},
        {"5", "squareButton", true, true, 25},
        // the rounding works at any magnitude
        {"400000", "squareButton", true, false, 160000000000},
        {"1000000", "squareButton", true, false, 1e12},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.typed) + " with " + buttonOf(c.button)->text().toStdString() +
                                 (c.degrees ? " degrees" : " radians") + (c.inverse ? " inverse" : "");
        // Each case starts by clearing and pushing 7 with a plus, so that there is a chain and an
        // operand a function could wrongly touch, and a result line that must follow the new
        // entry: 30 degrees under the sine gives 0.5 and a result of 7.5.
        type("C7+");
        type(c.typed);
        // Taken after the number is typed and before the button is pressed, so the comparison
        // below covers the function key alone.
        const DigitRegister operand = state().operand;
        setAngleUnit(c.degrees);
        setInverse(c.inverse);
        press(buttonOf(c.button));
        // The number held and the digits written for it are checked separately; a rounding done in
        // just one of them would show up here.
        EXPECT_DOUBLE_EQ(state().entryValue, c.expected) << name;
        EXPECT_NEAR(entryShown(), c.expected, 1e-12) << name;
        // The chain and the operand are left alone; the result line shows
        // 7 plus the new entry.
        EXPECT_EQ(state().chainLength, 1) << name;
        EXPECT_EQ(state().chain[0].value, 7) << name;
        EXPECT_EQ(state().chain[0].op, '+') << name;
        EXPECT_EQ(state().operand, operand) << name;
        EXPECT_NEAR(resultShown(), 7 + c.expected, 1e-8) << name;
    }
    EXPECT_TRUE(reports_.empty());
}

// The functions test compares numbers; this one compares pixels, so it covers the step from the
// register to the drawn row, with the point and eight decimals.
TEST_F(ExtendedFunctionsTest, TheRootOfTwoIsDrawnOnTheEntryLine)
{
    type("2");
    press(findControl<QPushButton>(form(), "squareRootButton"));
    EXPECT_TRUE(showsOnRow("1.41421356", SecondRowY));
}

TEST_F(ExtendedFunctionsTest, TypingGoesOnReachingTheCalculatorAfterAButtonClick)
{
    // The root leaves 2 in the entry, and the 5 typed next is appended to it, giving 25. The keys
    // are sent to whatever widget has the focus and not to the form directly, because the point is
    // that neither the button nor the check box kept the keyboard.
    type("4");
    press(findControl<QPushButton>(form(), "squareRootButton"));  // root: 2
    press(findControl<QCheckBox>(form(), "inverseFunctionBox"));
    ASSERT_EQ(QApplication::focusWidget(), &form());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    EXPECT_TRUE(showsOnRow("25", SecondRowY));
    // The edit fields still take the keyboard when clicked.
    findControl<QLineEdit>(form(), "stepsBackField")->show();
    QTest::mouseClick(findControl<QLineEdit>(form(), "stepsBackField"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(form(), "stepsBackField"));
}

TEST_F(ExtendedFunctionsTest, FunctionsWorkOnTheValueAndWriteTheCurrentRadix)
{
    // In base 2 the typed 100 is four. Its root is the number 2, which is written back as "10"; a
    // function that took the digits for decimal would get the root of one hundred, 10, and hold
    // the wrong value behind the same two digits.
    setRadixWithDialog(2);
    type("100");
    press(findControl<QPushButton>(form(), "squareRootButton"));
    EXPECT_EQ(state().entryValue, 2);
    EXPECT_TRUE(showsOnRow("10", SecondRowY));
}

TEST_F(ExtendedFunctionsTest, PiReciprocalAndLogarithmsAndTheirCaption)
{
    type("123");
    press(findControl<QPushButton>(form(), "piButton"));
    EXPECT_EQ(state().entryValue, 3.14159265);
    EXPECT_NEAR(entryShown(), 3.14159265, 1e-12);

    type("C4");
    press(findControl<QPushButton>(form(), "reciprocalButton"));
    EXPECT_EQ(state().entryValue, 0.25);

    // Pi and the reciprocal have been used by now and the caption still says that there is no
    // logarithm, so it follows the two logarithm keys and not function keys in general.
    EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: нет"));
    type("C1000");
    press(findControl<QPushButton>(form(), "commonLogButton"));
    EXPECT_EQ(state().entryValue, 3);
    EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: 3"));
    EXPECT_TRUE(showsOnRow("3", SecondRowY));

    // The logarithm of 1 is 0, a real result, and the caption must tell it apart from the text for
    // no logarithm yet.
    type("C1");
    press(findControl<QPushButton>(form(), "naturalLogButton"));
    EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: 0"));
    {
        GermanLocale german;
        // The caption carries fifteen significant digits, 2,30258509299405, while an entry is
        // rounded at the eighth decimal. It is therefore written from the logarithm before that
        // rounding, with the decimal separator of the locale in force at the press.
        type("C10");
        press(findControl<QPushButton>(form(), "naturalLogButton"));
        EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: 2,30258509299405"));
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ExtendedFunctionsTest, AFaultOfAFunctionKeyIsReportedOnceAndLeavesTheEntry)
{
    // A number outside a function's domain gets one message that names the
    // function and the reason; no function gives 0 in silence.
    struct Case {
        const char* typed;
        Button button;
        bool degrees, inverse;
        QString text;
    };
    const QString positiveOnly = QString::fromUtf8("Логарифм определён только для положительных чисел.");
    const QString naturalPositiveOnly = QString::fromUtf8("Натуральный логарифм определён только для положительных чисел.");
    // The rows cover both ends of each domain problem: zero and a negative number for the
    // logarithms, a pole on either side of zero for the tangent, and values just outside -1 to 1
    // for the arc functions. The messages quote the argument with a degree sign in degrees and
    // without one in radians, hence the two different texts for the cotangent of 0.
    const Case cases[] = {
        {"0", "reciprocalButton", true, false, message(FaultKind::DivisionByZero)},  // 1/x
        {"0", "commonLogButton", true, false, positiveOnly},
        {"5Z", "commonLogButton", true, false, positiveOnly},
        {"0", "naturalLogButton", true, false, naturalPositiveOnly},
        {"2Z", "naturalLogButton", true, false, naturalPositiveOnly},
        {"90", "tangentButton", true, false, QString::fromUtf8("Тангенс 90° не определён.")},
        {"270Z", "tangentButton", true, false, QString::fromUtf8("Тангенс -270° не определён.")},
        {"0", "cotangentButton", true, false, QString::fromUtf8("Котангенс 0° не определён.")},
        {"180", "cotangentButton", true, false, QString::fromUtf8("Котангенс 180° не определён.")},
        {"0", "cotangentButton", false, false, QString::fromUtf8("Котангенс 0 не определён.")},
        {"4Z", "squareRootButton", true, false,
         QString::fromUtf8("Квадратный корень определён только для неотрицательных чисел.")},
        {"2", "sineButton", true, true, QString::fromUtf8("Арксинус определён только для чисел от -1 до 1.")},
        {"1.5Z", "sineButton", false, true,
         QString::fromUtf8("Арксинус определён только для чисел от -1 до 1.")},
        {"2", "cosineButton", false, true,
         QString::fromUtf8("Арккосинус определён только для чисел от -1 до 1.")},
        // NOT of a value beyond 64 bits.
        {"100000000000000000000", "bitwiseNotButton", true, false, message(FaultKind::InvalidOperation)},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.typed) + " with " + buttonOf(c.button)->text().toStdString();
        reports_.clear();
        type("C3+");
        type(c.typed);
        reports_.clear();  // typing 10^20 cannot show its result line
        // The entry and the result are kept after the typing is done, so what the typing itself
        // did to the rows is not held against the function key.
        const DigitRegister entry = state().entry;
        const DigitRegister result = state().result;
        setAngleUnit(c.degrees);
        setInverse(c.inverse);
        press(buttonOf(c.button));
        // An assertion and not an expectation, because the next line reads the first report and
        // must not do so on an empty list.
        ASSERT_EQ(reports_.size(), 1u) << name;
        EXPECT_EQ(reports_[0], c.text) << name;
        EXPECT_EQ(captions_.back(), QString::fromUtf8(ApplicationTitle));
        EXPECT_EQ(state().entry, entry) << name;
        EXPECT_EQ(state().result, result) << name;
        EXPECT_EQ(state().chainLength, 1) << name;
        // No logarithm succeeds in this test, so the caption must still have its first text after
        // each case; a failed one must not leave a value there.
        EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: нет")) << name;
        EXPECT_EQ(state().radix, 10);
    }
}

// ---------------------------------------------------------------- integer operations

TEST_F(ExtendedFunctionsTest, NotActsAtOnceOnTheEntry)
{
    struct Case {
        const char* typed;
        double expected;
    };
    // NOT of n is -n - 1 on the number cut toward zero: 5.7 becomes 5 and gives -6, and -3.2
    // becomes -3 and gives 2. Rounding to the nearest would turn 5.7 into 6 and give -7. The
    // pushed 9 and times make the result line follow, for example 9 * -6 = -54.
    for (const Case c : {Case{"5", -6}, Case{"0", -1}, Case{"1Z", 0}, Case{"5.7", -6}, Case{"3.2Z", 2}}) {
        type("C9*");
        type(c.typed);
        press(findControl<QPushButton>(form(), "bitwiseNotButton"));
        EXPECT_EQ(state().entryValue, c.expected) << c.typed;
        EXPECT_EQ(entryShown(), c.expected) << c.typed;
        EXPECT_EQ(state().chainLength, 1) << c.typed;
        EXPECT_EQ(resultShown(), 9 * c.expected) << c.typed;
    }
    type("C5");
    press(findControl<QPushButton>(form(), "bitwiseNotButton"));
    EXPECT_TRUE(showsOnRow("-6", SecondRowY));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ExtendedFunctionsTest, IntegerOperatorsGoIntoTheChain)
{
    struct Case {
        const char* a;
        Button button;
        char op;
        const char* b;
        double expected;
    };
    // 12 and 10 are 1100 and 1010 in binary, so OR gives 1110 (14), XOR 0110 (6) and AND 1000 (8).
    // A shift by 32 leaves 1 as it is, as a count taken modulo 32 does. The remainder has the sign
    // of the left number: -17 and 5 give -2, 17 and -5 give 2. Fractions are cut first: 7.9 and
    // 2.5 become 7 and 2, remainder 1.
    const Case cases[] = {
        {"12", "bitwiseOrButton", '|', "10", 14},  {"12", "bitwiseXorButton", 'X', "10", 6},
        {"12", "bitwiseAndButton", '&', "10", 8},   {"3", "shiftButton", 'S', "4", 48},
        {"1", "shiftButton", 'S', "32", 1},    {"17", "remainderButton", 'M', "5", 2},
        {"17Z", "remainderButton", 'M', "5", -2},  {"17", "remainderButton", 'M', "5Z", 2},
        {"7.9", "remainderButton", 'M', "2.5", 1}, {"7.9", "bitwiseOrButton", '|', "0.5", 7},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.a) + " " + c.op + " " + c.b;
        type("C");
        type(c.a);
        press(buttonOf(c.button));
        // The chain is read by index next, so a press that pushed nothing has to stop the test
        // here.
        ASSERT_EQ(state().chainLength, 1) << name;
        EXPECT_EQ(state().chain[0].op, c.op) << name;
        type(c.b);
        // No equals key is pressed: the result follows the second number while it is typed. The
        // register is decoded as well, in base 10, which this test does not change.
        EXPECT_EQ(state().resultValue, c.expected) << name;
        EXPECT_EQ(valueOfRegister(state().result, 10), c.expected) << name;
    }
    // No precedence: (2 + 3) OR 4.
    type("C2+3");
    press(findControl<QPushButton>(form(), "bitwiseOrButton"));
    type("4");
    EXPECT_EQ(state().resultValue, 5);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ExtendedFunctionsTest, AnOperatorButtonPushesWithoutEvaluating)
{
    type("12");
    press(findControl<QPushButton>(form(), "bitwiseOrButton"));  // OR
    // operand 12 with the OR glyph, an empty entry, the result line as before
    EXPECT_TRUE(showsOnRow("12", FirstRowY));
    // An empty entry is drawn as a single 0.
    EXPECT_TRUE(showsOnRow("0", SecondRowY));
    EXPECT_TRUE(showsOnRow("12", ThirdRowY));
    // The operator's sign stands 40 pixels in from the right edge of the display, 30 pixels down;
    // the other glyph tests look at the same place.
    EXPECT_TRUE(drawnAt(form().backingImage(), operatorGlyph('|'), form().displayWidth() - 40, 30));
    type("10");
    EXPECT_TRUE(showsOnRow("14", ThirdRowY));
}

// Every operator that can be pushed shows its sign beside the rows, the
// remainder ("Остаток от деления") included.
TEST_F(ExtendedFunctionsTest, EveryPushedOperatorShowsItsGlyph)
{
    // A case names either a button or a keypad key. The loop presses the button when there is one
    // and otherwise clicks the key, so the 0 in the key column of the button cases is not used.
    struct Case {
        Button button;  // or the keypad key below
        int key;
        char op;
    };
    const Case cases[] = {
        {nullptr, 12, '+'},
        {nullptr, 13, '-'},
        {nullptr, 14, '*'},
        {nullptr, 15, '/'},
        {"bitwiseOrButton", 0, '|'},
        {"bitwiseXorButton", 0, 'X'},
        {"bitwiseAndButton", 0, '&'},
        {"shiftButton", 0, 'S'},
        {"remainderButton", 0, 'M'},
    };
    for (const Case& c : cases) {
        clickKey(11);
        type("12");
        if (c.button)
            press(buttonOf(c.button));
        else
            clickKey(c.key);
        ASSERT_EQ(state().chainLength, 1) << c.op;
        ASSERT_EQ(state().chain[0].op, c.op);
        // Must come before operatorGlyph, which dereferences the same lookup.
        ASSERT_TRUE(operatorGlyphOf(c.op).has_value()) << c.op;
        EXPECT_TRUE(drawnAt(form().backingImage(), operatorGlyph(c.op), form().displayWidth() - 40, 30)) << c.op;
    }
}

// The shifts right and the rotations, pushed into the chain, each show a
// glyph of their own beside the rows.
TEST_F(ExtendedFunctionsTest, EveryShiftAndRotationShowsItsOwnGlyph)
{
    // Collects the glyph files seen so far. insert() reports false in .second for a name that is
    // already there, so two operators that share a picture fail even though each of them is drawn
    // correctly.
    std::set<std::string> files;
    for (Action action : {Action::ShiftLeft, Action::ShiftRight, Action::LogicalShiftRight, Action::RotateLeft,
                          Action::RotateRight}) {
        clickKey(11);
        type("12");
        // The command is run on the window directly, with no button involved, so the test depends
        // on the action and not on how it is offered.
        form().run(commands::plain(action));
        ASSERT_EQ(state().chainLength, 1) << int(action);
        const char op = state().chain[0].op;
        ASSERT_TRUE(operatorGlyphOf(op).has_value()) << op;
        EXPECT_TRUE(files.insert(operatorGlyphFile(*operatorGlyphOf(op))).second) << op;
        EXPECT_TRUE(drawnAt(form().backingImage(), operatorGlyph(op), form().displayWidth() - 40, 30)) << op;
    }
}

TEST_F(ExtendedFunctionsTest, AShiftIntoTheSignBitGivesTheNegativeNumber)
{
    type("1");
    press(findControl<QPushButton>(form(), "shiftButton"));
    type("31");
    EXPECT_TRUE(reports_.empty());
    // 1 shifted into the sign bit of 32 bits: -2^31, shown as it is.
    EXPECT_EQ(state().resultValue, -2147483648.0);
    EXPECT_EQ(state().result, velkor::registerOfValue(-2147483648.0, 10));
    EXPECT_TRUE(showsOnRow("-2147483648", ThirdRowY));
    // The shift count stays in the entry row; the negative number appears in the result row alone.
    EXPECT_TRUE(showsOnRow("31", SecondRowY));
    EXPECT_EQ(state().chainLength, 1);
}

TEST_F(ExtendedFunctionsTest, ARemainderByZeroIsReportedAndTheChainKept)
{
    type("7");
    press(findControl<QPushButton>(form(), "remainderButton"));
    // The evaluation runs as soon as the 0 is typed, which is why the report is there without an
    // equals key. The 7 and its operator must survive it, so that typing on can mend the divisor:
    // the entry becomes 3, and 7 leaves 1.
    type("0");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], message(FaultKind::IntegerDivisionByZero));
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(state().chain[0].value, 7);
    EXPECT_EQ(state().chain[0].op, 'M');
    type("3");  // the divisor is 3 now
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_EQ(state().resultValue, 1);
}

TEST_F(ExtendedFunctionsTest, IntegerOperatorsWorkInRadixSixteen)
{
    setRadixWithDialog(16);
    // The letter keys are counted from 0, so key 0 is a, ten. 1010 OR 0101 is 1111, fifteen, which
    // the result row writes as f.
    press(letterDigitKey(form(), 0));  // a
    press(findControl<QPushButton>(form(), "bitwiseOrButton"));
    type("5");
    EXPECT_EQ(state().resultValue, 15);
    EXPECT_TRUE(showsOnRow("f", ThirdRowY));
}

TEST_F(ExtendedFunctionsTest, TheBitwiseButtonTogglesTheBitwisePanel)
{
    // SetUp has the panel on show, so the first press hides it and the second brings it back.
    // Going through the whole group catches a control that was left out of the toggling.
    press(findControl<QPushButton>(form(), "bitwisePanelButton"));
    for (QWidget* w : form().groupMembers(ControlGroup::BitwisePanel))
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    press(findControl<QPushButton>(form(), "bitwisePanelButton"));
    for (QWidget* w : form().groupMembers(ControlGroup::BitwisePanel))
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(ExtendedFunctionsTest, TheIntegerPartKeyTruncatesTheEntryTowardZero)
{
    struct Case {
        const char* typed;
        double expected;
        const char* shown;
    };
    // Rounding down would give -4 for -3.2; cutting toward zero gives -3. The result line shows
    // that the new entry is used at once: 4 - -3 = 7.
    for (const Case c : {Case{"5.7", 5, "5"}, Case{"3.2Z", -3, "-3"}, Case{"0.5Z", 0, "0"}, Case{"12", 12, "12"}}) {
        type("C4-");
        type(c.typed);
        press(findControl<QPushButton>(form(), "integerPartButton"));
        EXPECT_EQ(state().entryValue, c.expected) << c.typed;
        EXPECT_TRUE(showsOnRow(c.shown, SecondRowY)) << c.typed;
        // Cell 0 of the register holds the sign. For -0.5 the integer part is 0, and the sign must
        // go back to plus, so that no minus is left in front of a zero.
        EXPECT_EQ(state().entry[0], c.expected < 0 ? CellMinus : CellPlus) << c.typed;
        EXPECT_EQ(state().chainLength, 1);
        EXPECT_EQ(resultShown(), 4 - c.expected) << c.typed;
    }
    // In radix 2: 1.1 (one and a half) becomes 1.
    setRadixWithDialog(2);
    // The fraction is cut from the value and not from decimal digits: 1.1 in base 2 is 1.5, and 1
    // remains.
    type("C1.1");
    press(findControl<QPushButton>(form(), "integerPartButton"));
    EXPECT_EQ(state().entryValue, 1);
    EXPECT_TRUE(reports_.empty());
}

// ---------------------------------------------------------------- radix

// A text that is no base from 2 to 30 is refused with a message in the
// dialog, which stays open; closed then, it changes nothing.
TEST_F(ExtendedFunctionsTest, TheRadixDialogAcceptsTwoToThirtyAndRefusesAnythingElse)
{
    struct Case {
        const char* text;
        std::optional<int> radix;  // none: refused
    };
    // 1 and 31 lie just outside the range, 2 and 30 are its ends. A leading space is taken and a
    // trailing one is not. The last text is a number too large for a 32-bit integer, which must be
    // refused like the others and not wrap round to some base in the range.
    const Case cases[] = {{"1", {}},  {"31", {}}, {"-5", {}},  {"", {}},  {"abc", {}}, {"2", 2},
                          {"30", 30}, {"16", 16}, {" 12", 12}, {"12 ", {}}, {"99999999999", {}}};
    for (const Case& c : cases) {
        // Starts each case from 7, a base that no case asks for, so an unchanged radix can be told
        // from one that was accepted. The command sets it without the dialog, which keeps the list
        // of dialogs seen free for the one under test.
        form().run(commands::setRadix(7));
        dialogsSeen_.clear();
        answerRadixDialog(QString::fromLatin1(c.text), true);
        press(findControl<QPushButton>(form(), "radixButton"));
        EXPECT_EQ(state().radix, c.radix.value_or(7)) << "'" << c.text << "'";
        ASSERT_EQ(dialogsSeen_.size(), 1u);
        const DialogSeen& seen = dialogsSeen_[0];
        EXPECT_EQ(seen.caption, QString::fromUtf8("Установка системы счисления"));
        EXPECT_EQ(seen.label1, QString::fromUtf8("Введите основание системы счисления:"));
        EXPECT_EQ(seen.label2, "(2-30)");
        EXPECT_EQ(seen.label3, QString::fromUtf8("Enter — ввести, Escape — оставить как есть"));
        // An accepted text must leave the refusal empty; a refused one must show the message while
        // the dialog is still up.
        EXPECT_EQ(seen.refusal, c.radix ? QString() : QString::fromUtf8("Это не основание: введите целое число от 2 до 30."))
            << "'" << c.text << "'";
        EXPECT_TRUE(seen.modal);
    }
    EXPECT_FALSE(radixDialog()->isVisible());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ExtendedFunctionsTest, SettingTheRadixKeepsTheDigitsAndReadsThemInTheNewBase)
{
    type("12");
    const DigitRegister entry = state().entry;
    setRadixWithDialog(16);
    EXPECT_EQ(state().entry, entry);
    EXPECT_TRUE(showsOnRow("12", SecondRowY));
    // The kept digits 1 2 now mean 18 in base 16. Adding 1 gives 19, which the result row writes
    // as 13.
    type("+1=");
    EXPECT_EQ(state().resultValue, 19);
    EXPECT_TRUE(showsOnRow("13", ThirdRowY));

    // After a change to 12, only the letter keys a and b respond.
    clickKey(11);  // "Сброс": in radix 16 a typed C is the digit c
    setRadixWithDialog(12);
    // Key 2 is c, twelve, which is no digit in base 12, where the digits end at eleven. The press
    // must leave the entry in its reset form, while b right after it is taken.
    press(letterDigitKey(form(), 2));  // c
    EXPECT_EQ(state().entry, resetForm());
    press(letterDigitKey(form(), 1));  // b
    EXPECT_EQ(entryShown(), 11);
}

TEST_F(ExtendedFunctionsTest, ACancelledRadixDialogChangesNothingAndOffersWhatWasTyped)
{
    type("9");
    const DigitRegister entry = state().entry;
    // Types 7 and cancels. The radix stays 10, yet the text is kept in the dialog for its next
    // showing, which the second half of the test relies on.
    answerRadixDialog(QStringLiteral("7"), false);
    press(findControl<QPushButton>(form(), "radixButton"));
    EXPECT_EQ(state().radix, 10);
    EXPECT_EQ(state().entry, entry);
    // The next showing offers the 7.
    dialogsSeen_.clear();
    // With no text given, the dialog is accepted with what it offers, so the 7 cancelled before
    // becomes the radix now.
    answerRadixDialog(std::nullopt, true);
    press(findControl<QPushButton>(form(), "radixButton"));
    ASSERT_EQ(dialogsSeen_.size(), 1u);
    EXPECT_EQ(dialogsSeen_[0].offered, "7");
    EXPECT_EQ(state().radix, 7);
    // Escape closes it as Cancel too.
    QTimer::singleShot(0, radixDialog(), [this] {
        // Runs from a zero timer armed before the press, so these keys reach the dialog once it is
        // up and its event loop is running. The 5 is typed first to give Escape something to throw
        // away: the radix must stay 7.
        QTest::keyClicks(velkor::findControl<QLineEdit>(*radixDialog(), "radixField"), "5");
        QTest::keyClick(radixDialog(), Qt::Key_Escape);
    });
    press(findControl<QPushButton>(form(), "radixButton"));
    EXPECT_EQ(state().radix, 7);
}

// After a conversion the operand row shows the number in the new base too.
TEST_F(ExtendedFunctionsTest, ConvertRewritesTheEntryAndTheOperandRowInTheNewBase)
{
    type("255");
    answerRadixDialog(QStringLiteral("16"), true);
    press(findControl<QPushButton>(form(), "convertButton"));
    ASSERT_EQ(dialogsSeen_.size(), 1u);
    EXPECT_EQ(dialogsSeen_[0].caption, QString::fromUtf8("Перевод в и-чную систему счисления"));
    EXPECT_EQ(dialogsSeen_[0].label3, QString::fromUtf8("Enter — ввести, Escape — оставить как есть"));
    EXPECT_EQ(state().radix, 16);
    // The layout of a whole number in a register: the sign, a filler, the digits, the mark that
    // ends the integer part, then zeros. 255 is 15 * 16 + 15, so its digits are 15 and 15.
    EXPECT_EQ(state().entry, cells({CellPlus, CellFiller, 15, 15, CellIntegerEnd}));
    EXPECT_EQ(state().operand, state().entry);
    EXPECT_TRUE(showsOnRow("ff", SecondRowY));
    EXPECT_TRUE(showsOnRow("ff", FirstRowY));

    clickKey(11);  // "Сброс"
    setRadixWithDialog(10);
    // Unlike setting the radix, converting keeps the number and rewrites the digits: one half is
    // 0.5 in base 10 and 0.1 in base 2.
    type("0.5");
    answerRadixDialog(QStringLiteral("2"), true);
    press(findControl<QPushButton>(form(), "convertButton"));
    EXPECT_EQ(state().entryValue, 0.5);
    EXPECT_TRUE(showsOnRow("0.1", SecondRowY));
    EXPECT_TRUE(showsOnRow("0.1", FirstRowY));

    // A text that is no base is refused; the dialog closed, nothing changes.
    type("C11");
    // The radix is 2 here, left by the conversion above, so the refused text must leave both that
    // base and the digits 1 1 alone.
    const DigitRegister typed = state().entry;
    dialogsSeen_.clear();
    answerRadixDialog(QStringLiteral("abc"), true);
    press(findControl<QPushButton>(form(), "convertButton"));
    ASSERT_EQ(dialogsSeen_.size(), 1u);
    EXPECT_FALSE(dialogsSeen_[0].refusal.isEmpty());
    EXPECT_EQ(state().radix, 2);
    EXPECT_EQ(state().entry, typed);
    EXPECT_TRUE(reports_.empty());
}

// "Перевести" and then "Оставить как есть": nothing changes, the operand
// row included.
TEST_F(ExtendedFunctionsTest, ACancelledConversionChangesNothing)
{
    // The trailing zero is there on purpose. Had the entry been rewritten from its value, even in
    // the same base, the row would read 2.5; "2.50" shows that the register was not touched.
    type("7+2.50");
    const DigitRegister typed = state().entry;
    const DigitRegister operand = state().operand;
    const DigitRegister result = state().result;
    answerRadixDialog(QStringLiteral("16"), false);
    press(findControl<QPushButton>(form(), "convertButton"));
    EXPECT_EQ(state().radix, 10);
    EXPECT_EQ(state().entry, typed);
    EXPECT_EQ(state().operand, operand);
    EXPECT_EQ(state().result, result);
    EXPECT_TRUE(showsOnRow("2.50", SecondRowY));
    EXPECT_TRUE(showsOnRow("7", FirstRowY));
}

TEST_F(ExtendedFunctionsTest, AConversionThatTheNewBaseCannotShowKeepsTheOldBase)
{
    type("134217728");  // 2^27: 28 binary digits do not fit a register
    const DigitRegister typed = state().entry;
    answerRadixDialog(QStringLiteral("2"), true);
    press(findControl<QPushButton>(form(), "convertButton"));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], message(FaultKind::RegisterRange));
    // The change of base is given up as a whole: since the digits do not fit, the radix stays 10
    // as well. Digits of the old base read in a new one would be a different number.
    EXPECT_EQ(state().radix, 10);
    EXPECT_EQ(state().entry, typed);
    EXPECT_EQ(entryShown(), 134217728);
}

// ---------------------------------------------------------------- memory cells

TEST_F(ExtendedFunctionsTest, TheMemoryPanelDoesWhatItShows)
{
    QLineEdit* field = findControl<QLineEdit>(form(), "cellValueField");
    QSlider* slider = findControl<QSlider>(form(), "cellSlider");
    type("5");
    press(findControl<QPushButton>(form(), "storeButton"));
    // The value field shows the selected cell and takes no typing.
    EXPECT_TRUE(field->isReadOnly());
    typeInto(field, QStringLiteral("9"));
    EXPECT_EQ(field->text(), "5");
    // A click on the slider gives it the keyboard: the arrow keys move it.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 2, slider->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider->hasFocus(); }));
    const int clicked = slider->value();
    ASSERT_LT(clicked, slider->maximum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(slider->value(), clicked + 1);
    EXPECT_EQ(findControl<QLabel>(form(), "cellNumberLabel")->text(), QString::number(clicked + 1));
    // Home goes back to cell 0, where the 5 was stored, and the field follows the selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(field->text(), "5");
    // A digit the slider has no use for still reaches the calculator.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    // The 7 was sent to the slider, which holds the focus, and still arrived in the entry: 5
    // became 57. Storing had left the 5 in place, ready to be typed on.
    EXPECT_EQ(entryShown(), 57);
    // No button of the panel covers another (neighbours share a border line).
    const std::vector<QWidget*>& panel = form().groupMembers(ControlGroup::MemoryPanel);
    for (QWidget* a : panel)
        for (QWidget* b : panel)
            if (a != b && qobject_cast<QAbstractButton*>(a) && qobject_cast<QAbstractButton*>(b)) {
                // Rectangles that do not meet have an empty intersection and pass. Neighbours that
                // share a border meet in a strip one pixel wide or high and pass too; an overlap
                // larger than that in both directions fails.
                const QRect common = a->geometry().intersected(b->geometry());
                EXPECT_TRUE(common.width() <= 1 || common.height() <= 1)
                    << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
            }
}

TEST_F(ExtendedFunctionsTest, CellsAreStoredSelectedAndRecalled)
{
    type("5");
    press(findControl<QPushButton>(form(), "storeButton"));
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "5");
    // The slider needs the focus back, because the press before it and the typing belong to other
    // controls. Three steps right select cell 3, which holds nothing yet and shows 0.
    findControl<QSlider>(form(), "cellSlider")->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(findControl<QSlider>(form(), "cellSlider"), Qt::Key_Right);
    EXPECT_EQ(findControl<QLabel>(form(), "cellNumberLabel")->text(), "3");
    EXPECT_EQ(state().selectedCell, 3);
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "0");
    type("C7");
    press(findControl<QPushButton>(form(), "storeButton"));
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "7");
    findControl<QSlider>(form(), "cellSlider")->setFocus();
    QTest::keyClick(findControl<QSlider>(form(), "cellSlider"), Qt::Key_Home);
    EXPECT_EQ(findControl<QLabel>(form(), "cellNumberLabel")->text(), "0");
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "5");
    // The 8 is there to be replaced: recalling cell 0 puts 5 in its place and leaves the pushed 9
    // and plus alone.
    type("C9+8");
    press(findControl<QPushButton>(form(), "recallButton"));
    EXPECT_EQ(state().entryValue, 5);
    EXPECT_TRUE(showsOnRow("5", SecondRowY));
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_TRUE(showsOnRow("14", ThirdRowY)) << "9 + 5";
    // The last position, and the label as wide as its text.
    findControl<QSlider>(form(), "cellSlider")->setFocus();
    // The cells are numbered 0 to 49. Two digits are the widest the label gets, so this is where
    // it is checked for being cut off or running into the slider.
    QTest::keyClick(findControl<QSlider>(form(), "cellSlider"), Qt::Key_End);
    EXPECT_EQ(findControl<QLabel>(form(), "cellNumberLabel")->text(), "49");
    EXPECT_EQ(state().selectedCell, 49);
    EXPECT_GE(findControl<QLabel>(form(), "cellNumberLabel")->width(), findControl<QLabel>(form(), "cellNumberLabel")->sizeHint().width());
    EXPECT_LE(findControl<QLabel>(form(), "cellNumberLabel")->geometry().right(), findControl<QSlider>(form(), "cellSlider")->x());
}

TEST_F(ExtendedFunctionsTest, AddingToACellAndClearingAllCells)
{
    type("2.5");
    // The first press adds to an empty cell, the second to 2.5, so the cell holds 5 while the
    // entry is still 2.5.
    press(findControl<QPushButton>(form(), "addToCellButton"));
    press(findControl<QPushButton>(form(), "addToCellButton"));
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "5");
    EXPECT_EQ(state().memoryCells[0], 5);
    EXPECT_EQ(entryShown(), 2.5);  // store and add leave the entry

    // Cell 49 is filled and stays selected, so the clearing is seen in the field at once. The loop
    // then covers the cells in between, and going back to cell 0 shows that the field reads the
    // cleared cell and not an old text.
    findControl<QSlider>(form(), "cellSlider")->setValue(49);
    press(findControl<QPushButton>(form(), "storeButton"));
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "2.5");
    press(findControl<QPushButton>(form(), "clearCellsButton"));
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "0");
    for (double cell : state().memoryCells)
        EXPECT_EQ(cell, 0);
    findControl<QSlider>(form(), "cellSlider")->setValue(0);
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "0");
    {
        // The entry is still 2.5 from the start of the test; storing it under this locale writes
        // the field with a comma.
        GermanLocale german;
        press(findControl<QPushButton>(form(), "storeButton"));
        EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "2,5");
    }
}

TEST_F(ExtendedFunctionsTest, ARecalledCellIsWrittenInTheRadixInForce)
{
    type("255");
    press(findControl<QPushButton>(form(), "storeButton"));
    // Cleared before the radix changes, because in base 16 a typed C is a digit.
    type("C");
    setRadixWithDialog(16);
    press(findControl<QPushButton>(form(), "recallButton"));
    // A cell keeps a number and not digits, so 255 stored in base 10 comes back as ff in base 16.
    // The field beside the slider goes on showing it in decimal.
    EXPECT_TRUE(showsOnRow("ff", SecondRowY));
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "255");
}

TEST_F(ExtendedFunctionsTest, TypingIntoTheCellFieldChangesNoCell)
{
    // The field is read-only: typing leaves it showing the cell.
    typeInto(findControl<QLineEdit>(form(), "cellValueField"), "123");
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "0");
    // Recalling puts the cell into the entry. Had the typed 123 found its way into the cell, it
    // would show up here.
    press(findControl<QPushButton>(form(), "recallButton"));
    EXPECT_EQ(state().memoryCells[0], 0);
    EXPECT_EQ(state().entryValue, 0);
    EXPECT_EQ(findControl<QLineEdit>(form(), "cellValueField")->text(), "0");
}

// ---------------------------------------------------------------- chain editor

TEST_F(ExtendedFunctionsTest, TheHintFollowsTheChangeRequest)
{
    // (The text the memo starts with is checked with the other controls; it
    // gives way to the hint once the loop runs.)
    QApplication::processEvents();
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditHint());
    press(findControl<QPushButton>(form(), "changeOperationButton"));
    EXPECT_EQ(state().operatorChangePending, 1);
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditPendingHint());
    // The keyboard's operators push as usual and leave the request standing.
    type("4+");
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(state().operatorChangePending, 1);
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditPendingHint());
    clickKey(15);
    EXPECT_EQ(state().operatorChangePending, 0);
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditHint());
}

// "Сброс", Escape and hiding the chain editor take back a requested
// operator change: the next + click pushes again (2 + 3 is 5, not 23), and
// the hint says that nothing waits.
TEST_F(ExtendedFunctionsTest, ARequestedOperatorChangeIsCancelledByClearingOrHidingTheEditor)
{
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    // Each case is a way to withdraw the request, run as a function on the window. The ones that
    // clear also empty the chain, while hiding the editor does not; the loop therefore clears once
    // more before it tests the next plus.
    const Case cases[] = {
        {"Сброс", [this] { clickKey(11); }},
        {"typed C", [this] { type("C"); }},
        {"Escape",
         [this] {
             form().setFocus();
             QTest::keyClick(&form(), Qt::Key_Escape);
         }},
        {"chain editor hidden",
         [this] {
             // At 700 pixels the window is too narrow for the chain editor. The assertion in this
             // function returns from the function alone, so the checks in the loop still run.
             form().resize(700, form().height());
             QApplication::processEvents();
             ASSERT_FALSE(findControl<QPushButton>(form(), "changeOperationButton")->isVisible());
         }},
    };
    for (const Case& c : cases) {
        // Widens the window again at the start of each case, since the button pressed below is on
        // show only with the editor.
        form().resize(840, form().height());
        QApplication::processEvents();
        clickKey(11);
        type("7+");
        press(findControl<QPushButton>(form(), "changeOperationButton"));
        ASSERT_TRUE(state().operatorChangePending) << c.name;
        EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditPendingHint()) << c.name;
        c.cancel();
        EXPECT_FALSE(state().operatorChangePending) << c.name;
        EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditHint()) << c.name;
        clickKey(11);
        type("2");
        clickKey(12);  // +
        type("3");
        // A request still open would have made the click replace an operator instead of pushing 2,
        // and the chain would be empty here.
        EXPECT_EQ(state().chainLength, 1) << c.name;
        EXPECT_EQ(resultShown(), 5) << c.name;
        EXPECT_TRUE(showsOnRow("5", ThirdRowY)) << c.name;
    }
}

// The hint is written when the request comes or goes, and only then: keys
// that leave the request as it was and an idle loop touch nothing.
TEST_F(ExtendedFunctionsTest, TheHintIsWrittenOnlyWhenTheRequestChanges)
{
    // Lets the first hint replace the starting text before the counting begins; otherwise that
    // write would be counted as a change.
    QApplication::processEvents();
    int changes = 0;
    QObject::connect(findControl<QPlainTextEdit>(form(), "chainEditHintField"), &QPlainTextEdit::textChanged, [&] { ++changes; });
    type("12");
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(changes, 0);
    press(findControl<QPushButton>(form(), "changeOperationButton"));
    type("3");
    QApplication::processEvents();
    // One write in total, for the press on the button. The 3 typed after it and the turns of the
    // event loop add none.
    EXPECT_EQ(changes, 1);
}

TEST_F(ExtendedFunctionsTest, AnOperatorIsReplacedStepsBack)
{
    type("5+3");
    // One step back from the entry is the plus in slot 0, so 5 + 3 becomes 5 * 3 = 15. The chain
    // keeps its length: the operator is replaced and nothing is pushed.
    changeOperator("1", 14);  // times
    EXPECT_EQ(state().operatorChangePending, 0);
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(state().chain[0].op, '*');
    EXPECT_EQ(state().resultValue, 15);
    EXPECT_TRUE(showsOnRow("15", ThirdRowY));
    EXPECT_TRUE(drawnAt(form().backingImage(), operatorGlyph('*'), form().displayWidth() - 40, 30));

    // Two steps back reach slot 0 past the minus in slot 1, and the chain is worked out again from
    // the start: 2 * 3 - 1 = 5.
    type("C2+3-1");
    changeOperator("2", 14);
    EXPECT_EQ(state().chain[0].op, '*');
    EXPECT_EQ(state().chain[1].op, '-');
    EXPECT_EQ(state().resultValue, 5);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ExtendedFunctionsTest, ABadOrOutOfRangeStepCountAddressesTheEntrysSlot)
{
    // With two pushed operators the counts that name one are 1 and 2, so 3 is the first beyond the
    // start of the chain. These texts, like the empty one and the ones that are no number, fall
    // back to slot 2.
    for (const char* steps : {"abc", "-1", "3", "9", "99999999999", ""}) {
        type("C2+3-1");
        changeOperator(QString::fromLatin1(steps), 14);  // times: 2 + 3 - 1, times the next slot's 0
        EXPECT_EQ(state().chain[0].op, '+') << steps;
        EXPECT_EQ(state().chain[1].op, '-') << steps;
        EXPECT_EQ(state().chain[2].op, '*') << steps;
        EXPECT_EQ(state().resultValue, 0) << steps;
        // The same slot is changed a second time, from times to plus, which gives 4 + 0 = 4 after
        // 4 * 0 = 0. It shows that a bad count neither blocks a later change nor moves it
        // elsewhere.
        changeOperator(QString::fromLatin1(steps), 12);  // plus leaves the result
        EXPECT_EQ(state().resultValue, 4) << steps;
    }
}

// The steps-back field is read as the calculator's integers are: leading
// spaces and a plus sign are taken, anything after the digits is not (and
// gives 0, the entry's slot).
TEST_F(ExtendedFunctionsTest, TheStepsBackTextIsReadAsAnInteger)
{
    struct Case {
        const char* steps;
        const char* operators;  // of slots 0 to 3 afterwards
    };
    // Slot 3 belongs to the entry, the 4, and holds a space while it has no operator. " 2" reaches
    // slot 3 - 2 = 1 and "+3" slot 0; "2 " and "1.5" read as 0, so the minus goes into slot 3 and
    // the three pluses stay.
    const Case cases[] = {{" 2", "+-+ "}, {"+3", "-++ "}, {"2 ", "+++-"}, {"1.5", "+++-"}};
    for (const Case& c : cases) {
        type("C1+2+3+4");
        changeOperator(QString::fromLatin1(c.steps), 13);  // minus
        std::string ops;
        for (int i = 0; i <= 3; ++i)
            ops += state().chain[std::size_t(i)].op;
        EXPECT_EQ(ops, c.operators) << "'" << c.steps << "'";
    }
}

TEST_F(ExtendedFunctionsTest, AChangeIsUsedUpAlsoWhenItsEvaluationFails)
{
    type("7");
    press(findControl<QPushButton>(form(), "remainderButton"));  // remainder
    type("0");
    ASSERT_EQ(reports_.size(), 1u);
    // The times goes into the entry's slot, so the remainder by zero before it is worked out again
    // and reported a second time. The request must be closed all the same: if it stayed open, the
    // plus below would replace an operator instead of pushing.
    changeOperator("0", 14);
    EXPECT_EQ(reports_.size(), 2u);
    EXPECT_EQ(state().operatorChangePending, 0);
    clickKey(12);  // pushes
    EXPECT_EQ(state().chainLength, 2);
}

TEST_F(ExtendedFunctionsTest, TheListingShowsOneOperationALineAndReplacesTheLastListing)
{
    QPlainTextEdit* listing = findControl<QPlainTextEdit>(form(), "chainListing");
    // Presses the button and returns the whole text of the field, so a listing that was appended
    // to the last one would fail the comparison.
    auto showChain = [&] {
        press(findControl<QPushButton>(form(), "showChainButton"));
        return listing->toPlainText();
    };
    type("7");
    EXPECT_EQ(showChain(), "7\n= 7");
    type("C5*3");
    EXPECT_EQ(showChain(), "5 \u00d7 3\n= 15");
    // The next listing replaces the last one.
    type("C5+3*2");
    EXPECT_EQ(showChain(), "5 + 3\n\u00d7 2\n= 16");
    EXPECT_EQ(showChain(), "5 + 3\n\u00d7 2\n= 16");
    // The lines are worked from the top: 9 - 4 = 5, and 5 / 5 = 1. With the division first the
    // result would be 8.2.
    type("C9-4/5");
    EXPECT_EQ(showChain(), "9 \u2212 4\n\u00f7 5\n= 1");
    // The integer operators are named as on their buttons.
    type("C12");
    press(findControl<QPushButton>(form(), "bitwiseOrButton"));
    type("10");
    EXPECT_EQ(showChain(), "12 \u0418\u041b\u0418 10\n= 14");
    {
        GermanLocale german;
        type("C2.5+1");
        EXPECT_EQ(showChain(), "2,5 + 1\n= 3,5");
    }
    EXPECT_TRUE(listing->isReadOnly());
}

// ---------------------------------------------------------------- clipboard

TEST_F(ExtendedFunctionsTest, CopyPutsTheDecimalTextOnTheClipboard)
{
    struct Case {
        const char* typed;
        const char* text;
    };
    // The text has at most fifteen significant digits, so the long fraction ends in 346 after
    // rounding. Very large and very small numbers are written with an exponent that has no plus
    // sign and no padding: 1E20 and 5E-5.
    const Case cases[] = {{"12.5", "12.5"},
                          {"2.5Z", "-2.5"},
                          {"1.23456789012345678", "1.23456789012346"},
                          {"100000000000000000000", "1E20"},
                          {"0.00005", "5E-5"}};
    for (const Case& c : cases) {
        type("C");
        type(c.typed);
        const DigitRegister entry = state().entry;
        // Puts a known text there first, so a copy that did nothing fails and is not hidden by
        // what the last case left behind.
        QGuiApplication::clipboard()->setText("old");
        press(findControl<QPushButton>(form(), "copyButton"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(state().entry, entry) << c.typed;
    }
    setRadixWithDialog(16);
    clickKey(11);  // "Сброс"
    // ff is typed in base 16 and copied as 255: the clipboard gets the decimal number whatever the
    // radix.
    type("ff");
    press(findControl<QPushButton>(form(), "copyButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "255");
    EXPECT_TRUE(findControl<QLineEdit>(form(), "clipboardBuffer")->text().isEmpty());
    EXPECT_FALSE(findControl<QLineEdit>(form(), "clipboardBuffer")->isVisible());
}

TEST_F(ExtendedFunctionsTest, CopyWritesTheLocalesDecimalSeparator)
{
    type("2.5Z");
    {
        GermanLocale german;
        press(findControl<QPushButton>(form(), "copyButton"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "-2,5");
    }
    // The same entry is copied again under another locale. The separator changes with it, so it is
    // chosen at the press and not when the number is typed.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    press(findControl<QPushButton>(form(), "copyButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-2.5");
    QLocale::setDefault(QLocale::system());
}

TEST_F(ExtendedFunctionsTest, PasteReadsTheClipboardAsADecimalNumber)
{
    const QString noNumber = message(FaultKind::NotANumber);
    const QString beyond = message(FaultKind::RegisterRange);
    struct Case {
        const char* text;
        double value;
        QString report;  // empty when the number is taken
    };
    // A text that is no number, and a number beyond the register, are
    // refused with a message; the typed 9 stays.
    const Case cases[] = {
        {" 12.5 ", 12.5, {}}, {"1E3", 1000, {}},  {"7\n8", 7, {}},       {"2\r\n3", 2, {}}, {"-0.25", -0.25, {}},
        {"12a", 9, noNumber}, {"abc", 9, noNumber}, {"", 9, noNumber},    {"12,5", 9, noNumber},
        {"1.2.3", 9, noNumber}, {"1E400", 9, beyond}, {"1e999", 9, beyond}, {"1e308", 9, beyond},
        {"2e308", 9, beyond}, {"123456789012345678901234567890", 9, beyond},
    };
    for (const Case& c : cases) {
        type("C4+9");
        reports_.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
        press(findControl<QPushButton>(form(), "pasteButton"));
        EXPECT_EQ(reports_, c.report.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.report}) << "'" << c.text << "'";
        // The entry's value is compared for the numbers that are taken. The checks below hold for
        // both kinds: a refused text leaves the typed 9, so the row shows 9 and the result 4 + 9 =
        // 13.
        if (c.report.isEmpty()) {
            EXPECT_EQ(state().entryValue, c.value) << "'" << c.text << "'";
        }
        EXPECT_EQ(entryShown(), c.value) << "'" << c.text << "'";
        EXPECT_EQ(state().chainLength, 1);
        EXPECT_EQ(resultShown(), 4 + c.value) << "'" << c.text << "'";
    }
    type("C9");
    reports_.clear();
    // A clipboard with nothing on it gets the same message as an empty text.
    QGuiApplication::clipboard()->clear();
    press(findControl<QPushButton>(form(), "pasteButton"));
    EXPECT_EQ(reports_, std::vector<QString>{noNumber});
    EXPECT_EQ(entryShown(), 9);
    reports_.clear();
    {
        GermanLocale german;
        QGuiApplication::clipboard()->setText("12,5");
        press(findControl<QPushButton>(form(), "pasteButton"));
        EXPECT_EQ(state().entryValue, 12.5);
    }
    EXPECT_TRUE(reports_.empty());
}

// A number copied from elsewhere, as the user's locale writes it: grouped by
// threes (with the locale's group separator, or any space in a locale that
// groups with a space) and with the minus sign U+2212; or written plain with
// a point. Text that is grouped otherwise, or that carries another locale's
// decimal separator, stays no number and is refused.
TEST_F(ExtendedFunctionsTest, PasteReadsNumbersAsTheLocaleWritesThem)
{
    struct Case {
        QLocale locale;
        const char* text;  // UTF-8
        const char* shown;  // the entry row; none when the text is refused
        const char* copied;  // what "Скопировать в буфер" gives back
    };
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {russian, "1\u00a0234,5", "1234.5", "1234,5"},
        {russian, "1\u202f234\u202f567,25", "1234567.25", "1234567,25"},
        {russian, "12 345", "12345", "12345"},
        {russian, " 1\u00a0000 ", "1000", "1000"},
        {russian, "\u22125", "-5", "-5"},
        {russian, "\u22121\u00a0234,5", "-1234.5", "-1234,5"},
        {russian, "\u22120,25", "-0.25", "-0,25"},
        {russian, "1\u00a0234e3", "1234000", "1234000"},
        {russian, "3,14", "3.14", "3,14"},
        {russian, "1e3", "1000", "1000"},
        {russian, "1\u00a023,5", nullptr, "0"},
        {russian, "1\u00a02345", nullptr, "0"},
        {russian, "1\u00a0234 5", nullptr, "0"},
        {russian, "3.14", "3.14", "3,14"},
        {russian, "2.5", "2.5", "2,5"},
        {russian, "2,5", "2.5", "2,5"},
        {russian, "1.2.3", nullptr, "0"},
        {russian, "abc", nullptr, "0"},
        {russian, "\u2212", nullptr, "0"},
        {german, "1.234,5", "1234.5", "1234,5"},
        {german, "1.234.567", "1234567", "1234567"},
        {german, "\u22122,5", "-2.5", "-2,5"},
        {german, "3.14", "3.14", "3,14"},
        {german, "1 234,5", nullptr, "0"},
        {french, "1\u202f234,5", "1234.5", "1234,5"},
        {french, "1\u00a0234,5", "1234.5", "1234,5"},
        {english, "1,234.5", "1234.5", "1234.5"},
        {english, "\u22122.5", "-2.5", "-2.5"},
        {english, "12,5", nullptr, "0"},
        {english, "1 234.5", nullptr, "0"},
    };
    // The fixture puts the tests' locale back.
    for (const Case& c : cases) {
        // Set before the press, because pasting and copying both go by the default locale at that
        // moment.
        QLocale::setDefault(c.locale);
        const std::string name = c.locale.name().toStdString() + " '" + c.text + "'";
        type("C");
        reports_.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        press(findControl<QPushButton>(form(), "pasteButton"));
        EXPECT_EQ(reports_.size(), c.shown ? 0u : 1u) << name;
        // The entry was cleared before the paste, so a refused text leaves 0 in the row, and the
        // copy after it gives "0".
        EXPECT_TRUE(showsOnRow(c.shown ? c.shown : "0", SecondRowY)) << name;
        press(findControl<QPushButton>(form(), "copyButton"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied)) << name;
    }
}

TEST_F(ExtendedFunctionsTest, PastedNumbersAreWrittenInTheCurrentRadix)
{
    setRadixWithDialog(16);
    QGuiApplication::clipboard()->setText("255");
    // The clipboard is read as decimal even in base 16: 255 is the number, and ff is how the entry
    // row writes it.
    press(findControl<QPushButton>(form(), "pasteButton"));
    EXPECT_TRUE(showsOnRow("ff", SecondRowY));
    // And back again.
    clickKey(11);  // "Сброс"
    setRadixWithDialog(10);
    type("12.5");
    press(findControl<QPushButton>(form(), "copyButton"));
    clickKey(11);
    press(findControl<QPushButton>(form(), "pasteButton"));
    EXPECT_EQ(state().entryValue, 12.5);
    EXPECT_TRUE(showsOnRow("12.5", SecondRowY));
}

// ---------------------------------------------------------------- diagnostic controls

TEST_F(ExtendedFunctionsTest, TheDiagnosticButtonsWriteTheirTraces)
{
    findControl<QAction>(form(), "showDiagnosticsAction")->trigger();
    press(findControl<QToolButton>(form(), "clearTracesButton"));
    for (QLineEdit* e : {findControl<QLineEdit>(form(), "entryRegisterTrace"), findControl<QLineEdit>(form(), "resultRegisterTrace"), findControl<QLineEdit>(form(), "entryValuesTrace"), findControl<QLineEdit>(form(), "entryCellsTrace"), findControl<QLineEdit>(form(), "resultTrace"), findControl<QLineEdit>(form(), "resultCopyTrace")})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();

    press(findControl<QPushButton>(form(), "cellCodesTraceButton"));  // 50 in radix 16: 3 2
    EXPECT_EQ(findControl<QLineEdit>(form(), "entryRegisterTrace")->text(), " 3 2" + QString(" 0").repeated(28));

    press(findControl<QPushButton>(form(), "decimalTraceButton"));
    EXPECT_EQ(findControl<QLineEdit>(form(), "entryRegisterTrace")->text(), "124.123");

    type("12");
    // The registers' trace is added to what the fields hold, so they are emptied first; otherwise
    // the counts below would include the text of the buttons pressed before.
    press(findControl<QToolButton>(form(), "clearTracesButton"));
    press(findControl<QPushButton>(form(), "registersTraceButton"));
    const QString entry = findControl<QLineEdit>(form(), "entryRegisterTrace")->text();
    const QString result = findControl<QLineEdit>(form(), "resultRegisterTrace")->text();
    // One number for each cell of a register. The typed 1 and 2 stand third and fourth, after the
    // sign and the filler, and both registers start alike because with an empty chain the result
    // is the entry itself.
    EXPECT_EQ(shownNumbers(entry), 30);
    EXPECT_EQ(shownNumbers(result), 30);
    EXPECT_TRUE(entry.startsWith(" 97 95 1 2 94 0")) << entry.toStdString();
    EXPECT_TRUE(result.startsWith(" 97 95 1 2 94 0")) << result.toStdString();
    EXPECT_EQ(entry.count(' '), 30);
    // A second press appends: 30 numbers become 60, and the result field holds the same text
    // twice.
    press(findControl<QPushButton>(form(), "registersTraceButton"));
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "entryRegisterTrace")->text()), 60);
    EXPECT_EQ(findControl<QLineEdit>(form(), "resultRegisterTrace")->text(), result + result);
}

// Builds a turn of the wheel over the display. Qt counts 120 as one notch, positive away from the
// user. The turn is passed as the angle delta and the pixel delta stays empty; the last argument
// is the flag that says the desktop has reversed the direction.
QWheelEvent wheel(MainWindow& form, int delta, bool inverted = false)
{
    const QPointF p(200, 40);
    return QWheelEvent(p, form.mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, inverted);
}

TEST_F(ExtendedFunctionsTest, TheWheelEmptiesOrDumpsTheTraceFieldsWhileTheyAreHidden)
{
    ASSERT_FALSE(findControl<QLineEdit>(form(), "entryRegisterTrace")->isVisible());
    type("3");
    // Rests the pointer on a key and keeps the looks of the keypad, so the end of the test can
    // show that none of the wheel events changed them.
    QTest::mouseMove(&form(), keyCentre(5));
    const KeyStateArray looks = form().keyLooks();

    QWheelEvent up = wheel(form(), 120);
    QApplication::sendEvent(&form(), &up);
    for (QLineEdit* e : {findControl<QLineEdit>(form(), "entryRegisterTrace"), findControl<QLineEdit>(form(), "resultRegisterTrace"), findControl<QLineEdit>(form(), "entryValuesTrace"), findControl<QLineEdit>(form(), "entryCellsTrace"), findControl<QLineEdit>(form(), "resultTrace"), findControl<QLineEdit>(form(), "resultCopyTrace")})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();

    QWheelEvent down = wheel(form(), -120);
    QApplication::sendEvent(&form(), &down);
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "entryRegisterTrace")->text()), 30);
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "resultRegisterTrace")->text()), 30);
    // Two notches at once are two dumps; half notches add up to one.
    QWheelEvent twoDown = wheel(form(), -240);
    QApplication::sendEvent(&form(), &twoDown);
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "entryRegisterTrace")->text()), 90);
    // A single -60 writes nothing, but it is kept: the second one completes -120 and brings the
    // fourth dump, 120 numbers.
    QWheelEvent halfDown = wheel(form(), -60);
    QApplication::sendEvent(&form(), &halfDown);
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "entryRegisterTrace")->text()), 90);
    QApplication::sendEvent(&form(), &halfDown);
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "entryRegisterTrace")->text()), 120);
    // A half notch the other way does not complete a turn this way.
    QApplication::sendEvent(&form(), &halfDown);
    QWheelEvent halfUp = wheel(form(), 60);
    QApplication::sendEvent(&form(), &halfUp);
    QApplication::sendEvent(&form(), &halfDown);
    EXPECT_EQ(shownNumbers(findControl<QLineEdit>(form(), "entryRegisterTrace")->text()), 120);
    // With the desktop's direction inverted the wheel's own turn counts.
    QWheelEvent invertedUp = wheel(form(), -120, true);
    QApplication::sendEvent(&form(), &invertedUp);
    EXPECT_TRUE(findControl<QLineEdit>(form(), "entryRegisterTrace")->text().isEmpty());

    EXPECT_EQ(form().keyLooks(), looks);
    EXPECT_TRUE(reports_.empty());
}

// ---------------------------------------------------------------- keypad

TEST_F(MainWindowTest, APointerThatEntersWithoutAMoveHitsTheKeyUnderIt)
{
    // Puts the highlight on key 1 first, so the test can also see it taken away there. The enter
    // event is then sent by hand with its position over key 9 and with no move event, which leaves
    // the enter handler alone to find the key.
    QTest::mouseMove(&form(), keyCentre(1));
    ASSERT_EQ(form().keyLooks()[1], LookHover);
    const QPointF p = keyCentre(9);
    QEnterEvent enter(p, p, form().mapToGlobal(p));
    QApplication::sendEvent(&form(), &enter);
    EXPECT_EQ(form().keyLooks()[9], LookHover);
    EXPECT_EQ(form().keyLooks()[1], LookNormal);
    // The click goes to the key that the enter event lit up, and the 9 must arrive in both the
    // drawn row and the register.
    QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, keyCentre(9));
    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, keyCentre(9));
    EXPECT_TRUE(rowShows({slot(9)}, rowEndX(), SecondRowY));
    EXPECT_EQ(state().entry, cells({CellPlus, CellFiller, 9, CellIntegerEnd}));
}

}  // namespace
}  // namespace velkor::testing
