/*
 * Drives a main window with simulated mouse, keyboard and menu input, and judges it by its
 * controls, its register state, the recorded error reports and the pixels of its backing image,
 * compared with the skin files the fixture wrote. A test first brings the calculator to a state by
 * typing, clicking keys or running commands, then checks what the rows, the keypad and the panels
 * show. Input handlers, keypad passes and resizes draw into one shared image, so the order of
 * input, processEvents and tick matters wherever paints or reports are counted. Two subclasses of
 * the fixture replace makeForm, to record refreshes and to watch the window before it is shown.
 */
#include <algorithm>
#include <functional>
#include <cstdlib>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "engine/arithmetic_faults.h"
#include "tests/find_control.h"
#include "engine/radix_conversion.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/letter_digit_button.h"

namespace velkor::testing {
namespace {

// Glyph symbol 0 is the digit 0, so {digit(1), Zero} stands for the row "10". The numbering goes
// on past 9 for the letter digits: 15 is the glyph of f.
constexpr int Zero = 0;
// The glyph of a digit is its place among the glyph symbols.
int digit(int d) { return d; }
// Where the last glyph of a row of plain digits lies at W = 407: the end
// mark gives one step back.
constexpr int LastX = 332;

// ---------------------------------------------------------------- start

TEST_F(MainWindowTest, OpensWithItsCaptionOuterSizeAndTheThreeZeroRows)
{
    EXPECT_EQ(form().windowTitle(), QString::fromUtf8("Velkor-калькулятор. Версия 2.0 и выше."));
    // This is the outer size, frame included; the client area is four pixels narrower, 403.
    EXPECT_EQ(form().frameGeometry().size(), QSize(407, 343));
    // Rows are measured back from this width: 407 less three glyph steps of 25 gives 332, which is
    // LastX.
    EXPECT_EQ(form().displayWidth(), 407);
    EXPECT_FALSE(form().windowIcon().isNull());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are whole pixels, and an odd size such as 407 by 343 need not halve evenly against
    // the screen, so a difference of one pixel passes.
    EXPECT_LE(std::abs(form().frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form().frameGeometry().center().y() - screen.center().y()), 1);
    EXPECT_EQ(form().keypadTop(), 120);
    EXPECT_EQ(form().displayMode, DisplayMode::ThreeRows);
    // Nothing waits for a clock: the keypad is drawn with the rows.
    EXPECT_FALSE(findControl<QTimer>(form(), "skinRedrawTimer")->isActive());
    EXPECT_TRUE(keypadShowsNormalLooks());
    // With nothing typed, each register shows a single 0, whose glyph is both the first and the
    // last of its row and so lies at LastX.
    for (int y : {FirstRowY, SecondRowY, ThirdRowY})
        EXPECT_TRUE(rowShows({Zero}, LastX, y)) << "row " << y;
    EXPECT_TRUE(reports_.empty());
}

// "Выход", the close button and Alt+F4 (a close request from the window
// manager) end the event loop with status 0; the window itself stays until
// the program ends.
TEST_F(MainWindowTest, ExitAndTheCloseButtonEndTheEventLoop)
{
    // One way to end the program: a name for the failure message and the step that is run from
    // inside the event loop.
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> end;
    };
    // close() has to return false: the window refuses to be closed and ends the loop instead,
    // which is why it is still visible afterwards.
    const Case cases[] = {
        {"Выход", [](MainWindow& w) { findControl<QAction>(w, "exitAction")->trigger(); }},
        {"the close button", [](MainWindow& w) { EXPECT_FALSE(w.close()); }},
    };
    for (const Case& c : cases) {
        // The step is queued before exec(), which blocks; the zero timer fires once the loop runs.
        // Capturing c by reference holds because exec() returns within the same pass of the for
        // loop.
        QTimer::singleShot(0, &form(), [this, &c] { c.end(form()); });
        // A loop that is not ended by the command would run until this one.
        QTimer guard;
        bool guardFired = false;
        // Status 7 differs from the 0 that a proper exit gives, so a loop ended by the guard fails
        // the status check as well as the flag.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guardFired = true;
            QCoreApplication::exit(7);
        });
        guard.start(20000);
        EXPECT_EQ(QApplication::exec(), 0) << c.name;
        EXPECT_FALSE(guardFired) << c.name;
        // Being still visible is also what lets the second case use the same window.
        EXPECT_TRUE(form().isVisible()) << c.name;
    }
}

// ---------------------------------------------------------------- keypad

// Whether picture lies at (x, y) of image faded over ground: each channel
// between the ground and the picture's own, at least a fifth and at most
// three fifths of the way from the ground (one step of rounding allowed).
::testing::AssertionResult drawnDimmedAt(const QImage& image, const QImage& picture, int x, int y, QColor ground)
{
    // Counts the colour channels that were really measured, so that a key looking just like the
    // ground cannot pass without any evidence.
    int faded = 0;
    // The bottom row of the picture is left out because key 19 is drawn over the last row of key
    // 11.
    for (int py = 0; py < picture.height() - 1; ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const QColor own = picture.pixelColor(px, py);
            const QColor shown = image.pixelColor(x + px, y + py);
            for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
                const int from = (ground.*channel)(), to = (own.*channel)(), got = (shown.*channel)();
                // Where the key and the ground differ by less than 20, a share means little: with
                // a difference of 3, one step of rounding is already a third of the way. Such a
                // channel must just stay as near the ground as the key's own colour, give or take
                // one.
                if (std::abs(to - from) < 20) {
                    if (std::abs(got - from) > std::abs(to - from) + 1)
                        return ::testing::AssertionFailure() << "pixel " << px << "," << py << " off the ground and the key";
                    continue;
                }
                // The sign cancels out, so this works for keys darker or lighter than the ground.
                // With ground 240, key 40 and 160 on screen, the share is -80 / -200 = 0.4, inside
                // the allowed band.
                const double share = double(got - from) / double(to - from);
                if (share < 0.2 || share > 0.6)
                    return ::testing::AssertionFailure() << "pixel " << px << "," << py << " at " << share << " of the key";
                ++faded;
            }
        }
    // Without this, a picture in the ground's own colour would pass every pixel check above.
    if (faded == 0)
        return ::testing::AssertionFailure() << "the key has no pixel apart from the ground";
    return ::testing::AssertionSuccess();
}

// A key that types a digit counts as working while its digit is below the radix. Dimming is
// checked on the pixels against the normal skin, and on the letter buttons also through their
// enabled and accessibility states.
TEST_F(MainWindowTest, TheKeysTheRadixLacksAreDrawnDimmedAndReadDisabled)
{
    // (That the keypad's keys read disabled is the accessibility tests'.)
    const QColor ground = form().backingImage().pixelColor(5, 300);
    // Radix 10 comes last, so that keys dimmed in 8 and 2 are seen to return to their full
    // picture.
    for (int radix : {8, 2, 10}) {
        form().run(commands::setRadix(radix));
        for (int k = 0; k < KeyCount; ++k) {
            // In radix 8 the digits 0 to 7 work and 8 and 9 do not. Keys that type no digit pass
            // the same comparison and are expected undimmed throughout.
            const bool works = Keys[k].digit < radix;
            const QImage normal = keySkin(k, LookNormal);
            const int x = Keys[k].xFrom, y = form().keypadTop() + Keys[k].yFrom;
            // The last row of the skin is cut off for each key alike, since key 19 covers that row
            // of key 11.
            if (works)
                EXPECT_TRUE(drawnAt(form().backingImage(), normal.copy(0, 0, normal.width(), normal.height() - 1), x, y))
                    << "radix " << radix << ", key " << k;
            else
                EXPECT_TRUE(drawnDimmedAt(form().backingImage(), normal, x, y, ground)) << "radix " << radix << ", key " << k;
        }
        // The pointer over a dimmed key gives it no hover look.
        const int nine = int(std::find_if(Keys.begin(), Keys.end(), [](const KeyInfo& key) { return key.digit == 9; }) - Keys.begin());
        // Key 9 is found by its digit and not by its index. It is dimmed in radix 8 and 2 and
        // works in 10, so one key serves for both outcomes.
        QTest::mouseMove(&form(), keyCentre(nine));
        EXPECT_EQ(form().keyLooks()[std::size_t(nine)], radix > 9 ? LookHover : LookNormal) << radix;
        // Takes the pointer off key 9 again; otherwise the next radix would be compared with
        // normal skins while that key could still be lit.
        QTest::mouseMove(&form(), QPoint(5, 300));
    }
    // The letter-digit keys: dimmed and disabled where the radix lacks them.
    form().applyLayout(LayoutChange::ShowRadixGroup);
    // Radix 16 has the digit a, so the first letter key is enabled here and its picture can serve
    // as the reference for the undimmed look.
    form().run(commands::setRadix(16));
    const QImage raised = letterDigitKey(form(), 0)->grab().toImage();
    for (int radix : {8, 16}) {
        form().run(commands::setRadix(radix));
        for (int i = 0; i < 20; ++i) {
            QWidget* key = letterDigitKey(form(), i);
            // Letter key i types the digit 10 + i: radix 16 enables keys 0 to 5, a to f, and radix
            // 8 enables none.
            const bool works = 10 + i < radix;
            EXPECT_EQ(key->isEnabled(), works) << radix << " " << i;
            // Screen readers take the state from this interface, so it is checked apart from
            // isEnabled().
            EXPECT_EQ(QAccessible::queryAccessibleInterface(key)->state().disabled, !works) << radix << " " << i;
        }
        const QImage a = letterDigitKey(form(), 0)->grab().toImage();
        // The picture must equal the reference in radix 16 and differ from it in radix 8, where
        // the key is dimmed.
        EXPECT_EQ(a == raised, radix > 10) << radix;
    }
}

// Follows one key through hover, press and release, checking the stored look and the drawn pixels
// side by side.
TEST_F(MainWindowTest, HoverPressAndReleaseGiveTheKeyItsLooks)
{
    const QPoint p = keyCentre(5);
    QTest::mouseMove(&form(), p);
    EXPECT_EQ(form().keyLooks()[5], LookHover);
    EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(5, LookHover), 48, 120 + 88));
    // The neighbour on the left keeps its normal skin, so a hover redraw has not spilled over or
    // lit the wrong key.
    EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(4, LookNormal), 16, 120 + 88));

    QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(form().keyLooks()[5], LookPressed);
    EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(5, LookPressed), 48, 120 + 88));

    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, p);
    // The release clears the looks of all keys although the pointer is still over key 5; the hover
    // look returns with the next move.
    for (std::uint8_t look : form().keyLooks())
        EXPECT_EQ(look, LookNormal);
    EXPECT_TRUE(keypadShowsNormalLooks());

    // Off every key every look is cleared at the next move.
    QTest::mouseMove(&form(), p);
    // x 47 is one pixel left of the column that starts at 48, where keys 5 and 0 are drawn, so
    // this point tests the gap between keys.
    QTest::mouseMove(&form(), QPoint(47, 120 + 160));
    for (std::uint8_t look : form().keyLooks())
        EXPECT_EQ(look, LookNormal);
}

