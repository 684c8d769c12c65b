// The graph window and the field window that hangs under it.

#include <QCloseEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/plot.h"
#include "engine/text_forms.h"
#include "forms_fixture.h"
#include "ui/forms/field_window.h"
#include "ui/forms/graph_window.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using GraphWindowTest = FormsTest;

QWidget* graphFieldWidget() { return windows().graphField(); }

bool fieldHangsUnderGraph()
{
    const QRect graph = windows().graphWindow()->frameGeometry();
    const QRect field = graphFieldWidget()->frameGeometry();
    return field.left() == graph.left() && field.top() == graph.top() + graph.height() &&
           field.width() == graph.width();
}

TEST_F(GraphWindowTest, GraphWindowHasItsOuterSizeAndPlace)
{
    showAndExpose(windows().graphWindow());
    // At its design place, moved inside the screen where that has no room.
    const QRect area = windows().graphWindow()->screen()->availableGeometry();
    EXPECT_EQ(windows().graphWindow()->frameGeometry(),
              QRect(std::min(197, area.right() + 1 - 734), 121, 734, 253));
    EXPECT_EQ(windows().graphWindow()->windowTitle(), QString::fromUtf8("Графики функций"));
    EXPECT_EQ(findControl<QPushButton>(*windows().graphWindow(), "drawButton")->text(), QString::fromUtf8("Рисовать выбранную функцию:"));
    EXPECT_EQ(findControl<QLabel>(*windows().graphWindow(), "functionKindLabel")->text(), QString::fromUtf8("Линейная"));
    EXPECT_EQ(findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->text(), QString::fromUtf8("Настройки"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField")->text(), QStringLiteral("10;15"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().graphWindow(), "coefficientsHistoryField")->text(), QString());
    expectPlaced(findControl<QLineEdit>(*windows().graphWindow(), "coefficientsHistoryField"), {152, 168, 529, 21});
    expectPlaced(findControl<QLabel>(*windows().graphWindow(), "functionKindLabel"), {456, 120, 75, 20});
    expectPlaced(findControl<QLabel>(*windows().graphWindow(), "coefficientsLabel"), {528, 24, 81, 13});
    // No control shows a placeholder text.
    for (const QWidget* control : windows().graphWindow()->findChildren<QWidget*>()) {
        QString text;
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            text = edit->text();
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
            text = memo->toPlainText();
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            text = label->text();
        else if (const auto* button = qobject_cast<const QPushButton*>(control))
            text = button->text();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^(Memo|Edit|Button|Label|Form)\\d"))))
            << control->objectName().toStdString() << ": " << text.toStdString();
    }
    EXPECT_EQ(windows().graphField()->windowTitle(), QString::fromUtf8("Поле графика"));
    // The plot point: one black pixel at the picture's top left.
    const QImage point = findControl<QLabel>(*windows().graphWindow(), "plotPointLabel")->grab().toImage();
    EXPECT_EQ(point.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_NE(point.pixelColor(1, 1), QColor(Qt::black));
}

TEST_F(GraphWindowTest, FieldFollowsTheGraphWindowAndKeepsItsHeight)
{
    EXPECT_EQ(graphFieldWidget()->size(), QSize(722, 298));
    EXPECT_EQ(graphFieldWidget()->pos(), QPoint(189, 277)) << "design place until the graph window is shown";
    EXPECT_TRUE(graphFieldWidget()->windowFlags() & Qt::FramelessWindowHint);

    showAndExpose(windows().graphWindow());
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(graphFieldWidget()->isVisible());
    EXPECT_TRUE(eventually(fieldHangsUnderGraph));

    windows().graphWindow()->move(40, 30);
    windows().graphWindow()->resize(windows().graphWindow()->width() + 50, windows().graphWindow()->height() + 20);
    settleEvents();
    EXPECT_TRUE(fieldHangsUnderGraph()) << "at once";
    EXPECT_EQ(graphFieldWidget()->frameGeometry().width(), 784);
    EXPECT_EQ(graphFieldWidget()->height(), 298);

    // Hidden, the field is placed all the same.
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_FALSE(graphFieldWidget()->isVisible());
    windows().graphWindow()->move(90, 10);
    settleEvents();
    EXPECT_TRUE(fieldHangsUnderGraph()) << "at once";

    // With its border on, the field still hangs under the graph window.
    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(graphFieldWidget()->isVisible());
    windows().graphWindow()->move(15, 25);
    settleEvents();
    EXPECT_TRUE(fieldHangsUnderGraph()) << "at once";
}

// Maximised, the graph window reaches the screen's bottom edge: the field
// stands inside that edge, over the window's empty lower part, as wide as
// the window; restored, it hangs under the window again.
TEST_F(GraphWindowTest, AMaximisedGraphWindowKeepsItsFieldOnTheScreen)
{
    GraphWindow* graph = windows().graphWindow();
    showAndExpose(graph);
    findControl<QPushButton>(*graph, "fieldButton")->click();
    ASSERT_TRUE(graphFieldWidget()->isVisible());
    ASSERT_TRUE(eventually(fieldHangsUnderGraph));

    graph->showMaximized();
    const QRect area = graph->screen()->availableGeometry();
    ASSERT_TRUE(eventually([&] { return graph->frameGeometry().bottom() >= area.bottom() - 1; }))
        << "not maximised on this platform";
    settleEvents();
    const QRect field = graphFieldWidget()->frameGeometry();
    EXPECT_TRUE(area.contains(field)) << field.x() << ", " << field.y() << " " << field.width() << " x "
                                      << field.height();
    EXPECT_EQ(field.bottom(), area.bottom());
    EXPECT_EQ(field.left(), graph->frameGeometry().left());
    EXPECT_EQ(field.width(), graph->frameGeometry().width());
    EXPECT_EQ(graphFieldWidget()->height(), 298);
    // Below every control of the window.
    const QWidget* lowest = findControl<QLineEdit>(*graph, "coefficientsHistoryField");
    EXPECT_GT(field.top(), lowest->mapToGlobal(QPoint(0, lowest->height())).y());

    graph->showNormal();
    EXPECT_TRUE(eventually(fieldHangsUnderGraph)) << "restored";
}

// The user may move the bordered field or change its size; it goes back
// under the graph window at once, as wide as the graph window, and keeps the
// height the user gave it.
TEST_F(GraphWindowTest, FieldMovedOrResizedByTheUserGoesBackUnderTheGraphWindow)
{
    showAndExpose(windows().graphWindow());
    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(graphFieldWidget()->isVisible());
    ASSERT_FALSE(graphFieldWidget()->windowFlags() & Qt::FramelessWindowHint);
    settleEvents();
    ASSERT_TRUE(fieldHangsUnderGraph());

    graphFieldWidget()->move(600, 500);
    settleEvents();
    EXPECT_TRUE(fieldHangsUnderGraph()) << "moved away";

    graphFieldWidget()->resize(300, 120);
    settleEvents();
    EXPECT_TRUE(fieldHangsUnderGraph()) << "narrowed";
    EXPECT_EQ(graphFieldWidget()->height(), 120);

    graphFieldWidget()->resize(1, 1);
    settleEvents();
    EXPECT_TRUE(fieldHangsUnderGraph()) << "shrunk to a pixel";
    EXPECT_EQ(graphFieldWidget()->height(), 1);
}

TEST_F(GraphWindowTest, FieldButtonTogglesTheFieldAndClosingTheGraphHidesIt)
{
    showAndExpose(windows().graphWindow());
    EXPECT_FALSE(graphFieldWidget()->isVisible());
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    EXPECT_TRUE(graphFieldWidget()->isVisible());
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    EXPECT_FALSE(graphFieldWidget()->isVisible());
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(graphFieldWidget()->isVisible());

    findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField")->setText(QStringLiteral("kept"));
    windows().graphWindow()->close();
    EXPECT_FALSE(windows().graphWindow()->isVisible());
    EXPECT_FALSE(graphFieldWidget()->isVisible());
    // Opened again, the window brings back its field, as it was shown.
    windows().graphWindow()->show();
    EXPECT_EQ(findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField")->text(), QStringLiteral("kept"));
    EXPECT_TRUE(graphFieldWidget()->isVisible());
    EXPECT_TRUE(eventually(fieldHangsUnderGraph));

    // Closed without its field, it comes back without it.
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_FALSE(graphFieldWidget()->isVisible());
    windows().graphWindow()->close();
    windows().graphWindow()->show();
    EXPECT_FALSE(graphFieldWidget()->isVisible());
}

// The field with its border offers no minimise button; minimised anyway, it
// comes back at once, since nothing else would bring it back.
TEST_F(GraphWindowTest, TheFieldIsNotLeftMinimisedOnItsOwn)
{
    showAndExpose(windows().graphWindow());
    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphFieldWidget()));
    const Qt::WindowFlags flags = graphFieldWidget()->windowFlags();
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the buttons are the field's own choice";

    graphFieldWidget()->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(eventually([] { return !graphFieldWidget()->isMinimized() && graphFieldWidget()->isVisible(); }));
    EXPECT_TRUE(eventually(fieldHangsUnderGraph));
}

// A keyboard user walks the window with Tab and Shift+Tab through every
// control.
TEST_F(GraphWindowTest, TabAndShiftTabWalkEveryControl)
{
    showAndExpose(windows().graphWindow());
    windows().graphWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows().graphWindow()));
    GraphWindow* graph = windows().graphWindow();
    const std::vector<QWidget*> order{findControl<QPushButton>(*graph, "fieldButton"),     findControl<QPushButton>(*graph, "frameButton"),
                                      findControl<QPushButton>(*graph, "clearFieldButton"), findControl<QPushButton>(*graph, "enterCoefficientsButton"),
                                      findControl<QPushButton>(*graph, "drawButton"),       findControl<QLineEdit>(*graph, "coefficientsField"),
                                      findControl<QPushButton>(*graph, "settingsButton"),   findControl<QLineEdit>(*graph, "coefficientsHistoryField")};
    struct Case {
        const char* name;
        Qt::Key key;
        int step;
    };
    for (const Case& c : {Case{"Tab", Qt::Key_Tab, 1}, Case{"Shift+Tab", Qt::Key_Backtab, -1}}) {
        findControl<QPushButton>(*graph, "fieldButton")->setFocus();
        const int n = static_cast<int>(order.size());
        for (int i = 1; i <= n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), c.key);
            const QWidget* expected = order[static_cast<std::size_t>(((i * c.step) % n + n) % n)];
            EXPECT_EQ(QApplication::focusWidget(), expected) << c.name << " " << i << ": "
                                                             << expected->objectName().toStdString();
        }
    }
}

