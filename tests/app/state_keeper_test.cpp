// The saved state as the program keeps it: what a run leaves comes back at
// the next start, a change is written soon after, a damaged file or an
// unusable place is reported once and costs only what it must, and
// "Забыть сохранённое" starts afresh. Each case runs the program's start and
// end as main() does, with the user's directories in a temporary directory.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <limits>
#include <optional>

#include "app/skin_switcher.h"
#include "app/state_keeper.h"
#include "app/windows.h"
#include "engine/calculator.h"
#include "tests/find_control.h"
#include "tests/private_xdg.h"
#include "ui/common/error_report.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/tape_model.h"
#include "ui/forms/tape_window.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"
#include "ui/skin/skin_catalogue.h"
#include "ui/skin/skin_store.h"

namespace velkor::test {
namespace {

// One run of the program, from the reading of the saved state to the way
// out, as main() runs it.
class ProgramRun {
public:
    ProgramRun() : switcher_(keeper_.skinKeeper())
    {
        switcher_.recallChoice();
        windows_.emplace(WindowSet::Start::FirstFrame);
        keeper_.restore(*windows_);
        windows_->mainWindow()->show();
        keeper_.showOpenWindows();
    }
    ~ProgramRun() { end(); }
    void end()
    {
        if (!windows_)
            return;
        keeper_.finish();
        windows_.reset();
    }

    MainWindow& main() { return *windows_->mainWindow(); }
    WindowSet& windows() { return *windows_; }
    StateKeeper& keeper() { return keeper_; }
    SkinSwitcher& switcher() { return switcher_; }
    // Characters typed on the keyboard.
    void type(const char* keys)
    {
        // The keys go to the main window once it has the keyboard, as they
        // do for a user.
        if (QApplication::activeWindow() != &main()) {
            main().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&main())) << "the main window is not active";
        }
        main().setFocus();
        QTest::keyClicks(&main(), QString::fromLatin1(keys));
    }
    // The keys "Функции" and "Основание".
    void pressFunctionsKey() { main().pressKey(FunctionPanelsKey); }
    void pressRadixKey() { main().pressKey(RadixGroupKey); }
    // An item of the main window's popup menu, opened as a user opens it.
    void choosePopupItem(const char* name)
    {
        const QPoint at(10, 10);
        QContextMenuEvent opening(QContextMenuEvent::Keyboard, at, main().mapToGlobal(at));
        QCoreApplication::sendEvent(&main(), &opening);
        QAction* action = findControl<QAction>(main(), name);
        for (QMenu* menu : main().findChildren<QMenu*>())
            menu->hide();
        if (action)
            action->trigger();
    }

    // The keypad's keys that have no character of their own.
    static constexpr int MenuKey = 10;
    static constexpr int FunctionPanelsKey = 19;
    static constexpr int RadixGroupKey = 20;

private:
    StateKeeper keeper_;
    SkinSwitcher switcher_;
    std::optional<WindowSet> windows_;
};

class StateKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid() && work_.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome()));
        QDir::setCurrent(work_.path());
        previous_ = setReportPresenter([this](const QString&, const QString& text) { reports_ << text; });
    }
    void TearDown() override
    {
        setReportPresenter(previous_);
        SkinChoice::instance().setChosen(QString::fromLatin1(DefaultSkinId));
        skins().clear();
    }

    QString stateHome() const { return home_.path() + QStringLiteral("/state"); }
    QString stateDirectory() const { return stateHome() + QStringLiteral("/velkor-calc"); }
    QString stateFile() const { return stateDirectory() + QStringLiteral("/state.txt"); }
    QByteArray fileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    std::optional<SavedState> savedState() const
    {
        const StateReading reading = readStateText(fileBytes(stateFile()));
        return reading.ok ? std::optional<SavedState>(reading.state) : std::nullopt;
    }
    QStringList damagedFiles() const
    {
        return QDir(stateDirectory()).entryList({QStringLiteral("state.txt.damaged-*")}, QDir::Files);
    }
    // A saved state with 42 in cell 7, written as the program writes it.
    QByteArray stateWithACell() const
    {
        SavedState state;
        state.memoryCells[7] = 42.0;
        state.selectedCell = 7;
        return stateText(state);
    }
    // Answers the next modal box with the button whose text is `button`.
    void answerNextBox(const QString& button)
    {
        QTimer::singleShot(0, [button] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 10000))
                return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button)
                    b->click();
        });
    }

    QTemporaryDir home_, work_;
    ReportPresenter previous_;
    QStringList reports_;
};

