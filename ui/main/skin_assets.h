#pragma once
// The skin: the names of the key-skin and glyph bitmaps, where they are
// read from, and the store that loads them.
//
// Key skins lie in but/, display glyphs in cif/. Names are relative paths
// with forward slashes; they are resolved against the directory that
// AssetBaseDirectory() chooses.

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velkor {

inline constexpr int KeyCount = 22;
inline constexpr int KeySkinSlots = 100;    // 3 per key; 66 to 99 stay empty
inline constexpr int GlyphSlots = 180;      // 5 variants of 32 symbols; 160 to 179 stay empty
inline constexpr int OperatorGlyphSlots = 20;  // 8 operators; 8 to 19 stay empty
inline constexpr int GlyphSymbolCount = 32;
inline constexpr int GlyphVariants = 5;
inline constexpr int OperatorGlyphCount = 8;

// The skin id of each key, in key order.
inline constexpr std::array<std::string_view, KeyCount> KeySkinIds{
    "B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "L1",
    "L2", "B+", "B-", "Bx", "Bd", "L3", "Bp", "Bz", "L4", "L5", "L6"};

// The glyph symbols: digit values 0 to 29, the point ("tch"), the minus.
inline constexpr std::array<std::string_view, GlyphSymbolCount> GlyphSymbols{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
    "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "tch", "-"};

// The operator glyph names: +, -, *, /, |, &, X, S.
inline constexpr std::array<std::string_view, OperatorGlyphCount> OperatorGlyphFiles{
    "+", "--", "zu", "zd", "BwOr", "BwAnd", "BwXor", "BwSd"};

extern std::array<std::string, KeySkinSlots> KeySkinNames;
extern std::array<std::string, GlyphSlots> GlyphNames;
extern std::array<std::string, OperatorGlyphSlots> OperatorGlyphNames;

// Fill and empty the three tables. Guarded by a use counter: nested calls
// build once and release with the last release.
void BuildSkinTables();
void ReleaseSkinTables();

// The directory that relative asset names are resolved against, the first
// of these that holds but/ or cif/:
//   - the working directory;
//   - the installed skin, <program's directory>/<the data directory as
//     installed, relative to the program's>/velkor-calc;
//   - the directory named by VELKOR_SKIN_DIR (tests and scripts/run.sh set
//     it to the source tree's assets/);
// and the working directory when none does. Decided at the first use, and
// again after ForgetAssetBase().
inline constexpr char SkinDirectoryVariable[] = "VELKOR_SKIN_DIR";
QString AssetBaseDirectory();
void ForgetAssetBase();
// The choice itself, for a working directory, the program's directory and
// the directory named in the environment (empty when it names none).
QString ChooseAssetBase(const QString& workingDirectory, const QString& programDirectory,
                        const QString& namedDirectory);
// name as it is opened: relative to the working directory, or inside the
// installed asset directory.
std::string AssetFile(std::string_view name);
QString AssetPath(std::string_view name);

// One picture holder: the picture loaded last. Never shown.
struct PictureHolder {
    QImage Picture;
};

// Loads bitmaps by their relative names. Decoded pictures are kept by name
// and read again only when the file changes on disk (modification time or
// size), so a keypad pass decodes nothing once the skin is loaded. A kept
// picture is trusted for a short while (RecheckInterval) before its file is
// looked at again, so that the 50 ms keypad pass costs next to nothing.
//
// A file that cannot be loaded throws: a std::runtime_error naming the file
// the first time, SilentAbort on every later failure of the same file, so
// that a fault repeated on every timer tick is reported once. A file that
// loads again is forgotten, and its next failure is reported again.
class SkinStore {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
    static constexpr std::int64_t DefaultRecheckInterval = 250;

    SkinStore();
    // How long a kept picture is trusted without looking at its file; 0
    // looks at every load. clock replaces the steady clock (for tests).
    void SetRecheckInterval(std::int64_t milliseconds, Clock clock = {});

    // The opaque picture in the file; throws as above.
    const QImage& Load(const std::string& name);
    // The picture for a screen of the given device pixel ratio: from 1.5 on,
    // the twin at twice the size (<name>@2x.bmp, device pixel ratio 2) when
    // that file is there, else the picture of name itself.
    const QImage& Load(const std::string& name, qreal devicePixelRatio);

    // Empties the cache, forgets the failures and decides the asset
    // directory anew.
    void Clear();

    // How many files were decoded so far (for the benchmarks).
    std::uint64_t DecodeCount() const { return decodes_; }

private:
    struct Stamp {
        std::int64_t mtimeNs = -1;
        std::int64_t size = -1;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        QImage picture;
        std::int64_t checkedAt = 0;
    };
    [[noreturn]] void Fail(const std::string& name, Stamp stamp);

    std::unordered_map<std::string, Entry> loaded_;
    // Files whose failure has been reported, with the stamp they failed with.
    std::unordered_map<std::string, Stamp> failed_;
    std::uint64_t decodes_ = 0;
    std::int64_t recheck_ = DefaultRecheckInterval;
    Clock clock_;
};

// The name of the twin at twice the size: "but/B7a.bmp" gives
// "but/B7a@2x.bmp".
std::string HighResolutionName(std::string_view name);
inline constexpr qreal HighResolutionFrom = 1.5;

// The one store of the program.
SkinStore& Skins();

// The error text of a failed load.
std::string LoadFailureMessage(std::string_view name);

}  // namespace velkor