TEST_F(GraphWindowTest, SizesButtonSwitchesTheFieldsBorderAndKeepsItShown)
{
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphFieldWidget()));
    for (const bool framed : {true, false, true}) {
        findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();
        EXPECT_EQ(!(graphFieldWidget()->windowFlags() & Qt::FramelessWindowHint), framed);
        EXPECT_TRUE(graphFieldWidget()->isVisible());
    }
    // A hidden field switches and stays hidden.
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();
    EXPECT_TRUE(graphFieldWidget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(graphFieldWidget()->isVisible());
}

// The pixels that the axes cover on a field of w x h in the default view
// (x from -10 to 10, the same unit up): lines end before their end point, as
// a pen draws them; tick marks at every unit, none within 12 pixels of an
// arrowhead's tip.
QSet<std::pair<int, int>> axisPixels(int w, int h)
{
    QSet<std::pair<int, int>> pixels;
    for (int x = 0; x < w; ++x)
        pixels.insert({x, h / 2});
    for (int y = 0; y < h; ++y)
        pixels.insert({w / 2, y});
    for (int i = 0; i < 5; ++i) {
        pixels.insert({w - i, h / 2 - i});
        pixels.insert({w - i, h / 2 + i});
        pixels.insert({w / 2 - i, i});
        pixels.insert({w / 2 + i, i});
    }
    const double unit = w / 20.0;
    for (int k = -10; k <= 10; ++k) {
        const int x = static_cast<int>(std::lround(w / 2 + unit * k));
        const int y = static_cast<int>(std::lround(h / 2 - unit * k));
        for (int d = -3; d <= 3; ++d) {
            if (k != 0 && x <= w - 12)
                pixels.insert({x, h / 2 + d});
            if (k != 0 && y >= 12 && y <= h)
                pixels.insert({w / 2 + d, y});
        }
    }
    return pixels;
}