// Everything a run leaves comes back at the next start exactly: the memory
// cells and the selected cell, the tape, the base, the angle unit, the
// inverse box, the display mode, the open panels, each window's place,
// size and visibility, the skin and the calculation in progress.
TEST_F(StateKeeperTest, EverythingARunLeavesComesBackAtTheNextStart)
{
    SavedState left;
    CalculatorState calculation;
    MainWindowView view;
    QRect tapeClient;
    {
        ProgramRun run;
        run.type("12+5*3=");
        run.type("42");
        run.main().run(commands::selectCell(7));
        run.main().run(commands::plain(Action::StoreInCell));
        run.main().run(commands::selectCell(3));
        run.main().run(commands::setRadix(16));
        run.main().run(commands::plain(Action::ClearEntry));
        run.type("a+b");
        run.main().setDisplayMode(DisplayMode::TwoRows);
        run.pressFunctionsKey();
        findControl<QPushButton>(run.main(), "memoryPanelButton")->click();
        run.pressRadixKey();
        run.choosePopupItem("showDiagnosticsAction");
        findControl<QRadioButton>(run.main(), "radiansButton")->click();
        findControl<QCheckBox>(run.main(), "inverseFunctionBox")->click();
        run.main().move(60, 40);
        ASSERT_TRUE(run.switcher().switchTo(QStringLiteral("dark")));
        run.windows().prepareSecondaryWindows();
        TapeWindow* tape = run.windows().tapeWindow();
        tape->setGeometry(30, 90, 320, 400);
        tape->show();
        tapeClient = tape->geometry();
        run.windows().triangleWindow()->show();
        run.windows().triangleWindow()->move(0, 30);
        // moved, then closed
        run.windows().fractionCalculator()->show();
        run.windows().fractionCalculator()->move(210, 220);
        run.windows().fractionCalculator()->close();

        left = run.keeper().currentState();
        calculation = keptState(run.main().snapshot());
        view = run.main().viewState();
        ASSERT_EQ(left.tape.size(), 1);
        EXPECT_EQ(left.tape[0].text, QString::fromUtf8("12 + 5 × 3 = 51"));
        EXPECT_EQ(calculation.radix, 16);
        EXPECT_EQ(calculation.entryText, "b");
        ASSERT_EQ(calculation.chain.size(), 1u);
        EXPECT_EQ(calculation.memoryCells[7], 42.0);
        EXPECT_EQ(view.displayMode, DisplayMode::TwoRows);
        EXPECT_TRUE(view.radians);
        EXPECT_TRUE(view.inverse);
        EXPECT_EQ(view.openPanels.size(), 5u) << "radix, scientific, memory, extra, diagnostics";
    }
    EXPECT_EQ(fileBytes(stateFile()).toStdString(), stateText(left).toStdString())
        << "the way out did not write the state whole";

    ProgramRun next;
    EXPECT_EQ(stateText(next.keeper().currentState()).toStdString(), stateText(left).toStdString());
    const CalculatorState restored = keptState(next.main().snapshot());
    EXPECT_EQ(restored.radix, 16);
    EXPECT_EQ(restored.entryText, "b");
    ASSERT_EQ(restored.chain.size(), 1u);
    EXPECT_EQ(restored.chain[0].value, 10.0);
    EXPECT_EQ(restored.chain[0].op, '+');
    EXPECT_EQ(restored.memoryCells, calculation.memoryCells);
    EXPECT_EQ(restored.selectedCell, 3);
    EXPECT_EQ(next.main().viewState(), view);
    // The memory panel, open again, shows the selected cell.
    EXPECT_EQ(findControl<QSlider>(next.main(), "cellSlider")->value(), 3);
    EXPECT_EQ(findControl<QLabel>(next.main(), "cellNumberLabel")->text(), QStringLiteral("3"));
    // every window where it stood, as large, frame included
    const auto outer = [&](const char* name) {
        for (const SavedWindow& w : left.windows)
            if (w.name == QLatin1String(name))
                return w.geometry;
        ADD_FAILURE() << "no window " << name;
        return QRect();
    };
    EXPECT_EQ(next.main().frameGeometry(), outer("main"));
    EXPECT_EQ(outer("main").topLeft(), QPoint(60, 40));
    ASSERT_NE(next.windows().tapeWindow(), nullptr) << "an open window comes at start";
    EXPECT_TRUE(next.windows().tapeWindow()->isVisible());
    EXPECT_EQ(next.windows().tapeWindow()->frameGeometry(), outer("tape"));
    EXPECT_EQ(next.windows().tapeWindow()->geometry(), tapeClient);
    EXPECT_TRUE(next.windows().triangleWindow()->isVisible());
    EXPECT_EQ(next.windows().triangleWindow()->frameGeometry(), outer("triangle"));
    EXPECT_EQ(outer("triangle").topLeft(), QPoint(0, 30));
    EXPECT_FALSE(next.windows().fractionCalculator()->isVisible());
    next.windows().fractionCalculator()->show();
    EXPECT_EQ(next.windows().fractionCalculator()->frameGeometry(), outer("fraction"));
    EXPECT_EQ(outer("fraction").topLeft(), QPoint(210, 220));
    next.windows().fractionCalculator()->close();
    EXPECT_FALSE(next.windows().menuWindow()->isVisible());
    EXPECT_EQ(next.windows().tape().lines(), left.tape);
    ASSERT_TRUE(SkinChoice::instance().active());
    EXPECT_EQ(SkinChoice::instance().chosen(), left.skin);
    EXPECT_FALSE(left.skin.isEmpty());
    // and it goes on from there: b + 1 in base 16 after "a +"
    next.type("=");
    EXPECT_EQ(next.windows().tape().lines().last().text, QStringLiteral("a + b = 15 (16)"));
    EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
}

