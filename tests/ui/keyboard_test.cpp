// The usual keys of the main window: each does what its twin on the keypad,
// the keyboard or a button does, seen side by side in two windows; Tab
// walks the controls in reading order and ends on the calculator with its
// focus sign.

#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>

#include <functional>

#include "engine/radix_conversion.h"
#include "engine/tape_line.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/find_control.h"
#include "ui/main/letter_digit_button.h"

namespace velkor::testing {
namespace {

// The cells of a register up to its first empty one: "97 95 4 2 94".
std::string cellText(const DigitRegister& reg)
{
    std::string text;
    for (int i = 0; i < registerLength(reg); ++i)
        text += (i ? " " : "") + std::to_string(reg[i]);
    return text;
}

class KeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Side by side, so that the pointer reaches each of them.
        form().move(0, 0);
        twin_ = std::make_unique<MainWindow>();
        twin_->move(form().frameGeometry().right() + 4, 0);
        twin_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(twin_.get()));
        giveKeyboard(form());
    }
    void TearDown() override
    {
        twin_.reset();
        MainWindowTest::TearDown();
    }

    // The window hears keys while it is the active window and holds the
    // focus itself.
    static void giveKeyboard(MainWindow& window)
    {
        if (QApplication::activeWindow() != &window) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        window.setFocus();
    }
    static void key(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        giveKeyboard(window);
        QTest::keyClick(&window, key, modifiers);
    }
    static void typed(MainWindow& window, const char* text)
    {
        giveKeyboard(window);
        QTest::keyClicks(&window, QString::fromLatin1(text));
    }
    // A click on key k; then the pointer leaves the keypad, so that every
    // key shows its normal look again. The moves go to this window itself:
    // a panel key may widen both windows until they overlap.
    static void click(MainWindow& window, int k)
    {
        giveKeyboard(window);
        const KeyInfo& key = Keys[k];
        const QPoint centre((key.xFrom + key.xTo) / 2, window.keypadTop() + (key.yFrom + key.yTo) / 2);
        QTest::mouseMove(window.windowHandle(), centre);
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseMove(window.windowHandle(), QPoint(2, 2));
    }

    // Whether the two windows show and hold the same.
    ::testing::AssertionResult alike(const char* what)
    {
        // The keypad as the next timer pass draws it, in both.
        for (MainWindow* window : {&form(), twin_.get()})
            guarded([window] { window->redrawKeypad(); });
        const Snapshot& a = form().snapshot();
        const Snapshot& b = twin_->snapshot();
        auto failure = [&](const char* part) {
            return ::testing::AssertionFailure() << what << ": the " << part << " differs";
        };
        if (a.entry != b.entry)
            return failure("entry") << " (" << cellText(a.entry) << " against " << cellText(b.entry)
                                    << ")";
        if (a.operand != b.operand)
            return failure("operand");
        if (a.result != b.result)
            return failure("result");
        if (a.chainLength != b.chainLength)
            return failure("chain");
        if (form().backingImage() != twin_->backingImage()) {
            const QImage& x = form().backingImage();
            const QImage& y = twin_->backingImage();
            QRect box;
            for (int py = 0; py < std::min(x.height(), y.height()); ++py)
                for (int px = 0; px < std::min(x.width(), y.width()); ++px)
                    if (x.pixel(px, py) != y.pixel(px, py))
                        box |= QRect(px, py, 1, 1);
            return failure("picture") << " in " << box.x() << "," << box.y() << " " << box.width() << "x"
                                      << box.height() << " (sizes " << x.width() << "x" << x.height() << ", "
                                      << y.width() << "x" << y.height() << ")";
        }
        if (findControl<QPushButton>(form(), "squareRootButton")->isVisible() != findControl<QPushButton>(*twin_, "squareRootButton")->isVisible() ||
            letterDigitKey(form(), 0)->isVisible() != letterDigitKey(*twin_, 0)->isVisible())
            return failure("set of controls on show");
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<MainWindow> twin_;
};

