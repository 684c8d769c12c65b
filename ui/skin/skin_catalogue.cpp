/*
 * Finds skins on disk, reads their descriptions and settles which one is drawn. SkinCatalogue goes
 * through a list of root directories, where a skin in an earlier root hides one of the same name
 * in a later root; readSkin decides whether a directory counts as a skin and describes it.
 * SkinChoice keeps just the chosen name or path and looks it up anew whenever active() is called,
 * so a skin that has gone from the disk gives way to the default one.
 */
#include "ui/skin/skin_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>

#include "ui/skin/skin_layout.h"

namespace velkor {

QColor classicBackground() { return QColor::fromRgb(WindowBackground); }
QColor classicText() { return QColor(Qt::black); }

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString programDirectory()
{
    // applicationDirPath() needs an application object. Without one, the link to the running
    // executable is resolved and its last part cut off: /usr/bin/app gives /usr/bin.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// A colour as "#rrggbb"; invalid for anything else.
QColor colourOf(const QString& value)
{
    // QColor would also take colour names and other lengths of "#" values, so the form is checked
    // before it is asked.
    if (value.size() != 7 || value[0] != QLatin1Char('#'))
        return {};
    for (qsizetype i = 1; i < value.size(); ++i)
        if (value[i].unicode() > 0x7f || !std::isxdigit(value[i].unicode()))
            return {};
    return QColor(value);
}

// The lines "key=value" of a skin description; '#' and ';' begin comments,
// "[...]" lines name sections, which are not told apart.
QHash<QString, QString> descriptionEntries(const QString& path)
{
    QHash<QString, QString> entries;
    QFile file(path);
    // A description is a few lines; anything far larger is no description.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return entries;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' and lines with nothing before it. The first '=' splits the line,
        // so a value may contain more of them.
        if (equals <= 0)
            continue;
        // A key given twice keeps its last value. Comments are not cut from the end of a line,
        // since a colour value itself begins with '#'.
        entries.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return entries;
}

}  // namespace

bool holdsSkin(const QString& directory)
{
    if (directory.isEmpty())
        return false;
    const auto holds = [&directory](std::string_view sub) {
        return QFileInfo(directory + QLatin1Char('/') + fromUtf8(sub)).isDir();
    };
    // One of the two directories is enough, so a skin may lack the other.
    return holds(KeySkinDirectory) || holds(GlyphDirectory);
}

std::optional<SkinDescription> readSkin(const QString& directory)
{
    if (!holdsSkin(directory))
        return std::nullopt;
    SkinDescription skin;
    // Made absolute and clean first, so that the id is a real directory name even for "." or a
    // path with a slash at its end.
    skin.directory = QDir::cleanPath(QDir(directory).absolutePath());
    skin.id = QFileInfo(skin.directory).fileName();
    const QHash<QString, QString> entries =
        descriptionEntries(skin.directory + QLatin1Char('/') + QLatin1String(SkinDescriptionFile));
    // A missing "Name" falls back to the id, and a missing "Name[ru]" to the English name.
    skin.englishName = entries.value(QStringLiteral("Name"), skin.id);
    skin.name = entries.value(QStringLiteral("Name[ru]"), skin.englishName);
    skin.background = colourOf(entries.value(QStringLiteral("Background")));
    skin.text = colourOf(entries.value(QStringLiteral("Text")));
    // Colours come in pairs: a background alone could hide the text.
    skin.ownColours = skin.background.isValid() && skin.text.isValid();
    if (!skin.ownColours) {
        skin.background = classicBackground();
        skin.text = classicText();
    }
    return skin;
}

QStringList SkinCatalogue::searchDirectories(const QString& programDirectory, const QString& userDataDirectory,
                                             const QString& namedDirectory)
{
    // The order is the precedence: the user's own skins come before the installed ones, and the
    // named directory comes last. An empty user or named directory is left out, as it would
    // otherwise turn into a path that nobody gave.
    QStringList directories;
    if (!userDataDirectory.isEmpty())
        directories << QDir::cleanPath(userDataDirectory + QStringLiteral("/velkor-calc/skins"));
    directories << QDir::cleanPath(programDirectory + QLatin1Char('/') + QLatin1String(VELKOR_DATADIR_FROM_BINDIR) +
                                   QStringLiteral("/velkor-calc/skins"));
    if (!namedDirectory.isEmpty())
        directories << QDir::cleanPath(QDir::current().absoluteFilePath(namedDirectory));
    return directories;
}

QStringList SkinCatalogue::searchDirectories()
{
    return searchDirectories(programDirectory(),
                             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                             qEnvironmentVariable(SkinDirectoryVariable));
}

SkinCatalogue::SkinCatalogue() : SkinCatalogue(searchDirectories()) {}

SkinCatalogue::SkinCatalogue(QStringList directories) : directories_(std::move(directories)) {}

QList<SkinDescription> SkinCatalogue::skins() const
{
    QList<SkinDescription> found;
    QSet<QString> names;
    for (const QString& root : directories_) {
        const QStringList entries = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries) {
            if (names.contains(entry))
                continue;
            if (std::optional<SkinDescription> skin = readSkin(root + QLatin1Char('/') + entry)) {
                // The name is taken once the directory has proved to be a skin, so a directory
                // that is none does not hide a skin of that name in a later root.
                names.insert(entry);
                found.append(*skin);
            }
        }
    }
    const auto isDefault = [](const SkinDescription& s) { return s.id == QLatin1String(DefaultSkinId); };
    // Puts the default skin first and the others in order of id, whichever root they came from.
    std::sort(found.begin(), found.end(), [&isDefault](const SkinDescription& a, const SkinDescription& b) {
        if (isDefault(a) != isDefault(b))
            return isDefault(a);
        return a.id < b.id;
    });
    return found;
}