// The integer mode, chosen on its panel, comes back at the next start with
// its word size and signedness: the panel shows them and the next result
// wraps at the kept word.
TEST_F(StateKeeperTest, TheIntegerModeComesBackWithItsWord)
{
    {
        ProgramRun run;
        run.pressFunctionsKey();
        findControl<QPushButton>(run.main(), "bitwisePanelButton")->click();
        findControl<QCheckBox>(run.main(), "integerModeBox")->click();
        findControl<QRadioButton>(run.main(), "word16Button")->click();
        findControl<QCheckBox>(run.main(), "unsignedBox")->click();
        run.type("200");
        const IntegerModeState& integer = run.main().snapshot().integer;
        ASSERT_TRUE(integer.enabled);
        ASSERT_EQ(integer.format.bitCount(), 16);
        ASSERT_FALSE(integer.format.isSigned());
    }
    ProgramRun next;
    const IntegerModeState& integer = next.main().snapshot().integer;
    EXPECT_TRUE(integer.enabled);
    EXPECT_EQ(integer.format.bitCount(), 16);
    EXPECT_FALSE(integer.format.isSigned());
    EXPECT_TRUE(findControl<QCheckBox>(next.main(), "integerModeBox")->isChecked());
    EXPECT_TRUE(findControl<QRadioButton>(next.main(), "word16Button")->isChecked());
    EXPECT_TRUE(findControl<QCheckBox>(next.main(), "unsignedBox")->isChecked());
    EXPECT_EQ(keptState(next.main().snapshot()).entryValue, 200.0);
    // 200 × 400 = 80000 wraps at 16 bits to 14464, and the panel says so
    next.type("*400=");
    EXPECT_EQ(next.main().snapshot().integer.result.bits(), 14464u);
    EXPECT_EQ(findControl<QLabel>(next.main(), "overflowLabel")->text(), QString::fromUtf8("переполнение"));
    EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
}

