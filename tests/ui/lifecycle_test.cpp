#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/error_report.h"
#include "app/window_refs.h"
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
        CreateWindows();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override
    {
        DestroyWindows();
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
    QWidget* others[] = {Form2, Form3, Form4, DlgVvod, AboutBox, Form5, triangleWindow};
    for (QWidget* w : others) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SevenWindows, CommandMShowsTheMenuWindowAndKeepsTheKeyboard)
{
    Form1->setFocus();
    QTest::keyClick(Form1, 'M');
    EXPECT_TRUE(Form2->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(Form1->hasFocus());
    // Typing goes on reaching the calculator.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(Form1->Engine().entryRegister()[2], 7);
}

TEST_F(SevenWindows, TheMenuKeyOfTheKeypadShowsTheMenuWindowToo)
{
    const KeyInfo& key = Keys[10];
    const QPoint p((key.xFrom + key.xTo) / 2, Form1->KeypadTop + (key.yFrom + key.yTo) / 2);
    QTest::mouseMove(Form1, p);
    QTest::mouseClick(Form1, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(Form2->isVisible());
}

}  // namespace
}  // namespace velkor
