// Switching the skin while the program runs: the keypad, the glyphs and the
// display are drawn from the new skin at once, every window takes its
// colours (text readable at 4.5:1 against its background), and the choice
// is kept for the next start; the command line's and the kept choice's
// skin is drawn from the first frame.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/skin_colours.h"
#include "app/skin_switcher.h"
#include "tests/ui/test_skin.h"
#include "tests/windows_under_test.h"
#include "ui/common/error_report.h"
#include "ui/skin/skin_store.h"
#include "ui/skin/skin_layout.h"

namespace velkor {
namespace {

// The tests run on the skins of the source tree, not on the generated test skin, so a change to
// those pictures or colours reaches the expectations here.
const QString SourceSkins = QStringLiteral(VELKOR_SOURCE_SKINS);

// Reads the expected picture straight from its file and not through the skin store, so the
// comparison does not lean on the code under test. It throws if the file cannot be read.
QImage skinPicture(const char* id, const std::string& name)
{
    return testing::skinFile(SourceSkins + QLatin1Char('/') + QLatin1String(id), QString::fromStdString(name));
}

// The program's windows with the source tree's skins named in the
// environment, started from an empty working directory, with a keeper that
// remembers in memory.
class SkinSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work_.isValid() && data_.isValid());
        oldCwd_ = QDir::currentPath();
        oldNamed_ = qgetenv(SkinDirectoryVariable);
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv(SkinDirectoryVariable, QFile::encodeName(SourceSkins));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
        QDir::setCurrent(work_.path());
        // Reports are collected instead of being presented; TearDown() fails the test if there was
        // one.
        oldPresenter_ = setReportPresenter([this](const QString&, const QString& text) { reports_ << text; });
        // The keeper reads and writes kept_ in this fixture, so a test can set a kept choice
        // before start() and look at what a switch stored.
        switcher_ = std::make_unique<SkinSwitcher>(
            SkinChoiceKeeper{[this] { return kept_; }, [this](const QString& choice) { kept_ = choice; }});
    }
    // The order matters. The switcher lets go of the windows before they are destroyed, and the
    // default skin is applied while the environment still names the source skins, so that it can
    // be found. The environment is put back after that.
    void TearDown() override
    {
        switcher_->setWindows(nullptr);
        destroyTestWindows();
        SkinChoice::instance().setChosen(QString::fromLatin1(DefaultSkinId));
        switcher_->applyActiveSkin();
        switcher_.reset();
        skins().clear();
        setReportPresenter(oldPresenter_);
        QDir::setCurrent(oldCwd_);
        restore(SkinDirectoryVariable, oldNamed_);
        restore("XDG_DATA_HOME", oldDataHome_);
        // Holds for each test of this fixture: switching, refusing a skin or falling back to the
        // default must not raise a report.
        EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
    }
    // Null stands for a variable that was not set before, which an empty value would not restore.
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // The program's start: the kept choice, its colours, the windows.
    void start()
    {
        // The choice is recalled and its colours applied before any window is created, so the
        // windows are built in the right skin from the start. The switcher gets the windows
        // afterwards, since they do not exist earlier.
        switcher_->recallChoice();
        skins().clear();
        switcher_->applyActiveSkin();
        createTestWindows(WindowSet::Start::Complete);
        switcher_->setWindows(&windows());
        windows().mainWindow()->show();
        // On a failure this leaves start() alone; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().mainWindow()));
    }
    // The window's own image and not a grab of the screen, so it can be compared without waiting
    // for a repaint to be shown.
    const QImage& screen() const { return windows().mainWindow()->backingImage(); }
    // Whether the window shows key 7 (normal look) and the entry row's 0 of
    // skin id.
    bool showsSkin(const char* id) const
    {
        // Both pictures have to match in each pixel. The answer is therefore true just while key 7
        // has its normal look and the entry row shows a 0 at (332, 60). The key's yFrom is moved
        // down by 120 to get its row in the window's image.
        const KeyLayout& seven = KeyLayouts[7];
        return testing::drawnAt(screen(), skinPicture(id, keySkinFile(seven.skinId, LookNormal)), seven.xFrom,
                                120 + seven.yFrom) &&
               testing::drawnAt(screen(), skinPicture(id, glyphFile("0")), 332, 60);
    }

    QTemporaryDir work_, data_;
    QString oldCwd_;
    QByteArray oldNamed_, oldDataHome_;
    ReportPresenter oldPresenter_;
    QStringList reports_;
    QString kept_;
    std::unique_ptr<SkinSwitcher> switcher_;
};

