/*
 * Turns the program's arguments into a StartOptions and prints the text they ask for.
 * needsNoDisplay() scans the raw arguments, and main() calls it before the application object
 * exists. readCommandLine() later parses the full list and either sets exitStatus after printing
 * or leaves it empty for a normal start. Both look a skin up in a SkinCatalogue, so a name that
 * the first cannot find ends as an error text in the second.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

#include "ui/skin/skin_catalogue.h"

namespace velkor {
namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Compared letter for letter with the raw arguments, so the spellings must match the options
// declared in readCommandLine().
const char* const TextOnlyOptions[] = {"-h", "--help", "-v", "--version", "--list-skins"};

}  // namespace

QString skinListing()
{
    QString listing;
    // The four-argument arg() fills its places in one pass, so a "%1" inside a skin's name or
    // directory is not filled in again.
    for (const SkinDescription& skin : SkinCatalogue().skins())
        listing += QStringLiteral("%1\t%2\t%3\t%4\n").arg(skin.id, skin.name, skin.englishName, skin.directory);
    return listing;
}

bool needsNoDisplay(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : TextOnlyOptions)
            if (std::strcmp(argv[i], option) == 0)
                return true;
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QString skin;
        // A last "--skin" with no value after it falls through to continue. "--skin=" is 7
        // characters long, so "--skin=blue" gives "blue".
        if (argument == QLatin1String("--skin") && i + 1 < argc)
            skin = QString::fromLocal8Bit(argv[i + 1]);
        else if (argument.startsWith(QLatin1String("--skin=")))
            skin = argument.mid(7);
        else
            continue;
        // A skin that is found settles nothing: a later argument may still ask for text or name a
        // missing skin.
        if (!SkinCatalogue().find(skin))
            return true;
    }
    return false;
}

StartOptions readCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("velkor::CommandLine", "Velkor-калькулятор: калькулятор с обложками для систем "
                                                       "счисления с основаниями от 2 до 30."));
    const QCommandLineOption skinOption(
        QStringLiteral("skin"),
        QCoreApplication::translate("velkor::CommandLine", "Обложка: имя установленной или своей обложки (см. --list-skins) либо каталог с "
                          "but/ и cif/."),
        QCoreApplication::translate("velkor::CommandLine", "имя|каталог"));
    const QCommandLineOption listOption(QStringLiteral("list-skins"),
                                        QCoreApplication::translate("velkor::CommandLine", "Перечислить найденные обложки и выйти."));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("velkor::CommandLine", "Показать эту справку и выйти."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QCoreApplication::translate("velkor::CommandLine", "Показать версию и выйти."));
    parser.addOptions({skinOption, listOption, helpOption, versionOption});

    StartOptions options;
    // parse() only reports a failure, where process() would end the program itself; the caller
    // decides through exitStatus.
    if (!parser.parse(arguments)) {
        print(err, QStringLiteral("velkor-calc: %1\n").arg(parser.errorText()));
        options.exitStatus = CommandLineErrorStatus;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(err, QCoreApplication::translate("velkor::CommandLine", "velkor-calc: лишний аргумент «%1»\n").arg(parser.positionalArguments().first()));
        options.exitStatus = CommandLineErrorStatus;
        return options;
    }
    // The order of these tests sets the precedence: "--help --skin nope" prints the help with
    // status 0 and never looks the skin up.
    if (parser.isSet(helpOption)) {
        print(out, parser.helpText());
        options.exitStatus = 0;
        return options;
    }
    if (parser.isSet(versionOption)) {
        print(out, QStringLiteral("velkor-calc %1\n").arg(QStringLiteral(VELKOR_VERSION)));
        options.exitStatus = 0;
        return options;
    }
    if (parser.isSet(listOption)) {
        print(out, skinListing());
        options.exitStatus = 0;
        return options;
    }
    if (parser.isSet(skinOption)) {
        // When --skin is given more than once, the last value counts.
        const QString skin = parser.value(skinOption);
        if (!SkinCatalogue().find(skin)) {
            // Both texts keep their %1 until what.arg(skin) fills it below.
            const QString what = SkinCatalogue::namesDirectory(skin)
                                     ? QCoreApplication::translate("velkor::CommandLine", "в каталоге «%1» нет обложки (нет ни but/, ни cif/)")
                                     : QCoreApplication::translate("velkor::CommandLine", "обложка «%1» не найдена");
            print(err, QStringLiteral("velkor-calc: %1.\n").arg(what.arg(skin)) +
                           QCoreApplication::translate("velkor::CommandLine", "Обложки:\n") + skinListing());
            options.exitStatus = CommandLineErrorStatus;
            return options;
        }
        options.skin = skin;
    }
    return options;
}

}  // namespace velkor
