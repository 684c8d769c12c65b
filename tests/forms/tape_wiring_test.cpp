// The tape as the program wires it: every finished calculation of the main
// window goes on the tape, the tape window opens from the menu window, F4
// and the popup menu, and a line's result goes back into the entry.

#include <QAbstractItemView>
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QPushButton>

#include <functional>

#include "engine/calculator.h"
#include "tests/find_control.h"
#include "forms_fixture.h"
#include "ui/forms/tape_model.h"
#include "ui/forms/tape_window.h"
#include "ui/main/keypad.h"
#include "ui/main/main_window.h"
#include "ui/forms/menu_window.h"

using velkor::findControl;

namespace velkor::test {
namespace {

// The keypad's "=" key, in key order.
constexpr int EqualsKey = 16;

QStringList tapeTexts()
{
    QStringList texts;
    for (const TapeLine& line : windows().tape().lines())
        texts << line.text;
    return texts;
}

class TapeWiringTest : public FormsTest {
protected:
    MainWindow& main() { return *windows().mainWindow(); }

    void showMainWindowWithTheKeyboard()
    {
        showAndExpose(&main());
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        main().setFocus();
    }
    void type(const char* text) { QTest::keyClicks(&main(), QString::fromLatin1(text)); }
    void clickEqualsKey()
    {
        const KeyInfo& key = Keys[EqualsKey];
        const QPoint centre((key.xFrom + key.xTo) / 2, main().keypadTop() + (key.yFrom + key.yTo) / 2);
        QTest::mouseMove(&main(), centre);
        QTest::mouseClick(&main(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    double entryValue() { return keptState(main().snapshot()).entryValue; }
};

// The keypad's "=" key, the typed "=" and Enter each finish the calculation:
// its line goes on the tape, and the next digit starts a new number.
TEST_F(TapeWiringTest, EachWayOfFinishingPutsTheCalculationOnTheTape)
{
    showMainWindowWithTheKeyboard();
    struct Case {
        const char* name;
        std::function<void()> finish;
    };
    const Case cases[] = {
        {"the equals key", [this] { clickEqualsKey(); }},
        {"typed =", [this] { QTest::keyClick(&main(), '='); }},
        {"Enter", [this] { QTest::keyClick(&main(), Qt::Key_Return); }},
    };
    QStringList expected;
    for (const Case& c : cases) {
        QTest::keyClick(&main(), Qt::Key_Escape);
        type("12+5*3");
        c.finish();
        expected << QString::fromUtf8("12 + 5 × 3 = 51");
        EXPECT_EQ(tapeTexts(), expected) << c.name;
        EXPECT_EQ(windows().tape().lines().last().result, 51.0) << c.name;
        EXPECT_EQ(windows().tape().lines().last().base, 10) << c.name;
        type("2");
        EXPECT_EQ(entryValue(), 2.0) << c.name;
    }
    // An operator after "=" goes on from the result; nothing pending, nothing
    // goes on the tape.
    QTest::keyClick(&main(), Qt::Key_Escape);
    type("7");
    clickEqualsKey();
    EXPECT_EQ(tapeTexts().size(), 3);
    type("*2");
    clickEqualsKey();
    EXPECT_EQ(tapeTexts().last(), QString::fromUtf8("7 × 2 = 14"));
    type("+1");
    clickEqualsKey();
    EXPECT_EQ(tapeTexts().last(), QString::fromUtf8("14 + 1 = 15"));
}

// The menu window's "Лента", F4 and the popup menu's "Лента" open the tape
// window, which shows the tape's lines.
TEST_F(TapeWiringTest, TheTapeWindowOpensFromTheMenuF4AndThePopupMenu)
{
    showMainWindowWithTheKeyboard();
    type("2+2=");
    QAction* popupItem = findControl<QAction>(main(), "tapeAction");
    ASSERT_NE(popupItem, nullptr);
    EXPECT_EQ(popupItem->text(), QString::fromUtf8("Лента"));
    EXPECT_TRUE(findControl<QMenu>(main(), "popupMenu")->actions().contains(popupItem));
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"menu window", [] { findControl<QPushButton>(*windows().menuWindow(), "tapeButton")->click(); }},
        {"F4", [this] {
             showMainWindowWithTheKeyboard();
             QTest::keyClick(&main(), Qt::Key_F4);
         }},
        {"popup menu", [popupItem] { popupItem->trigger(); }},
    };
    TapeWindow* tape = windows().tapeWindow();
    ASSERT_NE(tape, nullptr);
    for (const Case& c : cases) {
        tape->hide();
        c.open();
        EXPECT_TRUE(eventually([tape] { return tape->isVisible(); })) << c.name;
        auto* list = tape->findChild<QListView*>(QStringLiteral("lineList"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->model()->rowCount(), 1) << c.name;
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), QString::fromUtf8("2 + 2 = 4")) << c.name;
    }
}

// A double click on a line puts its result into the entry, and the
// calculator takes the keyboard back.
TEST_F(TapeWiringTest, ALinesResultGoesIntoTheEntry)
{
    showMainWindowWithTheKeyboard();
    type("12+5*3=6*9=");
    ASSERT_EQ(tapeTexts().size(), 2);
    type("7");
    findControl<QPushButton>(*windows().menuWindow(), "tapeButton")->click();
    TapeWindow* tape = windows().tapeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tape));
    auto* list = tape->findChild<QListView*>(QStringLiteral("lineList"));
    const QModelIndex first = list->model()->index(0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(first).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(first).center());
    EXPECT_EQ(entryValue(), 51.0);
    EXPECT_TRUE(eventually([this] { return QApplication::activeWindow() == &main(); }));
    // The result is a new number: the next finished calculation starts from it.
    type("+1=");
    EXPECT_EQ(tapeTexts().last(), QString::fromUtf8("51 + 1 = 52"));
}

// The program's first frame has no tape window yet; the tape records the
// lines all the same, and the window, made at the first F4, shows them.
TEST_F(TapeWiringTest, TheTapeRecordsBeforeTheTapeWindowExists)
{
    destroyTestWindows();
    createTestWindows(WindowSet::Start::FirstFrame);
    showMainWindowWithTheKeyboard();
    type("3-5=");
    EXPECT_EQ(windows().tapeWindow(), nullptr);
    EXPECT_EQ(tapeTexts(), QStringList{QString::fromUtf8("3 − 5 = −2")});
    QTest::keyClick(&main(), Qt::Key_F4);
    ASSERT_NE(windows().tapeWindow(), nullptr);
    EXPECT_TRUE(eventually([] { return windows().tapeWindow()->isVisible(); }));
    EXPECT_EQ(windows().tapeWindow()->findChild<QListView*>(QStringLiteral("lineList"))->model()->rowCount(), 1);
}

}  // namespace
}  // namespace velkor::test