// The pointer that leaves the window, from over a key, takes the key's light
// with it: no key is under it any more.
TEST_F(MainWindowTest, APointerThatLeavesTheWindowLeavesNoKeyLit)
{
    // The keys are taken from different parts of the pad, so that a digit, two command keys and a
    // key that opens a panel are covered.
    struct Case {
        const char* name;
        int key;
    };
    const Case cases[] = {{"digit 5", 5}, {"Сброс", 11}, {"equals", 16}, {"Основание", 20}};
    for (const Case& c : cases) {
        QTest::mouseMove(&form(), keyCentre(c.key));
        // Fatal on purpose of meaning: a key that never lit would make the check after the Leave
        // pass for nothing.
        ASSERT_EQ(form().keyLooks()[c.key], LookHover) << c.name;
        // The event is sent straight to the window, as moving the pointer to another point of the
        // window would test an ordinary move instead.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&form(), &leave);
        QApplication::processEvents();
        // This compares pixels and not the stored looks, so the keypad must really have been drawn
        // again after the Leave.
        EXPECT_TRUE(keypadShowsNormalLooks()) << c.name;
    }
}

// Qt sends the window no Leave when the pointer passes from it onto one of
// its controls, nor any move while the pointer is there: the key it came
// from is lit no more all the same, and lights again when the pointer is
// back over it.
TEST_F(MainWindowTest, APointerThatPassesOntoAControlLeavesNoKeyLit)
{
    // The radix button starts hidden; it has to be on screen for the pointer to pass onto it.
    form().applyLayout(LayoutChange::ShowRadixGroup);
    ASSERT_TRUE(findControl<QPushButton>(form(), "radixButton")->isVisible());
    // geometry() is in the coordinates of the button's parent, so its centre can be used as a
    // point of the window.
    const QPoint onControl = findControl<QPushButton>(form(), "radixButton")->geometry().center();
    for (int key : {20, 5}) {
        QTest::mouseMove(&form(), keyCentre(key));
        ASSERT_EQ(form().keyLooks()[key], LookHover) << key;
        QTest::mouseMove(&form(), onControl);
        QApplication::processEvents();
        EXPECT_TRUE(keypadShowsNormalLooks()) << key;
        // Going back to the same key shows that the light was put out and not blocked for good.
        QTest::mouseMove(&form(), keyCentre(key));
        EXPECT_EQ(form().keyLooks()[key], LookHover) << key;
    }
}

// Row 88 of the keypad belongs to the rectangles of both key 11 and key 19. Key 19 is drawn later
// and covers that row, but a hit there goes to key 11 as far as key 11 reaches.
TEST_F(MainWindowTest, TheOverlapAtY88BelongsToClearAll)
{
    QTest::mouseMove(&form(), QPoint(340, 120 + 88));
    EXPECT_EQ(form().keyLooks()[11], LookHover);
    EXPECT_EQ(form().keyLooks()[19], LookNormal);
    // At x 376 key 11 no longer reaches the shared row, so the same height now gives key 19.
    QTest::mouseMove(&form(), QPoint(376, 120 + 88));
    EXPECT_EQ(form().keyLooks()[19], LookHover);
    // One pixel further right, and at a height of key 11, the point lies outside it: its right
    // edge is tested here.
    QTest::mouseMove(&form(), QPoint(377, 120 + 60));
    EXPECT_EQ(form().keyLooks()[11], LookNormal);
}

// The whole path from click to picture: key 12 moves the 12 typed so far into the operand row, and
// the next digit starts a new entry and a new result.
TEST_F(MainWindowTest, ACalculationWithTheMouseShowsItsRows)
{
    clickKey(1);
    clickKey(2);
    clickKey(12);  // +
    clickKey(3);
    // operand 12, entry 3, result 15, operator glyph + at (W - 40, 30)
    EXPECT_TRUE(rowShows({digit(1), digit(2)}, LastX - 25, FirstRowY));
    // A row of n glyphs starts at LastX - 25 * (n - 1): the single 3 at 332, the two glyphs of 12
    // and 15 at 307.
    EXPECT_TRUE(rowShows({digit(3)}, LastX, SecondRowY));
    EXPECT_TRUE(rowShows({digit(1), digit(5)}, LastX - 25, ThirdRowY));
    EXPECT_TRUE(drawnAt(form().backingImage(), skinFile(skinDir(), "cif/+_1.bmp"), 407 - 40, 30));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(MainWindowTest, EachKeyOfThePadDoesWhatItsPictureSays)
{
    // These are glyph symbols, which follow the thirty digits 0 to 29; the constants below are
    // indexes into Keys. The two numberings must not be mixed up: 12 is the plus key in one and
    // the digit c in the other.
    constexpr int point = 30, minus = 31;
    constexpr int plus = 12, subtract = 13, times = 14, divide = 15, pointKey = 17, signKey = 18, clearAll = 11,
                  clearEntry = 21;
    // One expected row of the display. A case lists just the rows that matter to it, so the others
    // are not checked.
    struct Row {
        std::vector<int> glyphs;  // glyph symbols, from the left
        int y;
        int stepsRight = 0;       // of the last glyph from LastX
    };
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::vector<Row> rows;
    };
    // The numbers in the key lists are key indexes, and keys 0 to 9 type their own digit.
    const Case cases[] = {
        {"the digit keys", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0},
         {{{digit(1), digit(2), digit(3), digit(4), digit(5), digit(6), digit(7), digit(8), digit(9), Zero},
           SecondRowY}}},
        {"plus", {7, plus, 2}, {{{digit(7)}, FirstRowY}, {{digit(2)}, SecondRowY}, {{digit(9)}, ThirdRowY}}},
        {"minus", {7, subtract, 2}, {{{digit(5)}, ThirdRowY}}},
        {"times", {7, times, 2}, {{{digit(1), digit(4)}, ThirdRowY}}},
        {"divided by", {8, divide, 2}, {{{digit(4)}, ThirdRowY}}},
        {"the point", {1, pointKey, 5}, {{{digit(1), point, digit(5)}, SecondRowY}}},
        // A minus takes no place of its own: the digits move right.
        {"the sign", {5, signKey}, {{{minus, digit(5)}, SecondRowY, 1}}},
        {"clear entry", {7, plus, 2, clearEntry}, {{{digit(7)}, FirstRowY}, {{Zero}, SecondRowY}}},
        {"clear all", {7, plus, 2, clearAll}, {{{Zero}, FirstRowY}, {{Zero}, SecondRowY}, {{Zero}, ThirdRowY}}},
    };
    for (const Case& c : cases) {
        // The cases share one window, so whatever the case before left in the chain or the entry
        // is cleared first.
        clickKey(clearAll);
        for (int k : c.keys)
            clickKey(k);
        // Gives the first glyph's x from the last one's. Ten digits start at 332 - 225 = 107; for
        // "-5", with two glyphs and stepsRight 1, the minus stands at 332 itself and the 5 one
        // step further right.
        for (const Row& row : c.rows)
            EXPECT_TRUE(rowShows(row.glyphs, LastX - 25 * (int(row.glyphs.size()) - 1 - row.stepsRight), row.y))
                << c.what << ", row at y " << row.y;
    }
    EXPECT_TRUE(reports_.empty());
}

// Checks three signs that a dead key did nothing: no hover look, no change in the registers and no
// new trace text.
TEST_F(MainWindowTest, DigitKeysOutsideTheRadixSendNothing)
{
    form().run(commands::setRadix(2));
    clickKey(1);
    // state() hands out a reference to the live snapshot, so the registers are copied before the
    // clicks that must not change them.
    const DigitRegister entry = state().entry;
    const DigitRegister result = state().result;
    for (int k = 2; k <= 9; ++k) {
        QTest::mouseMove(&form(), keyCentre(k));
        EXPECT_EQ(form().keyLooks()[k], LookNormal) << k;
        // An evaluation writes this trace field. The marker shows that none took place, even one
        // that would have left the same numbers behind.
        findControl<QLineEdit>(form(), "entryCellsTrace")->setText("untouched");
        QTest::mouseClick(&form(), Qt::LeftButton, Qt::NoModifier, keyCentre(k));
        EXPECT_EQ(findControl<QLineEdit>(form(), "entryCellsTrace")->text(), "untouched") << "key " << k << " evaluated";
    }
    EXPECT_EQ(state().entry, entry);
    EXPECT_EQ(state().result, result);
    // Nor does the keyboard: 7 is no digit of radix 2, and nothing is evaluated.
    findControl<QLineEdit>(form(), "entryCellsTrace")->setText("untouched");
    type("7");
    EXPECT_EQ(findControl<QLineEdit>(form(), "entryCellsTrace")->text(), "untouched");
    EXPECT_EQ(state().entry, entry);
    EXPECT_TRUE(rowShows({digit(1)}, LastX, SecondRowY));

    // The entry keeps its 1 when the radix changes. Then 0 and 7 are typed while 8 is no digit of
    // radix 8, which leaves 107 with its first glyph at 332 - 50.
    form().run(commands::setRadix(8));
    clickKey(0);
    clickKey(8);
    clickKey(7);
    EXPECT_TRUE(rowShows({digit(1), Zero, digit(7)}, LastX - 50, SecondRowY));
}

// The command belongs to the key under the pointer when the button is let go, not to the key that
// was pressed.
TEST_F(MainWindowTest, PressOnOneKeyAndReleaseOnAnotherSendsTheLastOne)
{
    QTest::mouseMove(&form(), keyCentre(1));
    QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, keyCentre(1));
    QTest::mouseMove(&form(), keyCentre(9));
    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, keyCentre(9));
    EXPECT_TRUE(rowShows({digit(9)}, LastX, SecondRowY));
    // The last place of the row must not hold the digit of the key on which the press began.
    EXPECT_FALSE(drawnAt(form().backingImage(), glyph(digit(1)), LastX, SecondRowY));
}

// Starts with a key held down by the left button and then presses the right one over the display,
// where there is no key; that second press has to reset the pressed look.
TEST_F(MainWindowTest, APressOutsideEveryKeyClearsAllLooks)
{
    QTest::mouseMove(&form(), keyCentre(3));
    QTest::mousePress(&form(), Qt::LeftButton, Qt::NoModifier, keyCentre(3));
    EXPECT_EQ(form().keyLooks()[3], LookPressed);
    // The left button is still held here, so the move takes the pointer off the pressed key in the
    // middle of a press.
    QTest::mouseMove(&form(), QPoint(200, 60));
    QTest::mousePress(&form(), Qt::RightButton, Qt::NoModifier, QPoint(200, 60));
    for (std::uint8_t look : form().keyLooks())
        EXPECT_EQ(look, LookNormal);
    QTest::mouseRelease(&form(), Qt::RightButton, Qt::NoModifier, QPoint(200, 60));
    // The right button brings up the popup menu. It is put away before the left button is let go
    // over the window.
    findControl<QMenu>(form(), "popupMenu")->hide();
    // Ends the press begun on key 3, so that no button is left held when the next test starts.
    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
}

// Records what the keypad looked like whenever the display was refreshed.
class RecordingForm : public MainWindow {
public:
    // Builds the same complete window as the fixture does, so that just the recording is
    // different.
    explicit RecordingForm(RadixPrompt* radixPrompt) : MainWindow(radixPrompt, MainWindowBuild::Complete) {}
    std::vector<KeyStateArray> looksAtRefresh;
    void refreshDisplay() override
    {
        // The looks are stored before the base class draws, so an entry holds the state in which
        // the command asked for the refresh.
        looksAtRefresh.push_back(keyLooks());
        MainWindow::refreshDisplay();
    }
};

