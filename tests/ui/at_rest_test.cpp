// The program at rest and at start: nothing runs on a clock while nothing
// happens, a skin file changed on disk is drawn without any input, the chain
// editor's hint follows the change request at once, and a program started
// as the real one starts (the main window's first frame only, the rest when
// first needed) has every control and window there, in place and in state,
// as soon as anything reaches it.

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <functional>
#include <set>

#include "app/windows.h"
#include "tests/find_control.h"
#include "tests/windows_under_test.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/triangle_window.h"

namespace velkor::testing {
namespace {

// Every object of the program that has a timer registered with the event
// loop, a QTimer or a widget's own: its class and name.
std::vector<std::string> objectsWithTimers()
{
    std::vector<std::string> found;
    std::set<QObject*> seen;
    std::vector<QObject*> todo{QCoreApplication::instance()};
    for (QWidget* w : QApplication::topLevelWidgets())
        todo.push_back(w);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    while (!todo.empty()) {
        QObject* object = todo.back();
        todo.pop_back();
        if (!seen.insert(object).second)
            continue;
        if (!dispatcher->registeredTimers(object).isEmpty())
            found.push_back(std::string(object->metaObject()->className()) + " " +
                            object->objectName().toStdString());
        for (QObject* child : object->children())
            todo.push_back(child);
    }
    return found;
}

// Lets the event loop deliver what is queued, for up to a second.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

// A picture that no skin file holds.
QImage replacementSkin(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0x12, 0x9A, 0x34));
    for (int x = 0; x < size.width(); ++x)
        picture.setPixelColor(x, x % size.height(), QColor(0xFF, 0xEE, 0x00));
    return picture;
}

// The main window as tests usually build it, with the skin store trusting
// what it has loaded for as long as the watches report no change, as in the
// program.
class AtRestTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        skins().setRecheckInterval(SkinStore::NoRecheck);
        tick();
    }
    bool keyShows(int k, const QImage& picture)
    {
        return drawnAt(form().backingImage(), picture, Keys[k].xFrom, form().keypadTop() + Keys[k].yFrom);
    }
};

TEST_F(AtRestTest, NoTimerOfTheMainWindowRuns)
{
    clickKey(3);
    type("1+2");
    form().resize(840, 400);
    settle();
    EXPECT_EQ(objectsWithTimers(), std::vector<std::string>{});
}

TEST_F(AtRestTest, AKeySkinChangedOnDiskIsDrawnWithoutAnyInput)
{
    const QImage replacement = replacementSkin(QSize(31, 31));
    ASSERT_TRUE(replacement.save(skinDir() + "/but/B5a.bmp", "BMP"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyShows(5, replacement); }));
    EXPECT_TRUE(keyShows(4, keySkin(4, LookNormal)));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(AtRestTest, AMissingKeySkinIsReportedAtOnceAndDrawnAgainWhenItComesBack)
{
    ASSERT_TRUE(QFile::rename(skinDir() + "/but/B5a.bmp", skinDir() + "/B5a.away"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.empty(); }));
    EXPECT_EQ(reports_, std::vector<QString>{QString::fromUtf8("Не удалось загрузить рисунок but/B5a.bmp.")});
    const QImage replacement = replacementSkin(QSize(31, 31));
    ASSERT_TRUE(replacement.save(skinDir() + "/but/B5a.bmp", "BMP"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyShows(5, replacement); }));
    EXPECT_EQ(reports_.size(), 1u);
}

