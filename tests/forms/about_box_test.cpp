// The help and about box: only its own button closes it.

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <functional>

#include "forms_fixture.h"
#include "ui/forms/about_box.h"
#include "ui/forms/menu_window.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using AboutBoxTest = FormsTest;

TEST_F(AboutBoxTest, RefusesEscapeAndEveryCloseRequestUntilItsButtonIsPressed)
{
    // Pressed before the box is up: if the box remembered this press as its confirmation, the
    // close requests below would get through.
    findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();  // left over from an earlier showing
    // QDialog's own result codes are 0 for rejected and 1 for accepted, so a -1 still here after
    // the showing means that exec() never returned.
    int result = -1;
    answerModal(
        windows().aboutBox(), [&] { result = windows().aboutBox()->exec(); },
        [&] {
            QTest::keyClick(windows().aboutBox(), Qt::Key_Escape);
            EXPECT_TRUE(windows().aboutBox()->isVisible()) << "Escape";
            // The key goes to the memo first and reaches the dialog only if the memo leaves it
            // unhandled, a different path from the key sent to the box itself.
            QTest::keyClick(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField"), Qt::Key_Escape);
            EXPECT_TRUE(windows().aboutBox()->isVisible()) << "Escape in the memo";
            // The title-bar close button, Alt+F4 and the system menu all
            // arrive as a close request.
            EXPECT_FALSE(windows().aboutBox()->close());
            EXPECT_TRUE(windows().aboutBox()->isVisible()) << "close request";
            // Called directly, with no key or close event before it, so the refusal has to hold
            // for reject() as well as for the events that lead to it.
            windows().aboutBox()->reject();
            EXPECT_TRUE(windows().aboutBox()->isVisible()) << "reject";

            // The one step that may end the modal loop, so it comes after all the refusals;
            // without it exec() would keep waiting.
            QTest::mouseClick(findControl<QPushButton>(*windows().aboutBox(), "okButton"), Qt::LeftButton);
            EXPECT_FALSE(windows().aboutBox()->isVisible());
        });
    EXPECT_NE(result, -1);

    // The next showing starts refusing again.
    answerModal(
        windows().aboutBox(), [&] { windows().aboutBox()->exec(); },
        [&] {
            // The same box object is shown again, so the press that ended the first showing must
            // not count for this one.
            EXPECT_FALSE(windows().aboutBox()->close());
            EXPECT_TRUE(windows().aboutBox()->isVisible());
            findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
        });
}

// The help is a text to read at leisure: it scrolls from its top, and
// Escape and the title bar's close button close it as well as its button.
// The about text keeps asking for its confirmation.
TEST_F(AboutBoxTest, TheHelpScrollsAndClosesLikeAnyDialog)
{
    AboutBox* box = windows().aboutBox();
    // One way of closing the help; the name goes into the failure messages to tell which pass of
    // the loop went wrong.
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Escape", [box] { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Escape in the text", [box] { QTest::keyClick(findControl<QPlainTextEdit>(*box, "textField"), Qt::Key_Escape); }},
        {"the close button", [box] { box->close(); }},
        {"its button", [box] { QTest::mouseClick(findControl<QPushButton>(*box, "okButton"), Qt::LeftButton); }},
    };
    // Each way of closing ends the showing, so the help is opened afresh from the menu window for
    // every case.
    for (const Case& c : cases) {
        answerModal(
            box, [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); },
            [&] {
                // The caption tells the two uses of the box apart: the help has this short one,
                // the about text has the long promise checked further down.
                EXPECT_EQ(findControl<QPushButton>(*box, "okButton")->text(), QString::fromUtf8("Закрыть")) << c.name;
                QScrollBar* bar = findControl<QPlainTextEdit>(*box, "textField")->verticalScrollBar();
                // A scroll bar's maximum stays 0 while the whole text fits, so anything above 0
                // means there is something to scroll.
                EXPECT_GT(bar->maximum(), 0) << c.name << ": the help is longer than the box";
                EXPECT_EQ(bar->value(), 0) << c.name << ": it opens at its top";
                // pixelSize() is -1 for a font set in points, so this also requires a size given
                // in pixels.
                EXPECT_GE(findControl<QPlainTextEdit>(*box, "textField")->font().pixelSize(), 12) << c.name << ": not shrunk to fit";
                // Left at its end on purpose: the next pass expects 0 again, which shows that each
                // opening goes back to the top and does not keep the old position.
                bar->setValue(bar->maximum());
                EXPECT_EQ(bar->value(), bar->maximum());
                c.close();
                EXPECT_FALSE(box->isVisible()) << c.name;
            });
    }

    // The about text, shown next, is closed by its button only.
    answerModal(
        box, [] { findControl<QPushButton>(*windows().menuWindow(), "aboutButton")->click(); },
        [&] {
            // The help was shown four times in this same box, so its size and button caption must
            // have been put back for the about text.
            EXPECT_EQ(box->size(), QSize(456, 215));
            EXPECT_EQ(findControl<QPushButton>(*box, "okButton")->text(),
                      QString::fromUtf8("Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!"));
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_FALSE(box->close());
            EXPECT_TRUE(box->isVisible());
            findControl<QPushButton>(*box, "okButton")->click();
        });
}

TEST_F(AboutBoxTest, HasItsDesignSettings)
{
    EXPECT_EQ(windows().aboutBox()->windowTitle(), QString::fromUtf8("Помощь"));
    EXPECT_EQ(windows().aboutBox()->size(), QSize(456, 215));
    // Inside the 456x215 box the memo ends at x 441 and y 169. The button below has the same left
    // edge and width, starts at y 176 and ends at y 201, so the two never overlap.
    EXPECT_EQ(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->geometry(), QRect(16, 8, 425, 161));
    EXPECT_EQ(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->font().pixelSize(), 16);
    EXPECT_TRUE(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->isReadOnly());
    EXPECT_EQ(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(findControl<QPushButton>(*windows().aboutBox(), "okButton")->geometry(), QRect(16, 176, 425, 25));
    EXPECT_EQ(findControl<QPushButton>(*windows().aboutBox(), "okButton")->text(),
              QString::fromUtf8("Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!"));

    answerModal(
        windows().aboutBox(), [&] { windows().aboutBox()->exec(); },
        [&] {
            // The place is checked while the box is up, since a dialog gets its position when it
            // is shown. frameGeometry() counts the window frame in.
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            const QPoint boxCentre = windows().aboutBox()->frameGeometry().center();
            // manhattanLength() adds the two offsets: one pixel off on both axes gives 2 and
            // passes, two and one give 3 and fail. The slack covers the rounding of centres to
            // whole pixels.
            EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 2);
            findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
        });
}

}  // namespace
}  // namespace velkor::test