// Beside the axes, where the tick marks' numbers are written.
bool inLabelBand(int x, int y, int w, int h)
{
    return std::abs(y - h / 2) <= 20 || std::abs(x - w / 2) <= 45;
}

// Compares what the field shows with the axes of a w x h field (or with a
// plain white field). Returns the number of wrong pixels: an axis pixel
// that is not black, or a pixel away from the axes' numbers that is not
// white.
int wrongPixels(const QImage& shot, bool axes)
{
    const QSet<std::pair<int, int>> black = axes ? axisPixels(shot.width(), shot.height())
                                                 : QSet<std::pair<int, int>>{};
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool isBlack = black.contains({x, y});
            if (!isBlack && axes && inLabelBand(x, y, shot.width(), shot.height()))
                continue;
            const QColor want = isBlack ? QColor(Qt::black) : QColor(Qt::white);
            if (shot.pixelColor(x, y) != want)
                ++wrong;
        }
    return wrong;
}

// Whether the rectangle holds written text (dark pixels).
bool holdsText(const QImage& shot, const QRect& where)
{
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                return true;
    return false;
}

QImage fieldShot()
{
    // The 1 x 1 button is part of the field; leave its pixel out of the picture.
    QImage shot = graphFieldWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.setPixelColor(0, 8, Qt::white);
    return shot;
}

