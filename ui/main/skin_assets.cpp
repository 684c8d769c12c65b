#include "ui/main/skin_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <chrono>
#include <stdexcept>

#include "app/error_report.h"

namespace velkor {

std::array<std::string, KeySkinSlots> KeySkinNames;
std::array<std::string, GlyphSlots> GlyphNames;
std::array<std::string, OperatorGlyphSlots> OperatorGlyphNames;

namespace {

int tableUsers = 0;

// The tables are built when the main window's module is initialised, before
// any window exists, and emptied when it is finalised.
struct SkinTablesUnit {
    SkinTablesUnit() { BuildSkinTables(); }
    ~SkinTablesUnit() { ReleaseSkinTables(); }
} skinTablesUnit;

bool HoldsSkin(const QString& dir)
{
    return QFileInfo(dir + QStringLiteral("/but")).isDir() || QFileInfo(dir + QStringLiteral("/cif")).isDir();
}

QString ProgramDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

}  // namespace

QString ChooseAssetBase(const QString& cwd, const QString& programDirectory, const QString& namedDirectory)
{
    if (HoldsSkin(cwd))
        return cwd;
    const QString installed = QDir::cleanPath(programDirectory + QLatin1Char('/') +
                                              QLatin1String(VELKOR_DATADIR_FROM_BINDIR) +
                                              QStringLiteral("/velkor-calc"));
    if (HoldsSkin(installed))
        return installed;
    if (!namedDirectory.isEmpty()) {
        const QString named = QDir::cleanPath(QDir(cwd).absoluteFilePath(namedDirectory));
        if (HoldsSkin(named))
            return named;
    }
    return cwd;
}

void BuildSkinTables()
{
    if (tableUsers++ > 0)
        return;
    constexpr std::array<char, 3> lookLetters{'a', 'b', 'c'};
    int slot = 0;
    for (std::string_view id : KeySkinIds)
        for (char letter : lookLetters)
            KeySkinNames[slot++] = "but/" + std::string(id) + letter + ".bmp";
    for (; slot < KeySkinSlots; ++slot)
        KeySkinNames[slot].clear();

    slot = 0;
    for (std::string_view symbol : GlyphSymbols)
        for (int variant = 1; variant <= GlyphVariants; ++variant)
            GlyphNames[slot++] = "cif/" + std::string(symbol) + "_" + std::to_string(variant) + ".bmp";
    for (; slot < GlyphSlots; ++slot)
        GlyphNames[slot].clear();

    slot = 0;
    for (std::string_view name : OperatorGlyphFiles)
        OperatorGlyphNames[slot++] = "cif/" + std::string(name) + "_1.bmp";
    for (; slot < OperatorGlyphSlots; ++slot)
        OperatorGlyphNames[slot].clear();
}

void ReleaseSkinTables()
{
    if (tableUsers == 0 || --tableUsers > 0)
        return;
    for (auto& name : OperatorGlyphNames)
        std::string().swap(name);
    for (auto& name : GlyphNames)
        std::string().swap(name);
    for (auto& name : KeySkinNames)
        std::string().swap(name);
}

namespace {

struct AssetBase {
    bool known = false;
    std::string prefix;  // empty for the working directory, else "dir/"
};

AssetBase& TheAssetBase()
{
    static AssetBase base;
    if (!base.known) {
        const QString cwd = QDir::currentPath();
        const QString chosen =
            ChooseAssetBase(cwd, ProgramDirectory(), qEnvironmentVariable(SkinDirectoryVariable));
        base.prefix = chosen == cwd ? std::string() : QFile::encodeName(chosen).toStdString() + "/";
        base.known = true;
    }
    return base;
}

}  // namespace

QString AssetBaseDirectory()
{
    const std::string& prefix = TheAssetBase().prefix;
    if (prefix.empty())
        return QDir::currentPath();
    return QFile::decodeName(QByteArray::fromStdString(prefix.substr(0, prefix.size() - 1)));
}

void ForgetAssetBase() { TheAssetBase() = AssetBase{}; }

std::string AssetFile(std::string_view name) { return TheAssetBase().prefix + std::string(name); }

QString AssetPath(std::string_view name) { return QFile::decodeName(QByteArray::fromStdString(AssetFile(name))); }

std::string LoadFailureMessage(std::string_view name)
{
    return "Не удалось загрузить рисунок " + std::string(name);
}

void SkinStore::Fail(const std::string& name, Stamp stamp)
{
    const auto [it, first] = failed_.try_emplace(name, stamp);
    it->second = stamp;
    if (!first)
        throw SilentAbort();
    throw std::runtime_error(LoadFailureMessage(name));
}

namespace {
std::int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SkinStore::SkinStore() : clock_(SteadyMilliseconds) {}

void SkinStore::SetRecheckInterval(std::int64_t milliseconds, Clock clock)
{
    recheck_ = milliseconds;
    clock_ = clock ? std::move(clock) : Clock(SteadyMilliseconds);
}

const QImage& SkinStore::Load(const std::string& name)
{
    auto it = loaded_.find(name);
    const std::int64_t now = clock_();
    if (it != loaded_.end() && recheck_ > 0 && now - it->second.checkedAt < recheck_ &&
        (failed_.empty() || !failed_.contains(name)))
        return it->second.picture;

    const std::string file = AssetFile(name);
    struct stat info {};
    if (name.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        Fail(name, Stamp{});
    const Stamp stamp{std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                      std::int64_t(info.st_size)};

    if (it != loaded_.end() && it->second.stamp == stamp) {
        if (!failed_.empty())
            failed_.erase(name);
        it->second.checkedAt = now;
        return it->second.picture;
    }
    // A file that failed and has not changed since fails again without
    // being read again.
    if (auto bad = failed_.find(name); bad != failed_.end() && bad->second == stamp && stamp.size >= 0)
        throw SilentAbort();

    ++decodes_;
    QImage picture(QFile::decodeName(QByteArray::fromStdString(file)));
    if (picture.isNull())
        Fail(name, stamp);
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // A twin at twice the size covers the same place on the window.
    if (name.ends_with(HighResolutionName("")))
        picture.setDevicePixelRatio(2);
    failed_.erase(name);
    Entry& entry = loaded_[name];
    entry.stamp = stamp;
    entry.picture = std::move(picture);
    entry.checkedAt = now;
    return entry.picture;
}

const QImage& SkinStore::Load(const std::string& name, qreal devicePixelRatio)
{
    if (devicePixelRatio >= HighResolutionFrom) {
        const std::string twin = HighResolutionName(name);
        struct stat info {};
        if (::stat(AssetFile(twin).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return Load(twin);
    }
    return Load(name);
}

std::string HighResolutionName(std::string_view name)
{
    std::string twin(name);
    const std::string_view extension = ".bmp";
    if (twin.ends_with(extension))
        twin.resize(twin.size() - extension.size());
    return twin + "@2x.bmp";
}

void SkinStore::Clear()
{
    loaded_.clear();
    failed_.clear();
    ForgetAssetBase();
}

SkinStore& Skins()
{
    static SkinStore store;
    return store;
}

}  // namespace velkor
