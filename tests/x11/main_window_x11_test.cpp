// The built program under a real X server: started from a working
// directory that holds a skin, driven with real pointer and key events by
// xdotool, and read back from a screenshot of the whole screen.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/test_skin.h"
#include "ui/main/keypad.h"
#include "ui/main/register_display.h"
#include "ui/skin/skin_store.h"
#include "ui/common/saved_state.h"
#include "x_client.h"
#include "tests/private_xdg.h"

namespace velkor::testing {
namespace {

// Polls until done() or the deadline has passed.
bool waitUntil(const std::function<bool()>& done, int deadlineMilliseconds = 10000)
{
    QDeadlineTimer deadline(deadlineMilliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QThread::msleep(20);
    }
    return true;
}

// The X server that the test runs under (tests/x11/with_xvfb.sh starts it
// and names it in DISPLAY).
class XServer {
public:
    bool running() const { return !qEnvironmentVariableIsEmpty("DISPLAY") && run("xdpyinfo >/dev/null 2>&1 && echo ok") == "ok\n"; }

    // Runs a shell command on this display; its standard output.
    std::string run(const std::string& command) const
    {
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            ::pclose(pipe);
        }
        return out;
    }
    QImage screenshot(const QString& file) const
    {
        run("import -window root -depth 8 png:" + file.toStdString() + " 2>/dev/null");
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }
    // The program's windows on screen (its popup menu among them).
    int visibleWindowsOfTheProgram() const
    {
        const std::string ids = run("xdotool search --onlyvisible --class velkor-calc 2>/dev/null");
        return int(std::count(ids.begin(), ids.end(), '\n'));
    }
};

class ProgramUnderX : public ::testing::Test {
protected:
    // Starts the program in workingDirectory, with VELKOR_SKIN_DIR naming
    // namedSkin; skin is where the pictures it should draw are.
    void start(const QString& workingDirectory, const QString& skin, const QString& namedSkin = {})
    {
        ASSERT_TRUE(x_.running()) << "no X server: run the test through tests/x11/with_xvfb.sh";
        skin_ = skin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(SkinDirectoryVariable, namedSkin);
        // The saved state of this test only, unless the test names one.
        for (const char* name : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QLatin1String(name), userDirectories_.path() + QLatin1Char('/') + QLatin1String(name));
        for (const QString& name : extraEnvironment_.keys())
            env.insert(name, extraEnvironment_.value(name));
        program_.setProcessEnvironment(env);
        program_.setWorkingDirectory(workingDirectory);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QStringLiteral(VELKOR_PROGRAM), {});
        ASSERT_TRUE(program_.waitForStarted(5000));
        window_ = x_.run("timeout 10 xdotool search --sync --onlyvisible --name 'Velkor-[^c]' | head -1");
        while (!window_.empty() && window_.back() == '\n')
            window_.pop_back();
        ASSERT_FALSE(window_.empty()) << "no window appeared";
        const std::string geometry = x_.run("xdotool getwindowgeometry --shell " + window_);
        ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &left_,
                              &top_, &width_, &height_),
                  4)
            << geometry;
        x_.run("xdotool windowfocus --sync " + window_);
    }
    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }

    void clickKey(int k)
    {
        const KeyInfo& key = Keys[k];
        const int x = left_ + (key.xFrom + key.xTo) / 2;
        const int y = top_ + 120 + (key.yFrom + key.yTo) / 2;
        x_.run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    void keys(const std::string& keys) { x_.run("xdotool key --delay 30 " + keys); }

    QImage glyph(int symbol) const { return skinFile(skin_, QString::fromStdString(glyphFile(symbol))); }
    // Whether the screen shows the glyphs of slots in a row from client
    // (firstX, y) on.
    bool rowShows(const QImage& screen, const std::vector<int>& glyphSlots, int firstX, int y) const
    {
        for (std::size_t i = 0; i < glyphSlots.size(); ++i)
            if (!drawnAt(screen, glyph(glyphSlots[i]), left_ + firstX + 25 * int(i), top_ + y))
                return false;
        return true;
    }
    QString shotFile() const { return shots_.path() + "/screen.png"; }
    // Whether the screen shows key k of the test skin in its normal look.
    bool keyShown(const QImage& screen, int k) const
    {
        return drawnAt(screen, testKeySkin(k, LookNormal), left_ + Keys[k].xFrom, top_ + 120 + Keys[k].yFrom);
    }
    // The centre of key k on the screen.
    std::string keyCentre(int k) const
    {
        const KeyInfo& key = Keys[k];
        return std::to_string(left_ + (key.xFrom + key.xTo) / 2) + " " +
               std::to_string(top_ + 120 + (key.yFrom + key.yTo) / 2);
    }
    // The pointer rests over the display, where it hovers no key.
    void pointerOverTheDisplay()
    {
        x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    }
    // How many error reports are open.
    int reportsShown() const
    {
        return std::stoi("0" + x_.run("xdotool search --onlyvisible --name '^velkor-calc$' 2>/dev/null | wc -l"));
    }



    // The first visible window whose name matches, waiting for it.
    // Starts the program in a fresh directory holding the test skin.
    void startWithTestSkin()
    {
        ASSERT_TRUE(testSkin_.isValid());
        writeTestSkin(testSkin_.path());
        start(testSkin_.path(), testSkin_.path());
    }
    std::string findWindow(const std::string& pattern) const
    {
        std::string id = x_.run("timeout 10 xdotool search --sync --onlyvisible --name '" + pattern + "' | head -1");
        while (!id.empty() && id.back() == '\n')
            id.pop_back();
        return id;
    }
    bool geometry(const std::string& window, int& left, int& top, int& width, int& height) const
    {
        const std::string shell = x_.run("xdotool getwindowgeometry --shell " + window);
        const std::size_t at = shell.find("X=");
        return at != std::string::npos &&
               std::sscanf(shell.c_str() + at, "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &left, &top, &width, &height) == 4;
    }

    XServer x_;
    QTemporaryDir userDirectories_;
    // Added to the program's environment by start().
    QProcessEnvironment extraEnvironment_;
    QTemporaryDir testSkin_;
    QProcess program_;
    QTemporaryDir shots_;
    QString skin_;
    std::string window_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The glyph of a digit is its place among the glyph symbols.
int digit(int d) { return d; }

TEST_F(ProgramUnderX, CalculatesWithMouseAndKeyboardAndEndsThroughThePopupMenu)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(width_, 407);
    EXPECT_EQ(height_, 343);

    clickKey(7);
    clickKey(12);  // +
    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    keys("2 5");
    // operand 7, entry 25, result 32, the operator glyph + at (W - 40, 30)
    const QImage plus = skinFile(skin_, "cif/+_1.bmp");
    QImage screen;
    const bool shown = waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(7)}, 332, 10) && rowShows(screen, {digit(2), digit(5)}, 307, 60) &&
               rowShows(screen, {digit(3), digit(2)}, 307, 110) && drawnAt(screen, plus, left_ + 367, top_ + 30) &&
               // the keypad, back after the wipes
               drawnAt(screen, skinFile(skin_, "but/L3a.bmp"), left_ + 224, top_ + 120 + 152);
    });
    EXPECT_TRUE(shown) << "the rows of 7 + 25 did not show";

    // Enter: the result becomes the entry; no operation is pending.
    keys("Return");
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(3), digit(2)}, 307, 60) && !drawnAt(screen, plus, left_ + 367, top_ + 30);
    })) << "Enter did not take the result";

    // The popup menu's last item but one is "Выход": open the menu, wait
    // until it is on screen, then choose the item from the keyboard.
    const int windowsBefore = x_.visibleWindowsOfTheProgram();
    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40) + " click 3");
    ASSERT_TRUE(waitUntil([&] { return x_.visibleWindowsOfTheProgram() > windowsBefore; }))
        << "the popup menu did not open";
    keys("Up Up Return");
    const bool finished = program_.waitForFinished(10000);
    ASSERT_TRUE(finished) << "the program did not end";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