TEST_F(GraphWindowTest, ClearFieldDrawsTheAxesWithArrowheads)
{
    // The graph window is never shown here: the field keeps its design size.
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphFieldWidget()));
    ASSERT_EQ(graphFieldWidget()->size(), QSize(722, 298));
    EXPECT_EQ(wrongPixels(fieldShot(), false), 0) << "white before";

    findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
    const QImage shot = fieldShot();
    EXPECT_EQ(wrongPixels(shot, true), 0);
    EXPECT_EQ(shot.pixelColor(0, 149), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(721, 149), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(361, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(361, 297), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(721, 148), QColor(Qt::black));  // arrowhead at (722, 149)
    EXPECT_EQ(shot.pixelColor(718, 153), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(717, 154), QColor(Qt::white));  // the end point is not drawn
    EXPECT_EQ(shot.pixelColor(365, 4), QColor(Qt::black));    // arrowhead at (361, 0)
    EXPECT_EQ(shot.pixelColor(356, 5), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(360, 148), QColor(Qt::white));
    // The numbers of the marks: 1 under the horizontal axis, 1 left of the
    // vertical one; none at the crossing.
    EXPECT_TRUE(holdsText(shot, {390, 154, 15, 14}));
    EXPECT_TRUE(holdsText(shot, {335, 106, 22, 14}));
    EXPECT_FALSE(holdsText(shot, {366, 154, 20, 14}));

    // The drawing stays when the window system repaints the field.
    graphFieldWidget()->hide();
    graphFieldWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphFieldWidget()));
    graphFieldWidget()->repaint();
    EXPECT_EQ(wrongPixels(fieldShot(), true), 0) << "after a repaint";

    // A new size draws the axes again for that size.
    graphFieldWidget()->resize(600, 200);
    EXPECT_EQ(wrongPixels(fieldShot(), true), 0) << "on 600 x 200";
    EXPECT_EQ(fieldShot().pixelColor(300, 10), QColor(Qt::black));
    EXPECT_EQ(fieldShot().pixelColor(10, 100), QColor(Qt::black));
}

