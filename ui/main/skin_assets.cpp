/*
 * Names the skin's bitmaps, chooses the directory they are read from and keeps the decoded
 * pictures by name. A load turns the name into a path, compares the file's time and size with the
 * kept entry, and decodes only when they differ. File watches shorten this: while an entry may be
 * served unchecked, the disk is not touched, and a change signal withdraws the watch marks and
 * calls the listeners. The directory is chosen once and shared by all path lookups until it is
 * forgotten. Failures are kept by name too, so that a repeated one can be told from a first.
 */
#include "ui/main/skin_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "ui/common/error_report.h"

namespace velkor {

// These arrays must stay defined ahead of skinTablesUnit: objects in one file are constructed in
// order and destroyed in reverse, so the strings outlive the constructor and destructor that fill
// and empty them.
std::array<std::string, KeySkinSlots> keySkinNames;
std::array<std::string, GlyphSlots> glyphNames;
std::array<std::string, OperatorGlyphSlots> operatorGlyphNames;

namespace {

int tableUsers = 0;

// The tables are built when the main window's module is initialised, before
// any window exists, and emptied when it is finalised.
struct SkinTablesUnit {
    SkinTablesUnit() { buildSkinTables(); }
    ~SkinTablesUnit() { releaseSkinTables(); }
} skinTablesUnit;

// Either directory is enough, so a place that holds only one of the two is still chosen.
bool holdsSkin(const QString& dir)
{
    const auto holds = [&dir](std::string_view sub) {
        return QFileInfo(dir + QLatin1Char('/') + QString::fromUtf8(sub.data(), qsizetype(sub.size()))).isDir();
    };
    return holds(KeySkinDirectory) || holds(GlyphDirectory);
}

QString programDirectory()
{
    // applicationDirPath needs the application object. Without one, the link to the running
    // executable is resolved and its last part cut off: /usr/bin/calc gives /usr/bin.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

}  // namespace

// cwd comes back unchanged both when it holds a skin and when no candidate does; theAssetBase
// compares the result with cwd to recognise these cases.
QString chooseAssetBase(const QString& cwd, const QString& programDirectory, const QString& namedDirectory)
{
    if (holdsSkin(cwd))
        return cwd;
    const QString installed = QDir::cleanPath(programDirectory + QLatin1Char('/') +
                                              QLatin1String(VELKOR_DATADIR_FROM_BINDIR) +
                                              QStringLiteral("/velkor-calc"));
    if (holdsSkin(installed))
        return installed;
    if (!namedDirectory.isEmpty()) {
        // A relative namedDirectory counts from cwd, not from the program's directory.
        const QString named = QDir::cleanPath(QDir(cwd).absoluteFilePath(namedDirectory));
        if (holdsSkin(named))
            return named;
    }
    return cwd;
}

void buildSkinTables()
{
    if (tableUsers++ > 0)
        return;
    int slot = 0;
    for (const KeyLayout& key : KeyLayouts)
        for (std::uint8_t look : KeyLooks)
            keySkinNames[slot++] = keySkinFile(key.skinId, look);
    for (; slot < KeySkinSlots; ++slot)
        keySkinNames[slot].clear();

    slot = 0;
    // The variants of a symbol lie side by side, so symbol s (from 0) in variant v (from 1) has
    // slot s * GlyphVariants + v - 1. With 5 variants, symbol 2 in variant 1 is in slot 10.
    for (std::string_view symbol : GlyphSymbols)
        for (int variant = 1; variant <= GlyphVariants; ++variant)
            glyphNames[slot++] = glyphFile(symbol, variant);
    for (; slot < GlyphSlots; ++slot)
        glyphNames[slot].clear();

    slot = 0;
    for (const OperatorGlyphLayout& glyph : OperatorGlyphs)
        operatorGlyphNames[slot++] = operatorGlyphFile(glyph.name);
    for (; slot < OperatorGlyphSlots; ++slot)
        operatorGlyphNames[slot].clear();
}

void releaseSkinTables()
{
    // A release without a matching build returns at the zero test, so the counter cannot go
    // negative.
    if (tableUsers == 0 || --tableUsers > 0)
        return;
    // Swapping with an empty string gives the memory back, which clear() need not do.
    for (auto& name : operatorGlyphNames)
        std::string().swap(name);
    for (auto& name : glyphNames)
        std::string().swap(name);
    for (auto& name : keySkinNames)
        std::string().swap(name);
}

namespace {

// An empty prefix is a valid choice, so known has to say separately whether the choice was made.
struct AssetBase {
    bool known = false;
    std::string prefix;  // empty for the working directory, else "dir/"
};

AssetBase& theAssetBase()
{
    static AssetBase base;
    if (!base.known) {
        const QString cwd = QDir::currentPath();
        const QString chosen =
            chooseAssetBase(cwd, programDirectory(), qEnvironmentVariable(SkinDirectoryVariable));
        // With an empty prefix the names stay relative and follow a later change of the working
        // directory. Otherwise the closing slash lets assetFile simply join prefix and name.
        base.prefix = chosen == cwd ? std::string() : QFile::encodeName(chosen).toStdString() + "/";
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
    return QFile::decodeName(QByteArray::fromStdString(prefix.substr(0, prefix.size() - 1)));
}

void forgetAssetBase() { theAssetBase() = AssetBase{}; }

std::string assetFile(std::string_view name) { return theAssetBase().prefix + std::string(name); }

QString assetPath(std::string_view name) { return QFile::decodeName(QByteArray::fromStdString(assetFile(name))); }

std::string loadFailureMessage(std::string_view name)
{
    return "Не удалось загрузить рисунок " + std::string(name);
}

namespace {

// The top byte is widened before the shift, since shifting it by 24 as an int could reach the sign
// bit.
std::uint32_t little32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t little16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The plain kind of Windows BMP that skins are made of (uncompressed, 24
// bits per pixel, the 40-byte header, rows bottom-up or top-down), decoded
// directly: the general image reader looks through Qt's image plug-ins the
// first time, which costs more than the whole first frame. Any other file
// goes to the general reader.
QImage decodePlainBitmap(const QByteArray& bytes)
{
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::vector<unsigned char> data(raw, raw + bytes.size());
    constexpr std::size_t fileHeader = 14, infoHeader = 40;
    // The length is tested first, so the header reads below stay inside the data.
    if (data.size() < fileHeader + infoHeader || data[0] != 'B' || data[1] != 'M')
        return {};
    const unsigned char* info = data.data() + fileHeader;
    const std::uint32_t offset = little32(data.data() + 10);
    const std::int32_t width = std::int32_t(little32(info + 4));
    const std::int32_t height = std::int32_t(little32(info + 8));
    if (little32(info) != infoHeader || little16(info + 12) != 1 || little16(info + 14) != 24 ||
        little32(info + 16) != 0 || width <= 0 || width > 4096 || height == 0 || height > 4096 || height < -4096)
        return {};
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    // The pixels must start behind both headers and all rows must be present, or the row pointers
    // below would run past the data.
    if (offset < fileHeader + infoHeader || data.size() < offset + stride * std::size_t(rows))
        return {};
    QImage picture(width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        // In a bottom-up file the top line of the picture is the last row stored. Each pixel is
        // stored blue, green, red, hence the reversed indices below.
        const unsigned char* row = data.data() + offset + stride * std::size_t(bottomUp ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x, row += 3)
            out[x] = qRgb(row[2], row[1], row[0]);
    }
    return picture;
}

QImage decodeBitmap(const QByteArray& data)
{
    QImage picture = decodePlainBitmap(data);
    if (picture.isNull())
        picture = QImage::fromData(data);
    return picture;
}

}  // namespace

// Leaves only by throwing, so load can go on after each check without a return. A stamp of size -1
// stands for a file that was not there.
void SkinStore::fail(const std::string& name, const std::string& file, Stamp stamp)
{
    // A missing file is seen again when it comes back into its directory.
    watch(file, stamp.size >= 0);
    // The stamp is renewed on repeated failures too, because load compares it to decide whether
    // the file is worth reading again.
    const auto [it, first] = failed_.try_emplace(name, stamp);
    it->second = stamp;
    if (!first)
        throw SilentAbort();
    throw std::runtime_error(loadFailureMessage(name));
}

namespace {

// Builds the value from its highest byte down: the bytes 0x28 0x01 give 1, then 1 * 256 + 40 =
// 296. The caller must have checked that at + bytes lies within data.
std::uint32_t littleEndian(const QByteArray& data, int at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(data[at + i]);
    return value;
}

}  // namespace

bool plausibleSkinSize(QSize size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= MaxSkinSide && size.height() <= MaxSkinSide;
}

// Turns away a BMP shorter than its header promises, such as one still being copied, before the
// decoder sees it. The load then fails, and is tried again once the file's stamp changes.
bool wholeBitmap(const QByteArray& data)
{
    // Other formats are left to the decoder.
    if (!data.startsWith("BM"))
        return true;
    constexpr int fileHeader = 14;
    if (data.size() < fileHeader + 12)
        return false;
    const std::uint32_t pixelsAt = littleEndian(data, 10, 4);
    const std::uint32_t infoSize = littleEndian(data, 14, 4);
    // 64 bits hold the negated lowest 32-bit height and the product of row bytes and rows without
    // overflow.
    std::int64_t width = 0, height = 0;
    std::uint32_t bitsPerPixel = 0, compression = 0, imageSize = 0;
    if (infoSize == 12) {  // the old OS/2 header
        width = littleEndian(data, 18, 2);
        height = littleEndian(data, 20, 2);
        bitsPerPixel = littleEndian(data, 24, 2);
    } else if (infoSize >= 40 && data.size() >= fileHeader + 40) {
        width = std::int32_t(littleEndian(data, 18, 4));
        height = std::int32_t(littleEndian(data, 22, 4));
        bitsPerPixel = littleEndian(data, 28, 2);
        compression = littleEndian(data, 30, 4);
        imageSize = littleEndian(data, 34, 4);
    } else {
        return false;
    }
    height = height < 0 ? -height : height;  // negative: rows from the top down
    // Sides are cut to one above the limit before they are narrowed to int: a huge value is still
    // refused and cannot wrap into a plausible one.
    if (!plausibleSkinSize(QSize(int(std::min<std::int64_t>(width, MaxSkinSide + 1)),
                                 int(std::min<std::int64_t>(height, MaxSkinSide + 1)))))
        return false;
    if (bitsPerPixel == 0 || bitsPerPixel > 32 || pixelsAt >= std::uint32_t(data.size()))
        return false;
    const std::int64_t available = data.size() - std::int64_t(pixelsAt);
    constexpr std::uint32_t uncompressed = 0, bitFields = 3, alphaBitFields = 6;
    if (compression == uncompressed || compression == bitFields || compression == alphaBitFields) {
        // Bits are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31)
        // / 32 = 4 units, 16 bytes.
        const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        return available >= rowBytes * height;
    }
    // Run-length coded rows have no fixed length; the header's own count
    // of pixel bytes must be there.
    return available >= std::int64_t(imageSize);
}

namespace {
std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SkinStore::SkinStore() : clock_(steadyMilliseconds) {}

// The watcher's connections capture this store, so deleting the watcher also ends the calls into
// it.
SkinStore::~SkinStore()
{
    // The watcher belongs to the application object, which may outlive the
    // store.
    delete watcher_.data();
}

void SkinStore::setRecheckInterval(std::int64_t milliseconds, Clock clock)
{
    recheck_ = milliseconds;
    clock_ = clock ? std::move(clock) : Clock(steadyMilliseconds);
}

// An interval of 0 checks the file at every load. A positive one serves the entry for that long,
// watched or not: with 250, an entry checked at 1000 is good at 1249 but not at 1250. A negative
// one has no time limit and relies on the watch alone.
bool SkinStore::trusted(const Entry& entry, std::int64_t now) const
{
    if (recheck_ == 0)
        return false;
    if (recheck_ > 0 && now - entry.checkedAt >= recheck_)
        return false;
    return entry.watched || recheck_ > 0;
}

// addPath also returns false for a path it already watches, so watched_ is needed to tell that
// case from a real refusal.
bool SkinStore::watchPath(const QString& path)
{
    if (watched_.contains(path))
        return true;
    if (!watcher_->addPath(path))
        return false;
    watched_.insert(path);
    return true;
}

// Returns true only when the file itself is watched. For a missing file the directories are still
// watched, so its return is noticed, but the result is false.
bool SkinStore::watch(const std::string& file, bool exists)
{
    if (!watcher_) {
        // Nothing is remembered here, so a load made after the application object exists sets up
        // the watcher.
        if (!QCoreApplication::instance())
            return false;
        watcher_ = new QFileSystemWatcher(QCoreApplication::instance());
        QObject::connect(watcher_, &QFileSystemWatcher::fileChanged, watcher_, [this] { changed(); });
        QObject::connect(watcher_, &QFileSystemWatcher::directoryChanged, watcher_, [this] { changed(); });
    }
    if (exists && watchedFiles_.contains(file))
        return true;
    // The file, its directory and the one above, as absolute paths.
    QString path = QFile::decodeName(QByteArray::fromStdString(file));
    if (!path.startsWith(QLatin1Char('/')))
        path = QDir::currentPath() + QLatin1Char('/') + path;
    path = QDir::cleanPath(path);
    const QString directory = path.section(QLatin1Char('/'), 0, -2);
    // For /skin/but/a.bmp this is /skin; for /but/a.bmp it is empty, which stands for the root.
    const QString above = directory.section(QLatin1Char('/'), 0, -2);
    // The directory above tells when the skin directory is renamed away and
    // back (a directory's own watch does not hear it move).
    watchPath(above.isEmpty() ? QStringLiteral("/") : above);
    if (QFileInfo(directory).isDir())
        watchPath(directory);
    if (!exists || !watchPath(path))
        return false;
    watchedFiles_.insert(file);
    return true;
}

void SkinStore::changed()
{
    // Which watches the change ended (a file deleted or replaced, a directory
    // renamed away): the next load of each file sets them up again.
    watchedFiles_.clear();
    if (watcher_) {
        // The watcher drops paths that have vanished, so the set is refilled from what it still
        // lists; a stale path here would keep watchPath from adding it again.
        watched_.clear();
        for (const QString& path : watcher_->files())
            watched_.insert(path);
        for (const QString& path : watcher_->directories())
            watched_.insert(path);
    }
    // The pictures stay. If the next check finds the same stamp, the entry is watched again
    // without decoding.
    for (auto& [name, entry] : loaded_)
        entry.watched = false;
    std::erase_if(listeners_, [](const Listener& l) { return l.context.isNull(); });
    // A listener may add or remove listeners.
    const std::vector<Listener> listeners = listeners_;
    // The context is tested again before each call, because an earlier listener may have destroyed
    // it.
    for (const Listener& listener : listeners)
        if (!listener.context.isNull())
            listener.call();
}

void SkinStore::onChange(QObject* context, std::function<void()> listener)
{
    // Pruned here as well, so that listeners whose context is gone do not pile up while no file
    // changes.
    std::erase_if(listeners_, [](const Listener& l) { return l.context.isNull(); });
    listeners_.push_back({context, std::move(listener)});
}

// The reference points into the kept entry: a later load of a changed file replaces the picture
// behind it, and clear() ends it. A caller that needs the picture for longer must copy the QImage.
const QImage& SkinStore::load(const std::string& name)
{
    auto it = loaded_.find(name);
    const std::int64_t now = clock_();
    // A name with a recorded failure skips this shortcut even if an older picture is kept, so its
    // file is looked at again.
    if (it != loaded_.end() && trusted(it->second, now) && (failed_.empty() || !failed_.contains(name)))
        return it->second.picture;

    const std::string file = assetFile(name);
    struct stat info {};
    if (name.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        fail(name, file, Stamp{});
    // Taken before the file is read: if the file is written in between, the kept stamp is out of
    // date and the next check decodes again.
    const Stamp stamp{std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                      std::int64_t(info.st_size)};

    // The file is as it was when decoded, perhaps after being away for a while. The old picture
    // serves again, and a failure recorded meanwhile is forgotten, so the next one is reported.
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

    ++decodes_;
    // Watched before it is read, so that a change while it is read is heard.
    const bool watched = watch(file, true);
    QFile input(QFile::decodeName(QByteArray::fromStdString(file)));
    // The real stamp is recorded, so later loads fail at the test above until the file changes.
    if (!input.open(QIODevice::ReadOnly))
        fail(name, file, stamp);
    const QByteArray data = input.readAll();
    if (!wholeBitmap(data))
        fail(name, file, stamp);
    QImage picture = decodeBitmap(data);
    if (picture.isNull() || !plausibleSkinSize(picture.size()))
        fail(name, file, stamp);
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // A twin at twice the size covers the same place on the window.
    if (name.ends_with(HighResolutionSuffix))
        picture.setDevicePixelRatio(2);
    failed_.erase(name);
    Entry& entry = loaded_[name];
    entry.stamp = stamp;
    entry.picture = std::move(picture);
    entry.checkedAt = now;
    entry.watched = watched;
    return entry.picture;
}

void SkinStore::preload(const std::string& name, qreal devicePixelRatio) noexcept
{
    try {
        load(name, devicePixelRatio);
    } catch (...) {
        // Not yet reported: the first use reports it.
        failed_.erase(name);
        // Either the twin or the plain picture may have been the one that failed, so both records
        // go.
        failed_.erase(highResolutionName(name));
    }
}

const QImage& SkinStore::load(const std::string& name, qreal devicePixelRatio)
{
    if (devicePixelRatio >= HighResolutionFrom) {
        const std::string twin = highResolutionName(name);
        struct stat info {};
        // The twin is looked for on each call, even when its picture is kept, so adding or
        // removing it takes effect at the next load. A twin that exists but cannot be decoded
        // throws; the plain picture does not step in.
        if (::stat(assetFile(twin).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return load(twin);
    }
    return load(name);
}

void SkinStore::clear()
{
    loaded_.clear();
    failed_.clear();
    if (watcher_) {
        // The watcher and the listeners stay; only the paths go, since they may belong to a
        // directory that is no longer chosen. Qt warns about an empty list, hence the test.
        const QStringList paths = watcher_->files() + watcher_->directories();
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