// A window that was not made in a run keeps the place it was kept with.
TEST_F(StateKeeperTest, AWindowNotOpenedInARunKeepsItsPlace)
{
    {
        ProgramRun run;
        run.windows().prepareSecondaryWindows();
        run.windows().graphWindow()->show();
        run.windows().graphWindow()->move(40, 222);
        run.windows().graphWindow()->close();
    }
    {
        ProgramRun run;
        EXPECT_EQ(run.windows().graphWindow(), nullptr) << "no window was open: none is made at start";
        run.type("1+1=");
    }
    ProgramRun run;
    run.windows().prepareSecondaryWindows();
    run.windows().graphWindow()->show();
    EXPECT_EQ(run.windows().graphWindow()->frameGeometry().topLeft(), QPoint(40, 222));
}

// Each kind of change is written soon after by a single-shot timer, in one
// whole file that reads as the state the windows hold; at rest nothing
// waits.
TEST_F(StateKeeperTest, EachChangeIsWrittenSoonAfterAndNothingWaitsAtRest)
{
    ProgramRun run;
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a digit", [&] { run.type("7"); }},
        {"a cell", [&] { run.main().run(commands::plain(Action::StoreInCell)); }},
        {"the base", [&] { run.main().run(commands::setRadix(8)); }},
        {"the display mode", [&] { run.main().setDisplayMode(DisplayMode::OneRow); }},
        {"a panel", [&] { run.pressFunctionsKey(); }},
        {"the angle unit", [&] { findControl<QRadioButton>(run.main(), "radiansButton")->click(); }},
        {"the inverse box", [&] { findControl<QCheckBox>(run.main(), "inverseFunctionBox")->click(); }},
        {"the main window's place", [&] { run.main().move(77, 55); }},
        {"a window opened", [&] {
             run.windows().prepareSecondaryWindows();
             run.windows().tapeWindow()->show();
         }},
        {"a window resized", [&] { run.windows().tapeWindow()->resize(310, 380); }},
        {"a tape line", [&] { run.type("+1="); }},
        {"a tape line removed", [&] { run.windows().tape().removeLine(0); }},
        {"a window closed", [&] { run.windows().tapeWindow()->close(); }},
    };
    for (const auto& c : changes) {
        const SavedState before = run.keeper().currentState();
        c.change();
        const SavedState after = run.keeper().currentState();
        ASSERT_NE(after, before) << c.name << " changed nothing kept";
        EXPECT_TRUE(run.keeper().store().savePending()) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return savedState() == std::optional<SavedState>(after); }, 30000))
            << c.name << " was not written";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !run.keeper().store().savePending(); }, 30000)) << c.name;
        // no timer runs at rest
        for (const QTimer* timer : run.keeper().store().findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive()) << c.name;
    }
    // A command that changes nothing kept writes nothing.
    const QByteArray written = fileBytes(stateFile());
    run.main().run(commands::plain(Action::Evaluate));
    EXPECT_FALSE(run.keeper().store().savePending());
    EXPECT_EQ(fileBytes(stateFile()), written);
    EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
}

// A run that changes nothing writes nothing, at the way out too: a second
// calculator open at the same time is not overwritten by one left idle.
TEST_F(StateKeeperTest, ARunThatChangesNothingWritesNothing)
{
    {
        ProgramRun run;
    }
    EXPECT_FALSE(QFile::exists(stateFile()));
    writeFile(stateFile(), stateWithACell());
    {
        ProgramRun run;
        EXPECT_EQ(run.main().snapshot().memoryCells[7], 42.0);
    }
    EXPECT_EQ(fileBytes(stateFile()), stateWithACell());
}