// A key, and what its twin does, after the same typed start.
struct TwinCase {
    const char* name;
    const char* typedFirst;
    std::function<void(MainWindow&)> key;
    std::function<void(MainWindow&)> twin;
    // How often the key is pressed, each time beside its twin.
    int presses = 1;
};

TEST_F(KeyboardTest, EachKeyDoesWhatItsTwinDoes)
{
    using K = KeyboardTest;
    const TwinCase cases[] = {
        {"Delete is CE", "7+3", [](MainWindow& w) { K::key(w, Qt::Key_Delete); }, [](MainWindow& w) { K::click(w, 21); }},
        {"keypad Delete is CE", "7+3", [](MainWindow& w) { K::key(w, Qt::Key_Delete, Qt::KeypadModifier); },
         [](MainWindow& w) { K::click(w, 21); }},
        {"Escape is Сброс", "7+3", [](MainWindow& w) { K::key(w, Qt::Key_Escape); }, [](MainWindow& w) { K::click(w, 11); }},
        {"keypad Enter is Enter", "7+3", [](MainWindow& w) { K::key(w, Qt::Key_Enter, Qt::KeypadModifier); },
         [](MainWindow& w) { K::key(w, Qt::Key_Return); }},
        {"keypad plus", "7", [](MainWindow& w) { K::key(w, Qt::Key_Plus, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "+"); }},
        {"keypad minus", "7", [](MainWindow& w) { K::key(w, Qt::Key_Minus, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "-"); }},
        {"keypad times", "7", [](MainWindow& w) { K::key(w, Qt::Key_Asterisk, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "*"); }},
        {"keypad divide", "7", [](MainWindow& w) { K::key(w, Qt::Key_Slash, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "/"); }},
        {"keypad digit", "7", [](MainWindow& w) { K::key(w, Qt::Key_4, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "4"); }},
        {"keypad decimal comma", "7", [](MainWindow& w) { K::key(w, Qt::Key_Comma, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "."); }},
        {"keypad decimal point", "7", [](MainWindow& w) { K::key(w, Qt::Key_Period, Qt::KeypadModifier); },
         [](MainWindow& w) { K::typed(w, "."); }},
        // The main keyboard's comma means nothing where the locale writes a
        // decimal point.
        {"main comma", "7", [](MainWindow& w) { K::key(w, Qt::Key_Comma); }, [](MainWindow& w) { K::typed(w, "Q"); }},
        // F2 and F3 also close what they opened, as the keys do.
        {"F2 is Функции", "", [](MainWindow& w) { K::key(w, Qt::Key_F2); }, [](MainWindow& w) { K::click(w, 19); }, 2},
        {"F3 is Основание", "", [](MainWindow& w) { K::key(w, Qt::Key_F3); }, [](MainWindow& w) { K::click(w, 20); }, 2},
        {"Backspace takes back a fraction digit", "12.5", [](MainWindow& w) { K::key(w, Qt::Key_Backspace); },
         [](MainWindow& w) {
             K::key(w, Qt::Key_Escape);
             K::typed(w, "12.");
         }},
        {"Backspace takes back the point", "12.", [](MainWindow& w) { K::key(w, Qt::Key_Backspace); },
         [](MainWindow& w) {
             K::key(w, Qt::Key_Escape);
             K::typed(w, "12");
         }},
        {"Backspace after an operator", "7+36", [](MainWindow& w) { K::key(w, Qt::Key_Backspace); },
         [](MainWindow& w) {
             K::key(w, Qt::Key_Escape);
             K::typed(w, "7+3");
         }},
        {"Backspace of the last digit", "5", [](MainWindow& w) { K::key(w, Qt::Key_Backspace); },
         [](MainWindow& w) { K::key(w, Qt::Key_Escape); }},
    };
    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (MainWindow* window : {&form(), twin_.get()}) {
            window->run(commandOfCharacter('C'));
            typed(*window, c.typedFirst);
        }
        for (int press = 0; press < c.presses; ++press) {
            c.key(form());
            c.twin(*twin_);
            EXPECT_TRUE(alike(c.name)) << "press " << press + 1;
        }
        for (MainWindow* window : {&form(), twin_.get()})
            for (int code : {4, 10, 2, 6, 8})
                window->applyLayout(static_cast<velkor::LayoutChange>(code));
    }
}

