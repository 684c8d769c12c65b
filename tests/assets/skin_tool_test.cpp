// The committed skins are what the skin tool draws: draw-skin, run into an
// empty directory, writes exactly the files of assets/skins/<id>/ for every
// skin (key skins, glyphs and their twins at twice the size, the skin's
// description), each the same byte for byte. And the pictures keep what
// each skin promises: the dark one is dark with light glyphs, the contrast
// one's captions and glyphs stand out from their faces at 7:1 or more.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "ui/skin/skin_layout.h"

namespace {

const QString CommittedSkins = QStringLiteral(VELKOR_SKINS_DIR);
const QString SkinTool = QStringLiteral(VELKOR_DRAW_SKIN);
const QStringList SkinIds{QStringLiteral("classic"), QStringLiteral("dark"), QStringLiteral("contrast")};

// Every file under root, as "dark/but/B0a.bmp".
std::set<std::string> filesUnder(const QString& root)
{
    std::set<std::string> files;
    const QDir base(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(base.relativeFilePath(it.next()).toStdString());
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

// The contrast ratio of two colours, as the accessibility guidelines define it.
double luminance(QRgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage committedImage(const QString& id, const std::string& name)
{
    return QImage(CommittedSkins + QLatin1Char('/') + id + QLatin1Char('/') + QString::fromStdString(name))
        .convertToFormat(QImage::Format_RGB32);
}

// A picture's face and its ink: the face is read, row by row, in the
// picture's column faceColumn (inside its frame, beside what is painted on
// it, faces may run in a gradient); the ink is the pixel inside the
// rectangle that stands out most from the face of its row.
struct FaceAndInk {
    QRgb face = 0, ink = 0;
    double contrast = 1.0;
};
FaceAndInk faceAndInk(const QImage& image, QRect inside, int faceColumn = 3)
{
    FaceAndInk result;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb face = image.pixel(faceColumn, y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double c = contrast(image.pixel(x, y), face);
            if (c > result.contrast) {
                result = {face, image.pixel(x, y), c};
            }
        }
    }
    if (result.contrast == 1.0)
        result.face = result.ink = image.pixel(faceColumn, inside.top());
    return result;
}

// How many pixels inside stand out from the face of their row at 3:1.
int inkedPixels(const QImage& image, QRect inside, int faceColumn = 3)
{
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += contrast(image.pixel(x, y), image.pixel(faceColumn, y)) > 3.0;
    return count;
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
        return CommittedSkins + QLatin1Char('/') + QString::fromStdString(name);
    }

    static inline std::unique_ptr<QTemporaryDir> drawn_;
    static inline bool finished_ = false;
    static inline int exitCode_ = -1;
    static inline std::string output_;
};

TEST_F(SkinToolTest, WritesExactlyTheFilesOfTheCommittedSkins)
{
    const std::set<std::string> drawn = filesUnder(drawn_->path());
    const std::set<std::string> committed = filesUnder(CommittedSkins);
    // Every skin: key skins and glyphs, each with its twin, and the description.
    for (const QString& id : SkinIds) {
        const std::string skin = id.toStdString() + "/";
        EXPECT_TRUE(committed.contains(skin + "but/B0a.bmp") && committed.contains(skin + "but/B0a@2x.bmp")) << skin;
        EXPECT_TRUE(committed.contains(skin + "cif/tch_1.bmp") && committed.contains(skin + "cif/tch_1@2x.bmp"))
            << skin;
        EXPECT_TRUE(committed.contains(skin + "skin.ini")) << skin;
    }
    for (const std::string& name : committed)
        EXPECT_TRUE(drawn.contains(name)) << "the tool does not write " << name;
    for (const std::string& name : drawn)
        EXPECT_TRUE(committed.contains(name)) << "the tool writes " << name << ", which the skins do not hold";
}

TEST_F(SkinToolTest, EveryFileIsTheCommittedOneByteForByte)
{
    const std::set<std::string> drawn = filesUnder(drawn_->path());
    ASSERT_FALSE(drawn.empty());
    for (const std::string& name : drawn) {
        const QByteArray committed = contents(committedPath(name));
        if (committed.isEmpty())
            continue;  // reported by WritesExactlyTheFilesOfTheCommittedSkins
        const QByteArray written = contents(drawnPath(name));
        const qsizetype at = firstDifference(written, committed);
        EXPECT_EQ(at, -1) << name << " differs from the committed file at byte " << at << " (written "
                          << written.size() << " bytes, committed " << committed.size() << ")";
    }
}

TEST(SkinLooks, TheDarkSkinIsDarkWithLightGlyphs)
{
    for (const std::string& name : {velkor::keySkinFile("B5", velkor::LookNormal), velkor::glyphFile("5")}) {
        SCOPED_TRACE(name);
        const QImage image = committedImage(QStringLiteral("dark"), name);
        ASSERT_FALSE(image.isNull());
        const FaceAndInk colours = faceAndInk(image, image.rect().adjusted(3, 3, -4, -4));
        EXPECT_LT(qGray(colours.face), 90) << "the face is not dark";
        EXPECT_GT(qGray(colours.ink), 200) << "the glyph is not light";
        EXPECT_GE(colours.contrast, 7.0);
    }
    EXPECT_LT(qGray(committedImage(QStringLiteral("dark"), velkor::glyphFile("5")).pixel(0, 0)), 60)
        << "the display's ground is not dark";
}

// Every key caption and symbol, in every look, and every display and
// operator glyph of the contrast skin stands out from its face at 7:1.
TEST(SkinLooks, TheContrastSkinsInkStandsOutAtSevenToOne)
{
    std::vector<std::pair<std::string, QRect>> pictures;
    for (const velkor::KeyLayout& key : velkor::KeyLayouts)
        for (std::uint8_t look : velkor::KeyLooks)
            pictures.emplace_back(velkor::keySkinFile(key.skinId, look),
                                  QRect(3, 3, key.width() - 6, key.height() - 6));
    for (std::string_view symbol : velkor::GlyphSymbols)
        pictures.emplace_back(velkor::glyphFile(symbol), QRect(1, 0, velkor::GlyphWidth - 1, velkor::GlyphHeight));
    for (const velkor::OperatorGlyphLayout& glyph : velkor::OperatorGlyphs)
        pictures.emplace_back(velkor::operatorGlyphFile(glyph.name),
                              QRect(3, 3, velkor::OperatorGlyphSize - 6, velkor::OperatorGlyphSize - 6));
    for (const auto& [name, inside] : pictures) {
        SCOPED_TRACE(name);
        const QImage image = committedImage(QStringLiteral("contrast"), name);
        ASSERT_FALSE(image.isNull());
        const bool glyph = name.starts_with(velkor::GlyphDirectory) && image.width() == velkor::GlyphWidth;
        const FaceAndInk colours = faceAndInk(image, inside, glyph ? 0 : 3);
        EXPECT_GE(colours.contrast, 7.0)
            << QColor(colours.ink).name().toStdString() << " on " << QColor(colours.face).name().toStdString();
    }
}

// Bold and large within the same key: the contrast skin's digits cover more
// of the key than the classic ones.
TEST(SkinLooks, TheContrastSkinsCaptionsAreLargerThanTheClassicOnes)
{
    const auto inked = [](const QString& id, const std::string& name) {
        const QImage image = committedImage(id, name);
        return inkedPixels(image, image.rect().adjusted(4, 4, -5, -5));
    };
    for (const std::string& name : {velkor::keySkinFile("B8", velkor::LookNormal),
                                    velkor::keySkinFile("L5", velkor::LookNormal),
                                    velkor::keySkinFile("B+", velkor::LookNormal)}) {
        SCOPED_TRACE(name);
        EXPECT_GT(inked(QStringLiteral("contrast"), name), inked(QStringLiteral("classic"), name) * 5 / 4);
    }
}

}  // namespace
