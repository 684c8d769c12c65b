// The menu window: where it stands, what it shows of itself, and its buttons.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>

#include "forms_fixture.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor::test {
namespace {

using MenuWindowTest = FormsTest;

QWidget* Main() { return Windows().mainWindow(); }

QPoint BesideMain()
{
    const QRect main = Main()->frameGeometry();
    return {main.right() + 1, main.top()};
}

TEST_F(MenuWindowTest, IsABorderlessColumnOfButtonsWhoseWhiteIsCutAway)
{
    EXPECT_EQ(Windows().menuWindow()->pos(), QPoint(721, 182)) << "design place before the first tick";
    EXPECT_TRUE(Windows().menuWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Windows().menuWindow()->size(), QSize(278, 293));

    struct Expected {
        QPushButton* button;
        QRect place;
        const char* caption;
        int fontPixels;
    };
    const Expected buttons[] = {
        {Windows().menuWindow()->fractionsButton, {40, 24, 97, 25}, "Дроби", 13},
        {Windows().menuWindow()->trianglesButton, {40, 56, 99, 25}, "Треугольники", 13},
        {Windows().menuWindow()->graphsButton, {40, 88, 97, 25}, "Графики", 13},
        {Windows().menuWindow()->helpButton, {40, 120, 97, 25}, "Помощь", 13},
        {Windows().menuWindow()->aboutButton, {40, 152, 97, 25}, "О программе...", 11},
        {Windows().menuWindow()->cancelButton, {40, 184, 97, 25}, "Отмена", 13},
        {Windows().menuWindow()->exitButton, {40, 216, 97, 25}, "Выход", 13},
    };
    QRegion shown;
    for (const Expected& e : buttons) {
        EXPECT_EQ(e.button->geometry(), e.place) << e.caption;
        EXPECT_EQ(e.button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.button->font().pixelSize(), e.fontPixels) << e.caption;
        shown += e.place;
    }
    // Only the buttons are part of the window: the white around and between
    // them lets clicks and the desktop through.
    EXPECT_EQ(Windows().menuWindow()->mask(), shown);
    EXPECT_FALSE(Windows().menuWindow()->mask().contains(QPoint(10, 10)));
    EXPECT_FALSE(Windows().menuWindow()->mask().contains(QPoint(88, 52)));  // between two buttons
    EXPECT_TRUE(Windows().menuWindow()->mask().contains(QPoint(88, 36)));

    // Tab order: exit, fractions, graphs, triangles, help, about, cancel.
    QWidget* next = Windows().menuWindow()->exitButton;
    for (QPushButton* b : {Windows().menuWindow()->fractionsButton, Windows().menuWindow()->graphsButton, Windows().menuWindow()->trianglesButton, Windows().menuWindow()->helpButton,
                           Windows().menuWindow()->aboutButton, Windows().menuWindow()->cancelButton}) {
        next = next->nextInFocusChain();
        EXPECT_EQ(next, b);
    }
}

TEST_F(MenuWindowTest, FollowsTheMainWindowAtOnceVisibleOrNotWithNoTimer)
{
    // Places where the menu window fits at the right on the small screen.
    Main()->move(10, 20);
    ShowAndExpose(Main());
    ShowAndExpose(Windows().menuWindow());
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().topLeft(), BesideMain()) << "placed when the main window is shown";

    Main()->move(60, 40);
    SettleEvents();
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().topLeft(), BesideMain());
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().left(), Main()->frameGeometry().left() + Main()->frameGeometry().width());
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().top(), Main()->frameGeometry().top());

    // Hidden, it is moved all the same and reappears beside the main window.
    Windows().menuWindow()->cancelButton->click();
    ASSERT_FALSE(Windows().menuWindow()->isVisible());
    Main()->move(30, 150);
    SettleEvents();
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().topLeft(), BesideMain());
    Main()->resize(Main()->width() + 37, Main()->height());
    SettleEvents();
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().topLeft(), BesideMain());
    EXPECT_FALSE(Windows().menuWindow()->isVisible());
    Windows().menuWindow()->show();
    EXPECT_EQ(Windows().menuWindow()->frameGeometry().topLeft(), BesideMain());

    // Also while a modal box is open.
    AnswerModal(
        Windows().aboutBox(), [] { Windows().menuWindow()->helpButton->click(); },
        [] {
            Main()->move(40, 90);
            SettleEvents();
            EXPECT_EQ(Windows().menuWindow()->frameGeometry().topLeft(), BesideMain());
            Windows().aboutBox()->okButton->click();
        });

    // Nothing runs on a clock to keep it there.
    for (const QObject* window : {static_cast<QObject*>(Windows().menuWindow()), static_cast<QObject*>(Windows().graphWindow())})
        for (const QTimer* timer : window->findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive()) << window->metaObject()->className() << " runs a timer at rest";
}