// A key skin that goes away leaves the keypad at once, with no key pressed:
// the file removed, its directory renamed away, or a directory put in its
// place. It is reported once, and shows again when the file comes back.
TEST_F(AtRestTest, AKeySkinThatGoesAwayLeavesTheKeypadWithoutAnyInput)
{
    const QString dir = skinDir();
    struct Case {
        const char* what;
        std::function<bool()> away;
        std::function<bool()> back;
        int key;
        const char* report;
    };
    const Case cases[] = {
        {"removed", [&] { return QFile::rename(dir + "/but/B7a.bmp", dir + "/B7a.away"); },
         [&] { return QFile::rename(dir + "/B7a.away", dir + "/but/B7a.bmp"); }, 7,
         "Не удалось загрузить рисунок but/B7a.bmp."},
        {"its directory renamed away", [&] { return QFile::rename(dir + "/but", dir + "/but.away"); },
         [&] { return QFile::rename(dir + "/but.away", dir + "/but"); }, 0, "Не удалось загрузить рисунок but/B0a.bmp."},
        {"replaced by a directory",
         [&] { return QFile::rename(dir + "/but/B7a.bmp", dir + "/B7a.away") && QDir(dir).mkdir("but/B7a.bmp"); },
         [&] { return QDir(dir).rmdir("but/B7a.bmp") && QFile::rename(dir + "/B7a.away", dir + "/but/B7a.bmp"); }, 7,
         "Не удалось загрузить рисунок but/B7a.bmp."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports_.clear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return keypadShowsNormalLooks(); }));
        ASSERT_TRUE(c.away());
        const KeyInfo& key = Keys[c.key];
        const QRect place(key.xFrom, form().keypadTop() + key.yFrom, key.xTo - key.xFrom + 1, key.yTo - key.yFrom + 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return blank(place) && !reports_.empty(); }, 10000))
            << "the key stays drawn";
        settle();
        EXPECT_EQ(reports_, std::vector<QString>{QString::fromUtf8(c.report)});
        ASSERT_TRUE(c.back());
        EXPECT_TRUE(QTest::qWaitFor([&] { return keypadShowsNormalLooks(); }, 10000)) << "the key did not come back";
        EXPECT_EQ(reports_.size(), 1u);
    }
}

// So does a display glyph: the row is drawn again without it at once.
TEST_F(AtRestTest, AGlyphThatGoesAwayLeavesTheDisplayWithoutAnyInput)
{
    type("7");
    ASSERT_TRUE(drawnAt(form().backingImage(), glyph(7), rowEndX(), SecondRowY));
    ASSERT_TRUE(QFile::rename(skinDir() + "/cif/7_1.bmp", skinDir() + "/7_1.away"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return blank(QRect(rowEndX(), SecondRowY, GlyphWidth, GlyphHeight)) && !reports_.empty(); }, 10000))
        << "the glyph stays drawn";
    settle();
    EXPECT_EQ(reports_, std::vector<QString>{QString::fromUtf8("Не удалось загрузить рисунок cif/7_1.bmp.")});
    ASSERT_TRUE(QFile::rename(skinDir() + "/7_1.away", skinDir() + "/cif/7_1.bmp"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnAt(form().backingImage(), glyph(7), rowEndX(), SecondRowY); }, 10000));
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(AtRestTest, TheSkinDirectoryRenamedAwayAndBackIsDrawnAgain)
{
    ASSERT_TRUE(QFile::rename(skinDir() + "/but", skinDir() + "/but.away"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.empty(); }));
    EXPECT_EQ(reports_, std::vector<QString>{QString::fromUtf8("Не удалось загрузить рисунок but/B0a.bmp.")});
    // What the window shows now comes from the files it finds, not from
    // pictures it kept.
    const QImage replacement = replacementSkin(QSize(31, 31));
    ASSERT_TRUE(replacement.save(skinDir() + "/but.away/B0a.bmp", "BMP"));
    ASSERT_TRUE(QFile::rename(skinDir() + "/but.away", skinDir() + "/but"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyShows(0, replacement); }));
    EXPECT_TRUE(keyShows(21, keySkin(21, LookNormal)));
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(AtRestTest, AGlyphChangedOnDiskIsDrawnAtTheNextRefresh)
{
    type("7");
    const QImage replacement = replacementSkin(QSize(20, 40));
    ASSERT_TRUE(replacement.save(skinDir() + "/cif/7_1.bmp", "BMP"));
    // No input: the watch has to tell the store.
    settle();
    form().refreshDisplay();
    EXPECT_TRUE(drawnAt(form().backingImage(), replacement, rowEndX(), SecondRowY));
}

