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
        testing::WriteTestSkin(dir_.path());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        Skins().Clear();
        presenter_ = SetReportPresenter([this](const QString&, const QString& text) { reports_.push_back(text); });
        CreateTestWindows();
        Windows().mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().mainWindow()));
        Windows().mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().mainWindow()));
    }
    void TearDown() override
    {
        DestroyTestWindows();
        SetReportPresenter(presenter_);
        QDir::setCurrent(old_);
        Skins().Clear();
    }
    std::vector<QString> reports_;

private:
    QTemporaryDir dir_;
    QString old_;
    ReportPresenter presenter_;
};

TEST_F(SevenWindows, OnlyTheMainWindowShowsAtStart)
{
    QWidget* others[] = {Windows().menuWindow(), Windows().graphWindow(), Windows().graphField(), Windows().radixDialog(), Windows().aboutBox(), Windows().fractionCalculator(), Windows().triangleWindow()};
    for (QWidget* w : others) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    EXPECT_TRUE(Windows().mainWindow()->isVisible());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SevenWindows, CommandMShowsTheMenuWindowAndKeepsTheKeyboard)
{
    Windows().mainWindow()->setFocus();
    QTest::keyClick(Windows().mainWindow(), 'M');
    EXPECT_TRUE(Windows().menuWindow()->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(Windows().mainWindow()->hasFocus());
    // Typing goes on reaching the calculator.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(Windows().mainWindow()->Engine().entryRegister()[2], 7);
}

TEST_F(SevenWindows, TheMenuKeyOfTheKeypadShowsTheMenuWindowToo)
{
    const KeyInfo& key = Keys[10];
    const QPoint p((key.xFrom + key.xTo) / 2, Windows().mainWindow()->KeypadTop + (key.yFrom + key.yTo) / 2);
    QTest::mouseMove(Windows().mainWindow(), p);
    QTest::mouseClick(Windows().mainWindow(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(Windows().menuWindow()->isVisible());
}

}  // namespace
}  // namespace velkor