// A number too long for the row is shown whole, its glyphs shrunk from the
// skin's pictures; the base stands at the foot of the rows.
TEST_F(ProgramUnderX, ALongNumberShowsWholeShrunkWithTheBaseBesideTheRows)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    pointerOverTheDisplay();
    const std::string typed = "77019527.49400001";
    std::string names;
    for (char c : typed)
        names += (c == '.' ? std::string("period") : std::string(1, c)) + " ";
    keys(names);
    GlyphRowReading row, mark;
    const bool shown = waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        const QRgb ground = screen.pixel(left_ + 2, top_ + 2);
        row = readTestGlyphRow(screen, QRect(left_, top_ + SecondRowY, width_ - GlyphAdvance, GlyphHeight), ground,
                               int(typed.size()));
        mark = readTestGlyphRow(screen, QRect(left_ + width_ - GlyphAdvance, top_ + ThirdRowY, GlyphAdvance, GlyphHeight),
                                ground, 2);
        return row.text() == typed && mark.text() == "10";
    });
    EXPECT_TRUE(shown) << "the entry row reads " << row.text() << ", the base " << mark.text();
    EXPECT_LT(row.worstDifference, 30.0);
    EXPECT_LT(mark.worstDifference, 30.0);
    // From the window's left edge, at one scale that keeps the glyphs'
    // proportions.
    EXPECT_EQ(row.ink.left(), left_);
    EXPECT_LT(row.scale, 1.0);
    EXPECT_NEAR(row.ink.height(), 40 * row.scale, 1.5);
    EXPECT_FALSE(row.ink.intersects(mark.ink));
}

