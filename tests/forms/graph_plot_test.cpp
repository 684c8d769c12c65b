// Plotting in the graph window: curves on a 722 x 298 field, the settings
// dialog, the drawing kept through repaints and resizes, and the picture on
// the clipboard.

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>

#include <cmath>
#include <numbers>
#include <vector>

#include "forms_fixture.h"
#include "ui/forms/field_window.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/common/window_support.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

using plot::FunctionKind;
using plot::YScale;

// Brings the field to a fixed size before each test, so that the tests can work with pixel
// numbers. In the default view 722 pixels show x from -10 to 10, which makes 36.1 pixels a unit,
// with the origin at pixel (361, 149).
class GraphPlotTest : public FormsTest {
protected:
    void SetUp() override
    {
        // The base creates the windows and starts recording error reports, so it has to run before
        // any window is used.
        FormsTest::SetUp();
        showAndExpose(windows().graphWindow());
        findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
        // The field is as wide as the graph window: 722 wide, its design size.
        widgets::setOuterSize(windows().graphWindow(), QSize(722 + windows().graphField()->frameGeometry().width() - windows().graphField()->width(),
                                           windows().graphWindow()->frameGeometry().height()));
        // Lets the field follow the new width of the graph window before its size is checked.
        settleEvents();
        // Stops the test when the size differs, because the pixel positions used in the tests
        // would all be wrong.
        ASSERT_EQ(windows().graphField()->size(), QSize(722, 298));
    }

    // Plots one more curve by way of the controls. The settings are accepted first, then the
    // coefficients are typed and the draw button is clicked. The field is not cleared, so the
    // curve joins those already there and takes the next colour; after a clear, colours are
    // expected to start from index 0 again.
    static void draw(FunctionKind kind, const char* coefficients, YScale scale = YScale::SameAsX)
    {
        chooseGraphSettings(kind, scale);
        findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField")->setText(QString::fromUtf8(coefficients));
        QTest::mouseClick(findControl<QPushButton>(*windows().graphWindow(), "drawButton"), Qt::LeftButton);
    }

