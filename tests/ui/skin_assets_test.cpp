#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/error_report.h"
#include "tests/ui/test_skin.h"
#include "ui/main/skin_assets.h"

namespace velkor {
namespace {

TEST(SkinTables, NameEveryReachableSlotAndLeaveTheRestEmpty)
{
    struct Case {
        const std::string* table;
        int slot;
        const char* name;
    };
    const Case cases[] = {
        {KeySkinNames.data(), 0, "but/B0a.bmp"},   {KeySkinNames.data(), 1, "but/B0b.bmp"},
        {KeySkinNames.data(), 2, "but/B0c.bmp"},   {KeySkinNames.data(), 30, "but/L1a.bmp"},
        {KeySkinNames.data(), 36, "but/B+a.bmp"},  {KeySkinNames.data(), 44, "but/Bxc.bmp"},
        {KeySkinNames.data(), 63, "but/L6a.bmp"},  {KeySkinNames.data(), 65, "but/L6c.bmp"},
        {KeySkinNames.data(), 66, ""},             {KeySkinNames.data(), 99, ""},
        {GlyphNames.data(), 0, "cif/0_1.bmp"},     {GlyphNames.data(), 4, "cif/0_5.bmp"},
        {GlyphNames.data(), 50, "cif/a_1.bmp"},    {GlyphNames.data(), 145, "cif/t_1.bmp"},
        {GlyphNames.data(), 150, "cif/tch_1.bmp"}, {GlyphNames.data(), 155, "cif/-_1.bmp"},
        {GlyphNames.data(), 159, "cif/-_5.bmp"},   {GlyphNames.data(), 160, ""},
        {GlyphNames.data(), 179, ""},              {OperatorGlyphNames.data(), 0, "cif/+_1.bmp"},
        {OperatorGlyphNames.data(), 1, "cif/--_1.bmp"}, {OperatorGlyphNames.data(), 2, "cif/zu_1.bmp"},
        {OperatorGlyphNames.data(), 3, "cif/zd_1.bmp"}, {OperatorGlyphNames.data(), 4, "cif/BwOr_1.bmp"},
        {OperatorGlyphNames.data(), 5, "cif/BwAnd_1.bmp"}, {OperatorGlyphNames.data(), 6, "cif/BwXor_1.bmp"},
        {OperatorGlyphNames.data(), 7, "cif/BwSd_1.bmp"}, {OperatorGlyphNames.data(), 8, ""},
        {OperatorGlyphNames.data(), 19, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table[c.slot], c.name) << "slot " << c.slot;
    for (int slot = 0; slot < 66; ++slot)
        EXPECT_FALSE(KeySkinNames[slot].empty()) << slot;
    for (int slot = 0; slot < 160; ++slot)
        EXPECT_FALSE(GlyphNames[slot].empty()) << slot;
}

TEST(SkinTables, AreBuiltOnceAndReleasedWithTheLastUser)
{
    // The program's start built them once already.
    BuildSkinTables();
    ReleaseSkinTables();
    EXPECT_EQ(KeySkinNames[0], "but/B0a.bmp");
    ReleaseSkinTables();
    EXPECT_TRUE(KeySkinNames[0].empty());
    EXPECT_TRUE(GlyphNames[0].empty());
    EXPECT_TRUE(OperatorGlyphNames[0].empty());
    BuildSkinTables();
    EXPECT_EQ(OperatorGlyphNames[7], "cif/BwSd_1.bmp");
}

class SkinStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        testing::WriteTestSkin(dir_.path());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ForgetAssetBase();
        store_.SetRecheckInterval(0);
    }
    void TearDown() override
    {
        QDir::setCurrent(old_);
        ForgetAssetBase();
    }
    QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }

    SkinStore store_;
    QTemporaryDir dir_;
    QString old_;
};