// The usual keys, as the X server sends them: the numeric keypad's
// operator and decimal key (with a point or a comma), Backspace, Delete and
// Escape.
TEST_F(ProgramUnderX, TheUsualKeysEditAndClear)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    const int point = glyphOfCell(CellPoint).value();

    for (const char* decimalKey : {"KP_Decimal", "KP_Separator"}) {
        SCOPED_TRACE(decimalKey);
        keys("Escape 4 KP_Add 1 2 BackSpace " + std::string(decimalKey) + " 5");
        // operand 4, entry 1.5, result 5.5
        QImage screen;
        EXPECT_TRUE(waitUntil([&] {
            screen = x_.screenshot(shotFile());
            return rowShows(screen, {digit(4)}, 332, 10) && rowShows(screen, {digit(1), point, digit(5)}, 282, 60) &&
                   rowShows(screen, {digit(5), point, digit(5)}, 282, 110);
        })) << "4 + 12, Backspace, the keypad's decimal key and 5 did not give 4 + 1.5";
    }

    // Delete clears the entry as CE does: the result row shows 4 + 0 at once.
    keys("Delete");
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(0)}, 332, 60) && rowShows(screen, {digit(4)}, 332, 10) &&
               rowShows(screen, {digit(4)}, 332, 110);
    })) << "Delete did not clear the entry";
    // Escape clears everything.
    keys("Escape");
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(0)}, 332, 10) && rowShows(screen, {digit(0)}, 332, 60) &&
               rowShows(screen, {digit(0)}, 332, 110);
    })) << "Escape did not clear everything";
}

// The integer operators' characters, most of them shifted on the US layout,
// typed through the X server: 12 & 10 gives 8, 12 ^ 10 gives 6, 1 < 4 gives
// 16, 17 % 5 gives 2, 40 > 3 gives 5.
TEST_F(ProgramUnderX, TheIntegerOperatorsAreTypedWithTheirCharacters)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    pointerOverTheDisplay();
    struct Case {
        const char* keys;
        std::vector<int> result;  // the result row's glyphs
    };
    const Case cases[] = {
        {"1 2 ampersand 1 0", {digit(8)}},
        {"1 2 asciicircum 1 0", {digit(6)}},
        {"1 less 4", {digit(1), digit(6)}},
        {"1 7 percent 5", {digit(2)}},
        {"4 0 greater 3", {digit(5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        keys(std::string("Escape ") + c.keys);
        EXPECT_TRUE(waitUntil([&] {
            const QImage screen = x_.screenshot(shotFile());
            return rowShows(screen, c.result, 357 - 25 * int(c.result.size()), 110);
        })) << "the result row did not show the operator's result";
    }
}

// Under the Russian layout, whose letter keys carry no Latin letter (C
// types с, V м), the chords and the letter keys go by the key's Latin
// letter: Ctrl+C copies the result row, Ctrl+V pastes, Shift with the key C
// clears everything; the layout's point key types the point.
TEST_F(ProgramUnderX, UnderTheRussianLayoutKeysWorkByTheirLatinLetters)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    struct LatinLayoutBack {
        const XServer& x;
        ~LatinLayoutBack() { x.run("setxkbmap us"); }
    } latinBack{x_};
    x_.run("setxkbmap ru");
    ASSERT_NE(x_.run("setxkbmap -query").find("ru"), std::string::npos);
    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    const int point = glyphOfCell(CellPoint).value();

    // 12.5 x 3 (the Russian point key is where the Latin slash is), then
    // Ctrl with the key C: the result row on the clipboard.
    keys("Escape 1 2 period 5 KP_Multiply 3");
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(3), digit(7), point, digit(5)}, 257, 110);
    })) << "12.5 x 3 did not give 37.5";
    x_.run("printf old | xclip -selection clipboard -i >/dev/null 2>&1");
    keys("ctrl+Cyrillic_es");
    std::string copied;
    EXPECT_TRUE(waitUntil([&] {
        copied = x_.run("timeout 2 xclip -o -selection clipboard 2>/dev/null");
        return copied == "37.5";
    })) << "Ctrl+C under the Russian layout copied '" << copied << "'";

    // Ctrl with the key V pastes.
    x_.run("printf 42 | xclip -selection clipboard -i >/dev/null 2>&1");
    keys("ctrl+Cyrillic_em");
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(4), digit(2)}, 307, 60);
    })) << "Ctrl+V under the Russian layout did not paste 42";

    // Shift with the key C is the capital C: everything is cleared.
    keys("shift+Cyrillic_ES");
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(0)}, 332, 10) && rowShows(screen, {digit(0)}, 332, 60) &&
               rowShows(screen, {digit(0)}, 332, 110);
    })) << "Shift+С under the Russian layout did not clear everything";
}

