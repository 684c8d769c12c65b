// The locale chooses the language, as the program starts: the user's
// languages for the interface (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) in
// their order, English where English comes before Russian, Russian where
// it comes first and where no language with a translation is named (C,
// POSIX, a language the program has no translation for). Qt's own texts go
// with the program's; numbers keep following the locale.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace velkor::test {
namespace {

struct Shown {
    QString title;
    QString editMenu;
    QString decimalSeparator;
};

using Variables = std::initializer_list<std::pair<const char*, const char*>>;

QProcessEnvironment environmentWith(Variables variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Clears the locale settings inherited from the developer's session first, so that an empty
    // list truly means nothing is set. A leftover LC_ALL would override a case's LANG, and a
    // leftover LC_NUMERIC would change the expected decimal separator.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // Lets the started program create its windows without a display; inserted last, it also
    // replaces an inherited platform choice.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Runs the probe to its end in the given environment and takes its first three output lines in the
// order of the fields of Shown. A failed run is recorded here, and the caller's comparisons go on.
Shown startedWith(Variables variables)
{
    QProcess probe;
    probe.setProcessEnvironment(environmentWith(variables));
    probe.start(QStringLiteral(VELKOR_LANGUAGE_PROBE), {});
    // False both when the probe cannot be started and when it is still running after 60 seconds.
    // The check is an EXPECT because ASSERT needs a function that returns void.
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Even empty output splits into one empty string, so the count is checked before indexing.
    // With fewer than three lines the caller gets empty texts, which match no case.
    if (lines.size() < 3)
        return {};
    return {lines[0], lines[1], lines[2]};
}

TEST(LanguageChoice, FollowsTheLocalesLanguagesForTheInterface)
{
    const QString english = QStringLiteral("Something needs entering!");
    const QString russian = QString::fromUtf8("Необходимо кое-что ввести!");
    const QString englishCopy = QStringLiteral("&Undo");
    const QString russianCopy = QString::fromUtf8("&Отменить действие");
    struct Case {
        const char* what;
        Variables variables;
        QString title;
        QString editMenu;
        const char* separator;
    };
    // The texts and the separator are expected separately, because they follow different
    // variables: with LANG=ru_RU and LC_MESSAGES=en_US the texts are English but the separator is
    // still a comma. With LANG=en_US and LANGUAGE=ru:en it is the reverse, Russian texts with a
    // point.
    const Case cases[] = {
        {"English", {{"LANG", "en_US.UTF-8"}}, english, englishCopy, "."},
        {"British English", {{"LANG", "en_GB.UTF-8"}}, english, englishCopy, "."},
        {"Russian", {{"LANG", "ru_RU.UTF-8"}}, russian, russianCopy, ","},
        {"C", {{"LANG", "C"}}, russian, russianCopy, "."},
        {"POSIX", {{"LC_ALL", "POSIX"}}, russian, russianCopy, "."},
        {"nothing set", {}, russian, russianCopy, "."},
        {"a language without a translation", {{"LANG", "de_DE.UTF-8"}}, russian, russianCopy, ","},
        {"messages in English, numbers in Russian", {{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
         english, englishCopy, ","},
        {"LC_ALL over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, russian, russianCopy, ","},
        {"LANGUAGE, English first", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en_GB:ru"}}, english, englishCopy, ","},
        {"LANGUAGE, Russian first", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru:en"}}, russian, russianCopy, "."},
        {"LANGUAGE, an untranslated language, then English", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en"}},
         english, englishCopy, ","},
    };
    for (const Case& c : cases) {
        const Shown shown = startedWith(c.variables);
        EXPECT_EQ(shown.title.toStdString(), c.title.toStdString()) << c.what;
        EXPECT_EQ(shown.editMenu.toStdString(), c.editMenu.toStdString()) << c.what;
        EXPECT_EQ(shown.decimalSeparator.toStdString(), c.separator) << c.what;
    }
}

// What the program prints of itself: its help (Qt's words in it too) and
// its complaints about the command line.
TEST(LanguageChoice, TheCommandLineSpeaksTheLanguage)
{
    struct Case {
        const char* what;
        QStringList arguments;
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"help in English", {QStringLiteral("--help")}, "en_US.UTF-8", "Usage: "},
        {"help in English", {QStringLiteral("--help")}, "en_US.UTF-8", "Show this help and exit."},
        {"help in Russian", {QStringLiteral("--help")}, "ru_RU.UTF-8", "Показать эту справку и выйти."},
        {"help in Russian, Qt's words", {QStringLiteral("--help")}, "ru_RU.UTF-8", "Использование: "},
        {"an unknown skin in English", {QStringLiteral("--skin"), QStringLiteral("nosuch")}, "en_US.UTF-8",
         "velkor-calc: no skin “nosuch” is found.\nSkins:\n"},
        {"an unknown skin in Russian", {QStringLiteral("--skin"), QStringLiteral("nosuch")}, "ru_RU.UTF-8",
         "velkor-calc: обложка «nosuch» не найдена.\nОбложки:\n"},
        {"an argument too many in English", {QStringLiteral("more")}, "en_US.UTF-8",
         "velkor-calc: unexpected argument “more”"},
    };
    for (const Case& c : cases) {
        QProcess program;
        program.setProcessEnvironment(environmentWith({{"LANG", c.locale}}));
        program.start(QStringLiteral(VELKOR_PROGRAM), c.arguments);
        // Each case must make the program print and end by itself; one that stayed open would fail
        // here after 60 seconds. The exit code is not compared.
        EXPECT_TRUE(program.waitForFinished(60000)) << c.what;
        // Joins both streams, so a case need not say which one carries its text. All standard
        // output comes before the error output, whatever order they were written in.
        const QString printed =
            QString::fromUtf8(program.readAllStandardOutput()) + QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.expected))) << c.what << ": " << printed.toStdString();
        if (QByteArray(c.locale).startsWith("en")) {
            // The skins' own names stand beside each other in the listing.
            const QString words = printed.section(QStringLiteral("Skins:"), 0, 0);
            // Only what stands before the first "Skins:" must be free of Cyrillic, since the names
            // listed after it may be in another language. Output without that heading, such as a
            // help text that lacks it, is checked whole.
            EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
                << c.what << ": " << printed.toStdString();
        }
    }
}

}  // namespace
}  // namespace velkor::test