TEST_F(GraphWindowTest, ClearFieldWhileTheFieldIsHiddenDrawsNothing)
{
    ASSERT_FALSE(graphFieldWidget()->isVisible());
    findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphFieldWidget()));
    EXPECT_EQ(wrongPixels(fieldShot(), false), 0);
}

// A number that a tick mark may carry, and where it is written: centred
// under its mark on the horizontal axis, or left of the vertical axis and
// centred on its mark.
struct MarkNumber {
    QRect place;
    QString text;
    bool onHorizontalAxis;
};

std::vector<MarkNumber> markNumbers(GraphField& field)
{
    const plot::View view = field.currentView();
    const int row = plot::axisPixel(view.y);
    const int column = plot::axisPixel(view.x);
    const QFontMetrics metrics(field.font());
    auto text = [](double value) { return QString::fromStdString(decimalText(value, ".")); };
    std::vector<MarkNumber> numbers;
    for (const plot::Tick& tick : plot::ticks(view.x)) {
        const QString t = text(tick.value);
        const int width = metrics.horizontalAdvance(t);
        const int x = static_cast<int>(std::lround(tick.pixel));
        numbers.push_back({QRect(x - width / 2, row + 5, width, metrics.height()), t, true});
    }
    for (const plot::Tick& tick : plot::ticks(view.y)) {
        const QString t = text(tick.value);
        const int width = metrics.horizontalAdvance(t);
        const int y = static_cast<int>(std::lround(tick.pixel));
        numbers.push_back({QRect(column - 6 - width, y - metrics.height() / 2, width, metrics.height()), t, false});
    }
    return numbers;
}

struct FieldSize {
    int width;
    int height;
};

// Sizes at which the first marks of the two axes come close to each other
// beside the crossing, and the usual ones.
const FieldSize NumberedSizes[] = {
    {862, 298}, {880, 298}, {420, 298}, {722, 298}, {300, 150}, {1600, 298}, {862, 600}, {1000, 400},
};

// Every number beside the axes can be read: the pixels around the axes are
// exactly those of numbers written each on its own, in the field's font,
// at their places, and no two of their boxes meet (a number of the
// vertical axis just under one of the horizontal axis reads as a second
// row of the horizontal axis's numbers).
TEST_F(GraphWindowTest, TheNumbersOfTheAxesNeverRunIntoEachOther)
{
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphFieldWidget()));
    GraphField* field = windows().graphField();
    for (const FieldSize& size : NumberedSizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        field->resize(size.width, size.height);
        findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
        const QImage shot = fieldShot();
        ASSERT_EQ(shot.size(), QSize(size.width, size.height));
        const plot::View view = field->currentView();
        const int row = plot::axisPixel(view.y);
        const int column = plot::axisPixel(view.x);
        // The axes, their marks and arrowheads lie within 4 pixels of the lines.
        auto beside = [&](int x, int y) { return std::abs(y - row) > 4 && std::abs(x - column) > 4; };

        QImage explained(shot.size(), QImage::Format_RGB32);
        explained.fill(Qt::white);
        bool readOnEach[2] = {false, false};
        std::vector<MarkNumber> read;
        for (const MarkNumber& number : markNumbers(*field)) {
            if (!shot.rect().contains(number.place))
                continue;
            QImage alone(shot.size(), QImage::Format_RGB32);
            alone.fill(Qt::white);
            {
                QPainter painter(&alone);
                painter.setFont(field->font());
                painter.setPen(Qt::black);
                painter.drawText(number.place, Qt::AlignCenter, number.text);
            }
            bool same = true;
            for (int y = number.place.top(); y <= number.place.bottom() && same; ++y)
                for (int x = number.place.left(); x <= number.place.right() && same; ++x)
                    same = !beside(x, y) || shot.pixel(x, y) == alone.pixel(x, y);
            if (!same || !holdsText(shot, number.place))
                continue;
            readOnEach[number.onHorizontalAxis ? 0 : 1] = true;
            // Each number keeps a line of its own: no other one comes into
            // the box of its line.
            for (const MarkNumber& other : read)
                EXPECT_FALSE(other.place.intersects(number.place))
                    << other.text.toStdString() << " and " << number.text.toStdString() << " run into each other";
            read.push_back(number);
            QPainter painter(&explained);
            painter.drawImage(number.place.topLeft(), alone.copy(number.place));
        }
        EXPECT_TRUE(readOnEach[0]) << "no number of the horizontal axis can be read";
        EXPECT_TRUE(readOnEach[1]) << "no number of the vertical axis can be read";

        int stray = 0;
        QPoint firstStray;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (beside(x, y) && shot.pixel(x, y) != explained.pixel(x, y) && stray++ == 0)
                    firstStray = QPoint(x, y);
        EXPECT_EQ(stray, 0) << "pixels of numbers that run into each other, the first at " << firstStray.x() << ", "
                            << firstStray.y();
    }
}

