// The menu window: where it stands, what it shows of itself, and its buttons.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QSignalSpy>
#include <QTimer>

#include "forms_fixture.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using MenuWindowTest = FormsTest;

QWidget* mainWindowWidget() { return windows().mainWindow(); }

QPoint besideMain()
{
    const QRect main = mainWindowWidget()->frameGeometry();
    return {main.right() + 1, main.top()};
}

TEST_F(MenuWindowTest, IsABorderlessColumnOfButtonsWhoseWhiteIsCutAway)
{
    EXPECT_EQ(windows().menuWindow()->pos(), QPoint(721, 182)) << "design place before the first tick";
    EXPECT_TRUE(windows().menuWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(windows().menuWindow()->size(), QSize(278, 357)) << "grown by rows for \"Лента\" and \"Забыть сохранённое\"";

    struct Expected {
        QPushButton* button;
        QRect place;
        const char* caption;
        int fontPixels;
    };
    const Expected buttons[] = {
        {findControl<QPushButton>(*windows().menuWindow(), "fractionsButton"), {40, 24, 97, 25}, "Дроби", 13},
        // Its ink keeps its padding inside the button at one pixel less.
        {findControl<QPushButton>(*windows().menuWindow(), "trianglesButton"), {40, 56, 99, 25}, "Треугольники", 12},
        {findControl<QPushButton>(*windows().menuWindow(), "graphsButton"), {40, 88, 97, 25}, "Графики", 13},
        {findControl<QPushButton>(*windows().menuWindow(), "tapeButton"), {40, 120, 97, 25}, "Лента", 13},
        {findControl<QPushButton>(*windows().menuWindow(), "helpButton"), {40, 152, 97, 25}, "Помощь", 13},
        {findControl<QPushButton>(*windows().menuWindow(), "aboutButton"), {40, 184, 97, 25}, "О программе...", 11},
        {findControl<QPushButton>(*windows().menuWindow(), "cancelButton"), {40, 216, 97, 25}, "Отмена", 13},
        {findControl<QPushButton>(*windows().menuWindow(), "forgetButton"), {40, 248, 160, 25}, "Забыть сохранённое", 13},
        {findControl<QPushButton>(*windows().menuWindow(), "exitButton"), {40, 280, 97, 25}, "Выход", 13},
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
    EXPECT_EQ(windows().menuWindow()->mask(), shown);
    EXPECT_FALSE(windows().menuWindow()->mask().contains(QPoint(10, 10)));
    EXPECT_FALSE(windows().menuWindow()->mask().contains(QPoint(88, 52)));  // between two buttons
    EXPECT_TRUE(windows().menuWindow()->mask().contains(QPoint(88, 36)));

    // Tab order: exit, fractions, graphs, triangles, tape, help, about,
    // cancel, forget.
    QWidget* next = findControl<QPushButton>(*windows().menuWindow(), "exitButton");
    for (QPushButton* b : {findControl<QPushButton>(*windows().menuWindow(), "fractionsButton"), findControl<QPushButton>(*windows().menuWindow(), "graphsButton"), findControl<QPushButton>(*windows().menuWindow(), "trianglesButton"), findControl<QPushButton>(*windows().menuWindow(), "tapeButton"), findControl<QPushButton>(*windows().menuWindow(), "helpButton"),
                           findControl<QPushButton>(*windows().menuWindow(), "aboutButton"), findControl<QPushButton>(*windows().menuWindow(), "cancelButton"),
                           findControl<QPushButton>(*windows().menuWindow(), "forgetButton")}) {
        next = next->nextInFocusChain();
        EXPECT_EQ(next, b);
    }
}

TEST_F(MenuWindowTest, FollowsTheMainWindowAtOnceVisibleOrNotWithNoTimer)
{
    // Places where the menu window fits at the right on the small screen.
    mainWindowWidget()->move(10, 20);
    showAndExpose(mainWindowWidget());
    showAndExpose(windows().menuWindow());
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain()) << "placed when the main window is shown";

    mainWindowWidget()->move(60, 40);
    settleEvents();
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
    EXPECT_EQ(windows().menuWindow()->frameGeometry().left(), mainWindowWidget()->frameGeometry().left() + mainWindowWidget()->frameGeometry().width());
    EXPECT_EQ(windows().menuWindow()->frameGeometry().top(), mainWindowWidget()->frameGeometry().top());

    // Hidden, it is moved all the same and reappears beside the main window.
    findControl<QPushButton>(*windows().menuWindow(), "cancelButton")->click();
    ASSERT_FALSE(windows().menuWindow()->isVisible());
    mainWindowWidget()->move(30, 150);
    settleEvents();
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
    mainWindowWidget()->resize(mainWindowWidget()->width() + 37, mainWindowWidget()->height());
    settleEvents();
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
    EXPECT_FALSE(windows().menuWindow()->isVisible());
    windows().menuWindow()->show();
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());

    // Also while a modal box is open.
    answerModal(
        windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); },
        [] {
            mainWindowWidget()->move(40, 90);
            settleEvents();
            EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
            findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
        });

    // Nothing runs on a clock to keep it there.
    for (const QObject* window : {static_cast<QObject*>(windows().menuWindow()), static_cast<QObject*>(windows().graphWindow())})
        for (const QTimer* timer : window->findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive()) << window->metaObject()->className() << " runs a timer at rest";
}

