#pragma once
// Where the program's skins are and which one is drawn: every skin found by
// name in the directories of skins, the description each gives of itself
// (skin.ini: its names and the colours of the windows), the skin chosen for
// this run, and the directory that the skin's files are read from.
//
// A skin is a directory that holds but/ (key skins) or cif/ (display
// glyphs). Skins are found by name, in this order:
//   - the user's own, under $XDG_DATA_HOME/velkor-calc/skins/<name>/;
//   - the installed ones, under <program's directory>/<the data directory
//     as installed, relative to the program's>/velkor-calc/skins/<name>/;
//   - those under the directory named by VELKOR_SKIN_DIR (tests and
//     scripts/run.sh set it to the source tree's assets/skins).
// A working directory that holds a skin comes before any choice, so that a
// skin maker sees the files being edited.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkor {

inline constexpr char SkinDirectoryVariable[] = "VELKOR_SKIN_DIR";
// The skin drawn when none is chosen, and whose pictures stand in for the
// files another skin lacks.
inline constexpr char DefaultSkinId[] = "classic";
inline constexpr char SkinDescriptionFile[] = "skin.ini";

struct SkinDescription {
    QString id;         // the directory's name
    QString directory;  // absolute
    QString name;       // in Russian, as the menu shows it
    QString englishName;
    QColor background;  // of the windows
    QColor text;        // on that background
    // Whether the colours are the skin's own (from its description) rather
    // than the classic ones standing in.
    bool ownColours = false;
};

// The classic skin's window colours, which a skin without a description,
// or one that gives no colours, takes.
QColor classicBackground();
QColor classicText();

// Whether directory holds but/ or cif/.
bool holdsSkin(const QString& directory);
// The skin in directory, described by its skin.ini (names and colours may
// be missing there: the directory's name and the classic colours stand in);
// none when the directory holds no skin.
std::optional<SkinDescription> readSkin(const QString& directory);

class SkinCatalogue {
public:
    // The directories of skins, in the order they are searched.
    static QStringList searchDirectories();
    // As searchDirectories(), from a given program directory, user's data
    // directory and named directory (empty: none).
    static QStringList searchDirectories(const QString& programDirectory, const QString& userDataDirectory,
                                         const QString& namedDirectory);

    SkinCatalogue();  // searches searchDirectories()
    explicit SkinCatalogue(QStringList directories);

    // Every skin found, one per name (the first found of a name wins): the
    // default skin first, then by name.
    QList<SkinDescription> skins() const;
    // The skin of that name, or in that directory: nameOrDirectory is taken
    // for a directory when it holds a '/' or is "." or "..", relative to the
    // working directory.
    std::optional<SkinDescription> find(const QString& nameOrDirectory) const;
    static bool namesDirectory(const QString& nameOrDirectory);

private:
    QStringList directories_;
};

// The skin drawn in this run: a name or a directory as find() takes them,
// by default DefaultSkinId. The directory of the skin's files is decided
// from it by skinBaseDirectory().
class SkinChoice final : public QObject {
    Q_OBJECT
public:
    static SkinChoice& instance();

    QString chosen() const { return chosen_; }
    // Chooses without telling anyone (at start, before the windows exist).
    void setChosen(const QString& nameOrDirectory);
    // Chooses the skin and tells the listeners of changed() at once, which
    // redraw the windows in it. Returns false, and changes nothing, for a
    // name or directory that holds no skin.
    bool choose(const QString& nameOrDirectory);

    // The skin whose files are read: the working directory's when it holds
    // one, else the chosen skin, else the default skin; none when there is
    // none of these.
    std::optional<SkinDescription> active() const;
    // The default skin's directory, whose pictures stand in for the files
    // the active skin lacks; empty when that is the active skin itself, when
    // the working directory's skin is drawn (its maker sees its gaps), or
    // when it cannot be found.
    QString standInDirectory() const;

signals:
    void changed();

private:
    SkinChoice() = default;
    QString chosen_ = QString::fromLatin1(DefaultSkinId);
};

// The directory that the skin's relative file names are resolved against:
// the active skin's, or the working directory when there is none.
QString skinBaseDirectory();

}  // namespace velkor