// Runs its tests on a RecordingForm, from which they can read how the keys looked at each refresh.
class ClickOrderTest : public MainWindowTest {
protected:
    std::unique_ptr<MainWindow> makeForm(RadixPrompt* radixPrompt) override
    {
        // SetUp calls makeForm on the finished fixture object, not from a constructor, so this
        // override is the one that runs.
        return std::make_unique<RecordingForm>(radixPrompt);
    }
    // The cast holds because makeForm above creates nothing but a RecordingForm; a change there
    // has to keep that type.
    RecordingForm& recording() { return static_cast<RecordingForm&>(form()); }
};

TEST_F(ClickOrderTest, TheCommandRunsBetweenPressAndRelease)
{
    // Showing the window in SetUp may have refreshed the display already; those records are
    // dropped so that the count is the click's own.
    recording().looksAtRefresh.clear();
    clickKey(7);
    // This must be fatal, since the next line reads element 0. One click gives one refresh, made
    // while the key still has its pressed look.
    ASSERT_EQ(recording().looksAtRefresh.size(), 1u);
    EXPECT_EQ(recording().looksAtRefresh[0][7], LookPressed);
    for (std::uint8_t look : form().keyLooks())
        EXPECT_EQ(look, LookNormal);
    // The keypad is drawn again at once by the release, after the wipe.
    EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(7, LookNormal), 16, 120 + 56));
}

// As Qt delivers a double click on one point: press, release, press,
// double click, release.
void doubleClick(QWidget* form, QPoint p)
{
    QTest::mouseMove(form, p);
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, p);
    // The second press arrives as an ordinary press, ahead of the double click event, and so works
    // as a click of its own.
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, p);
    // Built by hand, as the order wanted here puts the double click event between the second press
    // and its release. Position and global position must name the same point.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), form->mapToGlobal(QPointF(p)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the handler has run, so the double click is dealt with before the
    // closing release.
    QApplication::sendEvent(form, &dbl);
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, p);
}

// Counts refreshes to tell the double click's own evaluation from the two clicks: the digit must
// appear twice, not once and not three times.
TEST_F(ClickOrderTest, TheSecondPressOfADoubleClickIsAClickAndTheDoubleClickFollowsIt)
{
    // Leaves out the refreshes made while the window was being set up.
    recording().looksAtRefresh.clear();
    doubleClick(&form(), keyCentre(4));
    // Two clicks that type the digit, each drawn with the key pressed, then
    // the double click's own refresh.
    ASSERT_EQ(recording().looksAtRefresh.size(), 3u);
    EXPECT_EQ(recording().looksAtRefresh[0][4], LookPressed);
    EXPECT_EQ(recording().looksAtRefresh[1][4], LookPressed);
    // Two glyphs start one step left of LastX. With no operation pending, the result row repeats
    // the entry.
    EXPECT_TRUE(rowShows({digit(4), digit(4)}, LastX - 25, SecondRowY));
    EXPECT_TRUE(rowShows({digit(4), digit(4)}, LastX - 25, ThirdRowY));
    EXPECT_TRUE(keypadShowsNormalLooks());
}

// Fast clicks on one key reach the window as double clicks, and no digit may be lost or added by
// that.
TEST_F(MainWindowTest, KeysClickedAtANormalPaceAreAllTyped)
{
    struct Case {
        std::vector<int> keys;  // two equal keys in a row make a double click
        std::vector<int> shown;
    };
    // The sequences give the pair at the end, a pair alone and two pairs in a row.
    for (const Case& c : {Case{{1, 0, 0}, {digit(1), digit(0), digit(0)}}, Case{{5, 5}, {digit(5), digit(5)}},
                          Case{{7, 7, 7, 7}, {digit(7), digit(7), digit(7), digit(7)}}}) {
        // The window is in radix 10 here, where a capital C is no digit and clears everything.
        type("C");
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            // A pair of equal keys is sent as one double click. The i++ skips the second of the
            // pair: {1, 0, 0} becomes a click on 1 and a double click on 0, and four sevens become
            // two double clicks.
            if (i + 1 < c.keys.size() && c.keys[i + 1] == c.keys[i])
                doubleClick(&form(), keyCentre(c.keys[i++]));
            else
                clickKey(c.keys[i]);
        }
        const int first = LastX - 25 * (int(c.shown.size()) - 1);
        EXPECT_TRUE(rowShows(c.shown, first, SecondRowY)) << c.keys.size() << " keys";
    }
}

// Both clicks push, each taking the entry of its moment: first the 6, then the 0 of an entry not
// yet typed. The sum stays 6.
TEST_F(MainWindowTest, ADoubleClickOnAnOperatorKeyPushesTwice)
{
    type("6");
    doubleClick(&form(), keyCentre(12));
    // 6 + 0 +: a double click is two clicks.
    EXPECT_EQ(state().chainLength, 2);
    EXPECT_TRUE(rowShows({digit(6)}, LastX, ThirdRowY));
}

// Two reports are expected for a failing double click, one for each click and none for the
// evaluation that the double click event adds.
TEST_F(MainWindowTest, ADoubleClickOnAKeyWhoseCommandFailsReportsOncePerClick)
{
    // The double click's own evaluation finds the chain as the second click
    // left it: the fault that click reported is not reported again.
    struct Case {
        // The fields up to thenTyped bring the calculator just short of a fault; the double click
        // on key then causes it twice.
        const char* name;
        const char* typed;      // typed on the keyboard, then the remainder button when asked for
        bool remainder;
        const char* thenTyped;  // typed after it
        int key;
        FaultKind fault;
        std::vector<int> entry;   // what the entry row shows afterwards
        std::vector<int> result;  // and the result row
        std::string wholeResult = {};  // or the result row, too long to fit, read shrunk
    };
    // In the second case 7 remainder 3 gives 1. Clearing the entry makes it 7 remainder 0, which
    // faults, so the row keeps the 1. In the third, the first extra 0 turns 10^26 into 10^27,
    // which needs 28 digits; the entry still grows to 10^10.
    const Case cases[] = {
        {"0 after 7 remainder", "7", true, "", 0, FaultKind::IntegerDivisionByZero, {Zero}, {digit(7)}},
        {"CE after 7 remainder 3", "7", true, "3", 21, FaultKind::IntegerDivisionByZero, {Zero}, {digit(1)}},
        // 10^26 fits with its 27 digits (the last nine of the double's are
        // 764729344); 10^27 does not
        {"0 after 10^26", "1000000000*1000000000*100000000", false, "", 0, FaultKind::RegisterRange,
         {digit(1), Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero}, {}, "100000000000000004764729344"},
    };
    for (const Case& c : cases) {
        type("C");
        type(c.typed);
        if (c.remainder)
            form().run(commands::plain(Action::Remainder));  // as the remainder button does
        type(c.thenTyped);
        // Reports made while the state was being set up are dropped, so that those left come from
        // the double click.
        reports_.clear();
        doubleClick(&form(), keyCentre(c.key));
        // The boxes the user sees, one after the other.
        std::vector<std::string> boxes;
        for (const QString& report : reports_)
            boxes.push_back(report.toStdString());
        const std::string text = std::string(faultMessage(c.fault)) + ".";
        // Comparing the whole list checks the number of reports and their text at once: a third
        // box or another fault fails as well.
        EXPECT_EQ(boxes, std::vector<std::string>(2, text)) << c.name;
        EXPECT_TRUE(rowShows(c.entry, LastX - 25 * (int(c.entry.size()) - 1), SecondRowY)) << c.name;
        // An empty wholeResult means that the result row is short enough to be compared glyph by
        // glyph at full size.
        if (c.wholeResult.empty()) {
            EXPECT_TRUE(rowShows(c.result, LastX - 25 * (int(c.result.size()) - 1), ThirdRowY)) << c.name;
        } else {
            // A result of 27 digits is drawn smaller, so full-size glyph files would not match;
            // the text is read back from the shrunken glyphs instead.
            EXPECT_EQ(readRow(ThirdRowY, c.wholeResult.size()).text(), c.wholeResult) << c.name;
        }
    }
}