// Moved away by other means than the main window (a window manager's
// Alt+drag, say), the menu window goes back beside the main window.
TEST_F(MenuWindowTest, GoesBackBesideTheMainWindowWhenMovedAway)
{
    mainWindowWidget()->move(10, 20);
    showAndExpose(mainWindowWidget());
    showAndExpose(windows().menuWindow());
    ASSERT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
    windows().menuWindow()->move(500, 400);
    settleEvents();
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
}

// A window manager that keeps the menu window somewhere of its own choosing
// (one that holds windows inside a work area, say) answers every placing
// with a move back. The menu window gives way after one try instead of
// trading moves with it for ever.
TEST_F(MenuWindowTest, GivesWayToAWindowManagerThatKeepsItElsewhere)
{
    class StubbornWindowManager : public QObject {
    public:
        StubbornWindowManager(QWidget* window, QPoint kept) : window_(window), kept_(kept)
        {
            window->installEventFilter(this);
        }
        int moves = 0;

        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Move) {
                ++moves;
                if (window_->pos() != kept_)
                    QTimer::singleShot(0, window_, [this] { window_->move(kept_); });
            }
            return false;
        }

    private:
        QWidget* window_;
        QPoint kept_;
    };

    mainWindowWidget()->move(10, 20);
    showAndExpose(mainWindowWidget());
    showAndExpose(windows().menuWindow());
    ASSERT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
    const QPoint kept(600, 500);
    StubbornWindowManager windowManager(windows().menuWindow(), kept);
    windows().menuWindow()->move(kept);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents();
    EXPECT_LT(windowManager.moves, 10) << "the menu window and the window manager trade moves";
    EXPECT_EQ(windows().menuWindow()->pos(), kept);

    // Moving the main window is a new start: the menu window follows it.
    mainWindowWidget()->move(40, 60);
    settleEvents();
    windows().menuWindow()->removeEventFilter(&windowManager);
    mainWindowWidget()->move(50, 70);
    settleEvents();
    EXPECT_EQ(windows().menuWindow()->frameGeometry().topLeft(), besideMain());
}

// Near the screen's right edge the menu window stands at the main window's
// left instead, so that it stays on the screen; with room on neither side,
// inside the screen's right edge.
TEST_F(MenuWindowTest, GluesToTheLeftEdgeWhenTheRightHasNoRoom)
{
    const QRect area = mainWindowWidget()->screen()->availableGeometry();
    showAndExpose(mainWindowWidget());
    showAndExpose(windows().menuWindow());
    const int menuWidth = windows().menuWindow()->frameGeometry().width();
    enum class Side { Right, Left, InsideTheRightEdge };
    struct Case {
        int mainRightGap;  // free pixels between the main window and the area's right edge
        Side side;
    };
    const int outerWidth = mainWindowWidget()->frameGeometry().width();
    // Room at the left for the main window and the menu window when the
    // main window leaves `gap` pixels at the right.
    const auto roomAtTheLeft = [&](int gap) { return area.width() - gap - outerWidth >= menuWidth; };
    ASSERT_FALSE(roomAtTheLeft(menuWidth - 1)) << "the small screen has room at neither side";
    ASSERT_TRUE(roomAtTheLeft(20));
    for (const Case c : {Case{menuWidth + 10, Side::Right}, Case{menuWidth, Side::Right},
                         Case{menuWidth - 1, Side::InsideTheRightEdge}, Case{20, Side::Left}}) {
        mainWindowWidget()->move(area.left() + area.width() - c.mainRightGap - outerWidth, area.top() + 30);
        settleEvents();
        const QRect main = mainWindowWidget()->frameGeometry();
        const QRect menu = windows().menuWindow()->frameGeometry();
        EXPECT_EQ(menu.top(), main.top()) << c.mainRightGap;
        switch (c.side) {
        case Side::Right: EXPECT_EQ(menu.left(), main.right() + 1) << c.mainRightGap; break;
        case Side::Left: EXPECT_EQ(menu.right() + 1, main.left()) << c.mainRightGap; break;
        case Side::InsideTheRightEdge: EXPECT_EQ(menu.right(), area.right()) << c.mainRightGap; break;
        }
        EXPECT_LE(menu.right(), area.right()) << c.mainRightGap;
        EXPECT_GE(menu.left(), area.left()) << c.mainRightGap;
    }
}