// The menu window's "Треугольники" opens the triangle solver; 3, 4 and 5
// typed into its side fields and "Решить" draw the right triangle with its
// vertices where a triangle of those sides belongs, to scale.
TEST_F(ProgramUnderX, SolvesATriangleTypedIntoTheSolverAndDrawsIt)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    keys("M");
    const std::string menu = findWindow("^Меню и настройки");
    ASSERT_FALSE(menu.empty()) << "no menu window";
    int menuLeft = 0, menuTop = 0, w = 0, h = 0;
    ASSERT_TRUE(geometry(menu, menuLeft, menuTop, w, h));
    // "Треугольники": 99 x 25 at (40, 56) of the menu window.
    x_.run("xdotool mousemove " + std::to_string(menuLeft + 89) + " " + std::to_string(menuTop + 68) + " click 1");
    const std::string solver = findWindow("^Решение треугольников");
    ASSERT_FALSE(solver.empty()) << "the triangle solver did not open";
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(geometry(solver, left, top, width, height));
    x_.run("xdotool windowraise " + solver + " windowfocus --sync " + solver);

    // The side fields a, b and c: 120 x 24 at x 192, y 32, 60 and 88.
    const char* const sides[] = {"3", "4", "5"};
    for (int i = 0; i < 3; ++i) {
        x_.run("xdotool mousemove " + std::to_string(left + 252) + " " + std::to_string(top + 44 + 28 * i) +
               " click 1");
        x_.run(std::string("xdotool type --delay 40 ") + sides[i]);
    }
    x_.run("xdotool mousemove " + std::to_string(left + 252) + " " + std::to_string(top + 217) + " click 1");

    // The drawing fills the window right of x 452, 8 pixels from its edges,
    // and keeps 30 pixels free around the triangle. A at the left end of
    // side c, B at its right end, C 3.2 along and 2.4 up.
    const double dw = width - 460, dh = height - 16, margin = 30;
    const double scale = std::min((dw - 2 * margin) / 5.0, (dh - 2 * margin) / 2.4);
    const double x0 = left + 452 + (dw - 5 * scale) / 2;
    const double base = top + 8 + (dh + 2.4 * scale) / 2;
    const double vertices[3][2] = {{x0, base}, {x0 + 5 * scale, base}, {x0 + 3.2 * scale, base - 2.4 * scale}};
    const QColor outline(0, 0, 160);
    QImage screen;
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        for (const auto& v : vertices)
            if (screen.pixelColor(int(v[0]), int(v[1])) != outline)
                return false;
        return true;
    })) << "the triangle 3-4-5 is not drawn at its place";
}

TEST_F(ProgramUnderX, DrawsTheShippedSkinNamedInTheEnvironment)
{
    // The committed skins, named as scripts/run.sh names them, for a program
    // started elsewhere: it draws the default one.
    const QString skins = qEnvironmentVariable(SkinDirectoryVariable);
    ASSERT_FALSE(skins.isEmpty()) << SkinDirectoryVariable << " names no skins";
    const QString assets = skins + QLatin1Char('/') + QLatin1String(DefaultSkinId);
    for (const std::string& name : {keySkinFile(0, LookNormal), glyphFile(digit(9)), glyphFile(digit(0))})
        ASSERT_TRUE(QFile::exists(assets + "/" + QString::fromStdString(name))) << "the committed skin lacks " << name;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    start(elsewhere.path(), assets, skins);
    ASSERT_FALSE(HasFatalFailure());
    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    keys("9 0");
    QImage screen;
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(9), digit(0)}, 307, 60) && rowShows(screen, {digit(9), digit(0)}, 307, 110) &&
               drawnAt(screen, skinFile(skin_, "but/B0a.bmp"), left_ + 48, top_ + 120 + 152);
    })) << "the shipped skin did not show 90";
}

