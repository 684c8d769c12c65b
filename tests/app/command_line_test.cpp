// The command line as a user types it: the built program, run with the
// source tree's skins named in VELKOR_SKIN_DIR, a skin of the user's own
// under $XDG_DATA_HOME and an empty working directory, without a display
// for what only prints, and on the offscreen platform with Qt's own options.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

struct ProgramRun {
    bool finished = false;
    int status = -1;
    QString out, err;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        QDir root(root_.path());
        ASSERT_TRUE(root.mkpath("work") && root.mkpath("data/velkor-calc/skins/mine/cif") && root.mkpath("notaskin") &&
                    root.mkpath("work/edited/but"));
        QFile description(root.filePath("data/velkor-calc/skins/mine/skin.ini"));
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write("Name=Mine\nName[ru]=\xd0\x9c\xd0\xbe\xd1\x8f\n");
    }

    // Runs the program; a run that does not end within a minute is killed.
    ProgramRun run(const QStringList& arguments, bool display = false)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELKOR_SKIN_DIR", QStringLiteral(VELKOR_SOURCE_SKINS));
        env.insert("XDG_DATA_HOME", root_.filePath("data"));
        env.insert("XDG_CONFIG_HOME", root_.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", root_.path());
        env.insert("LANG", "ru_RU.UTF-8");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        if (!display)
            env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(root_.filePath("work"));
        program.start(QStringLiteral(VELKOR_PROGRAM), arguments);
        ProgramRun result;
        result.finished = program.waitForFinished(60'000);
        if (!result.finished) {
            program.kill();
            program.waitForFinished();
        }
        result.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        result.out = QString::fromUtf8(program.readAllStandardOutput());
        result.err = QString::fromUtf8(program.readAllStandardError());
        return result;
    }

    QTemporaryDir root_;
};

TEST_F(CommandLineTest, WhatOnlyPrintsNeedsNoDisplay)
{
    struct Case {
        QStringList arguments;
        QString printed;
    };
    const std::vector<Case> cases = {
        {{"--version"}, "velkor-calc " VELKOR_PROGRAM_VERSION "\n"},
        {{"-v"}, "velkor-calc " VELKOR_PROGRAM_VERSION "\n"},
        {{"--help"}, "--skin <"},
        {{"-h"}, "--list-skins"},
        {{"--list-skins"}, QString::fromUtf8("classic\tКлассическая\tClassic\t")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun r = run(c.arguments);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.printed)) << r.out.toStdString();
    }
}

TEST_F(CommandLineTest, ListsEveryInstalledAndOwnSkinTheDefaultFirst)
{
    const ProgramRun r = run({"--list-skins"});
    ASSERT_TRUE(r.finished);
    QStringList ids;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        ids << line.section('\t', 0, 0);
    EXPECT_EQ(ids, (QStringList{"classic", "contrast", "dark", "mine"}));
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("mine\tМоя\tMine\t") + root_.filePath("data/velkor-calc/skins/mine")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("dark\tТёмная\tDark\t"))) << r.out.toStdString();
}

// An unknown name, a directory without a skin, an unknown option or a stray
// argument: a message on stderr (with the list of skins for a skin), status 2.
TEST_F(CommandLineTest, AMistakeSaysWhatIsWrongAndEndsWithStatusTwo)
{
    struct Case {
        QStringList arguments;
        QString said;
        bool listsSkins;
    };
    const std::vector<Case> cases = {
        {{"--skin", "nosuch"}, QString::fromUtf8("обложка «nosuch» не найдена"), true},
        {{"--skin=nosuch"}, QString::fromUtf8("обложка «nosuch» не найдена"), true},
        {{"--skin", root_.filePath("notaskin")}, QString::fromUtf8("нет обложки"), true},
        {{"--skin", "./missing"}, QString::fromUtf8("нет обложки"), true},
        {{"-platform", "offscreen", "--bogus"}, "bogus", false},
        {{"-platform", "offscreen", "stray"}, QString::fromUtf8("лишний аргумент «stray»"), false},
        {{"-platform", "offscreen", "--skin"}, "skin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun r = run(c.arguments);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        EXPECT_EQ(r.err.contains("\nclassic\t"), c.listsSkins) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// Qt's own options are taken before the program's: the platform and the
// style are Qt's, the rest is read as always. (That a skin named on the
// command line is drawn is seen under Xvfb, tests/install.)
TEST_F(CommandLineTest, QtsOwnOptionsKeepWorking)
{
    const ProgramRun listed = run({"-platform", "offscreen", "-style", "fusion", "--list-skins"}, true);
    ASSERT_TRUE(listed.finished);
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.startsWith("classic\t")) << listed.out.toStdString();

}

}  // namespace
