// Where skins are found and which one is drawn: the user's own skins under
// $XDG_DATA_HOME, then the installed ones, then those of VELKOR_SKIN_DIR; a
// working directory that holds a skin before any of them; and the classic
// skin's picture drawn for a file that the chosen skin lacks or has damaged.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/test_skin.h"
#include "ui/common/error_report.h"
#include "ui/skin/skin_store.h"
#include "ui/skin/skin_catalogue.h"

namespace velkor {
namespace {

// ASSERT_TRUE returns from this function alone, so a failed open marks the test as failed while
// the caller still runs on. The file is closed, and its bytes written out, when file goes out of
// scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Sections 0 to -2 are everything before the last slash: "/t/dark/skin.ini" gives "/t/dark".
    // The directory has to exist first, as QFile does not create it.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A skin at dir: only its directories, or the whole test skin, and a
// description naming it.
void makeSkin(const QString& dir, const QByteArray& englishName = {}, bool complete = false)
{
    // An empty "but" directory is enough for the catalogue to take dir as a skin; the lookup tests
    // rely on that and write no pictures.
    if (complete)
        testing::writeTestSkin(dir);
    else
        QDir().mkpath(dir + QStringLiteral("/but"));
    // Without a name no skin.ini is written at all, and the skin then goes by its directory's
    // name.
    if (!englishName.isEmpty())
        writeFile(dir + QStringLiteral("/skin.ini"), "[Skin]\nName=" + englishName + "\n");
}

// The user's data directory, the working directory and VELKOR_SKIN_DIR in
// temporary directories for one test, and the choice and asset directory
// forgotten before and after.
class SkinLookupTest : public ::testing::Test {
protected:
    // Only "work" is created here. "data" and "named" are just paths in the environment until a
    // test puts a skin there, so each test starts with no skin of its own.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        oldCwd_ = QDir::currentPath();
        // qgetenv gives a null array for an unset variable, which restore() later tells apart from
        // one that was set to an empty value.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        oldNamed_ = qgetenv(SkinDirectoryVariable);
        QDir(root_.path()).mkpath(QStringLiteral("work"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv(SkinDirectoryVariable, QFile::encodeName(path("named")));
        QDir::setCurrent(path("work"));
        // The id is taken without a check, so the default can be chosen while no skin exists yet.
        SkinChoice::instance().setChosen(QString::fromLatin1(DefaultSkinId));
        // The asset directory, once found, is remembered. Any change of the choice, the
        // environment or the directories has to be followed by this call before the next lookup.
        skins().clear();
    }
    // The working directory is left before root_ is destroyed, since some platforms cannot remove
    // a current directory. The store is cleared last, so that the next lookup sees the restored
    // environment.
    void TearDown() override
    {
        QDir::setCurrent(oldCwd_);
        restore("XDG_DATA_HOME", oldDataHome_);
        restore(SkinDirectoryVariable, oldNamed_);
        SkinChoice::instance().setChosen(QString::fromLatin1(DefaultSkinId));
        skins().clear();
    }
    // A null value means the variable was unset before, and it is unset again rather than set to
    // an empty string.
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QString path(const QString& relative) const { return root_.path() + QLatin1Char('/') + relative; }
    QString path(const char* relative) const { return path(QString::fromUtf8(relative)); }
    QString user(const char* name) const { return path("data/velkor-calc/skins/") + QLatin1String(name); }
    QString named(const char* name) const { return path("named/") + QLatin1String(name); }
    // cleanPath folds the ".." of the relative part: from "/x/bin" and "../share" the skin "dark"
    // is at "/x/share/velkor-calc/skins/dark". This place depends on the test program and is not
    // redirected by SetUp(); as it is searched before named(), the tests that expect classic from
    // named() need a program directory with no classic skin installed beside it.
    QString installed(const char* name) const
    {
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                               QLatin1String(VELKOR_DATADIR_FROM_BINDIR) + QStringLiteral("/velkor-calc/skins/") +
                               QLatin1String(name));
    }