// Sends the double click event without the clicks that come before it, over the display where no
// key lies, so that its own evaluation is all that can act.
TEST_F(MainWindowTest, ADoubleClickEvaluatesAndDraws)
{
    type("5+4");
    type("=");
    // y 40 is above the keypad, which starts at 120 in the three-row mode.
    const QPoint p(200, 40);
    QTest::mouseMove(&form(), p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), form().mapToGlobal(QPointF(p)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form(), &dbl);
    QTest::mouseRelease(&form(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(rowShows({digit(9)}, LastX, ThirdRowY));
    // The value is checked next to the pixels: evaluating 5 + 4 again after "=" must leave 9 and
    // add nothing to it.
    EXPECT_EQ(state().resultValue, 9.0);
}

// While a change is pending, an operator key rewrites the operator in the chain instead of pushing
// a new step.
TEST_F(MainWindowTest, OperatorKeysReplaceAnOperatorWhileAChangeIsPending)
{
    type("5+3");
    // The chain holds one step at this point, 5 with a plus, and 3 is the entry.
    form().run(commands::plain(Action::RequestOperatorChange));
    clickKey(13);  // -
    // The request is used up by one operator key. The chain is still one step long, now with a
    // minus, so the result turns from 8 into 5 - 3 = 2.
    EXPECT_EQ(state().operatorChangePending, 0);
    EXPECT_EQ(state().chainLength, 1);
    EXPECT_EQ(state().chain[0].op, '-');
    EXPECT_TRUE(rowShows({digit(2)}, LastX, ThirdRowY));
    EXPECT_TRUE(drawnAt(form().backingImage(), skinFile(skinDir(), "cif/--_1.bmp"), 407 - 40, 30));
    // With no change pending any more, the next operator makes a second step.
    clickKey(14);  // * pushes as usual
    EXPECT_EQ(state().chainLength, 2);
}

// Opens the diagnostic controls through the menu action first, so that the middle button has
// something to hide.
TEST_F(MainWindowTest, TheMiddleButtonHidesTheDiagnosticControls)
{
    findControl<QAction>(form(), "showDiagnosticsAction")->trigger();
    // isVisibleTo asks whether a control would show if the window did, so the answer rests on the
    // control's own state.
    for (QWidget* w : form().groupMembers(ControlGroup::DiagnosticControls))
        EXPECT_TRUE(w->isVisibleTo(&form())) << w->objectName().toStdString();
    QTest::mouseClick(&form(), Qt::MiddleButton, Qt::NoModifier, QPoint(200, 40));
    for (QWidget* w : form().groupMembers(ControlGroup::DiagnosticControls))
        EXPECT_FALSE(w->isVisibleTo(&form())) << w->objectName().toStdString();
}

// ---------------------------------------------------------------- drawing

// The keypad view shows only after the window asked to be mapped: a child
// shown before tells the accessibility of it, which starts the bridge to
// the screen readers (and its session bus) before the window is on the
// screen.
struct KeypadViewShowWatch : QObject {
    // Must be set before the filter sees a Show event, since it is used without a null check;
    // makeForm sets it before it installs the filter.
    const QWidget* window = nullptr;
    int shows = 0;
    bool windowWasShown = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Records how the window stood at the moment the view was shown. A later look could not
        // tell which of the two came first.
        if (event->type() == QEvent::Show) {
            ++shows;
            // A widget has no window handle until its native window exists, so the handle is
            // tested before it is asked.
            windowWasShown = window->windowHandle() && window->windowHandle()->isVisible();
        }
        // Returning false lets the event go on to the view; the watch must not change what it
        // observes.
        return false;
    }
};

// Starts the window in the FirstFrame build and watches its keypad view from before the fixture
// shows it.
class MainWindowStartTest : public MainWindowTest {
protected:
    std::unique_ptr<MainWindow> makeForm(RadixPrompt* radixPrompt) override
    {
        auto form = std::make_unique<MainWindow>(radixPrompt, MainWindowBuild::FirstFrame);
        // Both steps have to come before the form is handed back, because SetUp shows the window
        // right after makeForm and the event would be missed.
        watch_.window = form.get();
        findControl(*form, "keypadView")->installEventFilter(&watch_);
        return form;
    }
    // Belongs to the test object. TearDown destroys the form before the members go, so the watch
    // is there for the whole life of the view it filters.
    KeypadViewShowWatch watch_;
};

// Everything of interest has happened in SetUp; the body reads what the watch recorded and then
// checks that the window came out complete.
TEST_F(MainWindowStartTest, TheKeypadViewShowsAfterTheWindowAskedToBeMapped)
{
    // Exactly one Show: a view hidden and shown again on the way would count twice.
    EXPECT_EQ(watch_.shows, 1);
    EXPECT_TRUE(watch_.windowWasShown);
    const QWidget* view = findControl(form(), "keypadView");
    EXPECT_TRUE(view->isVisible());
    // The view covers the whole client area, so what it paints is the whole picture of the window.
    EXPECT_EQ(view->geometry(), form().rect());
    EXPECT_TRUE(keypadShowsNormalLooks());
}

// A keypad pass that finds the looks unchanged must not ask for a repaint.
TEST_F(MainWindowTest, ATickThatChangesNothingRepaintsNothing)
{
    // Counts the paint events on their way to the watched widget and passes them on.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    // This first pass and the event run clear any repaint left over from opening the window. The
    // filter goes in after them, so such a repaint is not counted.
    tick();
    QApplication::processEvents();
    // The window's picture is painted by its keypad view.
    QWidget* picture = findControl(form(), "keypadView");
    picture->installEventFilter(&counter);
    tick();
    // Two passes in a row, as repeated ticks must stay quiet too.
    tick();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // A hover change repaints.
    QTest::mouseMove(&form(), keyCentre(2));
    QApplication::processEvents();
    // Shows that the counter works at all: without this, a filter on the wrong widget would also
    // have given 0.
    EXPECT_GT(counter.paints, 0);
    picture->removeEventFilter(&counter);
}

// Typing erases the window's picture, and the keypad has to be drawn again in the same step with
// the hover look it had, as no tick is run here.
TEST_F(MainWindowTest, TheWipeDrawsTheKeypadAgainAtOnce)
{
    QTest::mouseMove(&form(), keyCentre(5));
    type("3");
    // Erased and drawn again, with the look it has.
    EXPECT_TRUE(keypadShows([](int k) { return k == 5 ? LookHover : LookNormal; }));
    EXPECT_TRUE(rowShows({digit(3)}, LastX, SecondRowY));
}

// Every frame that the window paints shows the whole keypad: the wipe puts
// the keys back into the image before anything of it is shown.
TEST_F(MainWindowTest, NoFrameShowsTheWindowWithoutItsKeypad)
{
    // Looks at the keypad on each paint event of the watched widget and keeps the message of every
    // failed look.
    struct FrameChecker : QObject {
        std::function<::testing::AssertionResult()> keypadShown;
        int frames = 0;
        std::vector<std::string> bare;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // An event filter runs before the widget handles the event, so the image is examined
            // as it stands when the frame is about to be painted.
            if (e->type() == QEvent::Paint) {
                ++frames;
                if (const auto shown = keypadShown(); !shown)
                    bare.push_back(shown.message());
            }
            return false;
        }
    } checker;
    // The checker has no access to the fixture, so the comparison is handed to it as a function.
    checker.keypadShown = [this] { return keypadShowsNormalLooks(); };
    tick();
    QApplication::processEvents();
    // The window's picture is painted by its keypad view.
    QWidget* picture = findControl(form(), "keypadView");
    picture->installEventFilter(&checker);
    // The mouse stays off the keys throughout, so the normal looks are the right ones for all
    // these steps.
    const auto keys = {"3", "+", "4", "\r", "Q", "C", "7", "*", "2", "="};
    for (const char* key : keys) {
        type(key);
        // Lets the pending paint through after each key; without it several changes could merge
        // into one frame.
        QApplication::processEvents();
        EXPECT_TRUE(keypadShowsNormalLooks()) << "after '" << key << "', before any tick";
    }
    // The function buttons and the popup items wipe as well.
    form().applyLayout(LayoutChange::ShowScientificGroup);
    press(findControl<QPushButton>(form(), "squareRootButton"));
    QApplication::processEvents();
    EXPECT_TRUE(keypadShowsNormalLooks()) << "after the root";
    findControl<QAction>(form(), "clearEntryAction")->trigger();
    findControl<QAction>(form(), "evaluateAction")->trigger();
    findControl<QAction>(form(), "twoRowsAction")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(keypadShowsNormalLooks()) << "after the popup items";
    picture->removeEventFilter(&checker);
    // At least one frame for each typed key, ten in all. This guards against a run in which
    // nothing was painted and the list of bare frames is empty for that reason.
    EXPECT_GE(checker.frames, int(keys.size()));
    EXPECT_TRUE(checker.bare.empty()) << checker.bare.size() << " frames without the keypad, first: "
                                      << (checker.bare.empty() ? "" : checker.bare[0]);
}

// Checks that the rows and keys are kept and painted again, not lost when the window system asks
// for a new picture.
TEST_F(MainWindowTest, WhatIsDrawnSurvivesASystemRepaint)
{
    type("8");
    tick();
    // Hiding and showing forces a fresh paint with no command behind it.
    form().hide();
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    // grab() renders the widgets themselves, so this checks what reaches the screen and not just
    // the backing image.
    const QImage shown = form().grab().toImage();
    EXPECT_TRUE(drawnAt(shown, glyph(digit(8)), LastX, SecondRowY));
    EXPECT_TRUE(drawnAt(shown, keySkin(0, LookNormal), 48, 120 + 152));
}

// A broken file is reported at its first failure, then stays silent until it has loaded again. A
// new failure after that counts as a new event.
TEST_F(MainWindowTest, AMissingKeySkinIsReportedOncePerFileUntilItLoadsAgain)
{
    // The path is relative: SetUp made the test skin's directory the current one. As the recheck
    // interval is 0, the next pass notices the missing files.
    ASSERT_TRUE(QFile::rename("but", "but.away"));
    tick();
    tick();
    tick();
    // Three passes give one report. It names the file of key 0, the first in the pass, and the
    // other keys add none because the pass ends there.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], QString::fromUtf8("Не удалось загрузить рисунок but/B0a.bmp."));
    EXPECT_EQ(captions_[0], QString::fromUtf8(ApplicationTitle));
    // The display still draws.
    type("6");
    EXPECT_TRUE(rowShows({digit(6)}, LastX, SecondRowY));
    // Typing wipes the window and runs the keypad pass again, and this failure is silent too.
    EXPECT_EQ(reports_.size(), 1u);

    ASSERT_TRUE(QFile::rename("but.away", "but"));
    // One successful pass is needed here: it makes the window forget the failure, so that the
    // second removal is reported.
    tick();
    EXPECT_EQ(reports_.size(), 1u);
    ASSERT_TRUE(QFile::rename("but", "but.away"));
    tick();
    EXPECT_EQ(reports_.size(), 2u);
    ASSERT_TRUE(QFile::rename("but.away", "but"));
}

// Both drawing passes stop at the first file that fails: what was drawn before it stays, what
// comes after it is left blank.
TEST_F(MainWindowTest, AFailedLoadEndsThePassAtThatFile)
{
    ASSERT_TRUE(QFile::remove("but/B5a.bmp"));
    type("1");  // the wipe's keypad pass fails at key 5; the rows still draw
    EXPECT_TRUE(rowShows({digit(1)}, LastX, SecondRowY));
    QApplication::processEvents();  // the report comes once the key is handled
    // A further pass meets the same missing file and must not add a second report.
    tick();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], QString::fromUtf8("Не удалось загрузить рисунок but/B5a.bmp."));
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(k, LookNormal), Keys[k].xFrom, 120 + Keys[k].yFrom)) << k;
    for (int k = 5; k < KeyCount; ++k) {
        const KeyInfo& key = Keys[k];
        // The ends xFrom and xTo both belong to the key, hence the + 1 in the width. Looking at
        // the top pixel row is enough to see that no skin was drawn there.
        EXPECT_TRUE(blank(QRect(key.xFrom, 120 + key.yFrom, key.xTo - key.xFrom + 1, 1))) << k;
    }

    // A missing glyph ends the display pass: the operand row before it stays.
    ASSERT_TRUE(QFile::remove("cif/7_1.bmp"));
    // The entry becomes 27: the 2 is drawn at LastX - 25, the 7 has no file, and the pass ends
    // before the result row.
    type("+27");
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[1], QString::fromUtf8("Не удалось загрузить рисунок cif/7_1.bmp."));
    EXPECT_TRUE(drawnAt(form().backingImage(), glyph(digit(2)), LastX - 25, SecondRowY));
    EXPECT_TRUE(blank(QRect(0, ThirdRowY, 403, 40)));
}

// A file that exists but is cut short must be treated as one that cannot be loaded, without
// drawing the part that could be read.
TEST_F(MainWindowTest, ATruncatedKeySkinIsReportedOnceAndNotDrawnUntilItIsWhole)
{
    QFile file("but/B+a.bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The full content is kept in memory, because the same file is written back later to see the
    // key recover.
    const QByteArray whole = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first 1500 bytes leave the start of the file as it was, so the file still opens and the
    // damage lies further on.
    file.write(whole.left(1500));
    file.close();
    type("8");
    QApplication::processEvents();
    tick();
    tick();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], QString::fromUtf8("Не удалось загрузить рисунок but/B+a.bmp."));
    // No half key of garbage: the key, and the keys after it in the pass,
    // are left undrawn.
    const KeyInfo& plus = Keys[12];
    EXPECT_TRUE(blank(QRect(plus.xFrom, 120 + plus.yFrom, plus.xTo - plus.xFrom + 1, plus.yTo - plus.yFrom + 1)));
    // Keys 0 to 11 come before the damaged one in the pass and are drawn as usual.
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(k, LookNormal), Keys[k].xFrom, 120 + Keys[k].yFrom)) << k;
    EXPECT_TRUE(rowShows({digit(8)}, LastX, SecondRowY));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole);
    file.close();
    // The restored file is picked up at the next pass without a restart, and the recovery itself
    // is not reported.
    tick();
    EXPECT_TRUE(keypadShowsNormalLooks());
    EXPECT_EQ(reports_.size(), 1u);
}

// ---------------------------------------------------------------- what the rows show