// With room on neither side (the main window maximised), the menu window
// stands inside the screen's right edge, where the user can reach it, and
// below the rows, where it hides none of the number.
TEST_F(MenuWindowTest, StaysOnTheScreenBesideAMaximisedMainWindowAndCoversNoneOfTheRows)
{
    const QRect area = mainWindowWidget()->screen()->availableGeometry();
    showAndExpose(windows().menuWindow());
    mainWindowWidget()->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
    ASSERT_TRUE(eventually([] { return mainWindowWidget()->isMaximized(); }));
    settleEvents();
    const QRect main = mainWindowWidget()->frameGeometry();
    const QRect menu = windows().menuWindow()->frameGeometry();
    ASSERT_GT(main.width() + menu.width(), area.width()) << "the main window leaves room for the menu";
    EXPECT_EQ(menu.right(), area.right());
    EXPECT_GE(menu.left(), area.left());
    EXPECT_TRUE(area.contains(menu)) << menu.x() << "," << menu.y() << " " << menu.width() << "x" << menu.height();
    auto* mainWindow = static_cast<MainWindow*>(mainWindowWidget());
    const QRect rows(mainWindow->mapToGlobal(QPoint(0, 0)), QSize(mainWindow->width(), mainWindow->keypadTop()));
    EXPECT_FALSE(menu.intersects(rows)) << "the menu at " << menu.y() << ", the rows end at " << rows.bottom();

}

TEST_F(MenuWindowTest, FractionsAndGraphsOpenTheirWindowsAndTheMenuStays)
{
    showAndExpose(windows().menuWindow());
    ASSERT_FALSE(windows().fractionCalculator()->isVisible());
    ASSERT_FALSE(windows().graphWindow()->isVisible());

    findControl<QPushButton>(*windows().menuWindow(), "fractionsButton")->click();
    EXPECT_TRUE(windows().fractionCalculator()->isVisible());
    EXPECT_FALSE(windows().graphWindow()->isVisible());
    findControl<QPushButton>(*windows().menuWindow(), "graphsButton")->click();
    EXPECT_TRUE(windows().graphWindow()->isVisible());
    EXPECT_FALSE(windows().graphField()->isVisible()) << "the field window comes only with its own button";
    EXPECT_TRUE(windows().menuWindow()->isVisible());

    // A second press on a visible window keeps it as it is.
    findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField")->setText(QStringLiteral("42"));
    findControl<QPushButton>(*windows().menuWindow(), "fractionsButton")->click();
    EXPECT_TRUE(windows().fractionCalculator()->isVisible());
    EXPECT_EQ(findControl<QLineEdit>(*windows().fractionCalculator(), "firstNumeratorField")->text(), QStringLiteral("42"));
}

TEST_F(MenuWindowTest, TrianglesOpenTheSolverAndCancelHidesTheMenu)
{
    showAndExpose(windows().menuWindow());
    const QRect before = windows().menuWindow()->frameGeometry();
    ASSERT_FALSE(windows().triangleWindow()->isVisible());
    findControl<QPushButton>(*windows().menuWindow(), "trianglesButton")->click();
    EXPECT_TRUE(windows().triangleWindow()->isVisible());
    EXPECT_TRUE(windows().menuWindow()->isVisible());
    EXPECT_EQ(windows().menuWindow()->frameGeometry(), before);
    for (QWidget* w : {static_cast<QWidget*>(windows().graphWindow()), static_cast<QWidget*>(windows().graphField()),
                       static_cast<QWidget*>(windows().fractionCalculator()), static_cast<QWidget*>(windows().aboutBox()),
                       static_cast<QWidget*>(windows().radixDialog())})
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();

    findControl<QPushButton>(*windows().menuWindow(), "cancelButton")->click();
    EXPECT_FALSE(windows().menuWindow()->isVisible());
}