// Near the screen's right edge the menu window stands at the main window's
// left instead, so that it stays on the screen.
TEST_F(MenuWindowTest, GluesToTheLeftEdgeWhenTheRightHasNoRoom)
{
    const QRect area = Main()->screen()->availableGeometry();
    ShowAndExpose(Main());
    ShowAndExpose(Windows().menuWindow());
    const int menuWidth = Windows().menuWindow()->frameGeometry().width();
    struct Case {
        int mainRightGap;  // free pixels between the main window and the area's right edge
        bool atTheRight;
    };
    for (const Case c : {Case{menuWidth + 10, true}, Case{menuWidth, true}, Case{menuWidth - 1, false},
                         Case{20, false}}) {
        const int outerWidth = Main()->frameGeometry().width();
        Main()->move(area.left() + area.width() - c.mainRightGap - outerWidth, area.top() + 30);
        SettleEvents();
        const QRect main = Main()->frameGeometry();
        const QRect menu = Windows().menuWindow()->frameGeometry();
        EXPECT_EQ(menu.top(), main.top()) << c.mainRightGap;
        if (c.atTheRight)
            EXPECT_EQ(menu.left(), main.right() + 1) << c.mainRightGap;
        else
            EXPECT_EQ(menu.right() + 1, main.left()) << c.mainRightGap;
        EXPECT_LE(menu.right(), area.right()) << c.mainRightGap;
    }
}

TEST_F(MenuWindowTest, FractionsAndGraphsOpenTheirWindowsAndTheMenuStays)
{
    ShowAndExpose(Windows().menuWindow());
    ASSERT_FALSE(Windows().fractionCalculator()->isVisible());
    ASSERT_FALSE(Windows().graphWindow()->isVisible());

    Windows().menuWindow()->fractionsButton->click();
    EXPECT_TRUE(Windows().fractionCalculator()->isVisible());
    EXPECT_FALSE(Windows().graphWindow()->isVisible());
    Windows().menuWindow()->graphsButton->click();
    EXPECT_TRUE(Windows().graphWindow()->isVisible());
    EXPECT_FALSE(Windows().graphField()->isVisible()) << "the field window comes only with its own button";
    EXPECT_TRUE(Windows().menuWindow()->isVisible());

    // A second press on a visible window keeps it as it is.
    Windows().fractionCalculator()->firstNumeratorField->setText(QStringLiteral("42"));
    Windows().menuWindow()->fractionsButton->click();
    EXPECT_TRUE(Windows().fractionCalculator()->isVisible());
    EXPECT_EQ(Windows().fractionCalculator()->firstNumeratorField->text(), QStringLiteral("42"));
}

TEST_F(MenuWindowTest, TrianglesOpenTheSolverAndCancelHidesTheMenu)
{
    ShowAndExpose(Windows().menuWindow());
    const QRect before = Windows().menuWindow()->frameGeometry();
    ASSERT_FALSE(Windows().triangleWindow()->isVisible());
    Windows().menuWindow()->trianglesButton->click();
    EXPECT_TRUE(Windows().triangleWindow()->isVisible());
    EXPECT_TRUE(Windows().menuWindow()->isVisible());
    EXPECT_EQ(Windows().menuWindow()->frameGeometry(), before);
    for (QWidget* w : {static_cast<QWidget*>(Windows().graphWindow()), static_cast<QWidget*>(Windows().graphField()),
                       static_cast<QWidget*>(Windows().fractionCalculator()), static_cast<QWidget*>(Windows().aboutBox()),
                       static_cast<QWidget*>(Windows().radixDialog())})
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();

    Windows().menuWindow()->cancelButton->click();
    EXPECT_FALSE(Windows().menuWindow()->isVisible());
}

TEST_F(MenuWindowTest, HelpAndAboutShowTheirTextsInTheModalBox)
{
    ShowAndExpose(Windows().menuWindow());
    const QString caption = QString::fromUtf8("О программе и её замечательном и неповторимом авторе");
    const QString help = QString::fromUtf8(
        "Красивый velkor-калькулятор.Версия 2.0 и выше.\n"
        "Пока помощь не проработана, догадывайтесь до\n"
        "всего сами. Желаю удачи!\n");
    const QString about = QString::fromUtf8(
        "Автор: команда velkor-calc.\n"
        "Написан на C++ с Qt для Linux.\n"
        "Красивенький калькулятор с различными функциями\n"
        "    Версия 2.0 или выше");

    struct Step {
        QPushButton* button;
        const QString* text;
    };
    // Help, about, help again: each showing holds only its own text, and what
    // the user typed into the memo is gone.
    for (const Step& step : {Step{Windows().menuWindow()->helpButton, &help}, Step{Windows().menuWindow()->aboutButton, &about},
                             Step{Windows().menuWindow()->helpButton, &help}}) {
        AnswerModal(
            Windows().aboutBox(), [&] { step.button->click(); },
            [&] {
                EXPECT_TRUE(Windows().aboutBox()->isModal());
                EXPECT_EQ(Windows().aboutBox()->windowTitle(), caption);
                EXPECT_EQ(Windows().aboutBox()->textField->toPlainText(), *step.text);
                Windows().aboutBox()->textField->appendPlainText(QStringLiteral("typed by the user"));
                Windows().aboutBox()->okButton->click();
            });
    }
    EXPECT_TRUE(Windows().menuWindow()->isVisible());
}

// A window that refuses to close, as the main window does.
class Stubborn : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        event->ignore();
    }

public:
    int closeRequests = 0;
};

TEST_F(MenuWindowTest, ExitEndsTheLoopWithCodeZeroWithoutAskingAnyWindow)
{
    Stubborn stubborn;
    ShowAndExpose(&stubborn);
    ShowAndExpose(Windows().menuWindow());
    ShowAndExpose(Windows().graphWindow());

    QTimer::singleShot(0, Windows().menuWindow(), [] { Windows().menuWindow()->exitButton->click(); });
    // Should the button not end the loop, this ends it with another code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(stubborn.closeRequests, 0);
    EXPECT_TRUE(Windows().graphWindow()->isVisible()) << "no window is closed by the end request";
}

}  // namespace
}  // namespace velkor::test
