// The integer mode in the main window: F5 and "Целые числа", the bit view
// and the base strip with the bitwise panel, the keys and functions without
// an integer meaning disabled, the overflow label.

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <string>

#include "tests/ui/main_window_fixture.h"
#include "ui/main/keypad.h"
#include "ui/main/main_window_accessible.h"

namespace velkor::testing {
namespace {

class IntegerModeWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form().resize(900, 700);
        form().applyLayout(LayoutChange::ShowBitwisePanel);
        QApplication::processEvents();
    }
    QToolButton* bit(int index) { return findControl<QToolButton>(form(), ("bit" + std::to_string(index)).c_str()); }
    QLabel* label(const char* name) { return findControl<QLabel>(form(), name); }
    void pressF5() { QTest::keyClick(&form(), Qt::Key_F5); }
    QString entryText() { return displayPartText(form(), DisplayPart::EntryRow); }
};

TEST_F(IntegerModeWindowTest, F5AndTheBoxSwitchTheModeAndTheToolsShowWithTheBitwisePanel)
{
    auto* box = findControl<QCheckBox>(form(), "integerModeBox");
    for (const char* name : {"integerModePanel", "baseStrip", "bitView"}) {
        QWidget* tool = findControl<QWidget>(form(), name);
        EXPECT_TRUE(tool->isVisible()) << name;
        EXPECT_TRUE(form().rect().contains(tool->geometry())) << name;
    }
    pressF5();
    EXPECT_TRUE(state().integer.enabled);
    EXPECT_TRUE(box->isChecked());
    pressF5();
    EXPECT_FALSE(state().integer.enabled);
    EXPECT_FALSE(box->isChecked());
    press(box);
    EXPECT_TRUE(state().integer.enabled);
    // The tools hide with the panel; F5 still switches the mode.
    form().applyLayout(LayoutChange::HideBitwisePanel);
    for (const char* name : {"integerModePanel", "baseStrip", "bitView"})
        EXPECT_FALSE(findControl<QWidget>(form(), name)->isVisible()) << name;
    pressF5();
    EXPECT_FALSE(state().integer.enabled);
    form().applyLayout(LayoutChange::ShowBitwisePanel);
    EXPECT_FALSE(box->isChecked());
}

