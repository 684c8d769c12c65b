// The committed skin is what the skin tool draws: draw-skin, run into an
// empty directory, writes exactly the files of assets/but and assets/cif
// (the twins at twice the size too), each the same byte for byte.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>

namespace {

const QString CommittedSkin = QStringLiteral(VELKOR_ASSET_DIR);
const QString SkinTool = QStringLiteral(VELKOR_DRAW_SKIN);
const QStringList SkinDirectories{QStringLiteral("but"), QStringLiteral("cif")};

// The files under the skin directories of root, as "but/B0a.bmp".
std::set<std::string> skinFiles(const QString& root)
{
    std::set<std::string> files;
    const QDir base(root);
    for (const QString& sub : SkinDirectories) {
        QDirIterator it(base.filePath(sub), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.insert(base.relativeFilePath(it.next()).toStdString());
    }
    return files;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Where two byte strings first differ, or -1.
qsizetype firstDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : common;
}

class SkinToolTest : public ::testing::Test {
protected:
    // The tool runs once, into a directory of its own, for all the tests.
    static void SetUpTestSuite()
    {
        drawn_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(drawn_->isValid());
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(environment);
        tool.start(SkinTool, {drawn_->path()});
        finished_ = tool.waitForFinished(120'000);
        exitCode_ = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        output_ = QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError()).toStdString();
    }
    static void TearDownTestSuite() { drawn_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(finished_) << "draw-skin did not finish";
        ASSERT_EQ(exitCode_, 0) << "draw-skin failed:\n" << output_;
    }

    static QString drawnPath(const std::string& name) { return drawn_->filePath(QString::fromStdString(name)); }
    static QString committedPath(const std::string& name)
    {
        return CommittedSkin + QLatin1Char('/') + QString::fromStdString(name);
    }

    static inline std::unique_ptr<QTemporaryDir> drawn_;
    static inline bool finished_ = false;
    static inline int exitCode_ = -1;
    static inline std::string output_;
};

TEST_F(SkinToolTest, WritesExactlyTheFilesOfTheCommittedSkin)
{
    const std::set<std::string> drawn = skinFiles(drawn_->path());
    const std::set<std::string> committed = skinFiles(CommittedSkin);
    // Both key skins and glyphs, each with its twin.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(committed.contains("but/B0a.bmp") && committed.contains("but/B0a@2x.bmp"));
    EXPECT_TRUE(committed.contains("cif/tch_1.bmp") && committed.contains("cif/tch_1@2x.bmp"));
    for (const std::string& name : committed)
        EXPECT_TRUE(drawn.contains(name)) << "the tool does not write " << name;
    for (const std::string& name : drawn)
        EXPECT_TRUE(committed.contains(name)) << "the tool writes " << name << ", which the skin does not hold";
}

TEST_F(SkinToolTest, EveryFileIsTheCommittedOneByteForByte)
{
    const std::set<std::string> drawn = skinFiles(drawn_->path());
    ASSERT_FALSE(drawn.empty());
    for (const std::string& name : drawn) {
        const QByteArray committed = contents(committedPath(name));
        if (committed.isEmpty())
            continue;  // reported by WritesExactlyTheFilesOfTheCommittedSkin
        const QByteArray written = contents(drawnPath(name));
        const qsizetype at = firstDifference(written, committed);
        EXPECT_EQ(at, -1) << name << " differs from the committed file at byte " << at << " (written "
                          << written.size() << " bytes, committed " << committed.size() << ")";
    }
}

}  // namespace