    QTemporaryDir root_;
    QString oldCwd_;
    QByteArray oldDataHome_, oldNamed_;
};

TEST_F(SkinLookupTest, SearchesTheUsersSkinsThenTheInstalledOnesThenTheNamedDirectory)
{
    const QStringList directories = SkinCatalogue::searchDirectories();
    // A fatal check, because the lines below index the list.
    ASSERT_EQ(directories.size(), 3);
    EXPECT_EQ(directories[0], path("data/velkor-calc/skins"));
    EXPECT_EQ(directories[1], QDir::cleanPath(installed("")));
    EXPECT_EQ(directories[2], path("named"));

    // The installed place, relative to the program: "../share" as installed.
    const QStringList fromPrefix = SkinCatalogue::searchDirectories(QStringLiteral("/opt/calc/bin"), {}, {});
    // The two empty arguments add no directory, which leaves the installed place alone in the
    // list.
    ASSERT_EQ(fromPrefix.size(), 1);
    EXPECT_EQ(fromPrefix[0], QDir::cleanPath(QStringLiteral("/opt/calc/bin/") +
                                             QLatin1String(VELKOR_DATADIR_FROM_BINDIR) +
                                             QStringLiteral("/velkor-calc/skins")));
}

TEST_F(SkinLookupTest, AUsersSkinComesBeforeANamedOneOfTheSameName)
{
    makeSkin(named("classic"), "Named classic");
    makeSkin(named("dark"), "Named dark");
    makeSkin(user("dark"), "My dark");
    makeSkin(user("mine"), "Mine");
    // A directory with neither "but" nor "cif" in it must not count as a skin, even inside a
    // searched place.
    QDir().mkpath(user("no-skin") + QStringLiteral("/pictures"));

    const SkinCatalogue catalogue;
    struct Case {
        const char* asked;
        // Empty where find() must come back with nothing.
        std::optional<QString> directory;
    };
    const Case cases[] = {
        {"dark", user("dark")},
        {"mine", user("mine")},
        {"classic", named("classic")},
        {"no-skin", std::nullopt},
        {"unknown", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<SkinDescription> skin = catalogue.find(QString::fromUtf8(c.asked));
        // Fatal on a mismatch, so that *c.directory below is read only when it holds a value.
        ASSERT_EQ(skin.has_value(), c.directory.has_value()) << c.asked;
        if (skin) {
            EXPECT_EQ(skin->directory, *c.directory) << c.asked;
        }
    }

    // Listed once per name, the default skin first, with their names.
    QStringList listed;
    for (const SkinDescription& skin : catalogue.skins())
        listed << skin.id + QLatin1Char('=') + skin.englishName;
    // Four skins were made, but the two called "dark" give one entry, the user's. "classic" leads
    // as the default skin.
    EXPECT_EQ(listed, (QStringList{"classic=Named classic", "dark=My dark", "mine=Mine"}));
    // "a-first" sorts before "classic", yet the default skin keeps place 0, so the new one is
    // expected at place 1.
    makeSkin(user("a-first"), "A");
    EXPECT_EQ(SkinCatalogue().skins().at(1).id, QStringLiteral("a-first"));
}

TEST_F(SkinLookupTest, ASkinIsAlsoNamedByItsDirectory)
{
    makeSkin(path("work/edited"), "Edited");
    makeSkin(path("elsewhere/x"), "X");
    const SkinCatalogue catalogue;
    EXPECT_EQ(catalogue.find(QStringLiteral("./edited"))->directory, path("work/edited"));
    EXPECT_EQ(catalogue.find(path("elsewhere/x"))->englishName, QStringLiteral("X"));
    // A bare name is never taken from the working directory.
    EXPECT_FALSE(catalogue.find(QStringLiteral("edited")));
    // "elsewhere" contains a skin but is none itself: the path must name the skin's own directory.
    EXPECT_FALSE(catalogue.find(path("elsewhere")));
}

TEST_F(SkinLookupTest, TheFilesAreReadFromTheWorkingDirectoryThenTheChoiceThenTheDefaultSkin)
{
    makeSkin(named("classic"));
    makeSkin(user("dark"));
    // SetUp() has set the default id, so this is the lookup of "classic", found in the last
    // searched place.
    EXPECT_EQ(assetBaseDirectory(), named("classic")) << "nothing chosen";

    SkinChoice::instance().setChosen(QStringLiteral("dark"));
    skins().clear();
    EXPECT_EQ(assetBaseDirectory(), user("dark"));
    // makeSkin() has written no such picture: assetPath() names the place of a file without asking
    // whether it exists.
    EXPECT_EQ(assetPath("cif/1_1.bmp"), user("dark") + QStringLiteral("/cif/1_1.bmp"));

    SkinChoice::instance().setChosen(QStringLiteral("gone"));
    skins().clear();
    EXPECT_EQ(assetBaseDirectory(), named("classic")) << "a choice that is not there";

    // A skin maker's working directory comes first, its names stay relative.
    QDir(path("work")).mkpath(QStringLiteral("cif"));
    // "dark" is chosen and present, and still the working directory wins, with nothing more in it
    // than an empty "cif".
    SkinChoice::instance().setChosen(QStringLiteral("dark"));
    skins().clear();
    // Both sides are made canonical because the same directory can be spelled in a relative way or
    // through a symbolic link.
    EXPECT_EQ(QDir(assetBaseDirectory()).canonicalPath(), QDir(path("work")).canonicalPath());
    EXPECT_EQ(assetFile("cif/1_1.bmp"), "cif/1_1.bmp");

    // Nothing at all: the working directory, where every load fails.
    QDir(path("work/cif")).removeRecursively();
    // Removing "named" and "data" takes away the default skin as well as the chosen one, so every
    // fallback is exhausted.
    QDir(path("named")).removeRecursively();
    QDir(path("data")).removeRecursively();
    skins().clear();
    EXPECT_EQ(QDir(assetBaseDirectory()).canonicalPath(), QDir(path("work")).canonicalPath());
}

TEST_F(SkinLookupTest, ChoosingTellsTheListenersAndRefusesWhatIsNoSkin)
{
    makeSkin(named("classic"));
    makeSkin(user("dark"));
    int told = 0;
    // The connection ends with context. It is declared after told and so destroyed before it, and
    // the lambda cannot touch a counter that is gone.
    QObject context;
    QObject::connect(&SkinChoice::instance(), &SkinChoice::changed, &context, [&told] { ++told; });
    // A refused choice must leave both the chosen id and the listeners alone, so the count stays 0
    // and "classic" stays chosen.
    EXPECT_FALSE(SkinChoice::instance().choose(QStringLiteral("unknown")));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(SkinChoice::instance().chosen(), QStringLiteral("classic"));
    EXPECT_TRUE(SkinChoice::instance().choose(QStringLiteral("dark")));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SkinChoice::instance().chosen(), QStringLiteral("dark"));
    EXPECT_EQ(SkinChoice::instance().active()->directory, user("dark"));
}

TEST_F(SkinLookupTest, ADescriptionGivesNamesAndColoursInPairs)
{
    struct Case {
        const char* what;
        QByteArray text;
        QString name, englishName, background, textColour;
        bool own;
    };
    // The colours count as a pair: if either is missing or malformed, both fall back to #f0f0f0
    // and #000000 and ownColours is false. The colour name "black" and the five digits of "#12345"
    // are refused alike. In the last case "Name" has no equals sign, "=x" has no key and
    // ";Name=no" is a comment, so " Spaced " is taken, trimmed, although no [Skin] line precedes
    // it.
    const Case cases[] = {
        {"complete", "# a comment\n[Skin]\nName=Night\nName[ru]=Ночь\nBackground=#102030\nText=#e0e0f0\n",
         QString::fromUtf8("Ночь"), "Night", "#102030", "#e0e0f0", true},
        {"no description", {}, "s", "s", "#f0f0f0", "#000000", false},
        {"a background without a text colour", "Background=#000000\n", "s", "s", "#f0f0f0", "#000000", false},
        {"colours that are no colours", "Background=black\nText=#12345\n", "s", "s", "#f0f0f0", "#000000", false},
        {"stray lines", "Name\n=x\n;Name=no\nName = Spaced \n", "Spaced", "Spaced", "#f0f0f0", "#000000",
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a directory of its own, named after its label with hyphens for spaces, so
        // no skin.ini is left over from another case.
        const QString dir = path("cases/") + QString::fromUtf8(c.what).replace(QLatin1Char(' '), QLatin1Char('-'));
        // The last part, "s", is the name expected wherever the description gives none.
        QDir().mkpath(dir + QStringLiteral("/s/cif"));
        if (!c.text.isEmpty())
            writeFile(dir + QStringLiteral("/s/skin.ini"), c.text);
        const std::optional<SkinDescription> skin = readSkin(dir + QStringLiteral("/s"));
        ASSERT_TRUE(skin) << c.what;
        EXPECT_EQ(skin->name, c.name) << c.what;
        EXPECT_EQ(skin->englishName, c.englishName) << c.what;
        EXPECT_EQ(skin->background.name(), c.background) << c.what;
        EXPECT_EQ(skin->text.name(), c.textColour) << c.what;
        EXPECT_EQ(skin->ownColours, c.own) << c.what;
    }
    // "cases" holds the directories of the cases but no skin directory directly, so it is no skin.
    EXPECT_FALSE(readSkin(path("cases")));
}

// The chosen skin lacks one file and has another damaged: each is reported
// once, and the classic skin's picture is drawn in its place.
TEST_F(SkinLookupTest, TheClassicPictureStandsInForAMissingOrDamagedFile)
{
    makeSkin(named("classic"), {}, true);
    makeSkin(user("broken"), {}, true);
    ASSERT_TRUE(QFile::remove(user("broken") + QStringLiteral("/but/B0a.bmp")));
    // The two letters of a bitmap's signature are kept but no valid header follows, so the file
    // exists and fails only when it is decoded.
    writeFile(user("broken") + QStringLiteral("/cif/1_1.bmp"), "BM damaged");
    SkinChoice::instance().setChosen(QStringLiteral("broken"));
    skins().clear();

    QStringList reports;
    // The lambda holds a reference to the local reports, so the old presenter has to be put back
    // before this test returns.
    const ReportPresenter old =
        setReportPresenter([&reports](const QString&, const QString& text) { reports << text; });
    SkinStore store;
    for (int pass = 0; pass < 3; ++pass) {
        for (const char* name : {"but/B0a.bmp", "cif/1_1.bmp"}) {
            SCOPED_TRACE(name);
            const QImage& drawn = store.load(name);
            EXPECT_TRUE(drawn == testing::skinFile(named("classic"), QString::fromLatin1(name)));
        }
        // Lets reports that wait in the event queue arrive, so that one repeated in a later pass
        // would be counted.
        QCoreApplication::processEvents();
    }
    // The skin's own files are its own.
    EXPECT_TRUE(store.load("but/B1a.bmp") == testing::skinFile(user("broken"), QStringLiteral("but/B1a.bmp")));
    setReportPresenter(old);
    // The whole list is compared: exactly two reports, in the order in which the files were first
    // loaded.
    EXPECT_EQ(reports, (QStringList{reportText(QString::fromStdString(loadFailureMessage("but/B0a.bmp"))),
                                    reportText(QString::fromStdString(loadFailureMessage("cif/1_1.bmp")))}));
}

TEST_F(SkinLookupTest, WithoutAStandInAFailedLoadFailsAsBefore)
{
    // The chosen skin is the default one itself, so there is no other skin to take the missing
    // picture from.
    makeSkin(named("classic"), {}, true);
    ASSERT_TRUE(QFile::remove(named("classic") + QStringLiteral("/but/B0a.bmp")));
    skins().clear();
    SkinStore store;
    EXPECT_THROW(store.load("but/B0a.bmp"), std::runtime_error);
    // The second load of the same file fails as well, but with SilentAbort in place of the error
    // thrown first.
    EXPECT_THROW(store.load("but/B0a.bmp"), SilentAbort);
}

}  // namespace
}  // namespace velkor
