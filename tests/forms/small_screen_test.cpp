// The windows on a screen of 800 x 500 in Qt's pixels at a device pixel
// ratio of 2 (QT_SCALE_FACTOR=2, 1600 x 1000 device pixels), or at the ratio
// that VELKOR_SMALL_SCREEN_RATIO gives: every window fits the screen's
// available area when it opens, frame included, and one that is made
// smaller than its contents scrolls them.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>

#include "forms_fixture.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/tape_window.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"
#include "tests/private_xdg.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

class SmallScreenTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio());
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 500));
    }

    static qreal ratio() { return qEnvironmentVariable("VELKOR_SMALL_SCREEN_RATIO", QStringLiteral("2")).toDouble(); }

    static ::testing::AssertionResult fitsTheScreen(const QWidget* window)
    {
        const QRect area = window->screen()->availableGeometry();
        const QRect outer = window->frameGeometry();
        if (area.contains(outer))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << window->metaObject()->className() << " at " << outer.x() << "," << outer.y() << " "
               << outer.width() << "x" << outer.height() << ", the screen's area " << area.width() << "x"
               << area.height();
    }
};

TEST_F(SmallScreenTest, EveryWindowFitsTheScreenWhenItOpens)
{
    showAndExpose(windows().mainWindow());
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(windows().mainWindow()));
    for (QWidget* window : {static_cast<QWidget*>(windows().menuWindow()), static_cast<QWidget*>(windows().graphWindow()),
                            static_cast<QWidget*>(windows().fractionCalculator()),
                            static_cast<QWidget*>(windows().triangleWindow()),
                            static_cast<QWidget*>(windows().tapeWindow())}) {
        showAndExpose(window);
        settleEvents();
        EXPECT_TRUE(fitsTheScreen(window));
    }
    // "Поле": the field under the graph window.
    findControl<QPushButton>(*windows().graphWindow(), "fieldButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().graphField()));
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(windows().graphField()));
    const QRect graph = windows().graphWindow()->frameGeometry();
    EXPECT_EQ(windows().graphField()->frameGeometry().topLeft(), QPoint(graph.left(), graph.bottom() + 1));
    // Moved higher, the graph window gives the field back as much of its
    // height as the screen now holds.
    const int shortened = windows().graphField()->height();
    windows().graphWindow()->move(graph.left(), windows().graphWindow()->screen()->availableGeometry().top());
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(windows().graphField()));
    EXPECT_GT(windows().graphField()->height(), shortened);
    EXPECT_LE(windows().graphField()->height(), 298);
    EXPECT_EQ(windows().graphField()->frameGeometry().bottom(), windows().graphWindow()->screen()->availableGeometry().bottom());
    struct Box {
        QDialog* box;
        std::function<void()> open;
    };
    const Box boxes[] = {
        {windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); }},
        {windows().aboutBox(), [] { findControl<QPushButton>(*windows().menuWindow(), "aboutButton")->click(); }},
        {windows().radixDialog(), [] { windows().mainWindow()->askRadixAndSwitch(); }},
        {findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); }},
    };
    for (const Box& b : boxes)
        answerModal(b.box, b.open, [&] {
            EXPECT_TRUE(fitsTheScreen(b.box));
            if (auto* about = qobject_cast<AboutBox*>(b.box))
                findControl<QPushButton>(*about, "okButton")->click();
            else
                b.box->reject();
        });
}

// The main window with its panels opened one after another, the bitwise
// panel with the integer mode's tools under the keypad last, stays inside
// the screen.
TEST_F(SmallScreenTest, TheMainWindowWithItsPanelsFitsTheScreen)
{
    MainWindow* main = windows().mainWindow();
    showAndExpose(main);
    settleEvents();
    constexpr int functionPanelsKey = 19;
    constexpr int radixGroupKey = 20;
    main->pressKey(functionPanelsKey);
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(main)) << "with the scientific panel";
    main->pressKey(radixGroupKey);
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(main)) << "with the letter keys";
    findControl<QPushButton>(*main, "memoryPanelButton")->click();
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(main)) << "with the memory panel";
    findControl<QPushButton>(*main, "bitwisePanelButton")->click();
    settleEvents();
    EXPECT_TRUE(fitsTheScreen(main)) << "with the bitwise panel";
    EXPECT_TRUE(findControl<QWidget>(*main, "bitView")->isVisible()) << main->width() << "x" << main->height();
}

// The triangle solver, taller than the screen, opens inside it and scrolls
// to every one of its controls.
TEST_F(SmallScreenTest, TheTriangleSolverScrollsToEveryControl)
{
    TriangleWindow* w = windows().triangleWindow();
    showAndExpose(w);
    settleEvents();
    ASSERT_TRUE(fitsTheScreen(w));
    auto* area = w->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The top row at the top of the scroll, the bottom row at its end; the
    // drawing beside them at both.
    struct Stop {
        int scroll;
        QWidget* control;
    };
    QScrollBar* bar = area->verticalScrollBar();
    for (const Stop& stop : {Stop{0, findControl<QLineEdit>(*w, "sideAField")}, Stop{0, findControl<QPushButton>(*w, "solveButton")}, Stop{bar->maximum(), findControl<QLineEdit>(*w, "sideKindField")},
                             Stop{bar->maximum(), findControl<QLabel>(*w, "sideKindLabel")}}) {
        bar->setValue(stop.scroll);
        settleEvents();
        const QRect shown(stop.control->mapTo(area->viewport(), QPoint(0, 0)), stop.control->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown))
            << stop.control->objectName().toStdString() << " at " << shown.y() << ".." << shown.bottom()
            << ", the viewport " << area->viewport()->width() << "x" << area->viewport()->height();
        const QRect drawing(findControl<TriangleDrawing>(*w, "drawing")->mapTo(area->viewport(), QPoint(0, 0)), findControl<TriangleDrawing>(*w, "drawing")->size());
        EXPECT_TRUE(area->viewport()->rect().intersects(drawing));
    }
}

}  // namespace
}  // namespace velkor::test

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    // One offscreen screen of 800 x 500 times the ratio in device pixels.
    const QByteArray ratio = qgetenv("VELKOR_SMALL_SCREEN_RATIO").isEmpty() ? QByteArray("2") : qgetenv("VELKOR_SMALL_SCREEN_RATIO");
    const QString config =
        QDir::tempPath() + QStringLiteral("/velkor-small-screen-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        const double scale = ratio.toDouble();
        file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                       .arg(qRound(800 * scale))
                       .arg(qRound(500 * scale))
                       .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    qputenv("QT_SCALE_FACTOR", ratio);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QFile::remove(config);
    return result;
}
