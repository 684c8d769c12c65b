// The built program under a real X server: started from a working
// directory that holds a skin, driven with real pointer and key events by
// xdotool, and read back from a screenshot of the whole screen.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "tests/ui/test_skin.h"
#include "ui/main/keypad.h"
#include "ui/main/register_display.h"
#include "ui/main/skin_assets.h"

namespace velkor::testing {
namespace {

// Polls until done() or about ten seconds have passed.
bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 200; ++i) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

// An X server of its own, on a display number nobody uses.
class XServer {
public:
    XServer()
    {
        for (int n = 100 + int(::getpid() % 300); n < 1000; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            display_ = QStringLiteral(":%1").arg(n);
            server_.start(QStringLiteral("Xvfb"), {display_, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
            if (!server_.waitForStarted(5000))
                return;
            if (WaitUntil([this] { return Run("xdpyinfo >/dev/null 2>&1 && echo ok") == "ok\n"; }))
                return;
            server_.kill();
            server_.waitForFinished();
        }
        display_.clear();
    }
    ~XServer()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }
    bool Running() const { return !display_.isEmpty() && server_.state() == QProcess::Running; }
    QString Display() const { return display_; }

    // Runs a shell command on this display; its standard output.
    std::string Run(const std::string& command) const
    {
        const std::string line = "DISPLAY=" + display_.toStdString() + " " + command;
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            ::pclose(pipe);
        }
        return out;
    }
    QImage Screenshot(const QString& file) const
    {
        Run("import -window root -depth 8 png:" + file.toStdString() + " 2>/dev/null");
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

private:
    QString display_;
    QProcess server_;
};

class ProgramUnderX : public ::testing::Test {
protected:
    void Start(const QString& workingDirectory)
    {
        ASSERT_TRUE(x_.Running()) << "Xvfb did not start";
        skin_ = workingDirectory;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x_.Display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        program_.setProcessEnvironment(env);
        program_.setWorkingDirectory(workingDirectory);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QStringLiteral(VELKOR_PROGRAM), {});
        ASSERT_TRUE(program_.waitForStarted(5000));
        window_ = x_.Run("timeout 10 xdotool search --sync --onlyvisible --name 'Velkor-' | head -1");
        while (!window_.empty() && window_.back() == '\n')
            window_.pop_back();
        ASSERT_FALSE(window_.empty()) << "no window appeared";
        const std::string geometry = x_.Run("xdotool getwindowgeometry --shell " + window_);
        ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &left_,
                              &top_, &width_, &height_),
                  4)
            << geometry;
        x_.Run("xdotool windowfocus --sync " + window_);
    }
    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }

    void ClickKey(int k)
    {
        const KeyInfo& key = Keys[k];
        const int x = left_ + (key.xFrom + key.xTo) / 2;
        const int y = top_ + 120 + (key.yFrom + key.yTo) / 2;
        x_.Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    void Keys_(const std::string& keys) { x_.Run("xdotool key --delay 30 " + keys); }

    QImage Glyph(int slot) const { return SkinFile(skin_, QString::fromStdString(GlyphNames[slot])); }
    // Whether the screen shows the glyphs of slots in a row from client
    // (firstX, y) on.
    bool RowShows(const QImage& screen, const std::vector<int>& glyphSlots, int firstX, int y) const
    {
        for (std::size_t i = 0; i < glyphSlots.size(); ++i)
            if (!DrawnAt(screen, Glyph(glyphSlots[i]), left_ + firstX + 25 * int(i), top_ + y))
                return false;
        return true;
    }
    QString ShotFile() const { return shots_.path() + "/screen.png"; }

    XServer x_;
    QProcess program_;
    QTemporaryDir shots_;
    QString skin_;
    std::string window_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

int Digit(int d) { return d == 0 ? 0 : 5 * d; }

TEST_F(ProgramUnderX, CalculatesWithMouseAndKeyboardAndEndsThroughThePopupMenu)
{
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    WriteTestSkin(skin.path());
    Start(skin.path());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(width_, 407);
    EXPECT_EQ(height_, 343);

    ClickKey(7);
    ClickKey(12);  // +
    x_.Run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    Keys_("2 5");
    // operand 7, entry 25, result 32, the operator glyph + at (W - 40, 30)
    const QImage plus = SkinFile(skin_, "cif/+_1.bmp");
    QImage screen;
    const bool shown = WaitUntil([&] {
        screen = x_.Screenshot(ShotFile());
        return RowShows(screen, {Digit(7)}, 332, 10) && RowShows(screen, {Digit(2), Digit(5)}, 307, 60) &&
               RowShows(screen, {Digit(3), Digit(2)}, 307, 110) && DrawnAt(screen, plus, left_ + 367, top_ + 30) &&
               // the keypad, back after the wipes
               DrawnAt(screen, SkinFile(skin_, "but/L3a.bmp"), left_ + 224, top_ + 120 + 152);
    });
    EXPECT_TRUE(shown) << "the rows of 7 + 25 did not show";

    // Enter: the result becomes the entry; no operation is pending.
    Keys_("Return");
    EXPECT_TRUE(WaitUntil([&] {
        screen = x_.Screenshot(ShotFile());
        return RowShows(screen, {Digit(3), Digit(2)}, 307, 60) && !DrawnAt(screen, plus, left_ + 367, top_ + 30);
    })) << "Enter did not take the result";

    // The popup menu's last item but one is "Выход".
    // On a loaded machine the menu may open after the keys arrive; keys that
    // miss it are harmless (Up means nothing, Enter takes the result), so try
    // again, waiting longer each time.
    bool finished = false;
    for (int attempt = 1; attempt <= 5 && !finished; ++attempt) {
        x_.Run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40) + " click 3");
        QThread::msleep(300 * attempt);
        Keys_("Up Up Return");
        finished = program_.waitForFinished(2000 * attempt);
    }
    ASSERT_TRUE(finished) << "the program did not end";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