TEST_F(AtRestTest, TheHintFollowsTheChangeRequestAtOnce)
{
    form().resize(840, 400);
    QApplication::processEvents();
    ASSERT_TRUE(findControl<QPlainTextEdit>(form(), "chainEditHintField")->isVisible());
    settle();
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditHint());
    type("5+3");
    press(findControl<QPushButton>(form(), "changeOperationButton"));
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditPendingHint());
    clickKey(14);  // times
    EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainEditHintField")->toPlainText(), chainEditHint());
    EXPECT_EQ(state().resultValue, 15);
}

// ---------------------------------------------------------------- the start

// The windows as the program creates them.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        writeTestSkin(dir_.path());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        skins().clear();
        presenter_ = setReportPresenter([this](const QString&, const QString& text) { reports_.push_back(text); });
        createTestWindows(WindowSet::Start::FirstFrame);
        QCursor::setPos(0, 0);
        windows().mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().mainWindow()));
        windows().mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows().mainWindow()));
    }
    void TearDown() override
    {
        destroyTestWindows();
        setReportPresenter(presenter_);
        QDir::setCurrent(old_);
        skins().clear();
        EXPECT_TRUE(reports_.empty());
    }
    static QPoint keyCentre(int k)
    {
        const KeyInfo& key = Keys[k];
        return {(key.xFrom + key.xTo) / 2, windows().mainWindow()->keypadTop() + (key.yFrom + key.yTo) / 2};
    }

    // What a control shows and where: compared with a window built at once
    // (its controls that `taken` takes).
    static std::vector<std::string> controls(const MainWindow& form, const std::function<bool(const QWidget*)>& taken = {})
    {
        std::vector<std::string> all;
        for (const QWidget* w : form.findChildren<QWidget*>()) {
            if (w->isWindow() || (taken && !taken(w)))
                continue;
            QString text;
            if (auto* b = qobject_cast<const QAbstractButton*>(w))
                text = b->text() + (b->isChecked() ? " checked" : "");
            else if (auto* e = qobject_cast<const QLineEdit*>(w))
                text = e->text();
            else if (auto* l = qobject_cast<const QLabel*>(w))
                text = l->text();
            else if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
                text = m->toPlainText();
            else if (auto* s = qobject_cast<const QSlider*>(w))
                text = QString::number(s->value());
            const QRect g = w->geometry();
            all.push_back(QStringLiteral("%1 %2 (%3, %4, %5 x %6) %7 %8 \"%9\"")
                              .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                              .arg(g.x())
                              .arg(g.y())
                              .arg(g.width())
                              .arg(g.height())
                              .arg(w->isVisibleTo(&form) ? "shown" : "hidden", w->isEnabled() ? "enabled" : "disabled",
                                   text)
                              .toStdString());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    // The widgets of the window but the keypad view, which shows the first
    // frame.
    static int controlCount(const MainWindow& form)
    {
        int count = 0;
        for (const QWidget* w : form.findChildren<QWidget*>())
            count += w->objectName() != QLatin1String("keypadView");
        return count;
    }

    // The window's own child controls, in the order a screen reader lists them.
    static std::vector<QString> childOrder(const MainWindow& form, const std::function<bool(const QWidget*)>& taken = {})
    {
        std::vector<QString> order;
        for (const QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && (!taken || taken(w)))
                order.push_back(w->objectName());
        return order;
    }

    std::vector<QString> reports_;

private:
    QTemporaryDir dir_;
    QString old_;
    ReportPresenter presenter_;
};

TEST_F(StartTest, TheFirstFrameShowsTheRowsAndTheKeypadAndNothingElseIsBuilt)
{
    EXPECT_EQ(controlCount(*windows().mainWindow()), 0);
    EXPECT_EQ(windows().menuWindow(), nullptr);
    EXPECT_EQ(windows().triangleWindow(), nullptr);
    const QImage& image = windows().mainWindow()->backingImage();
    for (int y : {FirstRowY, SecondRowY, ThirdRowY})
        EXPECT_TRUE(drawnAt(image, testGlyph(0), 332, y)) << y;
    for (int k = 0; k < KeyCount; ++k) {
        QImage skin = testKeySkin(k, LookNormal);
        if (k == 11)  // key 19, drawn after it, covers its last row
            skin = skin.copy(0, 0, skin.width(), skin.height() - 1);
        EXPECT_TRUE(drawnAt(image, skin, Keys[k].xFrom, 120 + Keys[k].yFrom)) << k;
    }
    // Right after the first frame: the icon, and still no timer.
    settle();
    EXPECT_FALSE(windows().mainWindow()->windowIcon().isNull());
    EXPECT_EQ(objectsWithTimers(), std::vector<std::string>{});
}

TEST_F(StartTest, KeysBuildNothingAndTheControlsBuiltLaterAreAsIfBuiltAtOnce)
{
    QTest::keyClicks(windows().mainWindow(), "12+3");
    QTest::mouseMove(windows().mainWindow(), QPoint(5, 5));
    QTest::mouseClick(windows().mainWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(controlCount(*windows().mainWindow()), 0) << "a key press builds nothing";
    EXPECT_EQ(windows().mainWindow()->snapshot().resultValue, 15);
    settle();
    // A window built at once, given the same keys.
    MainWindow atOnce;
    atOnce.move(windows().mainWindow()->pos());
    atOnce.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&atOnce));
    atOnce.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&atOnce));
    atOnce.setFocus();
    QTest::keyClicks(&atOnce, "12+3");
    QTest::mouseMove(&atOnce, QPoint(5, 5));
    QTest::mouseClick(&atOnce, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // "Функции" builds its panels, "Побитовые" the bitwise panel, the popup
    // menu's "Показать" the diagnostic fields; they show what a window built at once shows, and
    // stand in the same order among the window's children (the order a
    // screen reader lists them in).
    for (MainWindow* window : {windows().mainWindow(), &atOnce}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F2);
        // The bitwise panel, built after the extra functions, stands before them.
        QTest::mouseClick(findControl<QPushButton>(*window, "bitwisePanelButton"), Qt::LeftButton);
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QMenu* menu = findControl<QMenu>(*window, "popupMenu");
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        findControl<QAction>(*window, "showDiagnosticsAction")->trigger();
        menu->hide();
    }
    settle();
    MainWindow& later = *windows().mainWindow();
    const auto builtLater = [&later](const QWidget* w) {
        return !w->objectName().isEmpty() && later.findChild<QWidget*>(w->objectName()) != nullptr;
    };
    EXPECT_EQ(controls(later, builtLater), controls(atOnce, builtLater));
    EXPECT_EQ(childOrder(later), childOrder(atOnce, builtLater));
    EXPECT_EQ(findControl<QLineEdit>(later, "resultTrace")->text(), "15");
}