TEST_F(SkinStoreTest, DecodesAFileOnceAndAgainWhenItChangesOnDisk)
{
    const QImage first = store_.Load("cif/1_1.bmp");
    EXPECT_EQ(first.size(), QSize(20, 40));
    store_.Load("cif/1_1.bmp");
    store_.Load("cif/1_1.bmp");
    EXPECT_EQ(store_.DecodeCount(), 1u);

    QImage replacement(13, 7, QImage::Format_RGB32);
    replacement.fill(Qt::red);
    ASSERT_TRUE(replacement.save(Path("cif/1_1.bmp"), "BMP"));
    const QImage second = store_.Load("cif/1_1.bmp");
    EXPECT_EQ(second.size(), QSize(13, 7));
    EXPECT_EQ(second.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(store_.DecodeCount(), 2u);
}

TEST_F(SkinStoreTest, ReportsAFailingFileOnceUntilItLoadsAgain)
{
    ASSERT_TRUE(QFile::rename(Path("but/B5a.bmp"), Path("but/B5a.old")));
    try {
        store_.Load("but/B5a.bmp");
        FAIL() << "a missing file loaded";
    } catch (const SilentAbort&) {
        FAIL() << "the first failure was silent";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Не удалось загрузить рисунок but/B5a.bmp");
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(store_.Load("but/B5a.bmp"), SilentAbort);
    // Another file fails on its own account.
    EXPECT_THROW(store_.Load("but/B77a.bmp"), std::runtime_error);

    ASSERT_TRUE(QFile::rename(Path("but/B5a.old"), Path("but/B5a.bmp")));
    EXPECT_EQ(store_.Load("but/B5a.bmp").size(), QSize(31, 31));
    ASSERT_TRUE(QFile::remove(Path("but/B5a.bmp")));
    EXPECT_THROW(store_.Load("but/B5a.bmp"), std::runtime_error);
}

TEST_F(SkinStoreTest, AFileThatIsNoBitmapFailsAndKeepsFailingSilentlyUntilReplaced)
{
    {
        QFile bad(Path("cif/2_1.bmp"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("not a picture at all");
    }
    EXPECT_THROW(store_.Load("cif/2_1.bmp"), std::runtime_error);
    const auto decodes = store_.DecodeCount();
    EXPECT_THROW(store_.Load("cif/2_1.bmp"), SilentAbort);
    EXPECT_EQ(store_.DecodeCount(), decodes) << "an unchanged bad file is read again";
    ASSERT_TRUE(testing::TestGlyph(2).save(Path("cif/2_1.bmp"), "BMP"));
    EXPECT_EQ(store_.Load("cif/2_1.bmp").size(), QSize(20, 40));
}

TEST_F(SkinStoreTest, TrustsAKeptPictureForTheRecheckIntervalOnly)
{
    std::int64_t now = 1000;
    store_.SetRecheckInterval(250, [&] { return now; });
    EXPECT_EQ(store_.Load("but/B0a.bmp").size(), QSize(31, 31));
    ASSERT_TRUE(QFile::rename(Path("but"), Path("but.away")));
    now += 249;
    EXPECT_EQ(store_.Load("but/B0a.bmp").size(), QSize(31, 31));
    now += 1;
    EXPECT_THROW(store_.Load("but/B0a.bmp"), std::runtime_error);
    // A failing file is looked at on every load.
    EXPECT_THROW(store_.Load("but/B0a.bmp"), SilentAbort);
    ASSERT_TRUE(QFile::rename(Path("but.away"), Path("but")));
    EXPECT_EQ(store_.Load("but/B0a.bmp").size(), QSize(31, 31));
    ASSERT_TRUE(QFile::remove(Path("but/B0a.bmp")));
    EXPECT_EQ(store_.Load("but/B0a.bmp").size(), QSize(31, 31));
    now += 250;
    EXPECT_THROW(store_.Load("but/B0a.bmp"), std::runtime_error);
}

TEST(AssetBase, IsTheWorkingDirectoryElseTheInstalledSkinElseTheNamedDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir r(root.path());
    for (const char* dir : {"work/cif", "empty", "prefix/bin", "prefix/share/velkor-calc/but", "bare/bin",
                            "named/but", "named-empty"})
        ASSERT_TRUE(r.mkpath(dir)) << dir;
    const QString base = root.path();
    const QString installed = base + "/prefix/share/velkor-calc";

    struct Case {
        const char* what;
        QString cwd, programDirectory, named, expected;
    };
    const Case cases[] = {
        {"a working directory with a skin comes first", base + "/work", base + "/prefix/bin", base + "/named",
         base + "/work"},
        {"then the skin installed beside the program", base + "/empty", base + "/prefix/bin", base + "/named",
         installed},
        {"then the named directory", base + "/empty", base + "/bare/bin", base + "/named", base + "/named"},
        {"a relative name is taken from the working directory", base, base + "/bare/bin", "named",
         base + "/named"},
        {"a named directory without a skin is passed over", base + "/empty", base + "/bare/bin",
         base + "/named-empty", base + "/empty"},
        {"nothing named, nothing installed", base + "/empty", base + "/bare/bin", "", base + "/empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseAssetBase(c.cwd, c.programDirectory, c.named), c.expected) << c.what;
}

TEST(AssetBase, NamesStayRelativeWhileTheWorkingDirectoryHoldsTheSkin)
{
    QTemporaryDir a;
    QTemporaryDir empty;
    QTemporaryDir named;
    QDir(a.path()).mkpath("but");
    QDir(named.path()).mkpath("cif");
    const QString old = QDir::currentPath();
    const QByteArray oldNamed = qgetenv(SkinDirectoryVariable);
    qputenv(SkinDirectoryVariable, QFile::encodeName(named.path()));
    QDir::setCurrent(a.path());
    ForgetAssetBase();
    EXPECT_EQ(QDir(AssetBaseDirectory()).canonicalPath(), QDir(a.path()).canonicalPath());
    EXPECT_EQ(AssetFile("cif/1_1.bmp"), "cif/1_1.bmp");
    // Decided once: the skin stays where it was found.
    QDir::setCurrent(empty.path());
    EXPECT_EQ(AssetFile("cif/1_1.bmp"), "cif/1_1.bmp");
    // Decided anew: the directory that the environment names.
    ForgetAssetBase();
    EXPECT_EQ(AssetPath("cif/1_1.bmp"), named.path() + "/cif/1_1.bmp");
    QDir::setCurrent(old);
    if (oldNamed.isNull())
        qunsetenv(SkinDirectoryVariable);
    else
        qputenv(SkinDirectoryVariable, oldNamed);
    ForgetAssetBase();
}

}  // namespace
}  // namespace velkor