TEST_F(MainWindowTest, ClearEntryAfterAnOperationShowsTheOperandAloneAtOnce)
{
    type("5+3");
    clickKey(21);  // clear entry
    EXPECT_TRUE(rowShows({digit(5)}, LastX, FirstRowY));
    EXPECT_TRUE(rowShows({Zero}, LastX, SecondRowY));
    EXPECT_TRUE(rowShows({digit(5)}, LastX, ThirdRowY)) << "5 + 0, not the 8 of before";
}

// Two ways to change the base: the convert button keeps the value and rewrites the digits, the
// radix button keeps the digits and so changes the value.
TEST_F(MainWindowTest, ConvertingIntoAnotherRadixShowsTheValueInTheResultRow)
{
    // Showing the radix group may widen the window: the rows end at its
    // right edge.
    const auto twoDigitsX = [this] { return form().displayWidth() - 100; };
    type("255");
    // The answer has to be queued before the button is pressed, since the dialog's modal loop
    // blocks press() until it is closed.
    answerRadixDialog(QStringLiteral("16"), true);
    form().applyLayout(LayoutChange::ShowRadixGroup);
    press(findControl<QPushButton>(form(), "convertButton"));
    EXPECT_EQ(state().radix, 16);
    const int f = 15;
    // 255 is 15 * 16 + 15, so both glyphs are f. Two glyphs start 100 pixels left of the outer
    // width: three steps for the last glyph and one more for the first.
    EXPECT_TRUE(rowShows({f, f}, twoDigitsX(), SecondRowY));
    EXPECT_TRUE(rowShows({f, f}, twoDigitsX(), ThirdRowY)) << "ff, not the digits 255";

    // A new radix for the same digits: 7 + 19 is 20 in radix 16, 26 in
    // radix 10.
    clickKey(11);  // "Сброс": in radix 16 a typed C is the digit c
    type("7+19");
    EXPECT_TRUE(rowShows({digit(2), Zero}, twoDigitsX(), ThirdRowY));
    // As above, the answer must be waiting before the dialog opens.
    answerRadixDialog(QStringLiteral("10"), true);
    press(findControl<QPushButton>(form(), "radixButton"));
    EXPECT_EQ(state().radix, 10);
    EXPECT_TRUE(rowShows({digit(2), digit(6)}, twoDigitsX(), ThirdRowY)) << "7 + 19 in radix 10";
}

// A result can outgrow its register while the entry is still valid. The digit is then accepted and
// drawn, one report is made and the result row is left at its last good value.
TEST_F(MainWindowTest, ADigitThatFaultsTheResultIsStillShownAndReportedOnce)
{
    // 99999 times 99999 is shown whole, beyond 32 bits.
    type("99999*99999");
    // 99999 * 99999 is 9999800001, ten digits, so the row starts nine steps left of LastX.
    EXPECT_TRUE(rowShows({digit(9), digit(9), digit(9), digit(9), digit(8), Zero, Zero, Zero, Zero, digit(1)},
                         LastX - 225, ThirdRowY));
    EXPECT_TRUE(reports_.empty());
    // 10^26 fits with its 27 digits; one more zero has 28.
    type("C1000000000*1000000000*100000000");
    // Only the report of the digit typed next is wanted.
    reports_.clear();
    type("0");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], QString::fromUtf8(faultMessage(FaultKind::RegisterRange)) + ".");
    // The entry now has ten digits, the nine typed before and the new 0, although the product
    // could not be stored.
    EXPECT_TRUE(rowShows({digit(1), Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero}, LastX - 225, SecondRowY));
    // The result row keeps the last result that fitted: 10^26 as the double
    // holds it, shown whole.
    EXPECT_EQ(readRow(ThirdRowY, 27).text(), "100000000000000004764729344");
    EXPECT_TRUE(keypadShowsNormalLooks());
}

// ---------------------------------------------------------------- keyboard

TEST_F(MainWindowTest, EnterTakesTheResultAsTheEntry)
{
    type("2+3");
    form().setFocus();
    // Enter ends the calculation: the chain is emptied and the 5 becomes the entry.
    QTest::keyClick(&form(), Qt::Key_Return);
    EXPECT_EQ(state().chainLength, 0);
    EXPECT_TRUE(rowShows({digit(5)}, LastX, SecondRowY));
    EXPECT_TRUE(rowShows({digit(5)}, LastX, ThirdRowY));
    // The Enter key of the number pad is another key code. With the chain already empty it must
    // leave the 5 as it is.
    QTest::keyClick(&form(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(rowShows({digit(5)}, LastX, SecondRowY));
    // The 5 taken over works as the operand of the next operation: 5 * 2 = 10.
    type("*2");
    EXPECT_TRUE(rowShows({digit(1), Zero}, LastX - 25, ThirdRowY));
}

// The keyboard keeps to the base: a digit or small letter that the base
// lacks types nothing; a capital types its digit where the base has it, and
// keeps its command (C, M, P, Z) where it has not.
TEST_F(MainWindowTest, TheKeyboardKeepsToTheBase)
{
    // What to type in which base, and what the two registers are worth afterwards when read in
    // that base.
    struct Case {
        int radix;
        const char* typed;
        double entry;   // what the entry row reads as
        double result;  // and the result row
        int chain;
    };
    // In radix 2, "1721" loses its 7 and 2 and leaves 11, which is 3. In radix 16, "1Cf+A" is 463
    // + 10. In radix 30, M is digit 22 and T is 29, so "MT" is 22 * 30 + 29 = 689. Z has no digit
    // in radix 16 and keeps its command, which turns F into -15.
    const Case cases[] = {
        {10, "1a+1", 1, 2, 1},
        {10, "c", 0, 0, 0},
        {10, "1+1C", 0, 0, 0},  // C clears everything
        {10, "5+3P", 8, 8, 0},
        {10, "2Z", -2, -2, 0},
        {2, "1721", 3, 3, 0},
        {16, "C", 12, 12, 0},  // Shift+C types c, as hex is typed
        {16, "1Cf+A", 10, 0x1cf + 10, 1},
        {16, "FZ", -15, -15, 0},
        {16, "5+3P", 8, 8, 0},
        {16, "gz", 0, 0, 0},
        {30, "MT", 22 * 30 + 29, 22 * 30 + 29, 0},
    };
    for (const Case& c : cases) {
        // Cleared with the key and not by typing C, which would type a digit in the bases above 12
        // that some cases leave behind.
        clickKey(11);  // "Сброс"
        form().run(commands::setRadix(c.radix));
        type(c.typed);
        const std::string name = std::to_string(c.radix) + ": " + c.typed;
        // The registers hold digits, so they are turned into a number with the case's own base
        // before they are compared.
        EXPECT_EQ(valueOfRegister(state().entry, c.radix), c.entry) << name;
        EXPECT_EQ(valueOfRegister(state().result, c.radix), c.result) << name;
        EXPECT_EQ(state().chainLength, c.chain) << name;
    }
    // What the rows show: c in hex for a capital C.
    clickKey(11);
    form().run(commands::setRadix(16));
    type("C");
    EXPECT_TRUE(rowShows({digit(12)}, LastX, SecondRowY));
    // Escape clears everything in every base.
    form().run(commands::setRadix(30));
    type("1+2");
    // Escape is needed in radix 30, where the letter C is a digit and cannot clear.
    QTest::keyClick(&form(), Qt::Key_Escape);
    EXPECT_EQ(state().chainLength, 0);
    for (int y : {FirstRowY, SecondRowY, ThirdRowY})
        EXPECT_TRUE(rowShows({Zero}, LastX, y)) << y;
    form().run(commands::setRadix(10));
}

// Text typed into an edit field must stay there, even when it is a digit that the calculator would
// take.
TEST_F(MainWindowTest, KeysGoToTheCalculatorOnlyWhileTheWindowItselfHasTheFocus)
{
    // The chain editor, to which the field belongs, shows from a client width of 833 on; 840 is
    // enough.
    form().resize(840, form().height());
    QApplication::processEvents();
    ASSERT_TRUE(findControl<QLineEdit>(form(), "stepsBackField")->isVisible());
    findControl<QLineEdit>(form(), "stepsBackField")->setFocus();
    QTest::keyClicks(findControl<QLineEdit>(form(), "stepsBackField"), "4");
    // The field starts with "1", and the typed 4 is added behind it, while the entry register
    // stays in its reset form.
    EXPECT_EQ(findControl<QLineEdit>(form(), "stepsBackField")->text(), "14");
    EXPECT_EQ(state().entry, resetForm());
    // type() gives the focus back to the window first, so the same digit now reaches the entry.
    type("4");
    EXPECT_NE(state().entry, resetForm());
}

// The twenty letter buttons stand for the digits 10 to 29, and a click counts only when the radix
// has that digit.
TEST_F(MainWindowTest, LetterDigitButtonsFollowTheRadix)
{
    // The window widens for the group; the rows stay aligned to its edge.
    form().applyLayout(LayoutChange::ShowRadixGroup);
    ASSERT_TRUE(letterDigitKey(form(), 0)->isVisible());
    EXPECT_EQ(letterDigitKey(form(), 0)->letter(), QLatin1Char('a'));
    EXPECT_EQ(letterDigitKey(form(), 19)->letter(), QLatin1Char('t'));
    // Without a focus policy a click does not take the keyboard away from the window, so typing
    // can go on.
    EXPECT_EQ(letterDigitKey(form(), 0)->focusPolicy(), Qt::NoFocus);
    findControl<QLineEdit>(form(), "entryCellsTrace")->setText("untouched");
    // The window is still in radix 10, where a is no digit: the marker in the trace field must
    // survive the click.
    QTest::mouseClick(letterDigitKey(form(), 0), Qt::LeftButton);
    EXPECT_EQ(findControl<QLineEdit>(form(), "entryCellsTrace")->text(), "untouched");
    // Radix 11 is the smallest base that has a, and it does not have b, so the two buttons next to
    // each other give opposite outcomes.
    form().run(commands::setRadix(11));
    QTest::mouseClick(letterDigitKey(form(), 0), Qt::LeftButton);
    // rowEndX() is used instead of LastX because the window has grown and the row has moved with
    // its right edge.
    EXPECT_TRUE(rowShows({digit(10)}, rowEndX(), SecondRowY));
    QTest::mouseClick(letterDigitKey(form(), 1), Qt::LeftButton);  // b needs 12
    EXPECT_FALSE(drawnAt(form().backingImage(), glyph(digit(11)), rowEndX(), SecondRowY));
    form().run(commands::setRadix(30));
    QTest::mouseClick(letterDigitKey(form(), 19), Qt::LeftButton);
    // The a typed in radix 11 stays in the entry when the base changes, and t, digit 29, comes
    // behind it.
    EXPECT_TRUE(rowShows({digit(10), digit(29)}, rowEndX() - 25, SecondRowY));
}

// Judges the drawn button by a few sample points and loose colour limits, so small changes of
// shade do not break the test.
TEST(LetterDigitPicture, IsARaisedPinkRedFaceWithADarkFrameAndABlueLetter)
{
    const QImage picture = letterDigitPicture(QLatin1Char('k'), false).toImage();
    ASSERT_EQ(picture.size(), QSize(31, 31));
    const QColor frame = picture.pixelColor(0, 15);
    EXPECT_LT(frame.lightness(), 60);
    const QColor face = picture.pixelColor(5, 5);
    EXPECT_GT(face.red(), 200);
    EXPECT_LT(face.green(), 160);
    // Compares the pixels just inside the left and right frame: a raised button is light on the
    // left and dark on the right.
    EXPECT_GT(picture.pixelColor(1, 10).lightness(), picture.pixelColor(29, 10).lightness()) << "not raised";
    int blue = 0;
    for (int y = 6; y < 25; ++y)
        for (int x = 6; x < 25; ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Adds 1 for each clearly blue pixel in the middle of the face, away from the frame.
            // The font decides the exact number, so a minimum of more than 20 is asked for.
            blue += c.blue() > 150 && c.red() < 120;
        }
    EXPECT_GT(blue, 20);
}

// ---------------------------------------------------------------- layout

TEST_F(MainWindowTest, DisplayModesSetTheRowsTheKeypadAndTheHeight)
{
    // For each mode, the top of the keypad and the outer height. A row adds 50 pixels to both, so
    // the height is keypadTop + 340 in all three.
    struct Mode {
        int mode, keypadTop, height;
    };
    for (const Mode m : {Mode{1, 20, 360}, Mode{2, 70, 410}, Mode{3, 120, 460}}) {
        type("1+2");
        form().setDisplayMode(DisplayMode(m.mode));
        QApplication::processEvents();
        EXPECT_EQ(form().frameGeometry().height(), m.height) << m.mode;
        EXPECT_EQ(form().keypadTop(), m.keypadTop);
        // Controls that belong to the keypad move with it: the root button keeps its 80 pixels
        // below keypadTop even while it is hidden.
        EXPECT_EQ(findControl<QPushButton>(form(), "squareRootButton")->y(), m.keypadTop + 80);
        EXPECT_EQ(letterDigitKey(form(), 10)->y(), m.keypadTop + 232);
        EXPECT_EQ(findControl<QPushButton>(form(), "changeOperationButton")->y(), 192);  // not movable
        tick();
        EXPECT_TRUE(drawnAt(form().backingImage(), keySkin(7, LookNormal), 16, m.keypadTop + 56)) << m.mode;
        // With a single row on display, the entry takes the place that the operand has in the
        // other modes.
        const int entryY = m.mode == 1 ? FirstRowY : SecondRowY;
        EXPECT_TRUE(rowShows({digit(2)}, LastX, entryY)) << m.mode;
        if (m.mode >= 2) {
            EXPECT_TRUE(rowShows({digit(1)}, LastX, FirstRowY)) << m.mode;
        }
        // The operator is drawn beside the operand, so it has to be absent in the one-row mode.
        // Comparing two truth values checks both outcomes in one line.
        EXPECT_EQ(drawnAt(form().backingImage(), skinFile(skinDir(), "cif/+_1.bmp"), 407 - 40, 30), m.mode >= 2);
        if (m.mode == 3) {
            EXPECT_TRUE(rowShows({digit(3)}, LastX, ThirdRowY));
        } else if (m.mode == 2) {
            // The result row is not shown in this mode, so no glyph of the 3 may lie at its place.
            EXPECT_TRUE(blank(QRect(320, ThirdRowY, 80, 14)));
        }
        // The next mode starts from an empty calculator; otherwise "1+2" would be added to the
        // running chain.
        type("C");
    }
}

// A mode change moves the controls but must neither show a hidden group nor hide a shown one.
TEST_F(MainWindowTest, DisplayModesKeepTheGroupsAsTheyWere)
{
    form().applyLayout(LayoutChange::ShowRadixGroup);
    form().setDisplayMode(DisplayMode::OneRow);
    EXPECT_TRUE(findControl<QPushButton>(form(), "radixButton")->isVisible());
    // The button keeps its distance of 56 from the top of the keypad, which is at 20 in this mode.
    EXPECT_EQ(findControl<QPushButton>(form(), "radixButton")->y(), 20 + 56);
    EXPECT_FALSE(findControl<QPushButton>(form(), "squareRootButton")->isVisible());
    form().applyLayout(LayoutChange::HideRadixGroup);
    form().setDisplayMode(DisplayMode::TwoRows);
    EXPECT_FALSE(findControl<QPushButton>(form(), "radixButton")->isVisible());
    // Hidden controls are moved as well, so they stand at the right place when they are shown
    // later.
    EXPECT_EQ(findControl<QPushButton>(form(), "radixButton")->y(), 70 + 56);
}

// The key that does the window's action.
int keyWithAction(WindowAction action)
{
    // Looks the key up by its action, so the tests that use it do not depend on the order of the
    // keys.
    for (int k = 0; k < KeyCount; ++k)
        if (Keys[k].windowAction == action)
            return k;
    // Marks the test as failed and still returns a valid index, so the caller can go on without
    // reading outside Keys.
    ADD_FAILURE() << "no key does the action";
    return 0;
}

// Every member of `group` lies wholly inside the client area and is visible.
::testing::AssertionResult shownWhole(const MainWindow& form, ControlGroup group)
{
    // An empty group would pass, so this is of use just for groups known to have members.
    for (const QWidget* control : form.groupMembers(group)) {
        if (!control->isVisible())
            return ::testing::AssertionFailure() << control->objectName().toStdString() << " hidden";
        // geometry() is relative to the control's parent, so this comparison holds for controls
        // placed directly on the window.
        if (!form.rect().contains(control->geometry()))
            return ::testing::AssertionFailure()
                   << control->objectName().toStdString() << " lies beyond the client area " << form.width()
                   << "x" << form.height();
    }
    return ::testing::AssertionSuccess();
}

// The size follows from the shown controls: the window grows to the right and bottom edge of the
// groups and no further.
TEST_F(MainWindowTest, APanelKeyGrowsTheWindowJustEnoughToShowItsGroups)
{
    const int startWidth = form().width();
    const int startHeight = form().height();
    clickKey(keyWithAction(WindowAction::ToggleFunctionPanels));  // "Функции"
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(form(), ControlGroup::ScientificGroup));
    EXPECT_TRUE(shownWhole(form(), ControlGroup::ExtraGroup));
    // "Скопировать из буфера" ends at 689, the group's right edge.
    EXPECT_EQ(form().width(), 689);
    // "Управление памятью" ends 25 pixels below keypadTop + 200.
    EXPECT_EQ(form().height(), std::max(startHeight, form().keypadTop() + 225));
    // The size the program chose keeps the groups: at 689 the width rule
    // would show the bitwise panel.
    EXPECT_FALSE(findControl<QPushButton>(form(), "bitwiseNotButton")->isVisible());
    EXPECT_FALSE(findControl<QPlainTextEdit>(form(), "chainEditHintField")->isVisible());

    // The radix group lies inside already: nothing changes; the window never
    // shrinks.
    clickKey(keyWithAction(WindowAction::ToggleRadixGroup));  // "Основание"
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(form(), ControlGroup::RadixGroup));
    // The radix group ends at 627, inside the 689 reached before.
    EXPECT_EQ(form().width(), 689);
    clickKey(keyWithAction(WindowAction::ToggleFunctionPanels));  // hides the panels again
    QApplication::processEvents();
    EXPECT_FALSE(findControl<QPushButton>(form(), "squareRootButton")->isVisible());
    // Hiding the panels gives no space back; the width stays at what the largest layout needed.
    EXPECT_EQ(form().width(), 689);
    EXPECT_GT(form().width(), startWidth);
}