// The menu does not know the tape window: its button asks for it, and the
// menu stays where it is.
TEST_F(MenuWindowTest, TheTapeButtonAsksForTheTapeWindow)
{
    showAndExpose(windows().menuWindow());
    const QRect before = windows().menuWindow()->frameGeometry();
    QSignalSpy asked(windows().menuWindow(), &MenuWindow::tapeRequested);
    QTest::mouseClick(findControl<QPushButton>(*windows().menuWindow(), "tapeButton"), Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(windows().menuWindow()->isVisible());
    EXPECT_EQ(windows().menuWindow()->frameGeometry(), before);
    EXPECT_TRUE(windows().menuWindow()->mask().contains(findControl<QPushButton>(*windows().menuWindow(), "tapeButton")->geometry().center()));
}

TEST_F(MenuWindowTest, HelpAndAboutShowTheirTextsInTheModalBox)
{
    showAndExpose(windows().menuWindow());
    const QString caption = QString::fromUtf8("О программе и её замечательном и неповторимом авторе");
    const QString about = QString::fromUtf8(
        "Автор: команда velkor-calc.\n"
        "Написан на C++ с Qt для Linux.\n"
        "Красивенький калькулятор с различными функциями\n"
        "    Версия 2.0 или выше");

    struct Step {
        QPushButton* button;
        bool help;
    };
    // Help, about, help again: each showing holds only its own text, and what
    // the user typed into the memo is gone.
    for (const Step& step : {Step{findControl<QPushButton>(*windows().menuWindow(), "helpButton"), true}, Step{findControl<QPushButton>(*windows().menuWindow(), "aboutButton"), false},
                             Step{findControl<QPushButton>(*windows().menuWindow(), "helpButton"), true}}) {
        answerModal(
            windows().aboutBox(), [&] { step.button->click(); },
            [&] {
                EXPECT_TRUE(windows().aboutBox()->isModal());
                EXPECT_EQ(windows().aboutBox()->windowTitle(), caption);
                const QString text = findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->toPlainText();
                if (step.help)
                    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Красивый velkor-калькулятор. Версия 2.0 и выше.\n")))
                        << text.left(80).toStdString();
                else
                    EXPECT_EQ(text, about);
                EXPECT_FALSE(text.contains(QStringLiteral("typed by the user")));
                findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->appendPlainText(QStringLiteral("typed by the user"));
                findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
            });
    }
    EXPECT_TRUE(windows().menuWindow()->isVisible());
}

// The help explains the program: the rows, the chain with its example, the
// bases and the letter digits, every panel, the memory cells, the chain
// editor, the keyboard and the skins.
TEST_F(MenuWindowTest, TheHelpExplainsTheProgram)
{
    QString text;
    answerModal(
        windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); },
        [&] {
            text = findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->toPlainText();
            findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
        });
    EXPECT_FALSE(text.contains(QString::fromUtf8("не проработана")));
    const char* const explained[] = {
        // the three rows
        "Верхняя строка", "средняя", "нижняя",
        // the chain, left to right
        "слева направо", "2 + 3 × 4 = 20",
        // bases and letter digits
        "от 2 до 30", "a (10)", "t (29)", "«Основание»", "«Ввести систему счисления»", "«Перевести»",
        // every panel
        "«Функции»", "«Корень»", "sin", "1/x", "«Остаток от деления»", "«Целая часть»", "«Скопировать в буфер»",
        "«Побитовые»", "НЕ, ИЛИ, нИЛИ, И и сдвиг", "«Управление памятью»",
        // the memory cells
        "пятьдесят", "«Запомнить»", "«Прибавить»", "«Вспомнить»", "«Очистить»",
        // the chain editor
        "«Показать память»", "«Изменить действие»", "«Шагов назад»",
        // the keyboard
        "Backspace", "Delete", "Escape", "Ctrl+C", "Ctrl+V", "F2", "F3", "Tab", "Enter",
        // skins and where they are found
        "BMP", "but", "cif", "share/velkor-calc", "VELKOR_SKIN_DIR",
    };
    for (const char* words : explained)
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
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
    showAndExpose(&stubborn);
    showAndExpose(windows().menuWindow());
    showAndExpose(windows().graphWindow());

    QTimer::singleShot(0, windows().menuWindow(), [] { findControl<QPushButton>(*windows().menuWindow(), "exitButton")->click(); });
    // Should the button not end the loop, this ends it with another code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(stubborn.closeRequests, 0);
    EXPECT_TRUE(windows().graphWindow()->isVisible()) << "no window is closed by the end request";
}

}  // namespace
}  // namespace velkor::test
