// The fields that show results but take no typing: closed to the keyboard,
// yet their text reads as clearly as in any other field.

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

#include "forms_fixture.h"
#include "tests/find_control.h"
#include "ui/forms/about_box.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/menu_window.h"
#include "ui/main/main_window.h"

using velkor::findControl;

namespace velkor::test {
namespace {

// Relative luminance, from 0 for black to 1 for white. The three weights add up to 1, and green
// counts most.
double luminance(QColor c)
{
    // Undoes the sRGB encoding of one channel, given as 0 to 1: a straight line near black, a
    // power curve above it.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of the text against the field, in the colours the
// field is drawn with now.
double textContrast(const QWidget* field)
{
    // Qt draws a disabled widget with its own group of colours, often paler, so measuring the
    // active ones there would overstate the contrast.
    const QPalette::ColorGroup group = field->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const double text = luminance(field->palette().color(group, QPalette::Text));
    const double base = luminance(field->palette().color(group, QPalette::Base));
    // Putting the lighter colour on top makes the ratio at least 1, whether the text is dark on
    // light or the reverse. Black on white gives 1.05 / 0.05 = 21; a grey of 119 in each channel
    // on white gives about 4.48 and misses the 4.5 asked below, 118 gives about 4.54 and passes.
    return (std::max(text, base) + 0.05) / (std::min(text, base) + 0.05);
}

using ReadOnlyFieldsTest = FormsTest;

TEST_F(ReadOnlyFieldsTest, ResultFieldsAreLegibleAndTakeNoTyping)
{
    showAndExpose(windows().fractionCalculator());
    for (QLineEdit* field : {findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField"), findControl<QLineEdit>(*windows().fractionCalculator(), "resultDenominatorField")}) {
        const std::string name = field->objectName().toStdString();
        EXPECT_TRUE(field->isReadOnly()) << name;
        EXPECT_GE(textContrast(field), 4.5) << name;
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("77"));
        // Both fields open with 1, so a keystroke let through would show as extra digits.
        EXPECT_EQ(field->text(), QStringLiteral("1")) << name;
    }
    // The results still arrive.
    findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton")->click();
    // Read-only stops the user, not the program: the button's result still replaces the 1.
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "resultNumeratorField")->text(), QStringLiteral("2"));
}

TEST_F(ReadOnlyFieldsTest, TheChainEditorMemosAreLegibleAndLeaveTheKeysToTheCalculator)
{
    for (QPlainTextEdit* memo : {findControl<QPlainTextEdit>(*windows().mainWindow(), "chainEditHintField"), findControl<QPlainTextEdit>(*windows().mainWindow(), "chainListing")}) {
        const std::string name = memo->objectName().toStdString();
        EXPECT_TRUE(memo->isReadOnly()) << name;
        EXPECT_GE(textContrast(memo), 4.5) << name;
        // With Qt::NoFocus neither Tab nor a click moves the keyboard into the memo, so keys typed
        // afterwards stay with the widget that had them.
        EXPECT_EQ(memo->focusPolicy(), Qt::NoFocus) << name;
    }
}

TEST_F(ReadOnlyFieldsTest, TheHelpTextTakesNoTypingAndEnterReachesTheButton)
{
    answerModal(
        windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); },
        [&] {
            QPlainTextEdit* memo = findControl<QPlainTextEdit>(*windows().aboutBox(), "textField");
            const QString text = memo->toPlainText();
            EXPECT_TRUE(memo->isReadOnly());
            EXPECT_GE(textContrast(memo), 4.5);
            memo->setFocus();
            // Tab has to move on from the memo; otherwise a keyboard user would be stuck in the
            // text. The focus is given back below for the typing check.
            QTest::keyClick(memo, Qt::Key_Tab);
            EXPECT_FALSE(memo->hasFocus());
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("abc"));
            EXPECT_EQ(memo->toPlainText(), text);
            // Enter presses the button, which ends the box.
            QTest::keyClick(memo, Qt::Key_Return);
            EXPECT_EQ(memo->toPlainText(), text);
            // Allows up to a second for the box to close after the key.
            EXPECT_TRUE(QTest::qWaitFor([] { return !windows().aboutBox()->isVisible(); }, 1000));
            // EXPECT carries on after a failure, so a box still up is closed here by its button
            // and the modal call can return.
            if (windows().aboutBox()->isVisible())
                findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
        });
}

}  // namespace
}  // namespace velkor::test
