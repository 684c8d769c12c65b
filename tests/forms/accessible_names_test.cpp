// What a screen reader finds in the secondary windows: every field and
// button has a name, and every message that a window shows is read as its
// text and announced when it changes.

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <string>

#include "forms_fixture.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using AccessibleNamesTest = FormsTest;

// The name that assistive tools get for a control. A control without an accessible interface gives
// an empty string, so it fails the name checks instead of crashing them. The interface belongs to
// Qt and is not deleted here.
QString spokenName(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(AccessibleNamesTest, EveryFieldAndButtonOfEverySecondaryWindowHasAName)
{
    // A window to search, with a flag that exempts its fields, though not its buttons, from the
    // name check.
    struct Window {
        QWidget* window;
        bool fieldsNamedElsewhere;  // the window's fields are named with its arithmetic
    };
    // The settings dialog has a row of its own although it is found under the graph window: while
    // it is hidden, its controls do not count as visible to that window and would be skipped
    // there.
    const Window secondary[] = {
        {windows().menuWindow(), false},
        {windows().graphWindow(), false},
        {findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), false},
        {windows().graphField(), false},
        {windows().radixDialog(), false},
        {windows().aboutBox(), false},
        {windows().fractionCalculator(), true},
        {windows().triangleWindow(), false},
    };
    for (const Window& w : secondary) {
        for (QWidget* control : w.window->findChildren<QWidget*>()) {
            const bool field = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
            // QAbstractButton takes in push buttons, tool buttons, check boxes and radio buttons
            // alike.
            const bool button = qobject_cast<QAbstractButton*>(control);
            // isVisibleTo() asks whether the control would show if its window were shown, so the
            // windows need not be opened, and only controls hidden within them are passed over.
            if ((!field && !button) || (field && w.fieldsNamedElsewhere) || !control->isVisibleTo(w.window))
                continue;
            // A name made only of spaces counts as no name.
            EXPECT_FALSE(spokenName(control).trimmed().isEmpty())
                << w.window->metaObject()->className() << "/" << control->objectName().toStdString();
        }
    }
    // Controls whose exact wording matters, beyond merely having a name.
    const struct {
        QWidget* control;
        const char* name;
    } named[] = {
        {findControl<QLineEdit>(*windows().radixDialog(), "radixField"), "основание системы счисления"},
        {findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField"), "коэффициенты"},
        {findControl<QLineEdit>(*windows().graphWindow(), "coefficientsHistoryField"), "прочитанные коэффициенты"},
        {findControl<QLineEdit>(*findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), "xFromEdit"), "x от"},
        {findControl<QLineEdit>(*findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), "xToEdit"), "x до"},
        {findControl<QToolButton>(*windows().fractionCalculator(), "resultToFirstButton"), "результат в первую дробь"},
        {findControl<QToolButton>(*windows().fractionCalculator(), "resultToSecondButton"), "результат во вторую дробь"},
    };
    for (const auto& n : named)
        EXPECT_EQ(spokenName(n.control), QString::fromUtf8(n.name)) << n.control->objectName().toStdString();
    // The copy buttons say what they do to the eye as well.
    for (QToolButton* copy : {findControl<QToolButton>(*windows().fractionCalculator(), "resultToFirstButton"),
                              findControl<QToolButton>(*windows().fractionCalculator(), "resultToSecondButton")}) {
        EXPECT_FALSE(copy->text().isEmpty()) << copy->objectName().toStdString();
        // Only the tooltip is lowered, so it may start with a capital: "Результат в первую дробь"
        // matches the name "результат в первую дробь". A capital in the accessible name itself
        // would fail.
        EXPECT_EQ(copy->toolTip().toLower(), copy->accessibleName()) << copy->objectName().toStdString();
    }
}

// Each window's message line: read as the message itself and described as
// a message. (That a change is announced is seen on the accessibility bus,
// which the offscreen platform has not.)
TEST_F(AccessibleNamesTest, MessagesReadAsTheirTextAndAreAnnounced)
{
    // A dialog with a message line: open shows it, refuse enters something it turns down, and
    // message is the label that then has to explain why.
    struct Case {
        const char* name;
        QDialog* dialog;
        std::function<void()> open;
        std::function<void()> refuse;
        QLabel* message;
    };
    PlotSettingsDialog* settings = findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog");
    RadixDialog* radix = windows().radixDialog();
    const Case cases[] = {
        {"graph settings", settings, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); },
         [settings] {
             // A range that runs backwards, from 5 to 1, so accepting it must leave the dialog
             // open with a message.
             findControl<QLineEdit>(*settings, "xFromEdit")->setText(QStringLiteral("5"));
             findControl<QLineEdit>(*settings, "xToEdit")->setText(QStringLiteral("1"));
             findControl<QPushButton>(*settings, "acceptButton")->click();
         },
         findControl<QLabel>(*settings, "messageLabel")},
        {"radix dialog", radix, [radix] { radix->exec(); },
         [radix] {
             // Base 31 would need a digit of value 30, one past t, the last letter-digit key,
             // which stands for 29.
             findControl<QLineEdit>(*radix, "radixField")->setText(QStringLiteral("31"));
             findControl<QPushButton>(*radix, "okButton")->click();
         },
         findControl<QLabel>(*radix, "warningLabel")},
    };
    for (const Case& c : cases) {
        answerModal(c.dialog, c.open, [&] {
            c.refuse();
            // A dialog that took the input has closed and has no message to read. ASSERT leaves
            // only this callback, so the remaining cases still run.
            ASSERT_TRUE(c.dialog->isVisible()) << c.name;
            // Checked before the comparison below, where an empty name and an empty message would
            // otherwise count as equal.
            EXPECT_FALSE(c.message->text().isEmpty()) << c.name;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.message);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->text(QAccessible::Name), c.message->text()) << c.name;
            EXPECT_EQ(face->text(QAccessible::Description), QString::fromUtf8("сообщение")) << c.name;
            // The refused input left the dialog up, so it is dismissed here to let the modal call
            // return and the next case start.
            c.dialog->reject();
        });
    }

    // The fraction calculator's message stands in its decimal field, as the
    // field's text.
    FractionCalculator* fractions = windows().fractionCalculator();
    // A zero denominator makes the calculation fail. This window is used without a modal loop, so
    // the result can be read straight after the click.
    findControl<QLineEdit>(*fractions, "firstDenominatorField")->setText(QStringLiteral("0"));
    findControl<QPushButton>(*fractions, "calculateButton")->click();
    // The message is read through the text interface because it is the field's content; the
    // accessible name of a field says what the field is for.
    QAccessibleInterface* decimal = QAccessible::queryAccessibleInterface(findControl<QLineEdit>(*fractions, "decimalResultField"));
    ASSERT_NE(decimal, nullptr);
    ASSERT_NE(decimal->textInterface(), nullptr);
    // The end offset is exclusive, so 0 to characterCount() covers the whole text.
    EXPECT_EQ(decimal->textInterface()->text(0, decimal->textInterface()->characterCount()),
              QString::fromUtf8("неверный формат дроби (деление на нуль?)"));
}

}  // namespace
}  // namespace velkor::test
