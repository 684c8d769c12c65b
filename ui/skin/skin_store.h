#pragma once
// The skin loader: where the skin's bitmaps are read from, and the store
// that loads them. The program loads every skin file through it.
//
// The files' names are those of ui/skin/skin_layout.h: relative paths with
// forward slashes, resolved against the directory that assetBaseDirectory()
// chooses.

#include <QByteArray>
#include <QColor>
#include <QFileSystemWatcher>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/skin/skin_catalogue.h"
#include "ui/skin/skin_layout.h"

namespace velkor {

// The directory that relative asset names are resolved against: the
// active skin's (SkinChoice, ui/skin/skin_catalogue.h). Decided at the
// first use, and again after forgetAssetBase().
QString assetBaseDirectory();
void forgetAssetBase();
// The active skin's window colour where its description gives one, else
// an invalid colour; decided with the asset directory.
QColor skinBackground();
// name as it is opened: relative to the working directory, or inside the
// installed asset directory.
std::string assetFile(std::string_view name);
QString assetPath(std::string_view name);

// One picture holder: the picture loaded last. Never shown.
struct PictureHolder {
    QImage picture;
};

// Loads bitmaps by their relative names. Decoded pictures are kept by name
// and read again only when the file changes on disk (modification time or
// size), so a keypad pass decodes nothing once the skin is loaded.
//
// The store watches every file it has read, the directories they lie in and
// the directory above those: a kept picture is trusted without looking at
// its file until the watch reports a change there, after which every file is
// looked at again at its next load. The listeners (onChange) hear of every
// such change, so that the window can draw a changed, missing or returned
// file at once. Where a file cannot be watched (no application object, the
// system's limit of watches reached), it is looked at on every load.
//
// A file that cannot be loaded (missing, unreadable, or no whole bitmap,
// see readBitmap) throws: a std::runtime_error naming the file
// the first time, SilentAbort on every later failure of the same file, so
// that a fault repeated on every redraw is reported once. A file that loads
// again is forgotten, and its next failure is reported again.
//
// A file may be caught while it is written: a load that fails within
// SettleTime after a change on disk is not reported (it throws
// SilentAbort). The store looks at the file again every SettleTime until
// its size and modification time have stopped changing, then tells the
// listeners, whose next load reports the file if it is still bad.
//
// Where the default skin has the file that a chosen skin lacks or has
// damaged, its picture is drawn instead: the failure is still reported once,
// after the event that met it, and the load returns the stand-in.
class SkinStore {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
    // Kept pictures are trusted for as long as their files are watched and
    // nothing has changed there.
    static constexpr std::int64_t NoRecheck = -1;
    static constexpr std::int64_t DefaultRecheckInterval = NoRecheck;
    static constexpr int SettleTime = 500;  // milliseconds

    SkinStore();
    ~SkinStore();
    SkinStore(const SkinStore&) = delete;
    SkinStore& operator=(const SkinStore&) = delete;
    // How long a kept picture is trusted at most without looking at its
    // file: 0 looks at every load, NoRecheck trusts it while it is watched.
    // clock replaces the steady clock (for tests).
    void setRecheckInterval(std::int64_t milliseconds, Clock clock = {});

    // The opaque picture in the file; throws as above.
    const QImage& load(const std::string& name);
    // The picture for a screen of the given device pixel ratio: from 1.5 on,
    // the twin at twice the size (<name>@2x.bmp, device pixel ratio 2) when
    // that file is there, else the picture of name itself.
    const QImage& load(const std::string& name, qreal devicePixelRatio);

    // Loads the picture ahead of its first use; a file that fails is left to
    // fail, and be reported, at that use.
    void preload(const std::string& name, qreal devicePixelRatio) noexcept;

    // Calls listener, from the event loop, after every change on disk of a
    // file or directory that the store watches, for as long as context
    // lives. By then the store looks at every file again at its next load.
    void onChange(QObject* context, std::function<void()> listener);

    // Empties the cache, forgets the failures and the watches and decides
    // the asset directory anew.
    void clear();

    // How many files were decoded so far (for the benchmarks).
    std::uint64_t decodeCount() const { return decodes_; }

    struct Stamp {
        std::int64_t mtimeNs = -1;
        std::int64_t size = -1;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Entry {
        Stamp stamp;
        QImage picture;
        std::int64_t checkedAt = 0;
        // Whether the file has been watched since it was last looked at.
        bool watched = false;
    };
    const QImage& loadOwn(const std::string& name);
    // The default skin's picture for name, or null when it has none.
    const QImage* standIn(const std::string& name);
    [[noreturn]] void fail(const std::string& name, const std::string& file, Stamp stamp);
    // Whether a failure of name with that stamp waits for the file to
    // settle instead of being reported.
    bool settling(const std::string& name, Stamp stamp);
    void checkSettling();
    bool trusted(const Entry& entry, std::int64_t now) const;
    // Watches file (when it exists), its directory and the one above;
    // whether the file itself is watched now.
    bool watch(const std::string& file, bool exists);
    bool watchPath(const QString& path);
    void changed(const QString& path);
    // Whether the watch heard of a change of file, its directory or the one
    // above within SettleTime.
    bool changedLately(const std::string& file) const;
    static std::array<QString, 3> watchedPaths(const std::string& file);
    void tellListeners();

    std::unordered_map<std::string, Entry> loaded_;
    // The default skin's pictures read in place of failed files (null:
    // that skin has none either).
    std::unordered_map<std::string, QImage> standIns_;
    // Files whose failure has been reported, with the stamp they failed with.
    std::unordered_map<std::string, Stamp> failed_;
    // Files whose failure waits until they settle: the stamp they had when
    // last looked at, and whether it held for a whole SettleTime since.
    struct Settling {
        std::string file;
        Stamp stamp;
        bool settled = false;
    };
    std::unordered_map<std::string, Settling> settling_;
    // When the watch last heard of a change of each path.
    QHash<QString, std::int64_t> changedAt_;
    QPointer<QTimer> settleTimer_;
    std::uint64_t decodes_ = 0;
    std::int64_t recheck_ = DefaultRecheckInterval;
    Clock clock_;
    QPointer<QFileSystemWatcher> watcher_;
    // The absolute paths being watched, and the files (as opened) whose
    // watches are all set up.
    QSet<QString> watched_;
    std::unordered_set<std::string> watchedFiles_;
    struct Listener {
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

// The largest side a skin bitmap may have; a header that gives more is
// damaged.
inline constexpr int MaxSkinSide = 4096;
bool plausibleSkinSize(QSize size);
// The picture in a BMP file, or a null image when the file is no whole
// bitmap (see ui/skin/bitmap_decoder.h: cut short, of a size no skin has,
// no BMP at all...). Reads the headers and the pixel data they describe,
// and nothing more of a longer file.
QImage readBitmap(const std::string& file);

// From this device pixel ratio on, the twins at twice the size
// (highResolutionName) are drawn where the skin has them.
inline constexpr qreal HighResolutionFrom = 1.5;

// The one store of the program.
SkinStore& skins();

// The error text of a failed load.
std::string loadFailureMessage(std::string_view name);

}  // namespace velkor