// The graph window under X: opened from the menu window, the field shown,
// y = x drawn from typed coefficients and read back from the screen; the
// field's menu puts the picture on the X clipboard as PNG.
TEST_F(ProgramUnderX, PlotsTheTypedFunctionAndCopiesThePicture)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());

    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };
    auto find = [&](const std::string& name, Place& place) {
        const std::string id = findWindow(name);
        return !id.empty() && geometry(id, place.x, place.y, place.w, place.h);
    };
    auto click = [&](const Place& in, int x, int y, int button = 1) {
        const std::string at = std::to_string(in.x + x) + " " + std::to_string(in.y + y);
        // What the click does is waited for by the next step: the window it
        // opens is searched for, and the keys typed after it reach the
        // program after the click (the server keeps the order of input).
        x_.run("xdotool mousemove " + std::to_string(in.x + x + 1) + " " + std::to_string(in.y + y) +
               " mousemove " + at + " click " + std::to_string(button));
    };

    x_.run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    keys("M");
    Place menu, graph, field;
    ASSERT_TRUE(find("^Меню и настройки", menu)) << "no menu window";
    click(menu, 88, 100);  // Графики
    ASSERT_TRUE(find("^Графики функций$", graph)) << "no graph window";
    x_.run("xdotool search --onlyvisible --name '^Графики функций$' windowfocus --sync %1 2>/dev/null");
    click(graph, 61, 60);  // Поле
    ASSERT_TRUE(find("^Поле графика$", field)) << "no field";
    click(graph, 572, 50);  // the coefficients
    keys("ctrl+a");
    x_.run("xdotool type --delay 30 '1;0'");
    click(graph, 340, 132);  // Рисовать выбранную функцию:

    // The field hangs under the graph window; y = x through its middle at
    // 45 degrees, a unit being a twentieth of its width.
    const QColor curve(0, 70, 220);
    auto lineShown = [&](const QImage& shot, int left, int top, int w, int h) {
        const double unit = w / 20.0;
        for (int k = -3; k <= 3; ++k) {
            const int cx = left + int(std::lround(w / 2 + unit * k));
            const int cy = top + int(std::lround(h / 2 - unit * k));
            bool near = false;
            for (int y = cy - 1; y <= cy + 1; ++y)
                for (int x = cx - 1; x <= cx + 1; ++x)
                    near = near || (shot.rect().contains(x, y) && shot.pixelColor(x, y) == curve);
            if (!near)
                return false;
        }
        return shot.pixelColor(left + 2, top + h / 2) == QColor(Qt::black);
    };
    QImage screen;
    EXPECT_TRUE(waitUntil([&] {
        find("^Поле графика$", field);
        screen = x_.screenshot(shotFile());
        return field.y == graph.y + graph.h && lineShown(screen, field.x, field.y, field.w, field.h);
    })) << "y = x is not on the screen; field at " << field.x << "," << field.y << " " << field.w << "x" << field.h;

    // "Скопировать рисунок", the only item of the field's menu, once the
    // menu is on the screen below and right of the pointer.
    const QImage beforeTheMenu = screen;
    const QRect underTheMenu(field.x + 104, field.y + 64, 40, 12);
    click(field, 100, 60, 3);
    ASSERT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return screen.copy(underTheMenu) != beforeTheMenu.copy(underTheMenu);
    })) << "the field's menu did not open";
    keys("Down Return");
    const QString png = shots_.path() + "/copied.png";
    EXPECT_TRUE(waitUntil([&] {
        return x_.run("xclip -selection clipboard -t TARGETS -o 2>/dev/null").find("image/png") != std::string::npos;
    })) << "no image on the clipboard";
    x_.run("xclip -selection clipboard -t image/png -o > " + png.toStdString() + " 2>/dev/null");
    const QImage copied = QImage(png, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(field.w, field.h));
    EXPECT_TRUE(lineShown(copied, 0, 0, field.w, field.h));
}

// Keyboard keys wipe the window and draw it again; a pixel of the keypad,
// read from the server as fast as it can be read for a while after each key,
// never shows anything but its key.
TEST_F(ProgramUnderX, APixelOfTheKeypadNeverLeavesItsColourWhileKeysAreTyped)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    XClient client(qEnvironmentVariable("DISPLAY").toStdString());
    ASSERT_TRUE(client.usable());
    pointerOverTheDisplay();

    // Inside the plus key, off its frame and its diagonal.
    const int dx = 20, dy = 6;
    const int x = left_ + Keys[12].xFrom + dx, y = top_ + 120 + Keys[12].yFrom + dy;
    const unsigned face = testKeySkin(12, LookNormal).pixel(dx, dy) & 0xFFFFFFu;
    ASSERT_TRUE(waitUntil([&] { return client.pixel(x, y) == face; })) << "the keypad is not drawn";

    struct Key {
        const char* name;
        bool shift;
    };
    const Key keys[] = {{"c", true}, {"1", false},           {"2", false}, {"KP_Add", false},
                        {"3", false}, {"4", false},          {"Return", false}, {"c", true},
                        {"5", false}, {"KP_Multiply", false}, {"2", false}, {"comma", false},
                        {"7", false}};
    int polls = 0;
    int changed = 0;
    std::string firstChange;
    for (const Key& key : keys) {
        client.pressKey(key.name, key.shift);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < end) {
            ++polls;
            if (const unsigned pixel = client.pixel(x, y); pixel != face && ++changed == 1) {
                char text[64];
                std::snprintf(text, sizeof text, "%06x after %s", pixel, key.name);
                firstChange = text;
            }
        }
    }
    EXPECT_EQ(changed, 0) << "of " << polls << " reads; the first: " << firstChange;
    EXPECT_GT(polls, int(std::size(keys)) * 10);
    // The keys arrived: 5 * 27 is 135.
    QImage screen;
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(5)}, 332, 10) && rowShows(screen, {digit(2), digit(7)}, 307, 60) &&
               rowShows(screen, {digit(1), digit(3), digit(5)}, 282, 110);
    })) << "the typed keys did not reach the calculator";
}

// Clicks at a normal pace: the second of two clicks on 0 comes as the second
// press of a double click, and is typed all the same.
TEST_F(ProgramUnderX, ClicksOneHundredAndFiftyMillisecondsApartAreAllTyped)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    x_.run("xdotool mousemove " + keyCentre(1) + " click 1 sleep 0.15 mousemove " + keyCentre(0) +
           " click 1 sleep 0.15 click 1");
    QImage screen;
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(1), digit(0), digit(0)}, 282, 60) &&
               rowShows(screen, {digit(1), digit(0), digit(0)}, 282, 110);
    })) << "1, 0, 0 did not show 100";

    // Clear all, then 5 and 5.
    x_.run("xdotool mousemove " + keyCentre(11) + " click 1 sleep 0.5 mousemove " + keyCentre(5) +
           " click 1 sleep 0.15 click 1");
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(5), digit(5)}, 307, 60);
    })) << "5, 5 did not show 55";
}