TEST_F(SkinSwitchTest, SwitchingRedrawsTheKeypadAndTheDisplayAtOnceAndKeepsTheChoice)
{
    start();
    ASSERT_TRUE(showsSkin("classic"));
    // Fatal, as the checks below mean nothing unless the switch was accepted.
    ASSERT_TRUE(switcher_->switchTo(QStringLiteral("dark")));
    // No event has run since: the window's image is the dark skin already.
    EXPECT_TRUE(showsSkin("dark"));
    EXPECT_EQ(kept_, QStringLiteral("dark"));
    // Between the keys, the window's ground is the skin's.
    EXPECT_EQ(QColor(screen().pixel(5, 300)).name(), QStringLiteral("#1e2125"));

    // A skin that cannot be found is refused, and neither the drawn skin nor the kept choice may
    // change.
    EXPECT_FALSE(switcher_->switchTo(QStringLiteral("none-such")));
    EXPECT_TRUE(showsSkin("dark"));
    EXPECT_EQ(kept_, QStringLiteral("dark"));

    ASSERT_TRUE(switcher_->switchTo(QStringLiteral("contrast")));
    EXPECT_TRUE(showsSkin("contrast"));
    ASSERT_TRUE(switcher_->switchTo(QStringLiteral("classic")));
    EXPECT_TRUE(showsSkin("classic"));
    // Back in the classic skin the ground is the program's own constant, so nothing of the earlier
    // skins' colours may linger.
    EXPECT_EQ(QColor(screen().pixel(5, 300)).name(), QColor::fromRgb(WindowBackground).name());
    EXPECT_EQ(kept_, QStringLiteral("classic"));
}

TEST_F(SkinSwitchTest, ThePopupMenuListsEverySkinAndSwitchesAtOnce)
{
    start();
    MainWindow* main = windows().mainWindow();
    // The popup menu is built at its first opening.
    QContextMenuEvent opening(QContextMenuEvent::Mouse, QPoint(200, 40), main->mapToGlobal(QPoint(200, 40)));
    // sendEvent delivers at once, so the popup menu exists when the next line looks for it.
    QApplication::sendEvent(main, &opening);
    auto* popup = main->findChild<QMenu*>(QStringLiteral("popupMenu"));
    ASSERT_NE(popup, nullptr);
    popup->hide();
    auto* skinMenu = main->findChild<QMenu*>(QStringLiteral("skinMenu"));
    ASSERT_NE(skinMenu, nullptr);
    EXPECT_EQ(skinMenu->title(), QString::fromUtf8("Обложка"));
    // Emitting aboutToShow gives the menu the cue of an opening without showing it, so the entries
    // and the tick are read as a user would find them. The ticked entry gets " *" after its name.
    auto listed = [&] {
        Q_EMIT skinMenu->aboutToShow();
        QStringList names;
        for (QAction* a : skinMenu->actions())
            names << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        return names;
    };
    // The expected names come from the catalogue, in its order, as more skins than those of the
    // source tree may be found.
    QStringList every;
    for (const SkinDescription& skin : SkinCatalogue().skins())
        every << skin.name;
    ASSERT_GE(every.size(), 3);
    // The names depend on the descriptions, so the places are looked up by them. indexOf gives -1
    // for a name that is not listed, and the fatal checks below keep that from being used as an
    // index.
    const int classic = every.indexOf(readSkin(SourceSkins + QStringLiteral("/classic"))->name);
    const int dark = every.indexOf(readSkin(SourceSkins + QStringLiteral("/dark"))->name);
    ASSERT_GE(classic, 0);
    ASSERT_GE(dark, 0);
    QStringList expected = every;
    expected[classic] += QStringLiteral(" *");
    EXPECT_EQ(listed(), expected);

    // Choosing one switches at once and keeps the choice.
    skinMenu->actions().at(dark)->trigger();
    EXPECT_TRUE(showsSkin("dark"));
    EXPECT_EQ(SkinChoice::instance().active()->id, QStringLiteral("dark"));
    EXPECT_FALSE(kept_.isEmpty());
    // What is kept is looked up in the catalogue rather than compared with "dark", so either an id
    // or a directory path passes.
    EXPECT_EQ(SkinCatalogue().find(kept_)->id, QStringLiteral("dark"));
    // Starts again from the names without a mark: the tick must have moved, not been added to a
    // second entry.
    expected = every;
    expected[dark] += QStringLiteral(" *");
    EXPECT_EQ(listed(), expected);
}