    // What the user sees of the field.
    static QImage takeShot() { return windows().graphField()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Takes an exact match only, so a pixel blended with the background does not count as part of
    // a curve.
    static bool isCurve(QRgb pixel, int curve = 0) { return QColor(pixel) == GraphField::curveColour(curve); }

    // A pixel of the curve within a pixel of p.
    static bool curveNear(const QImage& shot, QPointF p, int curve = 0)
    {
        // Rounds to the nearest pixel and then searches the 3 x 3 square around it, which allows
        // for rounding in the drawing: (469.3, 40.7) is looked for in columns 468 to 470 and rows
        // 40 to 42.
        const int cx = static_cast<int>(std::lround(p.x()));
        const int cy = static_cast<int>(std::lround(p.y()));
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                if (shot.rect().contains(x, y) && isCurve(shot.pixel(x, y), curve))
                    return true;
        // A point that lies well outside the picture also ends here, since pixels beyond the edge
        // are skipped.
        return false;
    }

    // Counts the pixels of one curve's colour from top to bottom. The column must lie within the
    // picture. Zero means that the curve has a gap there or runs outside the view.
    static int curvePixelsInColumn(const QImage& shot, int x, int curve = 0)
    {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            n += isCurve(shot.pixel(x, y), curve);
        return n;
    }

    // The field's pixel of (x, y) in the default view.
    static QPointF at(double x, double y, double w = 722, double h = 298)
    {
        // The width decides the unit for both directions: 722 / 20 = 36.1, so (3, 3) is at pixel
        // (469.3, 40.7). With a fitted y scale only the x part of the answer holds.
        const double unit = w / 20;
        return {std::floor(w / 2) + unit * x, std::floor(h / 2) - unit * y};
    }
};

TEST_F(GraphPlotTest, CurvesPassThroughTheirPointsOverTheAxes)
{
    // The function is given twice, as the text to type and as f, which works out the expected
    // points on its own. The lambdas capture nothing and so convert to plain function pointers.
    struct Case {
        const char* name;
        FunctionKind kind;
        const char* coefficients;
        double (*f)(double);
        std::vector<double> xs;
        const char* label;
    };
    // The field reaches only 149 / 36.1, or about 4.1, units above and below the axis, so the x
    // values are chosen to keep f(x) within 4: for 2x + 1 they end at 1.5, where y is 4.
    const Case cases[] = {
        {"y = x", FunctionKind::Linear, "1;0", [](double x) { return x; }, {-4, -3, -2, -1, 0, 1, 2, 3, 4},
         "Линейная"},
        {"y = 2x + 1", FunctionKind::Linear, "2;1", [](double x) { return 2 * x + 1; },
         {-2.5, -2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5}, "Линейная"},
        {"y = 0.5x² - x - 3", FunctionKind::Quadratic, "0.5;-1;-3",
         [](double x) { return 0.5 * x * x - x - 3; }, {-2, -1, 0, 1, 2, 3, 4}, "Квадратичная"},
        {"y = x³/10 - x + 0.5", FunctionKind::Polynomial, "0.1;0;-1;0.5",
         [](double x) { return 0.1 * x * x * x - x + 0.5; }, {-4, -3, -2, -1, 0, 1, 2, 3, 4}, "Многочлен"},
        // The zeros at the end are terms: 1;0;0 is x², 1;0;-3;0 is x³ - 3x.
        {"y = x²", FunctionKind::Polynomial, "1;0;0", [](double x) { return x * x; }, {-2, -1, 0, 1, 2},
         "Многочлен"},
        {"y = x³ - 3x", FunctionKind::Polynomial, "1;0;-3;0", [](double x) { return x * x * x - 3 * x; },
         {-2, -1, 0, 1, 2}, "Многочлен"},
    };
    for (const Case& k : cases) {
        // Clears the curve of the case before, so that the new one has colour 0, the one the
        // helpers look for by default.
        findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
        draw(k.kind, k.coefficients);
        EXPECT_EQ(findControl<QLabel>(*windows().graphWindow(), "functionKindLabel")->text(), QString::fromUtf8(k.label)) << k.name;
        const QImage shot = takeShot();
        for (const double x : k.xs)
            EXPECT_TRUE(curveNear(shot, at(x, k.f(x)))) << k.name << " at x = " << x;
        // Over the axes, with a line at least 2 pixels wide.
        EXPECT_TRUE(isCurve(shot.pixel(361, int(std::lround(149 - 36.1 * k.f(0)))))) << k.name;
        // Column 361 is the y axis itself, so the pixels counted here are also ones that the curve
        // has painted over it.
        EXPECT_GE(curvePixelsInColumn(shot, 361), 2) << k.name;
        // The pixel at the left end of the x axis, where x is -10 and each of these functions is
        // far from 0, so no curve can cover it.
        EXPECT_EQ(shot.pixelColor(0, 149), QColor(Qt::black)) << k.name << ": the axis is drawn";
    }
    // The tests find curves by colour alone, which works only if that colour is neither that of
    // the axes nor that of the background.
    EXPECT_NE(GraphField::curveColour(0), QColor(Qt::black));
    EXPECT_NE(GraphField::curveColour(0), QColor(Qt::white));
}

TEST_F(GraphPlotTest, ASineCrossesTheAxisAtMultiplesOfPi)
{
    // These coefficients give sin x.
    draw(FunctionKind::Sine, "1;1;0;0");
    const QImage shot = takeShot();
    const double pi = std::numbers::pi;
    // 3 pi is about 9.42, so all seven crossings lie within the view from -10 to 10.
    for (int k = -3; k <= 3; ++k) {
        EXPECT_TRUE(curveNear(shot, at(k * pi, 0))) << k << " pi";
        // Halfway between two crossings, where sin is 1 for an even k and -1 for an odd one.
        const double top = k * pi + pi / 2;
        // For k = 3 this is about 11, beyond the right edge, and is left out.
        if (std::fabs(top) < 10) {
            EXPECT_TRUE(curveNear(shot, at(top, std::sin(top)))) << "crest after " << k << " pi";
        }
        // Between the crossings the curve keeps away from the axis.
        for (const double part : {0.25, 0.5, 0.75}) {
            // Even at a quarter of the way the curve is 0.707 units, about 25 pixels, from the
            // axis, well clear of the rows 145 to 153 searched below.
            const QPointF p = at(k * pi + part * pi, 0);
            // After the last crossing these points fall beyond the right edge, where there is no
            // pixel to read.
            if (p.x() > 0 && p.x() < 722) {
                for (int y = 145; y <= 153; ++y)
                    EXPECT_FALSE(isCurve(shot.pixel(int(p.x()), y))) << "on the axis at " << k + part << " pi";
            }
        }
    }
}

TEST_F(GraphPlotTest, AnOverflowLeavesAGapAndTheCurveComesBack)
{
    // 1E308·(sin x + 1) is beyond the range of a double where sin x > 0.797,
    // around every crest; the fitted height shows the rest.
    draw(FunctionKind::Sine, "1E308;1;0;1E308", YScale::Fitted);
    const QImage shot = takeShot();
    const double pi = std::numbers::pi;
    // sin x is 1 at these three places, the crests within the view.
    for (const double crest : {-1.5 * pi, 0.5 * pi, 2.5 * pi}) {
        // The value overflows from about 0.65 before a crest to 0.65 after it, so 0.5 on either
        // side stays inside the gap.
        for (double x = crest - 0.5; x <= crest + 0.5; x += 0.05)
            EXPECT_EQ(curvePixelsInColumn(shot, int(at(x, 0).x())), 0) << "a line in the gap at x = " << x;
        // 0.9 from the crest sin x is about 0.62 and the value is finite again. Only the column is
        // tested, since the fitted scale puts the curve at a height that at() does not know.
        EXPECT_GT(curvePixelsInColumn(shot, int(at(crest - 0.9, 0).x())), 0) << "before the gap at " << crest;
        EXPECT_GT(curvePixelsInColumn(shot, int(at(crest + 0.9, 0).x())), 0) << "after the gap at " << crest;
    }
    EXPECT_TRUE(reports_.isEmpty());
}

TEST_F(GraphPlotTest, NoCoefficientListBreaksIt)
{
    // Mixes sums that overflow, a number too small for a normal double, lists longer than a
    // function needs, and texts without numbers.
    const char* lists[] = {
        "1E308;1E308;1E308;1E308", "-1E308;1E308;-1E308;1E308;1E308;1E308;1E308;1E308;1E308;1E308;1;1;1;1;1;1;1;1;1;1E308",
        "", ";;;", "abc", "1E-320;1E308", "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1",
    };
    // Four of the seven lists are numbers, so two scales and four kinds leave 2 * 4 * 4 = 32
    // curves. The field is never cleared here, because the count at the end needs them all.
    for (const YScale scale : {YScale::SameAsX, YScale::Fitted})
        for (const FunctionKind kind : plot::AllKinds)
            for (const char* list : lists) {
                draw(kind, list, scale);
                // The picture is thrown away; taking it makes the field paint itself with the
                // extreme values.
                takeShot();
            }
    // "", ";;;" and "abc" are not numbers and draw nothing.
    EXPECT_EQ(windows().graphField()->curveCount(), 2 * 4 * 4);
}

// A shorter list drawn after a longer one: the curve is the function of the
// coefficients typed now, with the missing ones 0, whatever the list before
// left in the later places.
TEST_F(GraphPlotTest, ACurveTakesOnlyTheCoefficientsTypedForIt)
{
    // Holds the list drawn first, which should leave no trace, and then the list under test with
    // its function.
    struct Case {
        const char* name;
        FunctionKind kind;
        const char* before;
        const char* coefficients;
        double (*f)(double);
        std::vector<double> xs;
    };
    // Each earlier list has a nonzero number in a place that the later one leaves out. If the 5 of
    // "2;5" were kept, the line for "3" would be 3x + 5 and pass through 2 instead of -3 at x =
    // -1.
    const Case cases[] = {
        {"y = 3x after 2;5", FunctionKind::Linear, "2;5", "3", [](double x) { return 3 * x; }, {-1, -0.5, 0.5, 1}},
        {"y = 0.5x² after 1;2;3", FunctionKind::Quadratic, "1;2;3", "0.5", [](double x) { return 0.5 * x * x; },
         {-2, -1, 1, 2}},
        {"y = x - 1 after a quartic", FunctionKind::Polynomial, "1;2;3;4;5", "1;-1", [](double x) { return x - 1; },
         {-3, -2, -1, 0, 1, 2, 3}},
        {"y = 3 sin x after a raised sine", FunctionKind::Sine, "1;1;0;2", "3;1", [](double x) { return 3 * std::sin(x); },
         {-3, -2, -1, 0, 1, 2, 3}},
    };
    for (const Case& k : cases) {
        draw(k.kind, k.before);
        // Removes the first curve, so that only the second can be found at the expected points and
        // has colour 0.
        findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
        draw(k.kind, k.coefficients);
        const QImage shot = takeShot();
        for (const double x : k.xs)
            EXPECT_TRUE(curveNear(shot, at(x, k.f(x)))) << k.name << " at x = " << x;
    }
}

// A coefficient list that is not numbers draws nothing.
TEST_F(GraphPlotTest, AListThatIsNotNumbersDrawsNothing)
{
    // One list has letters, one a decimal comma under the English locale, and one an empty place
    // between two numbers.
    for (const char* list : {"abc;2", "0,5;1", "1;;2"}) {
        findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
        // Shows the empty field with its axes, to be compared with the field after the refused
        // list.
        const QImage before = takeShot();
        draw(FunctionKind::Polynomial, list);
        const QImage shot = takeShot();
        int curves = 0;
        for (int x = 0; x < shot.width(); ++x)
            curves += curvePixelsInColumn(shot, x, 0);
        EXPECT_EQ(curves, 0) << list;
        // Comparing whole pictures also catches a change in some other colour, which the count
        // above would miss.
        EXPECT_EQ(shot, before) << list;
        // The refusal is shown to the user by red text in the history field.
        EXPECT_EQ(findControl<QLineEdit>(*windows().graphWindow(), "coefficientsHistoryField")->palette().color(QPalette::Text), QColor(Qt::red))
            << list;
    }
}

TEST_F(GraphPlotTest, CurvesGoOneOverAnotherUntilTheFieldIsCleared)
{
    // y = x and then y = -x, which at x = 3 are about 217 pixels apart, so neither can be taken
    // for the other.
    draw(FunctionKind::Linear, "1;0");
    draw(FunctionKind::Linear, "-1;0");
    QImage shot = takeShot();
    // The two curves can be told apart in the picture only if their colours differ.
    EXPECT_NE(GraphField::curveColour(0), GraphField::curveColour(1));
    EXPECT_TRUE(curveNear(shot, at(3, 3), 0));
    EXPECT_TRUE(curveNear(shot, at(3, -3), 1));

    findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click();
    shot = takeShot();
    // Looks for both colours over the whole width, so that a curve left behind anywhere is
    // counted.
    int curves = 0;
    for (int x = 0; x < 722; ++x)
        curves += curvePixelsInColumn(shot, x, 0) + curvePixelsInColumn(shot, x, 1);
    EXPECT_EQ(curves, 0);
    // Clearing takes away the curves but leaves the axes.
    EXPECT_EQ(shot.pixelColor(0, 149), QColor(Qt::black));
}

TEST_F(GraphPlotTest, TheDrawingIsKeptThroughRepaintsAndDrawnAgainForANewSize)
{
    draw(FunctionKind::Linear, "1;0");
    // Checks y = x at seven points and the left end of the x axis for a field of the given size.
    // At 600 x 200 a unit is 30 pixels and the origin is (300, 100), so the point (3, 3) is at
    // pixel (390, 10), still inside.
    auto lineShown = [](const QImage& shot, double w, double h) {
        for (int k = -3; k <= 3; ++k)
            if (!curveNear(shot, at(k, k, w, h)))
                return false;
        return shot.pixelColor(0, int(h) / 2) == QColor(Qt::black);
    };
    ASSERT_TRUE(lineShown(takeShot(), 722, 298));

    // Hides and shows the field without drawing again, so the curve can only come from what the
    // field has kept.
    windows().graphField()->hide();
    windows().graphField()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
    windows().graphField()->repaint();
    EXPECT_TRUE(lineShown(takeShot(), 722, 298)) << "shown again";

    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();  // the border on and off again
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
    findControl<QPushButton>(*windows().graphWindow(), "frameButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
    EXPECT_TRUE(lineShown(takeShot(), 722, 298)) << "border switched";

    // The field is as wide as the graph window and as high as the user makes it.
    auto resizeField = [](int width, int height) {
        QWidget* field = windows().graphField();
        widgets::setOuterSize(windows().graphWindow(), QSize(width + field->frameGeometry().width() - field->width(),
                                                             windows().graphWindow()->frameGeometry().height()));
        // The width has already come from the graph window, so only the height is changed here.
        field->resize(field->width(), height);
        // A failed ASSERT in a lambda leaves only the lambda; the test goes on to its next
        // picture.
        ASSERT_EQ(field->size(), QSize(width, height));
    };
    resizeField(600, 200);
    EXPECT_TRUE(lineShown(takeShot(), 600, 200)) << "resized";
    // Going back to the first size shows that the curve is worked out for each size and loses
    // nothing at the smaller one.
    resizeField(722, 298);
    EXPECT_TRUE(lineShown(takeShot(), 722, 298)) << "resized back";
}

TEST_F(GraphPlotTest, TheContextMenuCopiesThePictureAsPng)
{
    draw(FunctionKind::Linear, "1;0");
    // Carries the position both within the field and on the screen, as a real right click would.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100), windows().graphField()->mapToGlobal(QPoint(100, 100)));
    // sendEvent returns after the event has been handled, so the menu can be checked at once.
    QCoreApplication::sendEvent(windows().graphField(), &click);
    ASSERT_TRUE(findControl<QMenu>(*windows().graphField(), "pictureMenu")->isVisible());
    EXPECT_EQ(findControl<QAction>(*windows().graphField(), "copyPictureAction")->text(), QString::fromUtf8("Скопировать рисунок"));
    findControl<QAction>(*windows().graphField(), "copyPictureAction")->trigger();
    // Triggering the action from code does not close the menu as a click on it would.
    findControl<QMenu>(*windows().graphField(), "pictureMenu")->close();

    // The clipboard owns this object, so it is only read here and not deleted.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    const QByteArray png = data->data(QStringLiteral("image/png"));
    // These are the first four bytes of the signature that begins a PNG file.
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    // Both pictures are brought to the same format, so that the comparison below is one of pixels.
    const QImage copied = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(722, 298));
    EXPECT_EQ(copied, windows().graphField()->picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(curveNear(copied, at(2, 2)));
    EXPECT_EQ(copied.pixelColor(0, 149), QColor(Qt::black));
    // Programs that ask the clipboard for an image, and not for PNG bytes, must find one too.
    EXPECT_TRUE(data->hasImage());
}

TEST_F(GraphPlotTest, TheSettingsDialogTakesNumbersAndRefusesTheRest)
{
    PlotSettingsDialog* dialog = findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog");
    struct Case {
        const char* name;
        bool commaLocale;
        const char* from;
        const char* to;
        bool fitted;
        const char* message;  // empty: accepted
        const char* shownFrom;  // the range the dialog shows when accepted
        const char* shownTo;
    };
    // An accepted range is shown again as a number and not as typed: "-2,50" comes back as "-2,5".
    // Equal ends are refused like reversed ones, because the range would be empty.
    const Case cases[] = {
        {"a range", false, "-5", "5", false, "", "-5", "5"},
        {"fitted", false, "0", "20", true, "", "0", "20"},
        {"comma", true, "-2,50", "2,5", false, "", "-2,5", "2,5"},
        {"letters", false, "abc", "10", false, "Начало диапазона x — не число.", "", ""},
        {"empty end", false, "1", "", false, "Конец диапазона x — не число.", "", ""},
        {"a point in a comma locale", true, "1.5", "3", false, "Начало диапазона x — не число.", "", ""},
        {"equal ends", false, "3", "3", false, "Конец диапазона x должен быть больше начала.", "", ""},
        {"end below start", false, "5", "-5", false, "Конец диапазона x должен быть больше начала.", "", ""},
    };
    for (const Case& k : cases) {
        // Set before the dialog opens, since it decides how the numbers are read and shown.
        QLocale::setDefault(k.commaLocale ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
        // Gives each case the same known start, so that after a refusal these settings must be
        // found unchanged. "-10" and "10" read alike in both locales.
        chooseGraphSettings(FunctionKind::Linear, YScale::SameAsX, "-10", "10");
        const bool accept = *k.message == '\0';
        answerModal(dialog, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); }, [&] {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Настройки графика"));
            EXPECT_TRUE(findControl<QRadioButton>(*dialog, "linearButton")->isChecked());
            // A message from a refused case before must be gone when the dialog opens again.
            EXPECT_EQ(findControl<QLabel>(*dialog, "messageLabel")->text(), QString());
            findControl<QLineEdit>(*dialog, "xFromEdit")->setText(QString::fromUtf8(k.from));
            findControl<QLineEdit>(*dialog, "xToEdit")->setText(QString::fromUtf8(k.to));
            // The kind is changed together with the range, so a refusal that still took over part
            // of the settings would show up below.
            findControl<QRadioButton>(*dialog, "quadraticButton")->setChecked(true);
            (k.fitted ? findControl<QRadioButton>(*dialog, "fittedScaleButton") : findControl<QRadioButton>(*dialog, "sameScaleButton"))->setChecked(true);
            findControl<QPushButton>(*dialog, "acceptButton")->click();
            // A refused dialog stays open with its message, so it has to be cancelled here. An
            // accepted one has closed itself, and answerModal reports it if it has not.
            if (!accept) {
                EXPECT_TRUE(dialog->isVisible()) << k.name;
                EXPECT_EQ(findControl<QLabel>(*dialog, "messageLabel")->text(), QString::fromUtf8(k.message)) << k.name;
                EXPECT_GE(findControl<QLabel>(*dialog, "messageLabel")->width(), findControl<QLabel>(*dialog, "messageLabel")->sizeHint().width());
                findControl<QPushButton>(*dialog, "cancelButton")->click();
            }
        });
        // Opens the dialog once more and reads what it shows, which is how the settings in force
        // are seen from outside.
        const ShownGraphSettings shown = shownGraphSettings();
        if (accept) {
            EXPECT_EQ(shown.xFrom, QString::fromUtf8(k.shownFrom)) << k.name;
            EXPECT_EQ(shown.xTo, QString::fromUtf8(k.shownTo)) << k.name;
            EXPECT_EQ(shown.scale, k.fitted ? "fittedScaleButton" : "sameScaleButton") << k.name;
            EXPECT_EQ(shown.kind, "quadraticButton") << k.name;
            EXPECT_EQ(findControl<QLabel>(*windows().graphWindow(), "functionKindLabel")->text(), QString::fromUtf8("Квадратичная")) << k.name;
        } else {
            EXPECT_EQ(shown.xFrom, "-10") << k.name;
            EXPECT_EQ(shown.xTo, "10") << k.name;
            EXPECT_EQ(shown.scale, "sameScaleButton") << k.name;
            EXPECT_EQ(shown.kind, "linearButton") << k.name;
            EXPECT_EQ(findControl<QLabel>(*windows().graphWindow(), "functionKindLabel")->text(), QString::fromUtf8("Линейная")) << k.name;
        }
    }
}

TEST_F(GraphPlotTest, AcceptedSettingsRedrawTheFieldAndShowAgainNextTime)
{
    draw(FunctionKind::Linear, "1;0");
    PlotSettingsDialog* dialog = findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog");
    answerModal(dialog, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); }, [&] {
        findControl<QLineEdit>(*dialog, "xFromEdit")->setText(QStringLiteral("0"));
        findControl<QLineEdit>(*dialog, "xToEdit")->setText(QStringLiteral("20"));
        QTest::keyClick(findControl<QLineEdit>(*dialog, "xToEdit"), Qt::Key_Return);  // Enter accepts
    });
    // x from 0 to 20: the vertical axis at the left edge, y = x from the
    // crossing at its middle up at 45 degrees.
    QImage shot = takeShot();
    // x = 0 is now the left edge, so the y axis fills column 0.
    EXPECT_EQ(shot.pixelColor(0, 10), QColor(Qt::black));
    // The axis has left its old column, and at x = 10 the curve is at y = 10, far above the view,
    // so this pixel is background.
    EXPECT_EQ(shot.pixelColor(361, 10), QColor(Qt::white));
    // The range is still 20 units wide, so a unit is still 36.1 pixels. The curve drawn before the
    // change must have moved with the axes, without another click on the draw button.
    EXPECT_TRUE(curveNear(shot, {36.1 * 3, 149 - 36.1 * 3}));

    // Cancelled, the dialog changes nothing; opened again, it shows the
    // settings in force.
    answerModal(dialog, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); }, [&] {
        EXPECT_EQ(findControl<QLineEdit>(*dialog, "xFromEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(findControl<QLineEdit>(*dialog, "xToEdit")->text(), QStringLiteral("20"));
        findControl<QLineEdit>(*dialog, "xFromEdit")->setText(QStringLiteral("-100"));
        findControl<QRadioButton>(*dialog, "sineButton")->setChecked(true);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // After the cancelled dialog the picture must be the same in every pixel.
    EXPECT_EQ(takeShot(), shot);
    const ShownGraphSettings shown = shownGraphSettings();
    EXPECT_EQ(shown.xFrom, "0");
    EXPECT_EQ(shown.kind, "linearButton");
}

TEST_F(GraphPlotTest, DrawingShowsAHiddenField)
{
    // The button switches the field on and off; SetUp has opened it, so this click hides it.
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_FALSE(windows().graphField()->isVisible());
    findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField")->setText(QStringLiteral("10;15"));
    findControl<QPushButton>(*windows().graphWindow(), "drawButton")->click();
    ASSERT_TRUE(windows().graphField()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
    // y = 10x + 15, read from the text as it stands.
    const QImage shot = takeShot();
    // 10x + 15 is 0 at x = -1.5 and 3 at x = -1.2, two points of a steep line that both lie within
    // the view.
    EXPECT_TRUE(curveNear(shot, at(-1.5, 0)));
    EXPECT_TRUE(curveNear(shot, at(-1.2, 3)));
}

}  // namespace
}  // namespace velkor::test