// Opened on its own, the radix group needs less width than the function panels, and the window
// stops there.
TEST_F(MainWindowTest, TheRadixKeyAloneGrowsTheWindowToItsGroup)
{
    clickKey(keyWithAction(WindowAction::ToggleRadixGroup));
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(form(), ControlGroup::RadixGroup));
    EXPECT_EQ(form().width(), 627);  // "Перевести" ends at 627
    // The second row of letter keys ends 31 pixels below keypadTop + 232.
    EXPECT_EQ(form().height(), form().keypadTop() + 263);
    EXPECT_FALSE(findControl<QPushButton>(form(), "piButton")->isVisible()) << "the width rule ran on a size the program set";
}

// A window standing at the right edge has no space to grow into, so it has to move left as it
// widens.
TEST_F(MainWindowTest, GrowingStaysInsideTheScreen)
{
    const QRect available = form().screen()->availableGeometry();
    // right() is the last pixel inside the rectangle, so + 1 gives the edge; the frame then ends
    // exactly where the available area ends.
    form().move(available.right() + 1 - form().frameGeometry().width(), form().y());
    QApplication::processEvents();
    clickKey(keyWithAction(WindowAction::ToggleFunctionPanels));
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(form(), ControlGroup::ExtraGroup));
    EXPECT_TRUE(available.contains(form().frameGeometry()))
        << form().frameGeometry().x() << "," << form().frameGeometry().y() << " "
        << form().frameGeometry().width() << "x" << form().frameGeometry().height();
}

// The diagnostic fields lie below the keypad, so showing them changes the height and leaves the
// width alone.
TEST_F(MainWindowTest, ShowingTheDiagnosticsLengthensTheWindowJustEnough)
{
    const int startWidth = form().width();
    findControl<QAction>(form(), "showDiagnosticsAction")->trigger();  // "Показать"
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(form(), ControlGroup::DiagnosticControls));
    // The clearing strip beside the six fields ends at 560.
    EXPECT_EQ(form().height(), 561);
    EXPECT_EQ(form().width(), startWidth);

    // Hidden again, the window keeps its size; shown again, nothing changes.
    findControl<QAction>(form(), "hideDiagnosticsAction")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(findControl<QLineEdit>(form(), "entryRegisterTrace")->isVisible());
    EXPECT_EQ(form().height(), 561);
    findControl<QAction>(form(), "showDiagnosticsAction")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form().height(), 561);
}

// Separates a resize made by the program from one made by the user: the rule that shows groups by
// width applies to the second alone.
TEST_F(MainWindowTest, ADisplayModeKeepsTheGroupsTheWidthRuleWouldChange)
{
    // At the start width the width rule hides the extra group and the
    // bitwise panel; a mode change must not run it.
    form().applyLayout(LayoutChange::ShowExtraGroup);
    // The panels are opened by layout commands, which keep them open although the window is
    // narrower than the 689 the rule asks for.
    form().applyLayout(LayoutChange::ShowBitwisePanel);
    QApplication::processEvents();
    for (int mode : {1, 2, 3}) {
        form().setDisplayMode(DisplayMode(mode));
        QApplication::processEvents();
        EXPECT_TRUE(findControl<QPushButton>(form(), "piButton")->isVisible()) << mode;
        EXPECT_TRUE(findControl<QPushButton>(form(), "bitwiseNotButton")->isVisible()) << mode;
        EXPECT_FALSE(findControl<QPlainTextEdit>(form(), "chainEditHintField")->isVisible()) << mode;
    }
    // A size the user sets still follows the rule.
    form().resize(500, form().height());
    // resize() from outside the window counts as the user's. At 500 neither panel fits, so the
    // rule hides both.
    QApplication::processEvents();
    EXPECT_FALSE(findControl<QPushButton>(form(), "piButton")->isVisible());
    EXPECT_FALSE(findControl<QPushButton>(form(), "bitwiseNotButton")->isVisible());
}