TEST_F(StartTest, AShortcutAsTheFirstKeyBuildsThePanelsItShowsAndNothingElse)
{
    QTest::keyClick(windows().mainWindow(), Qt::Key_F2);  // "Функции"
    const MainWindow& window = *windows().mainWindow();
    EXPECT_TRUE(findControl<QPushButton>(window, "squareRootButton")->isVisible());
    EXPECT_TRUE(findControl<QPushButton>(window, "memoryPanelButton")->isVisible());
    EXPECT_TRUE(findControl<QPushButton>(window, "piButton")->isVisible());
    // The panels it leaves hidden, and the popup menu, are not built.
    for (const char* hidden : {"radixButton", "letterDigitA", "bitwiseNotButton", "recallButton", "changeOperationButton",
                               "clipboardBuffer", "entryRegisterTrace"})
        EXPECT_EQ(window.findChild<QWidget*>(QString::fromLatin1(hidden)), nullptr) << hidden;
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("popupMenu")), nullptr);
    // "Побитовые" builds the bitwise panel.
    QTest::mouseClick(findControl<QPushButton>(window, "bitwisePanelButton"), Qt::LeftButton);
    EXPECT_TRUE(findControl<QPushButton>(window, "bitwiseNotButton")->isVisible());
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("recallButton")), nullptr);
}

TEST_F(StartTest, ThePopupMenuIsBuiltWhenItFirstOpens)
{
    MainWindow& window = *windows().mainWindow();
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("popupMenu")), nullptr);
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QMenu* menu = findControl<QMenu>(window, "popupMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    menu->hide();
}