TEST_F(KeyboardTest, BackspaceRepaintsTheEntryAndTheResult)
{
    type("7+12.5");
    QTest::keyClick(&form(), Qt::Key_Backspace);
    QTest::keyClick(&form(), Qt::Key_Backspace);
    // 7 + 12 = 19: the entry row shows 12, the result row 19.
    EXPECT_TRUE(rowShows({glyphOfCell(1).value(), glyphOfCell(2).value()}, rowEndX() - GlyphAdvance,
                         SecondRowY));
    EXPECT_TRUE(rowShows({glyphOfCell(1).value(), glyphOfCell(9).value()}, rowEndX() - GlyphAdvance,
                         ThirdRowY));
    EXPECT_EQ(state().chainLength, 1);
}

// Ctrl+C copies the answer, the result row; the button "Скопировать в
// буфер" the typed number. Ctrl+V pastes as the paste button does.
TEST_F(KeyboardTest, CopyAndPasteKeysUseTheClipboardAsTheButtonsDo)
{
    typed(form(), "12.5*3");
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "37.5");
    findControl<QPushButton>(form(), "copyButton")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3");
    // Ctrl+Insert, the other copy chord, alike.
    QTest::keyClick(&form(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "37.5");
    // What the row shows: 1 / 3 as 0.33333333.
    key(form(), Qt::Key_Escape);
    typed(form(), "1/3");
    QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.33333333");
    key(form(), Qt::Key_Escape);
    key(*twin_, Qt::Key_Escape);
    typed(*twin_, "12.5");
    typed(form(), "12.5");

    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keyClick(&form(), Qt::Key_V, Qt::ControlModifier);
    findControl<QPushButton>(*twin_, "pasteButton")->click();
    EXPECT_EQ(cellText(state().entry), "97 95 4 2 94");
    EXPECT_TRUE(alike("paste"));
    // The control characters of the two chords type nothing more.
    EXPECT_EQ(state().chainLength, 0);
}

// & | ^ ~ < > % type the integer operators, in either mode: each does what
// its button on the bitwise panel does.
TEST_F(KeyboardTest, TheIntegerOperatorsHaveTheirCharacters)
{
    struct Case {
        const char* key;
        std::function<void(MainWindow&)> twin;
        const char* typedAfter;
        const char* result;  // the result row, in both modes
    };
    const Case cases[] = {
        {"&", [](MainWindow& w) { findControl<QPushButton>(w, "bitwiseAndButton")->click(); }, "10", "8"},
        {"|", [](MainWindow& w) { findControl<QPushButton>(w, "bitwiseOrButton")->click(); }, "3", "15"},
        {"^", [](MainWindow& w) { findControl<QPushButton>(w, "bitwiseXorButton")->click(); }, "10", "6"},
        {"~", [](MainWindow& w) { findControl<QPushButton>(w, "bitwiseNotButton")->click(); }, "", "\u221213"},
        {"<", [](MainWindow& w) { findControl<QPushButton>(w, "shiftButton")->click(); }, "2", "48"},
        {">", [](MainWindow& w) { w.run(commands::plain(Action::ShiftRight)); }, "2", "3"},
        {"%", [](MainWindow& w) { findControl<QPushButton>(w, "remainderButton")->click(); }, "5", "2"},
    };
    for (const bool integerMode : {false, true}) {
        for (MainWindow* window : {&form(), twin_.get()})
            window->run(commands::setIntegerMode(integerMode));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(integerMode ? "integer mode, " : "normal mode, ") + c.key);
            for (MainWindow* window : {&form(), twin_.get()}) {
                key(*window, Qt::Key_Escape);
                typed(*window, "12");
            }
            typed(form(), c.key);
            guarded([&] { c.twin(*twin_); });
            typed(form(), c.typedAfter);
            typed(*twin_, c.typedAfter);
            EXPECT_EQ(registerText(state().result), c.result);
            EXPECT_TRUE(alike(c.key));
        }
    }
    // The shift of the integer mode takes the whole word; outside it the
    // 32-bit view, the count modulo 32.
    key(form(), Qt::Key_Escape);
    typed(form(), "1<40");
    EXPECT_EQ(registerText(state().result), "1099511627776");
    form().run(commands::setIntegerMode(false));
    key(form(), Qt::Key_Escape);
    typed(form(), "1<40");
    EXPECT_EQ(registerText(state().result), "256");
    EXPECT_TRUE(reports_.empty());
}