// A key skin cut short is a failed load: one report, and the key is not
// drawn, neither as garbage nor at all.
TEST_F(ProgramUnderX, ATruncatedKeySkinGivesOneReportAndAnUndrawnKey)
{
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    writeTestSkin(skin.path());
    {
        QFile file(skin.path() + "/but/B+a.bmp");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(1500));
    }
    start(skin.path(), skin.path());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return reportsShown() >= 1; })) << "no report";
    EXPECT_EQ(reportsShown(), 1);

    // Closed, it does not come back, neither for the keypad passes of the
    // keys typed then: each key draws the keypad again, and a report of the
    // first key would stand open before the second one is drawn.
    x_.run("xdotool search --onlyvisible --name '^velkor-calc$' windowfocus --sync");
    x_.run("xdotool key Return");
    ASSERT_TRUE(waitUntil([&] { return reportsShown() == 0; })) << "the report did not close";
    x_.run("xdotool search --onlyvisible --name '^Velkor-' windowfocus --sync");
    pointerOverTheDisplay();
    QImage screen;
    keys("1");
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(1)}, 332, 60);
    })) << "the first key did not show";
    keys("2");
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(1), digit(2)}, 307, 60);
    })) << "the second key did not show: a report took the keyboard";
    EXPECT_EQ(reportsShown(), 0);

    const KeyInfo& plus = Keys[12];
    int drawn = 0;
    for (int y = plus.yFrom; y <= plus.yTo; ++y)
        for (int x = plus.xFrom; x <= plus.xTo; ++x)
            if ((screen.pixel(left_ + x, top_ + 120 + y) & 0xFFFFFFu) != 0xF0F0F0u)
                ++drawn;
    EXPECT_EQ(drawn, 0) << "pixels of the plus key are drawn";
    // The keys before it in the pass are there.
    EXPECT_TRUE(drawnAt(screen, skinFile(skin_, "but/L2a.bmp"), left_ + Keys[11].xFrom, top_ + 120 + Keys[11].yFrom));
}

// A figure of the program's process from /proc (a "key: value" line).
std::int64_t processFigure(qint64 pid, const char* file, const char* key)
{
    QFile in(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : in.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A key skin removed while the program runs leaves the screen with no key
// pressed, is reported once, and comes back with its file.
TEST_F(ProgramUnderX, ARemovedKeySkinLeavesTheScreenWithoutAKeyPress)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    pointerOverTheDisplay();
    const KeyInfo& seven = Keys[7];
    QImage screen;
    ASSERT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return keyShown(screen, 7);
    })) << "the key 7 is not drawn";

    ASSERT_TRUE(QFile::rename(testSkin_.path() + "/but/B7a.bmp", testSkin_.path() + "/B7a.away"));
    const auto keyBlank = [&] {
        for (int y = seven.yFrom; y <= seven.yTo; ++y)
            for (int x = seven.xFrom; x <= seven.xTo; ++x)
                if ((screen.pixel(left_ + x, top_ + 120 + y) & 0xFFFFFFu) != 0xF0F0F0u)
                    return false;
        return true;
    };
    // The report may open over the key: it is closed first, so that it
    // hides nothing of the keypad when the key is looked at.
    ASSERT_TRUE(waitUntil([&] { return reportsShown() == 1; })) << "the removal is not reported";
    x_.run("xdotool search --onlyvisible --name '^velkor-calc$' windowfocus --sync");
    x_.run("xdotool key Return");
    ASSERT_TRUE(waitUntil([&] { return reportsShown() == 0; })) << "the report did not close";
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return keyBlank();
    })) << "the removed key stays on the screen";

    ASSERT_TRUE(QFile::rename(testSkin_.path() + "/B7a.away", testSkin_.path() + "/but/B7a.bmp"));
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return keyShown(screen, 7);
    })) << "the key did not come back with its file";
    EXPECT_EQ(reportsShown(), 0);
}

// A key skin padded to 1 GiB (a sparse file) while the program runs is read
// no further than its picture: the key stays drawn, a digit typed after it
// shows, and the process reads and holds no more than a few megabytes for
// it.
TEST_F(ProgramUnderX, AKeySkinSparseTo1GiBCostsNoMoreThanItsPicture)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    pointerOverTheDisplay();
    const qint64 pid = program_.processId();
    QImage screen;
    ASSERT_TRUE(waitUntil([&] { return keyShown(screen = x_.screenshot(shotFile()), 7); }));
    const std::int64_t readBefore = processFigure(pid, "io", "rchar:");
    const std::int64_t residentBefore = processFigure(pid, "status", "VmHWM:");
    ASSERT_GE(readBefore, 0);
    ASSERT_GE(residentBefore, 0);

    ASSERT_EQ(::truncate(QFile::encodeName(testSkin_.path() + "/but/B7a.bmp").constData(), off_t(1) << 30), 0);
    keys("5");
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(5)}, 332, 60) && keyShown(screen, 7);
    })) << "the typed 5 or the key 7 is not on the screen";
    EXPECT_EQ(reportsShown(), 0);
    const std::int64_t read = processFigure(pid, "io", "rchar:") - readBefore;
    const std::int64_t resident = processFigure(pid, "status", "VmHWM:") - residentBefore;  // kB
    EXPECT_LT(read, std::int64_t(16) << 20) << "bytes read";
    EXPECT_LT(resident, 64 * 1024) << "kB more at the peak";
}