// The usual keys, as the X server sends them: the numeric keypad's
// operator and decimal key (with a point or a comma), Backspace, Delete and
// Escape.
TEST_F(ProgramUnderX, TheUsualKeysEditAndClear)
{
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    WriteTestSkin(skin.path());
    Start(skin.path());
    ASSERT_FALSE(HasFatalFailure());
    x_.Run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    const int point = GlyphSlotOfCell(CellPoint).value();

    for (const char* decimalKey : {"KP_Decimal", "KP_Separator"}) {
        SCOPED_TRACE(decimalKey);
        Keys_("Escape 4 KP_Add 1 2 BackSpace " + std::string(decimalKey) + " 5");
        // operand 4, entry 1.5, result 5.5
        QImage screen;
        EXPECT_TRUE(WaitUntil([&] {
            screen = x_.Screenshot(ShotFile());
            return RowShows(screen, {Digit(4)}, 332, 10) && RowShows(screen, {Digit(1), point, Digit(5)}, 282, 60) &&
                   RowShows(screen, {Digit(5), point, Digit(5)}, 282, 110);
        })) << "4 + 12, Backspace, the keypad's decimal key and 5 did not give 4 + 1.5";
    }

    // Delete clears the entry as CE does: the result row keeps 5.5 until the
    // next repaint.
    Keys_("Delete");
    EXPECT_TRUE(WaitUntil([&] {
        const QImage screen = x_.Screenshot(ShotFile());
        return RowShows(screen, {Digit(0)}, 332, 60) && RowShows(screen, {Digit(4)}, 332, 10) &&
               RowShows(screen, {Digit(5), point, Digit(5)}, 282, 110);
    })) << "Delete did not clear the entry";
    // Escape clears everything.
    Keys_("Escape");
    EXPECT_TRUE(WaitUntil([&] {
        const QImage screen = x_.Screenshot(ShotFile());
        return RowShows(screen, {Digit(0)}, 332, 10) && RowShows(screen, {Digit(0)}, 332, 60) &&
               RowShows(screen, {Digit(0)}, 332, 110);
    })) << "Escape did not clear everything";
}

TEST_F(ProgramUnderX, DrawsTheShippedSkin)
{
    const QString assets = QStringLiteral(VELKOR_SOURCE_ASSETS);
    for (const std::string& name : {KeySkinNames[0], GlyphNames[Digit(9)], GlyphNames[Digit(0)]})
        if (!QFile::exists(assets + "/" + QString::fromStdString(name)))
            GTEST_SKIP() << "the shipped skin is not there yet";
    Start(assets);
    ASSERT_FALSE(HasFatalFailure());
    x_.Run("xdotool mousemove " + std::to_string(left_ + 200) + " " + std::to_string(top_ + 40));
    Keys_("9 0");
    QImage screen;
    EXPECT_TRUE(WaitUntil([&] {
        screen = x_.Screenshot(ShotFile());
        return RowShows(screen, {Digit(9), Digit(0)}, 307, 60) && RowShows(screen, {Digit(9), Digit(0)}, 307, 110) &&
               DrawnAt(screen, SkinFile(skin_, "but/B0a.bmp"), left_ + 48, top_ + 120 + 152);
    })) << "the shipped skin did not show 90";
}

}  // namespace
}  // namespace velkor::testing

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