QString listed(std::initializer_list<const char*> values)
{
    QString text;
    for (const char* v : values)
        text += QString::fromUtf8(v) + QLatin1Char(' ');
    return text;
}

// "Ввести коэф." lists the coefficients just read, zeros at the end
// included and nothing left from an earlier, longer list. A list that is
// not numbers is refused in red.
TEST_F(GraphWindowTest, CoefficientsAreReadAndListedOrRefusedInRed)
{
    const QString refusedX = QString::fromUtf8("Коэффициент «x» не число: введите числа через «;».");
    struct Step {
        const char* input;
        QString listed;  // what the listing shows afterwards
        bool refused = false;
    };
    struct Case {
        const char* name;
        bool commaLocale;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"initial text twice", false, {{"10;15", listed({"10", "15"})}, {"10;15", listed({"10", "15"})}}},
        {"a shorter list leaves nothing stale", false,
         {{"1;2;3", listed({"1", "2", "3"})}, {"7", listed({"7"})}}},
        {"zeros at the end are kept", false, {{"1;0;0", listed({"1", "0", "0"})}}},
        {"a point in a comma locale", true,
         {{"1;2", listed({"1", "2"})},
          {"1,5;2.5;4", QString::fromUtf8("Коэффициент «2.5» не число: введите числа через «;»."), true}}},
        {"a comma in a point locale", false,
         {{"0,5;1", QString::fromUtf8("Коэффициент «0,5» не число: введите числа через «;»."), true}}},
        {"comma locale", true, {{"-0,25;1E3", listed({"-0,25", "1000"})}}},
        {"trailing semicolon", false, {{"4;5;6;", listed({"4", "5", "6"})}}},
        {"an empty piece inside", false,
         {{"4;;6", QString::fromUtf8("Коэффициент «» не число: введите числа через «;»."), true}}},
        {"letters", false,
         {{"3;4", listed({"3", "4"})}, {"abc;2", QString::fromUtf8("Коэффициент «abc» не число: введите числа через «;»."), true}}},
        {"spaces around a number", false, {{" 2.5 ;x;3", refusedX, true}}},
        {"more than 20 pieces", false,
         {{"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22",
           listed({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
                   "17", "18", "19", "20"})}}},
    };
    GraphWindow* graph = windows().graphWindow();
    const QColor normal = findControl<QLineEdit>(*graph, "coefficientsHistoryField")->palette().color(QPalette::Text);
    for (const Case& k : cases) {
        findControl<QLineEdit>(*graph, "coefficientsHistoryField")->clear();
        QLocale::setDefault(k.commaLocale ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
        for (const Step& step : k.steps) {
            findControl<QLineEdit>(*graph, "coefficientsField")->setText(QString::fromUtf8(step.input));
            QTest::mouseClick(findControl<QPushButton>(*graph, "enterCoefficientsButton"), Qt::LeftButton);
            EXPECT_EQ(findControl<QLineEdit>(*graph, "coefficientsHistoryField")->text(), step.listed) << k.name << ": " << step.input;
            EXPECT_EQ(findControl<QLineEdit>(*graph, "coefficientsHistoryField")->palette().color(QPalette::Text),
                      step.refused ? QColor(Qt::red) : normal)
                << k.name << ": " << step.input;
        }
    }
}

}  // namespace
}  // namespace velkor::test
