/*
 * Builds the application's windows together and checks which of them show at the start and that
 * the menu window opens from the keyboard and from the keypad. The fixture replaces process-wide
 * state (current directory, skins, report presenter) before it creates the windows, and waits
 * until the main one is active, because the keyboard test depends on real focus.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/common/error_report.h"
#include "tests/windows_under_test.h"
#include "app/windows.h"
#include "tests/ui/test_skin.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"

namespace velkor {
namespace {

class SevenWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::writeTestSkin(dir_.path());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        skins().clear();
        // Installed before the windows exist, so that reports raised during their creation are
        // caught too.
        presenter_ = setReportPresenter([this](const QString&, const QString& text) { reports_.push_back(text); });
        createTestWindows();
        windows().mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().mainWindow()));
        windows().mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows().mainWindow()));
    }
    void TearDown() override
    {
        // The windows go while the presenter, which captures this fixture, is still in place; the
        // directory is left before dir_ removes it.
        destroyTestWindows();
        setReportPresenter(presenter_);
        QDir::setCurrent(old_);
        skins().clear();
    }
    std::vector<QString> reports_;

private:
    QTemporaryDir dir_;
    QString old_;
    ReportPresenter presenter_;
};

TEST_F(SevenWindows, OnlyTheMainWindowShowsAtStart)
{
    QWidget* others[] = {windows().menuWindow(), windows().graphWindow(), windows().graphField(), windows().radixDialog(), windows().aboutBox(), windows().fractionCalculator(), windows().triangleWindow()};
    for (QWidget* w : others) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    EXPECT_TRUE(windows().mainWindow()->isVisible());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SevenWindows, CommandMShowsTheMenuWindowAndKeepsTheKeyboard)
{
    windows().mainWindow()->setFocus();
    QTest::keyClick(windows().mainWindow(), 'M');
    EXPECT_TRUE(windows().menuWindow()->isVisible());
    // Pending focus changes are delivered first, so that a menu window taking the keyboard late is
    // noticed.
    QApplication::processEvents();
    EXPECT_TRUE(windows().mainWindow()->hasFocus());
    // Typing goes on reaching the calculator.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    // Two cells precede the digits, so the first one typed lands in cell 2.
    EXPECT_EQ(windows().mainWindow()->snapshot().entry[2], 7);
}

TEST_F(SevenWindows, TheMenuKeyOfTheKeypadShowsTheMenuWindowToo)
{
    const KeyInfo& key = Keys[10];
    // Key rectangles count from the keypad's top, hence the offset.
    const QPoint p((key.xFrom + key.xTo) / 2, windows().mainWindow()->keypadTop() + (key.yFrom + key.yTo) / 2);
    QTest::mouseMove(windows().mainWindow(), p);
    QTest::mouseClick(windows().mainWindow(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(windows().menuWindow()->isVisible());
}

}  // namespace
}  // namespace velkor