// In the integer mode Ctrl+C copies the result's digits in the base, with no
// prefix and no grouping, and Ctrl+V reads the radix prefixes, letters in
// either case and the separators; a number beyond the word or a text that is
// no integer is refused with a message and the entry stays. Outside the mode
// the clipboard carries decimal text, and a prefixed integer pastes too.
TEST_F(KeyboardTest, TheClipboardInTheIntegerMode)
{
    const auto copied = [&] {
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    const auto paste = [&](const char* text) {
        reports_.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(&form(), Qt::Key_V, Qt::ControlModifier);
        return QString::fromStdString(registerText(state().entry));
    };
    form().run(commands::setWordSize(WordSize::Bits8));
    form().run(commands::setIntegerMode(true));
    form().run(commands::setRadix(16));
    giveKeyboard(form());
    typed(form(), "ff");
    EXPECT_EQ(copied(), "ff");
    form().run(commands::setRadix(10));
    EXPECT_EQ(copied(), "-1");
    form().run(commands::setRadix(2));
    EXPECT_EQ(copied(), "11111111");
    form().run(commands::setUnsigned(true));
    form().run(commands::setRadix(10));
    EXPECT_EQ(copied(), "255");

    EXPECT_EQ(paste("0x7F"), "127");
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(paste("$a_B"), "171");
    EXPECT_EQ(paste("0b1000'0001"), "129");
    EXPECT_EQ(paste(" 0o 17 "), "129") << "a space stands only between digits";
    EXPECT_EQ(reports_, std::vector<QString>{QStringLiteral("Текст не является целым числом.")});
    EXPECT_EQ(paste("0x100"), "129");
    EXPECT_EQ(reports_, std::vector<QString>{QStringLiteral("Число не помещается в слово.")});
    EXPECT_EQ(paste("12.5"), "129");
    EXPECT_EQ(reports_, std::vector<QString>{QStringLiteral("Текст не является целым числом.")});
    form().run(commands::setRadix(16));
    EXPECT_EQ(paste("1 0"), "10") << "no prefix: digits of the base";

    // Outside the mode: decimal text out, decimal or prefixed text in.
    form().run(commands::setIntegerMode(false));
    key(form(), Qt::Key_Escape);
    typed(form(), "ff");
    EXPECT_EQ(copied(), "255");
    EXPECT_EQ(paste("0x1F"), "1f");
    EXPECT_EQ(paste("10"), "a");
    EXPECT_TRUE(reports_.empty());
}

// A chord with Ctrl is a shortcut, as in every edit field: the character
// that the X server delivers with it types nothing. (Ctrl+minus, the zoom
// chord, pushed a subtraction; Ctrl+Shift+8 a multiplication.)
// Where the locale writes the decimal separator as a comma (ru_RU, the
// program's first audience), the main keyboard's comma types the point:
// 1,5 + 1 is 2.5, not 16. The point types it in every locale.
TEST_F(KeyboardTest, TheCommaTypesThePointWhereTheLocaleWritesAComma)
{
    struct Case {
        QLocale locale;
        const char* typed;
        double result;
    };
    const Case cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), "1,5+1", 2.5},
        {QLocale(QLocale::Russian, QLocale::Russia), "1.5+1", 2.5},
        {QLocale(QLocale::German, QLocale::Germany), "0,25+1", 1.25},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,5+1", 16},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1.5+1", 2.5},
    };
    const QLocale old;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        key(form(), Qt::Key_Escape);
        typed(form(), c.typed);
        EXPECT_EQ(valueOfRegister(state().result, 10), c.result)
            << c.locale.name().toStdString() << " " << c.typed;
    }
    QLocale::setDefault(old);
}