TEST_F(SkinSwitchTest, TheKeptChoiceIsDrawnFromTheFirstFrame)
{
    // Set before start(), which recalls it; no switchTo() follows, so the skin seen is the one the
    // windows were created with.
    kept_ = QStringLiteral("dark");
    start();
    EXPECT_TRUE(showsSkin("dark"));
    EXPECT_EQ(SkinChoice::instance().active()->id, QStringLiteral("dark"));
}

TEST_F(SkinSwitchTest, AKeptChoiceThatIsGoneGivesTheDefaultSkin)
{
    // The fallback must also be silent, as TearDown() accepts no report.
    kept_ = QStringLiteral("removed-since");
    start();
    EXPECT_TRUE(showsSkin("classic"));
}

// Every control of every window, in the dark and the contrast skin: text on
// its background at 4.5:1 or more; the windows dark.
TEST_F(SkinSwitchTest, EveryControlsTextReadsOnItsBackgroundInEverySkin)
{
    start();
    // allWidgets() finds just the widgets that exist, so the other windows are created first to
    // have their controls checked too.
    windows().createSecondaryWindows();
    // "classic" comes last, so it is checked after two dark skins and has to bring the light
    // colours back.
    for (const char* id : {"dark", "contrast", "classic"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(switcher_->switchTo(QString::fromLatin1(id)));
        int checked = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
                !qobject_cast<QLineEdit*>(widget))
                continue;
            const QPalette& p = widget->palette();
            const std::string what = (widget->objectName() + QLatin1Char(' ') +
                                      QString::fromLatin1(widget->metaObject()->className()))
                                         .toStdString();
            // This pair of colours is checked for each of the three kinds of control; line edits
            // and buttons have a second pair of their own below.
            EXPECT_GE(contrastRatio(p.color(QPalette::Active, QPalette::WindowText),
                                    p.color(QPalette::Active, QPalette::Window)),
                      ReadableContrast)
                << what;
            if (qobject_cast<QLineEdit*>(widget)) {
                EXPECT_GE(contrastRatio(p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base)),
                          ReadableContrast)
                    << what;
            }
            if (qobject_cast<QAbstractButton*>(widget)) {
                EXPECT_GE(contrastRatio(p.color(QPalette::Active, QPalette::ButtonText),
                                        p.color(QPalette::Active, QPalette::Button)),
                          ReadableContrast)
                    << what;
            }
            ++checked;
        }
        // Keeps the loop from passing because it found few controls or none.
        EXPECT_GT(checked, 50);
        const QColor ground = windows().fractionCalculator()->palette().color(QPalette::Window);
        const QColor mainGround = windows().mainWindow()->palette().color(QPalette::Window);
        if (QLatin1String(id) == QLatin1String("classic")) {
            EXPECT_GT(qGray(ground.rgb()), 200);
            EXPECT_EQ(mainGround.name(), QColor::fromRgb(WindowBackground).name());
        } else {
            // qGray runs from 0 to 255 and weighs the channels by 11, 16 and 5 out of 32. The dark
            // skin's #1e2125 gives (330 + 528 + 185) / 32 = 32, well under 60.
            EXPECT_LT(qGray(ground.rgb()), 60) << "the fraction calculator is not dark";
            EXPECT_LT(qGray(mainGround.rgb()), 60) << "the main window's panels are not dark";
        }
    }
}

TEST(SkinColours, ATextThatWouldNotReadIsMovedUntilItDoes)
{
    struct Case {
        QColor text, background;
        bool kept;
    };
    // The red on the dark ground has a contrast of about 2.5 and the two greys about 1.2, so both
    // texts must be moved. Dark blue on white has about 16 and white on black 21, and these must
    // come back unchanged.
    const Case cases[] = {
        {QColor(190, 0, 0), QColor(0x1e, 0x21, 0x25), false},
        {QColor(0, 0, 128), QColor(Qt::white), true},
        {QColor(Qt::white), QColor(Qt::black), true},
        {QColor(0x80, 0x80, 0x80), QColor(0x90, 0x90, 0x90), false},
    };
    for (const Case& c : cases) {
        const QColor readable = readableOn(c.text, c.background);
        EXPECT_GE(contrastRatio(readable, c.background), ReadableContrast) << c.text.name().toStdString();
        EXPECT_EQ(readable == c.text, c.kept) << c.text.name().toStdString();
    }
    // The largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}

}  // namespace
}  // namespace velkor