// Widened by the user, the window shows a group only when it holds it
// whole: the extra functions and the bitwise panel end at 689, the chain
// editor at 833; the extra functions never show without the scientific
// panel beside them.
TEST_F(MainWindowTest, WidthThresholdsShowWholeGroupsOnly)
{
    // The client width to set and which of the three groups must be on screen at that width.
    struct Case {
        int clientWidth;
        bool functions, bitwise, chain;
    };
    // Tests the last pixel before each limit and the limit itself, then shrinks again to see that
    // the groups are hidden too.
    for (const Case c : {Case{688, false, false, false}, Case{689, true, true, false}, Case{832, true, true, false},
                         Case{833, true, true, true}, Case{561, false, false, false}, Case{403, false, false, false}}) {
        form().resize(c.clientWidth, form().height());
        QApplication::processEvents();
        // Makes sure that the window took the width asked for; otherwise the checks below would
        // test another case.
        ASSERT_EQ(form().width(), c.clientWidth);
        EXPECT_EQ(findControl<QPushButton>(form(), "piButton")->isVisible(), c.functions) << c.clientWidth;
        EXPECT_EQ(findControl<QPushButton>(form(), "pasteButton")->isVisible(), c.functions) << c.clientWidth;
        EXPECT_EQ(findControl<QPushButton>(form(), "bitwiseNotButton")->isVisible(), c.bitwise) << c.clientWidth;
        EXPECT_EQ(findControl<QPlainTextEdit>(form(), "chainListing")->isVisible(), c.chain) << c.clientWidth;
        EXPECT_EQ(findControl<QLineEdit>(form(), "stepsBackField")->isVisible(), c.chain) << c.clientWidth;
        // The extra functions may not stand alone, so the scientific panel has to be there
        // whenever they are.
        if (findControl<QPushButton>(form(), "piButton")->isVisible()) {
            EXPECT_TRUE(findControl<QPushButton>(form(), "squareRootButton")->isVisible()) << c.clientWidth;
        }
        // Whatever shows lies wholly inside the window's width.
        for (ControlGroup group : {ControlGroup::ScientificGroup, ControlGroup::ExtraGroup, ControlGroup::BitwisePanel,
                                   ControlGroup::ChainEditGroup})
            for (const QWidget* control : form().groupMembers(group))
                if (control->isVisible()) {
                    // x + width is the first pixel past the control, so it may equal the window's
                    // width but not exceed it: 552 + 137 = 689 just fits.
                    EXPECT_LE(control->x() + control->width(), form().width())
                        << c.clientWidth << " " << control->objectName().toStdString();
                }
    }
}

// However small the user makes it, the window holds its keypad and the rows
// above it, in every display mode.
TEST_F(MainWindowTest, TheWindowCannotBeMadeSmallerThanItsKeypadAndRows)
{
    // The smallest size depends on the mode, since fewer rows put the keypad higher: 203, 253 and
    // 303 pixels of height.
    for (int mode : {1, 2, 3}) {
        form().setDisplayMode(DisplayMode(mode));
        // Far below the limit in both directions, so width and height are both held back.
        form().resize(100, 60);
        QApplication::processEvents();
        EXPECT_EQ(form().size(), QSize(378, form().keypadTop() + 183)) << mode;
        for (const KeyLayout& key : KeyLayouts)
            EXPECT_TRUE(form().rect().contains(QRect(QPoint(key.xFrom, form().keypadTop() + key.yFrom),
                                                     QPoint(key.xTo, form().keypadTop() + key.yTo))))
                << mode << " " << key.skinId;
    }
}

// The rows are placed by the outer width, four pixels more than the client width that resize()
// sets.
TEST_F(MainWindowTest, TheRowsFollowTheOuterWidth)
{
    form().resize(503, form().height());
    QApplication::processEvents();
    ASSERT_EQ(form().displayWidth(), 507);
    type("9");
    EXPECT_TRUE(rowShows({digit(9)}, 507 - 75, SecondRowY));
}

// A resize has to redraw the rows without waiting for a key, both when the window grows and when
// it shrinks.
TEST_F(MainWindowTest, AResizeRedrawsTheRowsAtTheNewWidthAtOnce)
{
    type("2+36");
    // 380 lies just above the smallest width, 378, and 403 is the width at the start.
    for (int clientWidth : {503, 620, 380, 403}) {
        form().resize(clientWidth, form().height());
        QApplication::processEvents();
        const int w = form().displayWidth();
        ASSERT_EQ(w, clientWidth + 4);
        EXPECT_TRUE(rowShows({digit(2)}, w - 75, FirstRowY)) << w;
        EXPECT_TRUE(rowShows({digit(3), digit(6)}, w - 100, SecondRowY)) << w;
        EXPECT_TRUE(rowShows({digit(3), digit(8)}, w - 100, ThirdRowY)) << w;
        EXPECT_TRUE(drawnAt(form().backingImage(), skinFile(skinDir(), "cif/+_1.bmp"), w - 40, 30)) << w;
        // Nothing of the rows at the old width stays.
        EXPECT_TRUE(blank(QRect(0, SecondRowY, w - 100, 40))) << w;
        EXPECT_TRUE(keypadShowsNormalLooks()) << w;
    }
}

// The layout changes are plain numbers underneath. Odd codes from 1 to 9 show a group, and the
// even code after each hides the same group.
TEST_F(MainWindowTest, LayoutCodesShowAndHideWholeGroups)
{
    struct Case {
        int code;
        ControlGroup group;
        bool shown;
    };
    const Case cases[] = {{1, ControlGroup::RadixGroup, true},      {3, ControlGroup::ScientificGroup, true},
                          {5, ControlGroup::BitwisePanel, true},    {7, ControlGroup::MemoryPanel, true},
                          {9, ControlGroup::ExtraGroup, true},      {2, ControlGroup::RadixGroup, false},
                          {4, ControlGroup::ScientificGroup, false}, {6, ControlGroup::BitwisePanel, false},
                          {8, ControlGroup::MemoryPanel, false},    {10, ControlGroup::ExtraGroup, false}};
    for (const Case& c : cases) {
        // The cast keeps the numeric values themselves under test, so renumbering the enumeration
        // would fail here.
        form().applyLayout(static_cast<velkor::LayoutChange>(c.code));
        for (QWidget* w : form().groupMembers(c.group))
            EXPECT_EQ(w->isVisibleTo(&form()), c.shown) << c.code << " " << w->objectName().toStdString();
    }
    form().applyLayout(LayoutChange::ShowScientificGroup);
    form().setDisplayMode(DisplayMode::TwoRows);  // the keypad at 70
    // Placing the controls must leave the shown group as it is; the root button stands at 70 + 80
    // = 150.
    form().applyLayout(LayoutChange::PlaceControls);
    EXPECT_TRUE(findControl<QPushButton>(form(), "squareRootButton")->isVisibleTo(&form()));
    EXPECT_EQ(findControl<QPushButton>(form(), "squareRootButton")->y(), 150);
    form().setDisplayMode(DisplayMode::OneRow);  // the keypad at 20
    // Code 11 places the controls too: the root button goes to 20 + 80 and the slider to 20 + 240,
    // and the group stays visible.
    form().applyLayout(static_cast<velkor::LayoutChange>(11));
    EXPECT_EQ(findControl<QPushButton>(form(), "squareRootButton")->y(), 100);
    EXPECT_EQ(findControl<QSlider>(form(), "cellSlider")->y(), 260);
    EXPECT_TRUE(findControl<QPushButton>(form(), "squareRootButton")->isVisibleTo(&form()));
}

// One key opens and closes the function panels, and closing them takes the radix group with it.
TEST_F(MainWindowTest, TheFunctionKeyTogglesTheFunctionPanels)
{
    clickKey(19);  // F
    EXPECT_TRUE(findControl<QPushButton>(form(), "squareRootButton")->isVisible());
    EXPECT_TRUE(findControl<QPushButton>(form(), "piButton")->isVisible());
    clickKey(20);  // X
    EXPECT_TRUE(findControl<QPushButton>(form(), "radixButton")->isVisible());
    clickKey(19);
    EXPECT_FALSE(findControl<QPushButton>(form(), "squareRootButton")->isVisible());
    EXPECT_FALSE(findControl<QPushButton>(form(), "piButton")->isVisible());
    // The radix group was opened by its own key and is closed all the same.
    EXPECT_FALSE(findControl<QPushButton>(form(), "radixButton")->isVisible());
}

// A table of the starting layout in the three-row mode, with the keypad at 120.
TEST_F(MainWindowTest, EveryControlStartsHiddenAtItsPlaceWithItsCaption)
{
    // The caption is the control's own text, and stays empty for controls that have none, such as
    // the slider or the drawn letter keys.
    struct Case {
        QWidget* control;
        const char* caption;
        QRect place;
    };
    // Reads the text through whichever of the three widget kinds fits. Other kinds give an empty
    // string, which the table then expects.
    auto text = [](QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return QString();
    };
    const Case cases[] = {
        {findControl<QPushButton>(form(), "radixButton"), "Ввести систему счисления", {400, 176, 153, 25}},
        {letterDigitKey(form(), 0), "", {16, 320, 31, 31}},
        {letterDigitKey(form(), 9), "", {304, 320, 31, 31}},
        {letterDigitKey(form(), 10), "", {16, 352, 31, 31}},
        {letterDigitKey(form(), 19), "", {304, 352, 31, 31}},
        {findControl<QPushButton>(form(), "squareRootButton"), "Корень", {400, 200, 81, 25}},
        {findControl<QPushButton>(form(), "cotangentButton"), "ctg", {514, 224, 39, 25}},
        {findControl<QFrame>(form(), "angleUnitPanel"), "", {400, 248, 153, 49}},
        {findControl<QPushButton>(form(), "convertButton"), "Перевести", {552, 176, 75, 25}},
        {findControl<QPushButton>(form(), "reciprocalButton"), "1/x", {590, 200, 37, 25}},
        {findControl<QPushButton>(form(), "bitwiseXorButton"), "нИЛИ", {632, 224, 57, 25}},
        {findControl<QPushButton>(form(), "shiftButton"), "сдвиг", {632, 272, 57, 25}},
        {findControl<QPushButton>(form(), "remainderButton"), "Остаток от деления", {400, 296, 153, 25}},
        {findControl<QPushButton>(form(), "pasteButton"), "Скопировать из буфера", {552, 320, 137, 25}},
        {findControl<QLabel>(form(), "cellNumberLabel"), "0", {392, 360, 6, 13}},
        {findControl<QSlider>(form(), "cellSlider"), "", {408, 360, 137, 25}},
        {findControl<QPushButton>(form(), "recallButton"), "Вспомнить", {552, 360, 65, 25}},
        {findControl<QLineEdit>(form(), "cellValueField"), "0", {416, 384, 121, 21}},
        {findControl<QPushButton>(form(), "addToCellButton"), "Прибавить", {616, 384, 73, 25}},
        {findControl<QPushButton>(form(), "changeOperationButton"), "Изменить действие", {696, 192, 137, 25}},
        {findControl<QLineEdit>(form(), "stepsBackField"), "1", {696, 216, 57, 21}},
        {findControl<QPushButton>(form(), "showChainButton"), "Показать память", {696, 288, 137, 25}},
        {findControl<QPlainTextEdit>(form(), "chainListing"), "", {696, 312, 137, 57}},
        {findControl<QLineEdit>(form(), "clipboardBuffer"), "", {688, 320, 17, 21}},
        {findControl<QLineEdit>(form(), "entryRegisterTrace"), "", {144, 416, 200, 21}},
        {findControl<QLineEdit>(form(), "resultCopyTrace"), "", {144, 536, 200, 21}},
        {findControl<QPushButton>(form(), "cellCodesTraceButton"), "Коды ячеек", {56, 448, 75, 25}},
        {findControl<QPushButton>(form(), "decimalTraceButton"), "Округление", {56, 472, 75, 25}},
        {findControl<QPushButton>(form(), "registersTraceButton"), "Регистры", {56, 496, 75, 25}},
        {findControl<QToolButton>(form(), "clearTracesButton"), "", {344, 416, 9, 145}},
    };
    for (const Case& c : cases) {
        const std::string name = c.control->objectName().toStdString();
        // Although hidden, each control must already have its place, since showing a group does
        // not have to move it.
        EXPECT_FALSE(c.control->isVisibleTo(&form())) << name;
        EXPECT_EQ(text(c.control), QString::fromUtf8(c.caption)) << name;
        EXPECT_EQ(c.control->geometry(), c.place) << name;
    }
    EXPECT_EQ(findControl<QLabel>(form(), "stepsBackLabel")->text(), QString::fromUtf8("Шагов назад"));
    EXPECT_EQ(findControl<QLabel>(form(), "stepsBackLabel")->pos(), QPoint(760, 224));
    EXPECT_EQ(findControl<QRadioButton>(form(), "degreesButton")->geometry(), QRect(3, 0, 70, 17));
    EXPECT_TRUE(findControl<QRadioButton>(form(), "degreesButton")->isChecked());
    EXPECT_FALSE(findControl<QRadioButton>(form(), "radiansButton")->isChecked());
    EXPECT_EQ(findControl<QCheckBox>(form(), "inverseFunctionBox")->text(), QString::fromUtf8("Обратная функция"));
    // The hint timer replaces the starting text at its first tick: look at a
    // window that has not run its event loop yet.
    const MainWindow fresh;
    // The line breaks fall in the middle of words and are part of the expected text.
    EXPECT_EQ(findControl<QPlainTextEdit>(fresh, "chainEditHintField")->toPlainText(),
              QString::fromUtf8("Жмите \"Изменить дейс\nтвие\", чтобы изменить з\nнак в памяти."));
    EXPECT_TRUE(findControl<QPlainTextEdit>(form(), "chainEditHintField")->isReadOnly());
    EXPECT_EQ(findControl<QSlider>(form(), "cellSlider")->minimum(), 0);
    // The slider runs from 0 to 49, which makes fifty positions.
    EXPECT_EQ(findControl<QSlider>(form(), "cellSlider")->maximum(), 49);
    EXPECT_EQ(findControl<QPushButton>(form(), "piButton")->font().pixelSize(), 16);
}

