/*
 * Turns relative skin names into decoded pictures and keeps them until their files change. A load
 * picks the file for the language and screen density, returns the kept picture while it is
 * trusted, and otherwise compares the file's time and size with the kept stamp before decoding
 * again. fail() and settling() decide whether a failure is reported, silenced or left to wait, and
 * load() then tries the default skin's picture. Changes on disk come in through changed(), which
 * withdraws trust and calls the listeners. Pictures are keyed by relative name under one cached
 * base directory, so drawing from another skin's directory needs clear().
 */
#include "ui/skin/skin_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "ui/common/error_report.h"
#include "ui/common/program_language.h"
#include "ui/skin/bitmap_decoder.h"

namespace velkor {

namespace {

struct AssetBase {
    bool known = false;
    std::string prefix;         // empty for the working directory, else "dir/"
    std::string standInPrefix;  // the default skin's "dir/", or empty
    QColor background;          // the skin's own, or invalid
};

// Works the values out at the first call and keeps them: a later choice of skin or change of
// working directory is not seen until forgetAssetBase() resets them. The reference stays valid
// across that reset, because the static object is assigned in place.
AssetBase& theAssetBase()
{
    static AssetBase base;
    if (!base.known) {
        const QString cwd = QDir::currentPath();
        const std::optional<SkinDescription> skin = SkinChoice::instance().active();
        const QString chosen = skin ? skin->directory : cwd;
        // An empty prefix leaves names relative, so "but/B7a.bmp" is opened as it stands. With a
        // skin in /s/classic the prefix is "/s/classic/", whose final slash lets assetFile()
        // simply join the two strings.
        base.prefix = chosen == cwd ? std::string() : QFile::encodeName(chosen).toStdString() + "/";
        // Left invalid when the skin merely borrows the classic colours, so that a caller can tell
        // a colour of the skin's own from a borrowed one.
        base.background = skin && skin->ownColours ? skin->background : QColor();
        const QString standIn = SkinChoice::instance().standInDirectory();
        base.standInPrefix = standIn.isEmpty() ? std::string() : QFile::encodeName(standIn).toStdString() + "/";
        base.known = true;
    }
    return base;
}

}  // namespace

QString assetBaseDirectory()
{
    const std::string& prefix = theAssetBase().prefix;
    if (prefix.empty())
        return QDir::currentPath();
    // The prefix ends in the slash added by theAssetBase(), which is cut off here: "/s/classic/"
    // gives "/s/classic".
    return QFile::decodeName(QByteArray::fromStdString(prefix.substr(0, prefix.size() - 1)));
}

// Resets the directory alone. Pictures already kept under the same relative names would still be
// returned, so a change of skin goes through SkinStore::clear(), which drops both.
void forgetAssetBase() { theAssetBase() = AssetBase{}; }

QColor skinBackground() { return theAssetBase().background; }

std::string assetFile(std::string_view name) { return theAssetBase().prefix + std::string(name); }

QString assetPath(std::string_view name) { return QFile::decodeName(QByteArray::fromStdString(assetFile(name))); }

std::string loadFailureMessage(std::string_view name)
{
    return QCoreApplication::translate("velkor::SkinStore", "Не удалось загрузить рисунок %1")
        .arg(QString::fromUtf8(name.data(), qsizetype(name.size())))
        .toStdString();
}

// Never returns. A stamp of size -1 stands for a file that is missing or not a regular one. The
// first failure of a name throws the error to report, and later ones throw SilentAbort until a
// good load or clear() takes the name out of failed_.
void SkinStore::fail(const std::string& name, const std::string& file, Stamp stamp)
{
    // A missing file is seen again when it comes back into its directory.
    watch(file, stamp.size >= 0);
    // Asked only for a name not yet reported. While the file settles, the name stays out of
    // failed_, so the report is still due if the file proves bad.
    if (!failed_.contains(name) && settling(name, stamp))
        throw SilentAbort();
    const auto [it, first] = failed_.try_emplace(name, stamp);
    // The newest stamp is kept even for a repeated failure, so that loadOwn() can recognise the
    // unchanged bad file and skip reading it.
    it->second = stamp;
    if (!first)
        throw SilentAbort();
    throw std::runtime_error(loadFailureMessage(name));
}

// Both limits are inclusive: a side of 1 or 4096 passes, 0 or 4097 does not.
bool plausibleSkinSize(QSize size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= MaxSkinSide && size.height() <= MaxSkinSide;
}

QImage readBitmap(const std::string& file)
{
    // Not blocking on a FIFO or a device put in the file's place.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    // Closes the descriptor on every way out, the early returns included.
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the very one that
    // is read, even if the path is replaced in between.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    QImage picture;
    FileBitmapSource source(descriptor);
    // The picture is allocated by the callback once the decoder knows the size; returning null
    // refuses the bitmap. The decoder is handed a bare pixel pointer without a row length, so the
    // rows must be packed: a width of 31 needs exactly 124 bytes a line.
    const BitmapDecode decoded = decodeBitmap(source, [&picture](int width, int height) -> std::uint32_t* {
        picture = QImage(width, height, QImage::Format_RGB32);
        if (picture.isNull() || picture.bytesPerLine() != qsizetype(width) * 4)
            return nullptr;
        return reinterpret_cast<std::uint32_t*>(picture.bits());
    });
    // The pixels may be partly filled by now, so the picture is dropped unless the decoder
    // accepted the whole file.
    if (!decoded.accepted())
        return {};
    return picture;
}

namespace {

// A missing file gives the default stamp of -1 and -1, which no regular file has. Two looks at a
// missing file therefore compare equal, and its absence can settle like any other state.
SkinStore::Stamp stampOf(const std::string& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return {std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec, std::int64_t(info.st_size)};
}

}  // namespace

// A change of the directory or the one above counts as well, since a file that is being replaced
// may show up only there. A change heard at 1000 ms counts up to 1499 and no longer at 1500.
bool SkinStore::changedLately(const std::string& file) const
{
    const std::int64_t now = clock_();
    for (const QString& path : watchedPaths(file)) {
        const auto at = changedAt_.constFind(path);
        if (at != changedAt_.constEnd() && now - *at < SettleTime)
            return true;
    }
    return false;
}

// Returns true to keep the failure quiet for now, false to let fail() report it. A name enters
// settling_ only after a recent change on disk, and leaves it here once checkSettling() has found
// its stamp unchanged and the load fails again with that same stamp.
bool SkinStore::settling(const std::string& name, Stamp stamp)
{
    auto it = settling_.find(name);
    if (it != settling_.end() && it->second.settled && it->second.stamp == stamp) {
        // Still bad once it stopped changing: reported.
        settling_.erase(it);
        return false;
    }
    if (it == settling_.end() && !changedLately(assetFile(name)))
        return false;
    // Without an application object there is no timer to look again, so the failure is reported at
    // once.
    if (!QCoreApplication::instance())
        return false;
    Settling& entry = settling_[name];
    entry.file = assetFile(name);
    // A different stamp means the file moved on since the last look, so an entry already marked
    // settled has to wait again.
    if (entry.stamp != stamp || it == settling_.end()) {
        entry.stamp = stamp;
        entry.settled = false;
    }
    if (!settleTimer_) {
        settleTimer_ = new QTimer(QCoreApplication::instance());
        settleTimer_->setSingleShot(true);
        settleTimer_->setInterval(SettleTime);
        QObject::connect(settleTimer_, &QTimer::timeout, settleTimer_, [this] { checkSettling(); });
    }
    if (!settleTimer_->isActive())
        settleTimer_->start();
    return true;
}

// Compares each waiting file with its last stamp. Those still changing get the new stamp and
// another round of the timer; those that held are marked, and the listeners' next load then either
// succeeds or reports them.
void SkinStore::checkSettling()
{
    bool anySettled = false;
    bool anyMoving = false;
    for (auto& [name, entry] : settling_) {
        if (entry.settled)
            continue;
        const Stamp now = stampOf(entry.file);
        if (now == entry.stamp) {
            entry.settled = true;
            anySettled = true;
        } else {
            entry.stamp = now;
            anyMoving = true;
        }
    }
    if (anyMoving)
        settleTimer_->start();
    // Called after the loop because the listeners load files, and those loads insert into and
    // erase from settling_.
    if (anySettled)
        tellListeners();
}

namespace {
// The steady clock does not jump when the system time is set, so ages and settling times stay
// right.
std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SkinStore::SkinStore() : clock_(steadyMilliseconds) {}

// Both are QPointers, null once the application object has deleted its children, so nothing is
// deleted twice when the application goes first.
SkinStore::~SkinStore()
{
    // The watcher belongs to the application object, which may outlive the
    // store.
    delete watcher_.data();
    delete settleTimer_.data();
}

void SkinStore::setRecheckInterval(std::int64_t milliseconds, Clock clock)
{
    recheck_ = milliseconds;
    // An empty clock puts the steady clock back.
    clock_ = clock ? std::move(clock) : Clock(steadyMilliseconds);
}

// With an interval of 1000, a picture checked at 5000 is trusted up to 5999 and looked at again
// from 6000, watched or not. With NoRecheck the watch alone decides, so an unwatched picture is
// looked at on every load.
bool SkinStore::trusted(const Entry& entry, std::int64_t now) const
{
    if (recheck_ == 0)
        return false;
    if (recheck_ > 0 && now - entry.checkedAt >= recheck_)
        return false;
    return entry.watched || recheck_ > 0;
}

// watched_ mirrors the watcher's own list, which spares adding a path twice. A refused path stays
// out of the set and is tried again at the next call.
bool SkinStore::watchPath(const QString& path)
{
    if (watched_.contains(path))
        return true;
    if (!watcher_->addPath(path))
        return false;
    watched_.insert(path);
    return true;
}

// A false result leaves the picture's entry unwatched. The directories are watched even for a
// missing file, which is how its arrival is noticed.
bool SkinStore::watch(const std::string& file, bool exists)
{
    if (!watcher_) {
        if (!QCoreApplication::instance())
            return false;
        watcher_ = new QFileSystemWatcher(QCoreApplication::instance());
        QObject::connect(watcher_, &QFileSystemWatcher::fileChanged, watcher_,
                         [this](const QString& path) { changed(path); });
        QObject::connect(watcher_, &QFileSystemWatcher::directoryChanged, watcher_,
                         [this](const QString& path) { changed(path); });
    }
    if (exists && watchedFiles_.contains(file))
        return true;
    const auto [path, directory, above] = watchedPaths(file);
    // The directory above tells when the skin directory is renamed away and
    // back (a directory's own watch does not hear it move).
    watchPath(above);
    if (QFileInfo(directory).isDir())
        watchPath(directory);
    if (!exists || !watchPath(path))
        return false;
    watchedFiles_.insert(file);
    return true;
}

std::array<QString, 3> SkinStore::watchedPaths(const std::string& file)
{
    // The file, its directory and the one above, as absolute paths.
    QString path = QFile::decodeName(QByteArray::fromStdString(file));
    if (!path.startsWith(QLatin1Char('/')))
        path = QDir::currentPath() + QLatin1Char('/') + path;
    // Cleaning removes doubled slashes and ".." parts, so that cutting off the last part really
    // gives the parent. With the working directory /w, "but/B7a.bmp" gives /w/but/B7a.bmp, /w/but
    // and /w.
    path = QDir::cleanPath(path);
    const QString directory = path.section(QLatin1Char('/'), 0, -2);
    const QString above = directory.section(QLatin1Char('/'), 0, -2);
    return {path, directory, above.isEmpty() ? QStringLiteral("/") : above};
}

// All kept pictures lose their watched mark, whichever path changed, and are compared by stamp at
// their next load rather than decoded anew. The time of the change is stored before the listeners
// run, because their loads may fail and ask changedLately().
void SkinStore::changed(const QString& changedPath)
{
    // Which watches the change ended (a file deleted or replaced, a directory
    // renamed away): the next load of each file sets them up again.
    watchedFiles_.clear();
    if (watcher_) {
        watched_.clear();
        for (const QString& path : watcher_->files())
            watched_.insert(path);
        for (const QString& path : watcher_->directories())
            watched_.insert(path);
    }
    for (auto& [name, entry] : loaded_)
        entry.watched = false;
    changedAt_.insert(changedPath, clock_());
    tellListeners();
}

void SkinStore::tellListeners()
{
    std::erase_if(listeners_, [](const Listener& l) { return l.context.isNull(); });
    // A listener may add or remove listeners.
    const std::vector<Listener> listeners = listeners_;
    // The context is tested again for each listener, since one called earlier may have destroyed
    // it.
    for (const Listener& listener : listeners)
        if (!listener.context.isNull())
            listener.call();
}

void SkinStore::onChange(QObject* context, std::function<void()> listener)
{
    std::erase_if(listeners_, [](const Listener& l) { return l.context.isNull(); });
    listeners_.push_back({context, std::move(listener)});
}

const QImage& SkinStore::load(const std::string& name)
{
    try {
        return loadOwn(name);
    } catch (const SilentAbort&) {
        if (const QImage* picture = standIn(name))
            return *picture;
        throw;
    } catch (const std::runtime_error& failure) {
        const QImage* picture = standIn(name);
        if (!picture)
            throw;
        // Reported through the one guarded path, once the event is over.
        const std::string message = failure.what();
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [message] { guarded([&] { throw std::runtime_error(message); }); });
        return *picture;
    }
}

const QImage* SkinStore::standIn(const std::string& name)
{
    const std::string& prefix = theAssetBase().standInPrefix;
    if (prefix.empty() || name.empty() || !QCoreApplication::instance())
        return nullptr;
    auto it = standIns_.find(name);
    if (it == standIns_.end()) {
        QImage picture = readBitmap(prefix + name);
        if (!picture.isNull() && name.ends_with(HighResolutionSuffix))
            picture.setDevicePixelRatio(2);
        it = standIns_.emplace(name, std::move(picture)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

// The reference points into loaded_ and holds until clear(); a later reload replaces the picture
// behind it. A failed load leaves the earlier entry in place.
const QImage& SkinStore::loadOwn(const std::string& name)
{
    auto it = loaded_.find(name);
    const std::int64_t now = clock_();
    // A name may be in both maps, when a file that once loaded has gone bad. Its old picture must
    // not hide the failure, however recently it was checked.
    if (it != loaded_.end() && trusted(it->second, now) && (failed_.empty() || !failed_.contains(name)))
        return it->second.picture;

    const std::string file = assetFile(name);
    struct stat info {};
    if (name.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        fail(name, file, Stamp{});
    // Taken before the file is read: if it changes meanwhile, the kept stamp is the older one and
    // the next look sees a difference.
    const Stamp stamp{std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                      std::int64_t(info.st_size)};

    // An unchanged stamp spares the decoding, also for a file that was moved away and came back
    // with the same time and size; its failure is then forgotten.
    if (it != loaded_.end() && it->second.stamp == stamp) {
        if (!failed_.empty())
            failed_.erase(name);
        it->second.checkedAt = now;
        it->second.watched = watch(file, true);
        return it->second.picture;
    }
    // A file that failed and has not changed since fails again without
    // being read again.
    if (auto bad = failed_.find(name); bad != failed_.end() && bad->second == stamp && stamp.size >= 0)
        throw SilentAbort();

    // Counted before reading, so an attempt on a damaged file counts as well.
    ++decodes_;
    // Watched before it is read, so that a change while it is read is heard.
    const bool watched = watch(file, true);
    QImage picture = readBitmap(file);
    if (picture.isNull())
        fail(name, file, stamp);
    // A twin at twice the size covers the same place on the window.
    if (name.ends_with(HighResolutionSuffix))
        picture.setDevicePixelRatio(2);
    failed_.erase(name);
    settling_.erase(name);
    Entry& entry = loaded_[name];
    entry.stamp = stamp;
    entry.picture = std::move(picture);
    entry.checkedAt = now;
    entry.watched = watched;
    return entry.picture;
}

// Uses the same choice of file as drawing does, so the picture kept is the one that a later load
// at this ratio and in this language asks for.
void SkinStore::preload(const std::string& name, qreal devicePixelRatio) noexcept
{
    try {
        load(name, devicePixelRatio);
    } catch (...) {
        // Not yet reported: the first use reports it.
        failed_.erase(name);
        failed_.erase(highResolutionName(name));
    }
}

namespace {

// Whether a skin file is a worded key's ("but/L4a.bmp", "but/L4a@2x.bmp"),
// which has an English twin under but/en/.
bool hasEnglishTwin(std::string_view name)
{
    // The name must match exactly. Keys without an English label are passed over, so "but/L4a.bmp"
    // is found and "but/L6a.bmp", labelled CE, is not. Whether the twin exists on disk is left to
    // load().
    for (const KeyLayout& key : KeyLayouts) {
        if (key.englishLabel.empty())
            continue;
        for (std::uint8_t look : KeyLooks) {
            const std::string file = keySkinFile(key.skinId, look);
            if (name == file || name == highResolutionName(file))
                return true;
        }
    }
    return false;
}

bool isPlainFile(const std::string& file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

const QImage& SkinStore::load(const std::string& name, qreal devicePixelRatio)
{
    // In English a worded key is drawn from its English twin where the skin
    // has one (at twice the size first, on a dense screen), otherwise from
    // its own file.
    if (programLanguage() == Language::English && hasEnglishTwin(name)) {
        const std::string english = englishKeySkinFile(name);
        if (devicePixelRatio >= HighResolutionFrom && isPlainFile(assetFile(highResolutionName(english))))
            return load(highResolutionName(english));
        if (isPlainFile(assetFile(english)))
            return load(english);
    }
    if (devicePixelRatio >= HighResolutionFrom) {
        const std::string twin = highResolutionName(name);
        struct stat info {};
        if (::stat(assetFile(twin).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return load(twin);
    }
    return load(name);
}

// Ends the life of every picture reference handed out so far. The listeners, the watcher object
// and the decode count are kept.
void SkinStore::clear()
{
    loaded_.clear();
    standIns_.clear();
    failed_.clear();
    settling_.clear();
    changedAt_.clear();
    if (settleTimer_)
        settleTimer_->stop();
    if (watcher_) {
        const QStringList paths = watcher_->files() + watcher_->directories();
        // Guarded because Qt prints a warning when it is given an empty list.
        if (!paths.isEmpty())
            watcher_->removePaths(paths);
    }
    watched_.clear();
    watchedFiles_.clear();
    forgetAssetBase();
}

SkinStore& skins()
{
    static SkinStore store;
    return store;
}

}  // namespace velkor