// A layout without Latin letters: the key A types ф, the key C с. The
// letter goes by the key's Latin letter (the X server's key code), so in
// base 16 the key A types the digit a and Shift with the key C the digit c.
TEST_F(KeyboardTest, LetterKeysOfARussianLayoutTypeTheirLatinLetters)
{
    struct Press {
        int key;  // Qt's code for the Cyrillic letter
        quint32 scanCode;
        const char* text;  // UTF-8
        Qt::KeyboardModifiers modifiers;
    };
    auto press = [&](const Press& p) {
        giveKeyboard(form());
        QKeyEvent down(QEvent::KeyPress, p.key, p.modifiers, p.scanCode, 0, 0, QString::fromUtf8(p.text));
        QApplication::sendEvent(&form(), &down);
        QKeyEvent up(QEvent::KeyRelease, p.key, p.modifiers, p.scanCode, 0, 0, QString::fromUtf8(p.text));
        QApplication::sendEvent(&form(), &up);
    };
    const Press keyA{0x0424, 38, "ф", Qt::NoModifier};
    const Press shiftKeyC{0x0421, 54, "С", Qt::ShiftModifier};
    form().run(commands::setRadix(16));
    key(form(), Qt::Key_Escape);
    typed(form(), "1");
    press(keyA);
    press(shiftKeyC);
    EXPECT_EQ(cellText(state().entry), "97 95 1 10 12 94");
    // In base 10 the same capital clears everything.
    form().run(commands::setRadix(10));
    typed(form(), "7+8");
    press(shiftKeyC);
    EXPECT_EQ(state().chainLength, 0);
    EXPECT_EQ(cellText(state().entry), "97 95 100 94");
    // Ctrl with the key C copies the result row; with the key V it pastes.
    typed(form(), "6*7");
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    press({0x0421, 54, "\x03", Qt::ControlModifier});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "42");
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    press({0x041c, 55, "\x16", Qt::ControlModifier});
    EXPECT_EQ(cellText(state().entry), "97 95 5 94");
}

TEST_F(KeyboardTest, KeysHeldWithCtrlTypeNothing)
{
    struct Chord {
        const char* name;
        Qt::Key key;
        const char* text;  // what X11 delivers for the chord
        Qt::KeyboardModifiers modifiers;
    };
    const Chord chords[] = {
        {"Ctrl+minus", Qt::Key_Minus, "-", Qt::ControlModifier},
        {"Ctrl+plus", Qt::Key_Plus, "+", Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Shift+8", Qt::Key_Asterisk, "*", Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+period", Qt::Key_Period, ".", Qt::ControlModifier},
        {"Ctrl+keypad minus", Qt::Key_Minus, "-", Qt::ControlModifier | Qt::KeypadModifier},
        {"Ctrl+keypad times", Qt::Key_Asterisk, "*", Qt::ControlModifier | Qt::KeypadModifier},
    };
    for (const Chord& c : chords) {
        SCOPED_TRACE(c.name);
        for (MainWindow* window : {&form(), twin_.get()}) {
            window->run(commandOfCharacter('C'));
            typed(*window, "7+8");
        }
        giveKeyboard(form());
        QTest::sendKeyEvent(QTest::Click, &form(), c.key, QString::fromLatin1(c.text), c.modifiers);
        EXPECT_EQ(cellText(state().entry), "97 95 8 94");
        EXPECT_EQ(state().chainLength, 1);
        EXPECT_TRUE(alike(c.name));
    }
}