bool SkinCatalogue::namesDirectory(const QString& nameOrDirectory)
{
    // "dark" is a name to look up in the search directories, even if the working directory has a
    // "dark" of its own; "./dark" is a path.
    return nameOrDirectory.contains(QLatin1Char('/')) || nameOrDirectory == QLatin1String(".") ||
           nameOrDirectory == QLatin1String("..");
}

std::optional<SkinDescription> SkinCatalogue::find(const QString& nameOrDirectory) const
{
    if (nameOrDirectory.isEmpty())
        return std::nullopt;
    if (namesDirectory(nameOrDirectory))
        return readSkin(QDir::current().absoluteFilePath(nameOrDirectory));
    // Goes through the roots in the same order as skins(), so both settle on the same directory
    // for a name.
    for (const QString& root : directories_)
        if (std::optional<SkinDescription> skin = readSkin(root + QLatin1Char('/') + nameOrDirectory))
            return skin;
    return std::nullopt;
}

SkinChoice& SkinChoice::instance()
{
    static SkinChoice choice;
    return choice;
}

// Stores the choice without looking for the skin and without emitting changed(); choose() does
// both.
void SkinChoice::setChosen(const QString& nameOrDirectory)
{
    // A directory is kept absolute: the working directory may change.
    chosen_ = SkinCatalogue::namesDirectory(nameOrDirectory)
                  ? QDir::cleanPath(QDir::current().absoluteFilePath(nameOrDirectory))
                  : nameOrDirectory;
}

bool SkinChoice::choose(const QString& nameOrDirectory)
{
    if (!SkinCatalogue().find(nameOrDirectory))
        return false;
    // Stored before the signal, so that a slot calling active() already finds the new choice. A
    // failed lookup leaves the old one in place.
    setChosen(nameOrDirectory);
    emit changed();
    return true;
}

std::optional<SkinDescription> SkinChoice::active() const
{
    // A skin in the working directory comes before the chosen one, so choose() can succeed without
    // changing what is drawn.
    if (std::optional<SkinDescription> working = readSkin(QDir::currentPath()))
        return working;
    const SkinCatalogue catalogue;
    // Nothing chosen is an empty string, for which find() gives no skin, and the default is tried
    // next. The result is empty when that is missing too.
    if (std::optional<SkinDescription> skin = catalogue.find(chosen_))
        return skin;
    return catalogue.find(QString::fromLatin1(DefaultSkinId));
}

QString SkinChoice::standInDirectory() const
{
    // A skin maker's working directory shows what it holds, gaps included.
    if (holdsSkin(QDir::currentPath()))
        return {};
    const std::optional<SkinDescription> standIn = SkinCatalogue().find(QString::fromLatin1(DefaultSkinId));
    if (!standIn)
        return {};
    const std::optional<SkinDescription> drawn = active();
    // Canonical paths are compared, so the default skin reached through a symbolic link is still
    // recognised and does not stand in for itself.
    if (drawn && QFileInfo(drawn->directory).canonicalFilePath() == QFileInfo(standIn->directory).canonicalFilePath())
        return {};
    return standIn->directory;
}

QString skinBaseDirectory()
{
    const std::optional<SkinDescription> skin = SkinChoice::instance().active();
    // With no skin at all, paths are taken from the working directory.
    return skin ? skin->directory : QDir::currentPath();
}

}  // namespace velkor