// The tools stand clear of every control shown with them.
TEST_F(IntegerModeWindowTest, TheToolsOverlapNoOtherControl)
{
    for (int code : {1, 3, 5, 7, 9})
        form().applyLayout(static_cast<LayoutChange>(code));
    for (const char* name : {"integerModePanel", "baseStrip", "bitView"}) {
        QWidget* tool = findControl<QWidget>(form(), name);
        for (QWidget* other : form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The keypad view is the ground under every control; the keys
            // in it are checked below.
            if (other != tool && other->isVisible() && !other->isWindow() && other->objectName() != QLatin1String("keypadView")) {
                EXPECT_FALSE(tool->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
        // Nor the keypad.
        EXPECT_GT(tool->geometry().top(), form().keypadTop() + Keys[0].yTo);
    }
}

TEST_F(IntegerModeWindowTest, AFlipChangesTheEntryAndTheEntryChangesTheBits)
{
    pressF5();
    type("5");
    EXPECT_TRUE(bit(0)->isChecked());
    EXPECT_FALSE(bit(1)->isChecked());
    EXPECT_TRUE(bit(2)->isChecked());
    QTest::mouseClick(bit(1), Qt::LeftButton);
    EXPECT_EQ(entryText(), QStringLiteral("7"));
    EXPECT_TRUE(bit(1)->isChecked());
    // The top bit of the 64-bit signed word makes the entry negative.
    QTest::mouseClick(bit(63), Qt::LeftButton);
    EXPECT_EQ(entryText(), QStringLiteral("-9223372036854775801"));
    // In base 2 the row shows every bit.
    form().run(commands::setRadix(2));
    EXPECT_EQ(entryText(), QStringLiteral("1") + QString(60, u'0') + QStringLiteral("111"));
    // Typed anew, the entry sets the bits.
    type("C");
    type("110");
    EXPECT_FALSE(bit(0)->isChecked());
    EXPECT_TRUE(bit(1)->isChecked());
    EXPECT_TRUE(bit(2)->isChecked());
    EXPECT_FALSE(bit(63)->isChecked());
    // A smaller word shows fewer bits.
    press(findControl<QRadioButton>(form(), "word8Button"));
    EXPECT_EQ(state().integer.format.bitCount(), 8);
    EXPECT_TRUE(bit(7)->isVisible());
    EXPECT_FALSE(bit(8)->isVisible());
}

TEST_F(IntegerModeWindowTest, TheBaseStripShowsTheEntryInFourBasesAndAClickSwitches)
{
    type("255");
    // Outside the mode too, for an integer.
    EXPECT_EQ(label("hexadecimalLabel")->text(), QStringLiteral("ff"));
    EXPECT_EQ(label("decimalLabel")->text(), QStringLiteral("255"));
    EXPECT_EQ(label("octalLabel")->text(), QStringLiteral("377"));
    EXPECT_EQ(label("binaryLabel")->text(), QStringLiteral("11111111"));
    QTest::mouseClick(label("hexadecimalLabel"), Qt::LeftButton);
    EXPECT_EQ(state().radix, 16);
    EXPECT_EQ(entryText(), QStringLiteral("ff"));
    QTest::mouseClick(label("binaryLabel"), Qt::LeftButton);
    EXPECT_EQ(state().radix, 2);
    EXPECT_EQ(entryText(), QStringLiteral("11111111"));
    // A fraction empties the strip.
    QTest::mouseClick(label("decimalLabel"), Qt::LeftButton);
    type(".5");
    EXPECT_FALSE(label("decimalLabel")->isVisible());
    pressF5();
    EXPECT_TRUE(label("decimalLabel")->isVisible());
    EXPECT_EQ(label("decimalLabel")->text(), QStringLiteral("255"));
}

TEST_F(IntegerModeWindowTest, KeysAndFunctionsWithoutAnIntegerMeaningAreDisabledInTheMode)
{
    const char* functions[] = {"squareRootButton", "sineButton", "cosineButton", "tangentButton", "cotangentButton",
                               "piButton",         "reciprocalButton", "commonLogButton", "naturalLogButton"};
    const char* kept[] = {"squareButton", "remainderButton", "integerPartButton", "bitwiseNotButton", "shiftButton"};
    constexpr int pointKey = 17;
    for (bool integer : {true, false, true}) {
        SCOPED_TRACE(integer ? "integer mode" : "normal mode");
        if (integer != state().integer.enabled)
            pressF5();
        for (const char* name : functions)
            EXPECT_EQ(findControl<QPushButton>(form(), name)->isEnabled(), !integer) << name;
        for (const char* name : kept)
            EXPECT_TRUE(findControl<QPushButton>(form(), name)->isEnabled()) << name;
        // The point key is drawn dimmed, reads disabled and takes no click.
        EXPECT_EQ(keyWorks(pointKey, state()), !integer);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form());
        QAccessibleInterface* point = nullptr;
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* child = window->child(i);
                child && child->role() == QAccessible::Button && child->text(QAccessible::Name) == QString::fromUtf8("точка"))
                point = child;
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->state().disabled, integer);
    }
    type("C");
    type("1");
    clickKey(pointKey);
    type("5");
    EXPECT_EQ(entryText(), QStringLiteral("15"));
    // Dimmed: the key's normal look at 35 % over the ground.
    EXPECT_FALSE(keypadShows([](int) { return LookNormal; }));
    pressF5();
    EXPECT_TRUE(keypadShows([](int) { return LookNormal; }));
}

TEST_F(IntegerModeWindowTest, TheOverflowLabelSaysSoUntilTheNextResultThatFits)
{
    pressF5();
    press(findControl<QRadioButton>(form(), "word8Button"));
    QLabel* overflow = label("overflowLabel");
    EXPECT_TRUE(overflow->text().isEmpty());
    type("127+1");
    EXPECT_EQ(displayPartText(form(), DisplayPart::ResultRow), QStringLiteral("-128"));
    EXPECT_EQ(overflow->text(), QString::fromUtf8("переполнение"));
    EXPECT_TRUE(overflow->isVisible());
    type("C1+1");
    EXPECT_TRUE(overflow->text().isEmpty());
    // "Без знака" and the new operators reach the calculator from the window.
    press(findControl<QCheckBox>(form(), "unsignedBox"));
    EXPECT_FALSE(state().integer.format.isSigned());
    type("C");
    type("129");
    press(findControl<QPushButton>(form(), "rotateRightButton"));
    EXPECT_EQ(state().chain[0].op, chainOperator::RotateRight);
    type("1");
    EXPECT_EQ(displayPartText(form(), DisplayPart::ResultRow), QStringLiteral("192"));
    EXPECT_EQ(displayPartText(form(), DisplayPart::OperatorSign), QString::fromUtf8("циклический сдвиг вправо"));
}

}  // namespace
}  // namespace velkor::testing