// ---------------------------------------------------------------- popup menu

TEST_F(MainWindowTest, ARightClickOpensThePopupMenuWithItsItems)
{
    // The point lies over the display, away from the keys, so nothing but the menu reacts.
    QTest::mouseMove(&form(), QPoint(200, 40));
    QTest::mouseClick(&form(), Qt::RightButton, Qt::NoModifier, QPoint(200, 40));
    EXPECT_TRUE(findControl<QMenu>(form(), "popupMenu")->isVisible());
    // The menu is hidden before its entries are read, as an open popup would take the input of
    // what follows; the actions stay in it.
    findControl<QMenu>(form(), "popupMenu")->hide();
    QStringList captions;
    for (QAction* a : findControl<QMenu>(form(), "popupMenu")->actions())
        captions << a->text();
    // The order counts as well as the words. The last entry carries a value in its text, here
    // "нет" as no logarithm has been taken yet.
    EXPECT_EQ(captions, QStringList({QString::fromUtf8("Подсчёт"), QString::fromUtf8("Режим"), QString::fromUtf8("Обложка"),
                                     QString::fromUtf8("Очистить ввод"), QString::fromUtf8("Спрятать"),
                                     QString::fromUtf8("Показать"), QString::fromUtf8("Лента"), QString::fromUtf8("Выход"),
                                     QString::fromUtf8("Последний логарифм: нет")}));
    // The display modes are check items, the current one checked.
    struct ModeCase {
        const char* action;
        DisplayMode mode;
    };
    QStringList modes;
    for (QAction* a : findControl<QAction>(form(), "displayModeMenu")->menu()->actions())
        modes << a->text();
    EXPECT_EQ(modes, QStringList({"1", "2", "3"}));
    for (const ModeCase& c : {ModeCase{"oneRowAction", DisplayMode::OneRow}, ModeCase{"twoRowsAction", DisplayMode::TwoRows},
                              ModeCase{"threeRowsAction", DisplayMode::ThreeRows}}) {
        findControl<QAction>(form(), c.action)->trigger();
        ASSERT_EQ(form().displayMode, c.mode);
        for (QAction* a : findControl<QAction>(form(), "displayModeMenu")->menu()->actions()) {
            EXPECT_TRUE(a->isCheckable()) << a->objectName().toStdString();
            // Exactly the action that was triggered is checked: the old mode has to lose its mark
            // when the new one gets it.
            EXPECT_EQ(a->isChecked(), a->objectName() == QLatin1String(c.action)) << c.action << " " << a->objectName().toStdString();
        }
    }
    // The diagnostic fields and buttons say what they show.
    for (QLineEdit* field : {findControl<QLineEdit>(form(), "entryRegisterTrace"), findControl<QLineEdit>(form(), "resultRegisterTrace"),
                             findControl<QLineEdit>(form(), "entryValuesTrace"), findControl<QLineEdit>(form(), "entryCellsTrace"),
                             findControl<QLineEdit>(form(), "resultTrace"), findControl<QLineEdit>(form(), "resultCopyTrace")}) {
        // Guards against a field that still shows its own kind and number as text instead of a
        // hint.
        EXPECT_FALSE(field->text().startsWith(QLatin1String("Edit"))) << field->objectName().toStdString();
        EXPECT_FALSE(field->placeholderText().isEmpty()) << field->objectName().toStdString();
    }
    EXPECT_EQ(findControl<QLineEdit>(form(), "entryRegisterTrace")->placeholderText(), QString::fromUtf8("Регистр ввода"));
}

TEST_F(MainWindowTest, ARightClickOnAControlOpensTheWindowsMenuToo)
{
    form().applyLayout(LayoutChange::ShowRadixGroup);
    QWidget* button = letterDigitKey(form(), 3);
    const QPoint p = button->geometry().center();
    // The event carries two positions, one in the button's own coordinates and one on the screen,
    // and both are derived from the same point of the window.
    QContextMenuEvent e(QContextMenuEvent::Mouse, button->mapFrom(&form(), p), form().mapToGlobal(p));
    // Qt passes a context menu event that a widget leaves alone on to its parent, and so it
    // reaches the window.
    QApplication::sendEvent(button, &e);
    EXPECT_TRUE(findControl<QMenu>(form(), "popupMenu")->isVisible());
    findControl<QMenu>(form(), "popupMenu")->hide();
}

// Triggers the actions directly without opening the menu, in one run where each step builds on the
// state left by the one before.
TEST_F(MainWindowTest, PopupItemsDoTheirCommands)
{
    type("4+5");
    findControl<QAction>(form(), "evaluateAction")->trigger();  // evaluate, then draw
    EXPECT_TRUE(rowShows({digit(9)}, LastX, ThirdRowY));

    findControl<QAction>(form(), "clearEntryAction")->trigger();  // "Очистить ввод" clears the entry: 4 / 0 / 4
    EXPECT_TRUE(rowShows({digit(4)}, LastX, FirstRowY));
    EXPECT_TRUE(rowShows({Zero}, LastX, SecondRowY));
    EXPECT_TRUE(rowShows({digit(4)}, LastX, ThirdRowY));
    // The value of the entry has to follow its digits to 0, so that later commands do not work
    // with the old 5.
    EXPECT_EQ(state().entryValue, 0.0);

    findControl<QAction>(form(), "oneRowAction")->trigger();
    EXPECT_EQ(form().displayMode, DisplayMode::OneRow);
    findControl<QAction>(form(), "twoRowsAction")->trigger();
    EXPECT_EQ(form().displayMode, DisplayMode::TwoRows);
    findControl<QAction>(form(), "threeRowsAction")->trigger();
    EXPECT_EQ(form().displayMode, DisplayMode::ThreeRows);

    findControl<QAction>(form(), "showDiagnosticsAction")->trigger();
    EXPECT_TRUE(findControl<QLineEdit>(form(), "entryValuesTrace")->isVisible());
    EXPECT_TRUE(findControl<QToolButton>(form(), "clearTracesButton")->isVisible());
    findControl<QAction>(form(), "hideDiagnosticsAction")->trigger();
    EXPECT_FALSE(findControl<QLineEdit>(form(), "entryValuesTrace")->isVisible());

    // Without a logarithm to show, the action leaves its own text as it was.
    findControl<QAction>(form(), "logarithmAction")->trigger();
    EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: нет"));
    type("C1000");
    form().run(commands::plain(Action::CommonLogarithm));
    // The common logarithm of 1000 is 3, and the menu entry takes the new value as soon as the
    // command has run.
    EXPECT_EQ(findControl<QAction>(form(), "logarithmAction")->text(), QString::fromUtf8("Последний логарифм: 3"));
}

// ---------------------------------------------------------------- what the calculator answers

TEST_F(MainWindowTest, TraceFieldsKeepTheNewestText)
{
    // Every value written into the entry adds its parts to the field.
    QLineEdit* parts = findControl<QLineEdit>(form(), "entryValuesTrace");
    parts->setText("abc");
    // click() works on a hidden button too, so the panel need not be opened; press() would
    // complain. Pi is added as its integer and fractional parts behind the text already there.
    findControl<QPushButton>(form(), "piButton")->click();
    EXPECT_EQ(parts->text(), "abc 3 0.14159265");
    // With the click before, 401 clicks add 13 characters each, 5213 in all, which takes the field
    // to its limit.
    for (int i = 0; i < 400; ++i)
        findControl<QPushButton>(form(), "piButton")->click();
    type("C");
    findControl<QPushButton>(form(), "integerPartButton")->click();  // 0
    // The length stays exactly at the limit, and the newest parts are at the end, so the text is
    // cut at the front.
    EXPECT_EQ(parts->text().size(), MainWindow::TraceFieldLimit);
    EXPECT_TRUE(parts->text().endsWith(" 3 0.14159265 0 0"));
    // The engine writes its trace as it evaluates.
    type("7");
    EXPECT_EQ(findControl<QLineEdit>(form(), "resultTrace")->text(), "7");
    EXPECT_EQ(findControl<QLineEdit>(form(), "resultCopyTrace")->text(), "7");
}

// The separator is looked up anew at each command, so a change of locale shows at the next
// evaluation without a restart.
TEST_F(MainWindowTest, EveryCommandTakesTheSeparatorOfTheLocale)
{
    // A QLocale built without arguments is a copy of the current default, kept here to be put
    // back.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German));
    // The number is typed with a point even in the German locale; the comma appears in what the
    // calculator writes.
    type("2+0.5");
    EXPECT_EQ(findControl<QLineEdit>(form(), "resultTrace")->text(), "2,5");
    QLocale::setDefault(old);
    // The same result is evaluated again under the old locale, and now the trace has a point.
    type("=");
    EXPECT_EQ(findControl<QLineEdit>(form(), "resultTrace")->text(), "2.5");
}

}  // namespace
}  // namespace velkor::testing