TEST_F(KeyboardTest, EditingKeysInAnEditFieldStayTheFieldsOwn)
{
    // The chain editor shows in a wide window.
    form().resize(900, form().height());
    QLineEdit* steps = findControl<QLineEdit>(form(), "stepsBackField");
    ASSERT_TRUE(steps->isVisible());
    type("34");
    steps->setFocus();
    QTest::keyClick(steps, Qt::Key_End);
    QTest::keyClick(steps, Qt::Key_Backspace);
    QTest::keyClick(steps, Qt::Key_Escape);
    EXPECT_EQ(steps->text(), "");
    EXPECT_EQ(cellText(state().entry), "97 95 3 4 94");
}

TEST_F(KeyboardTest, TabWalksTheControlsInReadingOrderAndEndsOnTheCalculator)
{
    // The width shows the function panels; F3 the radix group.
    form().resize(900, form().height());
    QTest::keyClick(&form(), Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_TRUE(findControl<QPushButton>(form(), "squareRootButton")->isVisible());
    ASSERT_TRUE(findControl<QPushButton>(form(), "radixButton")->isVisible());

    std::vector<QWidget*> visited;
    form().setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == &form())
            break;
        visited.push_back(now);
    }
    ASSERT_EQ(QApplication::focusWidget(), &form()) << "Tab never came back to the calculator";

    // Every control on show that Tab may reach, once each.
    std::vector<QWidget*> reachable;
    for (QWidget* control : form().findChildren<QWidget*>())
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            reachable.push_back(control);
    std::vector<QWidget*> sortedVisited = visited;
    std::sort(sortedVisited.begin(), sortedVisited.end());
    std::sort(reachable.begin(), reachable.end());
    EXPECT_EQ(sortedVisited, reachable);
    EXPECT_GE(visited.size(), 15u);
    for (std::size_t i = 1; i < visited.size(); ++i) {
        const QPoint a = visited[i - 1]->mapTo(&form(), QPoint(0, 0));
        const QPoint b = visited[i]->mapTo(&form(), QPoint(0, 0));
        EXPECT_TRUE(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()))
            << visited[i - 1]->objectName().toStdString() << " at (" << a.x() << ", " << a.y() << ") before "
            << visited[i]->objectName().toStdString() << " at (" << b.x() << ", " << b.y() << ")";
    }

    // The calculator shows that it has the keyboard: a frame in the
    // highlight colour around the client area, over the picture it draws.
    const QColor highlight = form().palette().color(QPalette::Active, QPalette::Highlight);
    const QImage shown = form().grab().toImage();
    for (const QPoint p : {QPoint(1, 150), QPoint(form().width() - 2, 150), QPoint(200, 1),
                           QPoint(5, form().height() - 2)})
        EXPECT_EQ(shown.pixelColor(p), highlight) << p.x() << ", " << p.y();
    // Typing goes to the calculator again.
    QTest::keyClicks(&form(), QStringLiteral("5"));
    EXPECT_EQ(cellText(state().entry), "97 95 5 94");

    // Backwards: Shift+Tab from the calculator reaches the last control.
    QTest::keyClick(&form(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), visited.back());
    const QImage left = form().grab().toImage();
    EXPECT_NE(left.pixelColor(1, 150), highlight) << "the sign stays when the calculator has lost the keyboard";
}

TEST_F(KeyboardTest, NoSignWhenTheMouseGaveTheKeyboard)
{
    const QColor highlight = form().palette().color(QPalette::Active, QPalette::Highlight);
    clickKey(7);
    EXPECT_NE(form().grab().toImage().pixelColor(1, 150), highlight);
}

}  // namespace
}  // namespace velkor::testing
