// The radix dialog: its results, its remembered text and its first focus.

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdint>
#include <optional>

#include "forms_fixture.h"
#include "ui/forms/radix_dialog.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using RadixDialogTest = FormsTest;

// Nothing in this test asks a question or shows the dialog, so the size, flags, texts and places
// checked here are the ones it has before its first use, 10 in the field among them.
TEST_F(RadixDialogTest, HasItsDesignSettings)
{
    EXPECT_EQ(windows().radixDialog()->size(), QSize(384, 132));
    // Equal smallest and largest sizes leave the user nothing to drag. A change to the dialog's
    // size has to move both limits along with the size checked above.
    EXPECT_EQ(windows().radixDialog()->minimumSize(), windows().radixDialog()->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = windows().radixDialog()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(windows().radixDialog()->windowTitle(), QString::fromUtf8("Необходимо кое-что ввести!"));

    // Places are x, y, width and height in the dialog's own pixels. The two buttons show how tight
    // they are: okButton covers x 164 to 238 and cancelButton starts at 244, which leaves 5 pixels
    // between them, so a longer caption on OK means moving its neighbour too.
    const struct {
        QWidget* control;
        QRect place;
        const char* text;
    } controls[] = {
        {findControl<QLabel>(*windows().radixDialog(), "promptLabel"), {8, 8, 367, 24}, "Введите основание системы счисления:"},
        {findControl<QLabel>(*windows().radixDialog(), "rangeLabel"), {136, 44, 27, 13}, "(2-30)"},
        {findControl<QLineEdit>(*windows().radixDialog(), "radixField"), {168, 40, 57, 21}, "10"},
        {findControl<QLabel>(*windows().radixDialog(), "warningLabel"), {88, 72, 212, 13}, "Enter — ввести, Escape — оставить как есть"},
        {findControl<QPushButton>(*windows().radixDialog(), "okButton"), {164, 94, 75, 25}, "Ввёл!"},
        {findControl<QPushButton>(*windows().radixDialog(), "cancelButton"), {244, 94, 125, 25}, "Оставить как есть"},
    };
    for (const auto& c : controls) {
        expectPlaced(c.control, c.place);
        QString text;
        // qobject_cast gives null for a widget of another class, so the chain tries label, then
        // line edit, and takes what is left for a push button. A row with a fourth kind of control
        // needs its own branch before that last one.
        if (auto* label = qobject_cast<QLabel*>(c.control))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(c.control))
            text = edit->text();
        else
            text = qobject_cast<QPushButton*>(c.control)->text();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    // QFont::pixelSize() is -1 for a font set in points, so this holds the prompt to a size given
    // in pixels as well as to the number.
    EXPECT_EQ(findControl<QLabel>(*windows().radixDialog(), "promptLabel")->font().pixelSize(), 19);
    EXPECT_TRUE(findControl<QPushButton>(*windows().radixDialog(), "okButton")->isDefault());
}

// The keyboard is in the field from the start, its text selected: typing
// replaces the base offered, and Enter takes it.
TEST_F(RadixDialogTest, OpensCentredWithTheKeyboardInTheFieldAndItsTextSelected)
{
    // Starts empty, so a question that ends without a base fails the comparison with 16 below.
    std::optional<std::int32_t> answer;
    // The second argument opens the dialog and the third drives it while it is up; askRadix
    // returns its answer once the dialog has closed.
    answerModal(
        windows().radixDialog(),
        [&] { answer = windows().radixDialog()->askRadix(QString::fromUtf8("Установка системы счисления")); },
        [] {
            RadixDialog* dialog = windows().radixDialog();
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Установка системы счисления"));
            EXPECT_TRUE(dialog->isModal());
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            // A centre in whole pixels can be off by rounding, so a small distance is allowed: an
            // offset of (1, 1) has length 2 and passes, (2, 1) has length 3 and fails.
            EXPECT_LE((dialog->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            // QApplication::focusWidget() finds a widget only while a window of the program is
            // active, so the focus checks have to wait for this. A failed ASSERT leaves this
            // lambda, not the whole test.
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(*dialog, "radixField"));
            EXPECT_EQ(findControl<QLineEdit>(*dialog, "radixField")->selectedText(), QStringLiteral("10"));
            // Tab order: the field, OK, Cancel.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), findControl<QPushButton>(*dialog, "okButton"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), findControl<QPushButton>(*dialog, "cancelButton"));
            // The third Tab wraps round to the field, which shows that the dialog has these three
            // stops and no others.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(*dialog, "radixField"));
            // Typed at once, over the selection, and Enter.
            findControl<QLineEdit>(*dialog, "radixField")->selectAll();
            // The keys go to whatever holds the focus, not to the field by name, so this also
            // relies on the wrap just checked.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    EXPECT_EQ(answer, 16);
    // The same dialog object serves each question and keeps the accepted text while hidden; the
    // second showing below starts from this 16 instead of 10.
    EXPECT_EQ(findControl<QLineEdit>(*windows().radixDialog(), "radixField")->text(), QStringLiteral("16"));

    // The next showing selects the text again, wherever the focus was left.
    answerModal(
        windows().radixDialog(), [] { windows().radixDialog()->askRadix(QString::fromUtf8("Установка системы счисления")); },
        [] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(windows().radixDialog()));
            EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(*windows().radixDialog(), "radixField"));
            EXPECT_EQ(findControl<QLineEdit>(*windows().radixDialog(), "radixField")->selectedText(), QStringLiteral("16"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
}

// A text that is no base from 2 to 30 gets a message in the dialog, which
// stays open with the text selected for typing over; a base then closes it.
TEST_F(RadixDialogTest, ATextThatIsNoBaseIsRefusedInTheDialog)
{
    // Hint and refusal take turns in one label, warningLabel.
    const QString hint = QString::fromUtf8("Enter — ввести, Escape — оставить как есть");
    const QString refusal = QString::fromUtf8("Это не основание: введите целое число от 2 до 30.");
    std::optional<std::int32_t> answer;
    answerModal(
        windows().radixDialog(),
        [&] { answer = windows().radixDialog()->askRadix(QString::fromUtf8("Установка системы счисления")); },
        [&] {
            RadixDialog* dialog = windows().radixDialog();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            // The list covers both sides of the range (1 and 31), a sign, nothing at all, letters,
            // a trailing space, a number too large for 32 bits and a fraction.
            for (const char* text : {"1", "31", "-5", "", "abc", "12 ", "99999999999", "2.5"}) {
                // setText also drops the selection, so the selected text found below must have
                // been selected by the refusal itself.
                findControl<QLineEdit>(*dialog, "radixField")->setText(QString::fromLatin1(text));
                QTest::keyClick(findControl<QLineEdit>(*dialog, "radixField"), Qt::Key_Return);
                // The quotes in the message make the empty text and the trailing space of "12 "
                // visible in a failure.
                EXPECT_TRUE(dialog->isVisible()) << "'" << text << "'";
                EXPECT_EQ(findControl<QLabel>(*dialog, "warningLabel")->text(), refusal) << "'" << text << "'";
                EXPECT_EQ(findControl<QLabel>(*dialog, "warningLabel")->palette().color(QPalette::WindowText), QColor(190, 0, 0));
                EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(*dialog, "radixField"));
                // For the empty text this compares two empty strings, so there the focus check
                // above is what counts.
                EXPECT_EQ(findControl<QLineEdit>(*dialog, "radixField")->selectedText(), QString::fromLatin1(text));
            }
            // The highest base allowed, next to the refused 31. It is taken after eight refusals
            // in the same showing, so a refusal leaves no lasting block on the dialog.
            findControl<QLineEdit>(*dialog, "radixField")->setText(QStringLiteral("30"));
            QTest::mouseClick(findControl<QPushButton>(*dialog, "okButton"), Qt::LeftButton);
        });
    EXPECT_EQ(answer, 30);
    // Shown again, it says its hint again.
    answerModal(
        windows().radixDialog(), [] { windows().radixDialog()->askRadix(QString::fromUtf8("Установка системы счисления")); },
        [&] {
            // The refusal was the last text checked in this label, so finding the hint shows that
            // it is put back by the time the dialog is up again.
            EXPECT_EQ(findControl<QLabel>(*windows().radixDialog(), "warningLabel")->text(), hint);
            windows().radixDialog()->reject();
        });
}

// The caption is the asker's; the prompt is the program's.
TEST_F(RadixDialogTest, AsksUnderTheCaptionGivenWithTheProgramsPrompt)
{
    // Starts with a valid base so that the std::nullopt expected at the end can come only from
    // askRadix, not from an optional that was left alone.
    std::optional<std::int32_t> answer = 2;
    answerModal(
        windows().radixDialog(),
        [&] { answer = windows().radixDialog()->askRadix(QString::fromUtf8("Перевод в и-чную систему счисления")); },
        [] {
            RadixDialog* dialog = windows().radixDialog();
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Перевод в и-чную систему счисления"));
            EXPECT_EQ(findControl<QLabel>(*dialog, "promptLabel")->text(),
                      QString::fromUtf8("Введите основание системы счисления:"));
            EXPECT_EQ(findControl<QLabel>(*dialog, "rangeLabel")->text(), QStringLiteral("(2-30)"));
            EXPECT_EQ(findControl<QLabel>(*dialog, "warningLabel")->text(),
                      QString::fromUtf8("Enter — ввести, Escape — оставить как есть"));
            EXPECT_EQ(findControl<QLineEdit>(*dialog, "radixField")->text(), QStringLiteral("10"));
            dialog->reject();
        });
    EXPECT_EQ(answer, std::nullopt);
}

// Runs seven ways of ending the dialog through one loop, each on the text the row before left
// behind. The order of the rows therefore matters: the text typed in one row is the text the next
// must offer.
TEST_F(RadixDialogTest, ButtonsKeysAndCloseBoxGiveTheirResultsAndTheTextStays)
{
    const struct {
        const char* name;
        // An empty string stands for a field that is emptied, which the loop handles apart from
        // typing.
        const char* typed;  // typed into the radix field before answering
        std::function<void()> answer;
        // std::nullopt where the dialog is left without an answer. The text typed in those rows
        // still stays, even "abc", which is no base.
        std::optional<std::int32_t> base;  // what the question returns
    } answers[] = {
        {"Enter on OK", "16", [] { QTest::keyClick(findControl<QPushButton>(*windows().radixDialog(), "okButton"), Qt::Key_Return); }, 16},
        {"Enter in the field", "8",
         [] {
             findControl<QLineEdit>(*windows().radixDialog(), "radixField")->setFocus();
             QTest::keyClick(findControl<QLineEdit>(*windows().radixDialog(), "radixField"), Qt::Key_Enter);
         },
         8},
        {"OK clicked", "2", [] { QTest::mouseClick(findControl<QPushButton>(*windows().radixDialog(), "okButton"), Qt::LeftButton); }, 2},
        {"Escape", "30", [] { QTest::keyClick(windows().radixDialog(), Qt::Key_Escape); }, std::nullopt},
        {"Escape in the field", "abc", [] { QTest::keyClick(findControl<QLineEdit>(*windows().radixDialog(), "radixField"), Qt::Key_Escape); }, std::nullopt},
        {"Cancel clicked", "12", [] { QTest::mouseClick(findControl<QPushButton>(*windows().radixDialog(), "cancelButton"), Qt::LeftButton); }, std::nullopt},
        {"close box", "", [] { windows().radixDialog()->close(); }, std::nullopt},
    };
    // Runs through 10, 16, 8, 2, 30, abc, 12: the first is the text of a new dialog, the others
    // come from the rows.
    QString previous = QStringLiteral("10");
    for (const auto& a : answers) {
        // 0 is neither a base in the table nor std::nullopt, so a question that returned nothing
        // would fail in whichever row it happened.
        std::optional<std::int32_t> base = 0;
        answerModal(
            windows().radixDialog(), [&] { base = windows().radixDialog()->askRadix(QStringLiteral("base")); },
            [&] {
                EXPECT_EQ(findControl<QLineEdit>(*windows().radixDialog(), "radixField")->text(), previous) << a.name << ": the last text is offered";
                // Typing then replaces the old text; without the selection "16" could land beside
                // the 10 already there.
                findControl<QLineEdit>(*windows().radixDialog(), "radixField")->selectAll();
                QTest::keyClicks(findControl<QLineEdit>(*windows().radixDialog(), "radixField"), QString::fromUtf8(a.typed));
                // Typing an empty string sends no keys and would leave the old text selected but
                // in place, so the field is cleared directly.
                if (!*a.typed)
                    findControl<QLineEdit>(*windows().radixDialog(), "radixField")->clear();
                a.answer();
            });
        EXPECT_EQ(base, a.base) << a.name;
        // Read after the dialog has closed, in the cancelled rows too: cancelling drops the answer
        // but not the text.
        EXPECT_EQ(findControl<QLineEdit>(*windows().radixDialog(), "radixField")->text(), QString::fromUtf8(a.typed)) << a.name;
        previous = QString::fromUtf8(a.typed);
    }
}

}  // namespace
}  // namespace velkor::test
