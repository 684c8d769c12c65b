// The help and about box: only its own button closes it.

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "forms_fixture.h"
#include "ui/forms/about_box.h"

namespace velkor::test {
namespace {

using AboutBoxTest = FormsTest;

TEST_F(AboutBoxTest, RefusesEscapeAndEveryCloseRequestUntilItsButtonIsPressed)
{
    Windows().aboutBox()->confirmAndClose();  // left over from an earlier showing
    int result = -1;
    AnswerModal(
        Windows().aboutBox(), [&] { result = Windows().aboutBox()->exec(); },
        [&] {
            EXPECT_FALSE(Windows().aboutBox()->isConfirmed()) << "showing the box resets the flag";

            QTest::keyClick(Windows().aboutBox(), Qt::Key_Escape);
            EXPECT_TRUE(Windows().aboutBox()->isVisible()) << "Escape";
            QTest::keyClick(Windows().aboutBox()->textField, Qt::Key_Escape);
            EXPECT_TRUE(Windows().aboutBox()->isVisible()) << "Escape in the memo";
            // The title-bar close button, Alt+F4 and the system menu all
            // arrive as a close request.
            EXPECT_FALSE(Windows().aboutBox()->close());
            EXPECT_TRUE(Windows().aboutBox()->isVisible()) << "close request";
            Windows().aboutBox()->reject();
            EXPECT_TRUE(Windows().aboutBox()->isVisible()) << "reject";
            EXPECT_FALSE(Windows().aboutBox()->isConfirmed());

            QTest::mouseClick(Windows().aboutBox()->okButton, Qt::LeftButton);
            EXPECT_TRUE(Windows().aboutBox()->isConfirmed());
            EXPECT_FALSE(Windows().aboutBox()->isVisible());
        });
    EXPECT_NE(result, -1);

    // The next showing starts refusing again.
    AnswerModal(
        Windows().aboutBox(), [&] { Windows().aboutBox()->exec(); },
        [&] {
            EXPECT_FALSE(Windows().aboutBox()->close());
            EXPECT_TRUE(Windows().aboutBox()->isVisible());
            Windows().aboutBox()->okButton->click();
        });
}

TEST_F(AboutBoxTest, HasItsDesignSettings)
{
    EXPECT_EQ(Windows().aboutBox()->windowTitle(), QString::fromUtf8("Помощь"));
    EXPECT_EQ(Windows().aboutBox()->size(), QSize(456, 215));
    EXPECT_EQ(Windows().aboutBox()->textField->geometry(), QRect(16, 8, 425, 161));
    EXPECT_EQ(Windows().aboutBox()->textField->font().pixelSize(), 16);
    EXPECT_TRUE(Windows().aboutBox()->textField->isReadOnly());
    EXPECT_EQ(Windows().aboutBox()->textField->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Windows().aboutBox()->textField->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(Windows().aboutBox()->okButton->geometry(), QRect(16, 176, 425, 25));
    EXPECT_EQ(Windows().aboutBox()->okButton->text(),
              QString::fromUtf8("Посмотрев на это, я обещаю, что никогда не буду тырить чужие программы!"));

    AnswerModal(
        Windows().aboutBox(), [&] { Windows().aboutBox()->exec(); },
        [&] {
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            const QPoint boxCentre = Windows().aboutBox()->frameGeometry().center();
            EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 2);
            Windows().aboutBox()->okButton->click();
        });
}

}  // namespace
}  // namespace velkor::test