struct Damage {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
    const char* reason;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedStateFile : public StateKeeperTest, public ::testing::WithParamInterface<Damage> {
protected:
    // The reason as the report gives it; a line number counts the lines of
    // the whole file.
    QString reason(const QByteArray& whole) const
    {
        const QString reason = QString::fromUtf8(GetParam().reason);
        return reason.contains(QLatin1String("%1")) ? reason.arg(whole.count('\n') + 1) : reason;
    }
};

// A damaged file: one report with the file's name and the reason, a fresh
// start that calculates, the file kept aside, and a next start that says
// nothing.
TEST_P(DamagedStateFile, IsReportedOnceKeptAsideAndTheStartIsFresh)
{
    const QByteArray damaged = GetParam().damage(stateWithACell());
    writeFile(stateFile(), damaged);
    {
        ProgramRun run;
        EXPECT_TRUE(reports_.isEmpty()) << "reported before the windows show";
        QTest::qWait(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.isEmpty(); }, 10000)) << "no report";
        ASSERT_EQ(reports_.size(), 1) << reports_.join(QStringLiteral(" | ")).toStdString();
        const QStringList aside = damagedFiles();
        ASSERT_EQ(aside.size(), 1);
        const QString keptAs = stateDirectory() + QLatin1Char('/') + aside[0];
        EXPECT_EQ(reports_[0], QString::fromUtf8("Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа "
                                                 "начата заново; файл сохранён как «%3».")
                                   .arg(stateFile(), reason(stateWithACell()), keptAs));
        EXPECT_EQ(fileBytes(keptAs), damaged);
        EXPECT_FALSE(QFile::exists(stateFile()));
        EXPECT_EQ(run.main().snapshot().memoryCells[7], 0.0) << "not fresh";
        run.type("2+3=");
        EXPECT_EQ(run.windows().tape().lines().last().text, QStringLiteral("2 + 3 = 5"));
    }
    reports_.clear();
    ProgramRun next;
    QTest::qWait(0);
    EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(next.windows().tape().lines().size(), 1) << "the fresh run's own state is kept";
    EXPECT_EQ(damagedFiles().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStateFile,
    ::testing::Values(
        Damage{"Cut", [](const QByteArray& text) { return text.left(text.size() / 2); }, "файл оборван: нет строки «end»"},
        Damage{"Padded", [](const QByteArray& text) { return text + "cell.3 = 1\n"; }, "после строки «end» ещё строка %1"},
        Damage{"Garbage", [](const QByteArray&) { return QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00junk", 13); },
               "это не текст в кодировке UTF-8"},
        Damage{"UnknownVersion",
               [](const QByteArray& text) {
                   QByteArray other = text;
                   return other.replace("velkor-calc-state 1\n", "velkor-calc-state 7\n");
               },
               "версия «7» этой программе неизвестна"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

struct UnusablePlace {
    const char* name;
    // Makes the place unusable under the temporary home.
    std::function<void(const QString& stateHome)> spoil;
    const char* why;
};

void PrintTo(const UnusablePlace& p, std::ostream* out) { *out << p.name; }

class UnusableStatePlace : public StateKeeperTest, public ::testing::WithParamInterface<UnusablePlace> {};

// Where the state cannot be written, the program starts and calculates, and
// says so once a run, whatever changes follow.
TEST_P(UnusableStatePlace, CostsOnlyTheSavingAndIsReportedOncePerRun)
{
    GetParam().spoil(stateHome());
    for (int runs = 0; runs < 2; ++runs) {
        reports_.clear();
        ProgramRun run;
        run.type("2+3=");
        EXPECT_EQ(run.windows().tape().lines().last().text, QStringLiteral("2 + 3 = 5"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.isEmpty(); }, 10000)) << "no report";
        run.type("*4=");
        run.main().move(90, 90);
        // the later change is tried too, silently
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QTimer*> timers = run.keeper().store().findChildren<QTimer*>();
                return std::none_of(timers.begin(), timers.end(), [](const QTimer* t) { return t->isActive(); });
            },
            10000));
        run.end();
        QTest::qWait(0);
        ASSERT_EQ(reports_.size(), 1) << reports_.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(reports_[0].startsWith(
            QString::fromUtf8("Состояние программы не удалось сохранить в файл «%1»: ").arg(stateFile())))
            << reports_[0].toStdString();
        EXPECT_TRUE(reports_[0].contains(QString::fromUtf8(GetParam().why))) << reports_[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusableStatePlace,
    ::testing::Values(UnusablePlace{"AFileWhereTheDirectoryShouldBe",
                                    [](const QString& home) {
                                        QDir().mkpath(home);
                                        QFile file(home + QStringLiteral("/velkor-calc"));
                                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                    },
                                    "не удаётся создать папку"},
                      UnusablePlace{"AFileWhereTheStateHomeShouldBe",
                                    [](const QString& home) {
                                        QFile file(home);
                                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                    },
                                    "не удаётся создать папку"}),
    [](const ::testing::TestParamInfo<UnusablePlace>& info) { return std::string(info.param.name); });

// "Забыть сохранённое" asks first; "Отмена" keeps everything, "Забыть"
// removes the file and empties the tape and the cells, and the next start
// is a first one.
TEST_F(StateKeeperTest, ForgettingAsksFirstAndTheNextStartIsAFirstOne)
{
    {
        ProgramRun run;
        run.type("42");
        run.main().run(commands::plain(Action::StoreInCell));
        run.type("1+2=");
        run.main().pressKey(run.MenuKey);
        ASSERT_TRUE(QTest::qWaitFor([&] { return savedState().has_value() && !run.keeper().store().savePending(); },
                                    30000));
        MenuWindow* menu = run.windows().menuWindow();
        ASSERT_NE(menu, nullptr);
        QPushButton* forget = findControl<QPushButton>(*menu, "forgetButton");
        EXPECT_EQ(forget->text(), QString::fromUtf8("Забыть сохранённое"));
        EXPECT_TRUE(menu->mask().contains(forget->geometry().center()));

        answerNextBox(QStringLiteral("Отмена"));
        forget->click();
        EXPECT_TRUE(QFile::exists(stateFile()));
        EXPECT_EQ(run.windows().tape().lines().size(), 1);
        EXPECT_EQ(run.main().snapshot().memoryCells[0], 42.0);

        answerNextBox(QString::fromUtf8("Забыть"));
        forget->click();
        EXPECT_FALSE(QFile::exists(stateFile()));
        EXPECT_EQ(run.windows().tape().lines().size(), 0);
        EXPECT_EQ(run.main().snapshot().memoryCells[0], 0.0);
        EXPECT_FALSE(run.keeper().store().savePending()) << "forgetting is no change to keep";
    }
    EXPECT_FALSE(QFile::exists(stateFile())) << "the way out wrote the forgotten state again";
    ProgramRun next;
    EXPECT_EQ(next.windows().tape().lines().size(), 0);
    EXPECT_EQ(next.main().snapshot().memoryCells[0], 0.0);
    // what changes afterwards is kept again
    next.type("5");
    EXPECT_TRUE(next.keeper().store().savePending());
    EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
}

// A kept calculation the calculator cannot be in (a base out of range
// written by hand) is reported once; the rest of the state comes back.
TEST_F(StateKeeperTest, AKeptCalculationThatCannotBeRestoredIsReportedAndTheRestComesBack)
{
    SavedState state;
    state.memoryCells[7] = 42.0;
    state.tape.append(TapeLine{QStringLiteral("1 + 1 = 2"), 2.0, 10});
    state.entryText = QStringLiteral("5");
    state.entryValue = std::numeric_limits<double>::infinity();
    state.entryText = QStringLiteral("zz");
    writeFile(stateFile(), stateText(state));
    ProgramRun run;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.isEmpty(); }, 10000));
    ASSERT_EQ(reports_.size(), 1);
    EXPECT_EQ(reports_[0], QString::fromUtf8("Сохранённое вычисление не восстановлено: вводимое число бесконечно."));
    EXPECT_EQ(run.windows().tape().lines(), state.tape);
    reports_.clear();
}

}  // namespace
}  // namespace velkor::test

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    // The skins of the source tree, the working directory an empty one.
    qputenv(velkor::SkinDirectoryVariable, QByteArrayLiteral(VELKOR_SOURCE_SKINS));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
