// The graph field on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2):
// its axes, numbers and curves are drawn for the screen's pixels, not drawn
// at half the size and doubled, and stay at their logical places.

#include <QApplication>
#include <QImage>

#include <functional>

#include "forms_fixture.h"
#include "ui/forms/field_window.h"
#include "ui/forms/graph_window.h"
#include "tests/scaled_test_main.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

class HighDpiFieldTest : public FormsTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2") << "run with QT_SCALE_FACTOR=2";
        FormsTest::SetUp();
        // The graph window is never shown here: the field keeps its design size.
        findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
        ASSERT_EQ(windows().graphField()->size(), QSize(722, 298));
        ASSERT_EQ(windows().graphField()->devicePixelRatioF(), 2.0);
    }

    // What the screen shows of the field, one pixel of the image per device pixel.
    static QImage shot()
    {
        QImage image = windows().graphField()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }

    // Whether the logical rectangle holds detail finer than a logical pixel:
    // some block of 2 x 2 device pixels that is not of one colour.
    static bool hasDeviceDetail(const QImage& image, const QRect& logical)
    {
        for (int y = logical.top(); y <= logical.bottom(); ++y)
            for (int x = logical.left(); x <= logical.right(); ++x) {
                const QRgb first = image.pixel(2 * x, 2 * y);
                if (image.pixel(2 * x + 1, 2 * y) != first || image.pixel(2 * x, 2 * y + 1) != first ||
                    image.pixel(2 * x + 1, 2 * y + 1) != first)
                    return true;
            }
        return false;
    }
};

TEST_F(HighDpiFieldTest, TheFieldIsDrawnForTheScreensPixels)
{
    struct Case {
        const char* what;
        std::function<void()> draw;
        QRect logical;  // where the detail shows, in the field's logical pixels
    };
    const Case cases[] = {
        {"the number 1 under the horizontal axis", [] { findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click(); },
         {390, 154, 15, 14}},
        {"the number 1 left of the vertical axis", [] { findControl<QPushButton>(*windows().graphWindow(), "clearFieldButton")->click(); },
         {335, 106, 22, 14}},
        {"the line y = x",
         [] {
             chooseGraphSettings(plot::FunctionKind::Linear);
             findControl<QLineEdit>(*windows().graphWindow(), "coefficientsField")->setText(QStringLiteral("1;0"));
             QTest::mouseClick(findControl<QPushButton>(*windows().graphWindow(), "drawButton"), Qt::LeftButton);
         },
         {390, 100, 40, 40}},
    };
    for (const Case& c : cases) {
        c.draw();
        const QImage image = shot();
        ASSERT_EQ(image.size(), QSize(2 * 722, 2 * 298)) << c.what;
        EXPECT_TRUE(hasDeviceDetail(image, c.logical)) << c.what;
        // The horizontal axis stays on the field's logical row 149, one
        // logical pixel thick (seen at x 20, between two marks).
        for (int row : {298, 299})
            EXPECT_EQ(image.pixelColor(40, row), QColor(Qt::black)) << c.what << ", device row " << row;
        EXPECT_EQ(image.pixelColor(40, 297), QColor(Qt::white)) << c.what;
        EXPECT_EQ(image.pixelColor(40, 300), QColor(Qt::white)) << c.what;
    }
}

}  // namespace
}  // namespace velkor::test

int main(int argc, char** argv) { return velkor::test::runTestsAtScaleFactorTwo(argc, argv); }