TEST_F(StartTest, AWindowWidenedBeforeItsControlsAreBuiltShowsTheGroupsOfItsWidth)
{
    windows().mainWindow()->resize(840, 400);
    QApplication::processEvents();
    // The width shows groups of controls: they are built for it. The extra
    // functions come with the scientific panel. The panels it does not show
    // are not built.
    EXPECT_TRUE(findControl<QPushButton>(*windows().mainWindow(), "changeOperationButton")->isVisible());
    EXPECT_TRUE(findControl<QPushButton>(*windows().mainWindow(), "bitwiseNotButton")->isVisible());
    EXPECT_TRUE(findControl<QPushButton>(*windows().mainWindow(), "piButton")->isVisible());
    EXPECT_TRUE(findControl<QPushButton>(*windows().mainWindow(), "squareRootButton")->isVisible());
    for (const char* unbuilt : {"radixButton", "recallButton", "entryRegisterTrace"})
        EXPECT_EQ(windows().mainWindow()->findChild<QWidget*>(QString::fromLatin1(unbuilt)), nullptr) << unbuilt;
    settle();
    EXPECT_EQ(findControl<QPlainTextEdit>(*windows().mainWindow(), "chainEditHintField")->toPlainText(), chainEditHint());
}

TEST_F(StartTest, TheMenuKeyCreatesTheOtherWindowsAndShowsTheMenuWindow)
{
    QTest::mouseMove(windows().mainWindow(), keyCentre(10));
    QTest::mouseClick(windows().mainWindow(), Qt::LeftButton, Qt::NoModifier, keyCentre(10));
    ASSERT_NE(windows().menuWindow(), nullptr);
    EXPECT_TRUE(windows().menuWindow()->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{windows().graphWindow(), windows().graphField(), windows().radixDialog(), windows().aboutBox(), windows().fractionCalculator(), windows().triangleWindow()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    // In its place at once, not at its design place until it is glued:
    // beside the main window, or inside the screen's right edge and below
    // the rows when the screen has room at neither side.
    const QRect main = windows().mainWindow()->frameGeometry();
    const QRect menu = windows().menuWindow()->frameGeometry();
    const QRect area = windows().mainWindow()->screen()->availableGeometry();
    const bool roomAtASide = main.right() + menu.width() <= area.right() || main.left() - menu.width() >= area.left();
    if (roomAtASide)
        EXPECT_TRUE(menu.left() == main.right() + 1 || menu.right() + 1 == main.left())
            << menu.left() << " beside " << main.left() << " to " << main.right();
    else
        EXPECT_EQ(menu.right(), area.right()) << menu.left() << " with " << main.left() << " to " << main.right();
    EXPECT_TRUE(area.contains(menu.topLeft()));
    const int rowsBottom = windows().mainWindow()->mapToGlobal(QPoint(0, windows().mainWindow()->keypadTop() - 1)).y();
    if (roomAtASide)
        EXPECT_EQ(menu.top(), main.top());
    else
        EXPECT_GT(menu.top(), rowsBottom);
    const QRect graph = windows().graphWindow()->frameGeometry();
    EXPECT_EQ(windows().graphField()->pos(), QPoint(graph.left(), graph.bottom() + 1));
}

TEST_F(StartTest, TheRadixDialogIsThereWhenTheBaseButtonAsksForIt)
{
    windows().mainWindow()->pressKey(20);  // "Основание" shows the base buttons
    ASSERT_TRUE(findControl<QPushButton>(*windows().mainWindow(), "radixButton")->isVisible());
    bool answered = false;
    QTimer::singleShot(0, windows().mainWindow(), [&] {
        ASSERT_NE(windows().radixDialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return windows().radixDialog()->isVisible(); }));
        velkor::findControl<QLineEdit>(*windows().radixDialog(), "radixField")->setText("16");
        velkor::findControl<QPushButton>(*windows().radixDialog(), "okButton")->click();
        answered = true;
    });
    QTest::mouseClick(findControl<QPushButton>(*windows().mainWindow(), "radixButton"), Qt::LeftButton);
    EXPECT_TRUE(answered);
    EXPECT_EQ(windows().mainWindow()->snapshot().radix, 16);
}

}  // namespace
}  // namespace velkor::testing