// Without a display that it can use, the program says so in one line of
// its own on the standard error and ends with status 1, not with Qt's abort.
TEST_F(ProgramUnderX, WithoutAUsableDisplayItSaysSoInOneLineAndEndsWithStatusOne)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> set;
    };
    const Case cases[] = {
        {"no display at all", {}},
        {"a display without its server", {{"DISPLAY", ":4711"}}},
        {"a Wayland session without its compositor", {{"WAYLAND_DISPLAY", "velkor-no-compositor"}, {"XDG_SESSION_TYPE", "wayland"}}},
        {"the Wayland platform without a compositor",
         {{"WAYLAND_DISPLAY", "velkor-no-compositor"}, {"QT_QPA_PLATFORM", "wayland"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            env.remove(name);
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        for (const auto& [name, value] : c.set)
            env.insert(name, value);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELKOR_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("velkor-calc: нет дисплея"))) << lines[0].toStdString();
    }
}

// How a run of the program ends.
enum class Ending { CloseButton, Sigterm, Sigint, Sighup, KillNine };

struct EndingCase {
    const char* name;
    Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class StateAcrossRuns : public ProgramUnderX, public ::testing::WithParamInterface<EndingCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state_.isValid());
        extraEnvironment_.insert(QStringLiteral("XDG_STATE_HOME"), state_.path());
    }
    QString stateFile() const { return state_.path() + QStringLiteral("/velkor-calc/state.txt"); }
    // The saved state as the file holds it now, if it reads.
    std::optional<SavedState> savedState() const
    {
        QFile file(stateFile());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const StateReading reading = readStateText(file.readAll());
        return reading.ok ? std::optional<SavedState>(reading.state) : std::nullopt;
    }
    // Clicks the client point (x, y) of the main window.
    void clickAt(int x, int y)
    {
        x_.run("xdotool mousemove " + std::to_string(left_ + x) + " " + std::to_string(top_ + y) + " click 1");
    }
    // Whether the entry row shows these digits, right-aligned as the
    // display aligns them against the window's width.
    bool entryShows(const QImage& screen, const std::vector<int>& digits) const
    {
        return rowShows(screen, digits, width_ - 50 - 25 * int(digits.size()), 60);
    }

    QTemporaryDir state_;
};

// 42 goes into memory cell 0 through the memory panel and "7 + 5" is left
// in progress; the program ends by its close button, by SIGTERM, SIGINT or
// SIGHUP, or by kill -9 once the file holds the change. The next start shows the
// calculation as it was, with the panels open, and "Вспомнить" brings back
// the 42.
TEST_P(StateAcrossRuns, TheNextStartFindsTheCellsAndTheCalculationAgain)
{
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    pointerOverTheDisplay();
    keys("4 2 F2");
    // "Управление памятью", then "Запомнить", as the window places them below
    // the keypad (its top at 120 with three register rows).
    ASSERT_TRUE(waitUntil([&] {
        int left = 0, top = 0;
        return geometry(window_, left, top, width_, height_) && width_ > 407;
    })) << "the function panels did not open";
    clickAt(476, 332);
    ASSERT_TRUE(waitUntil([&] {
        int left = 0, top = 0;
        return geometry(window_, left, top, width_, height_) && height_ >= 385;
    })) << "the memory panel did not open";
    clickAt(652, 372);
    pointerOverTheDisplay();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<SavedState> saved = savedState();
        return saved && saved->memoryCells[0] == 42.0;
    })) << "the cell was not written";
    // The last change: on screen, then ended at once, before its write is
    // due (kill -9 waits for the file).
    keys("Escape 7 plus 5");
    ASSERT_TRUE(waitUntil([&] {
        const QImage screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(7)}, width_ - 75, 10) && entryShows(screen, {digit(5)});
    })) << "7 + 5 did not show";
    if (GetParam().ending == Ending::KillNine) {
        ASSERT_TRUE(waitUntil(
            [&] {
                const std::optional<SavedState> saved = savedState();
                return saved && saved->entryText == QStringLiteral("5") && saved->chain.size() == 1;
            },
            20000))
            << "the change was not written";
    }
    switch (GetParam().ending) {
    case Ending::CloseButton:
        XClient(qEnvironmentVariable("DISPLAY").toStdString()).askToClose(std::stoul(window_));
        break;
    case Ending::Sigterm:
        program_.terminate();
        break;
    case Ending::Sigint:
        ::kill(pid_t(program_.processId()), SIGINT);
        break;
    case Ending::Sighup:
        ::kill(pid_t(program_.processId()), SIGHUP);
        break;
    case Ending::KillNine:
        program_.kill();
        break;
    }
    ASSERT_TRUE(program_.waitForFinished(10000)) << "the program did not end";
    if (GetParam().ending != Ending::KillNine) {
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program_.exitCode(), 0);
    }

    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(height_, 385) << "the memory panel did not come back";
    pointerOverTheDisplay();
    QImage screen;
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return rowShows(screen, {digit(7)}, width_ - 75, 10) && entryShows(screen, {digit(5)}) &&
               rowShows(screen, {digit(1), digit(2)}, width_ - 100, 110);
    })) << "the calculation 7 + 5 did not come back";
    // "Вспомнить" takes the selected cell into the entry.
    clickAt(584, 372);
    pointerOverTheDisplay();
    EXPECT_TRUE(waitUntil([&] {
        screen = x_.screenshot(shotFile());
        return entryShows(screen, {digit(4), digit(2)});
    })) << "the cell's 42 did not come back";
    EXPECT_EQ(reportsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, StateAcrossRuns,
                         ::testing::Values(EndingCase{"CloseButton", Ending::CloseButton},
                                           EndingCase{"Sigterm", Ending::Sigterm},
                                           EndingCase{"Sigint", Ending::Sigint},
                                           EndingCase{"Sighup", Ending::Sighup},
                                           EndingCase{"KillNine", Ending::KillNine}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// What is open on the desktop when the user logs out.
struct OpenAtLogout {
    const char* name;
    // The menu window's buttons clicked before the session ends, at their
    // centres in the menu window, each with the name of the window it opens.
    struct MenuClick {
        int x, y;
        const char* opens;
    };
    std::vector<MenuClick> menuClicks;
    // The window that then shows, besides the main window.
    const char* shows;
};

void PrintTo(const OpenAtLogout& open, std::ostream* out) { *out << open.name; }

class SessionEnd : public ProgramUnderX, public ::testing::WithParamInterface<OpenAtLogout> {};

// The desktop session ends (a logout): its manager asks every client to save
// itself for the shutdown and then to die. The program saves its state and
// ends, whatever window or modal box is open, with status 0 as after "Выход".
TEST_P(SessionEnd, TheProgramEndsWithTheSession)
{
    QProcess manager;
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager.start(QStringLiteral(VELKOR_SESSION_MANAGER), {});
    ASSERT_TRUE(manager.waitForStarted(5000));
    ASSERT_TRUE(manager.waitForReadyRead(5000)) << "the session manager gave no address";
    const QString address = QString::fromLocal8Bit(manager.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());
    extraEnvironment_.insert(QStringLiteral("SESSION_MANAGER"), address);
    startWithTestSkin();
    ASSERT_FALSE(HasFatalFailure());
    // A change that the logout must not lose.
    pointerOverTheDisplay();
    keys("7");
    ASSERT_TRUE(waitUntil([&] { return rowShows(x_.screenshot(shotFile()), {digit(7)}, 332, 60); })) << "7 did not show";

    const OpenAtLogout& open = GetParam();
    if (!open.menuClicks.empty()) {
        pointerOverTheDisplay();
        keys("M");
        const std::string menu = findWindow("^Меню и настройки");
        int left = 0, top = 0, width = 0, height = 0;
        ASSERT_TRUE(!menu.empty() && geometry(menu, left, top, width, height)) << "no menu window";
        for (const auto& [x, y, opens] : open.menuClicks) {
            x_.run("xdotool mousemove " + std::to_string(left + x) + " " + std::to_string(top + y) + " click 1");
            ASSERT_FALSE(findWindow(opens).empty()) << opens << " did not open";
        }
    }
    ASSERT_FALSE(findWindow(open.shows).empty()) << open.shows << " did not open";

    manager.write("end\n");
    ASSERT_TRUE(manager.waitForBytesWritten(5000));
    const bool finished = program_.waitForFinished(10000);
    manager.closeWriteChannel();
    manager.kill();
    manager.waitForFinished();
    ASSERT_TRUE(finished) << "the program outlived the session";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
    QFile state(userDirectories_.path() + QStringLiteral("/XDG_STATE_HOME/velkor-calc/state.txt"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly)) << "nothing was saved";
    const StateReading saved = readStateText(state.readAll());
    ASSERT_TRUE(saved.ok) << saved.fault.toStdString();
    EXPECT_EQ(saved.state.entryText, QStringLiteral("7"));
}

INSTANTIATE_TEST_SUITE_P(
    OpenWindows, SessionEnd,
    ::testing::Values(OpenAtLogout{"OnlyTheMainWindow", {}, "^Velkor-"},
                      OpenAtLogout{"TheFractionCalculatorAndTheGraphWindow",
                                   {{88, 36, "^Дробный калькулятор"}, {88, 100, "^Графики функций$"}},
                                   "^Графики функций$"},
                      OpenAtLogout{"TheHelpBox", {{88, 164, "^О программе"}}, "^О программе"}),
    [](const ::testing::TestParamInfo<OpenAtLogout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkor::testing

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
