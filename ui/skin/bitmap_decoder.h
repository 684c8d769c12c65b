#pragma once
// Windows BMP files, decoded without trusting them. A picture is accepted
// only when every one of its pixels comes from the file: a file cut short,
// a run-length stream that does not reach its end-of-bitmap marker, a pixel
// whose palette entry the file lacks, a header of a size no skin has, or
// anything that is not a BMP (whatever its name) is refused. Only the
// headers and the pixel data that they describe are read, so the cost of a
// file is that of its picture, however long the file is.
//
// Free of Qt: the skin store and the skin decoder's fuzz target share it.

#include <cstdint>
#include <functional>
#include <span>

namespace velkor {

// The largest side of a picture; a header that gives more is refused.
inline constexpr int MaxBitmapSide = 4096;

// Where the bytes of a bitmap come from.
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    // Copies up to size bytes from offset into buffer: how many it copied
    // (fewer at the end of the data), or -1 when the data cannot be read.
    virtual std::int64_t read(std::int64_t offset, std::uint8_t* buffer, std::int64_t size) = 0;
    // How many bytes the data holds, or -1 when that is not known. A
    // picture whose pixels cannot fit is refused before its memory is
    // taken.
    virtual std::int64_t size() const { return -1; }
};

// The bytes of a bitmap in memory.
class MemoryBitmapSource final : public BitmapSource {
public:
    explicit MemoryBitmapSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::int64_t read(std::int64_t offset, std::uint8_t* buffer, std::int64_t size) override;
    std::int64_t size() const override { return std::int64_t(bytes_.size()); }

private:
    std::span<const std::uint8_t> bytes_;
};

// An open file, read at offsets (the descriptor stays the caller's).
class FileBitmapSource final : public BitmapSource {
public:
    explicit FileBitmapSource(int descriptor) : descriptor_(descriptor) {}
    std::int64_t read(std::int64_t offset, std::uint8_t* buffer, std::int64_t size) override;
    std::int64_t size() const override;

private:
    int descriptor_;
};

enum class BitmapVerdict {
    Accepted,
    NotABitmap,       // no BMP signature, or a header of no known size
    UnsupportedKind,  // a BMP of a depth or compression that is not read (embedded JPEG or PNG...)
    DamagedHeader,    // sizes, offsets or masks that describe no picture
    TooLarge,         // a side beyond MaxBitmapSide
    CutShort,         // the file ends before the pixels do, or a run-length stream before its end marker
    DamagedPixels,    // a pixel outside the picture or its palette, or a stream that never ends
    ReadError,        // the source could not be read, or no memory for the picture
};

// Gives the memory of the picture's pixels once its size is known: width
// times height 32-bit words, rows from the top down, each pixel written as
// 0xFFRRGGBB. nullptr refuses the picture. The decoder writes every word
// and reads none of them.
using PixelAllocator = std::function<std::uint32_t*(int width, int height)>;

struct BitmapDecode {
    BitmapVerdict verdict = BitmapVerdict::NotABitmap;
    int width = 0;
    int height = 0;
    // The bytes read from the source, headers included.
    std::int64_t bytesRead = 0;
    bool accepted() const { return verdict == BitmapVerdict::Accepted; }
};

// Reads the bitmap in source. Uncompressed pictures of 1, 4, 8, 16, 24 and
// 32 bits per pixel (with colour masks at 16 and 32), run-length coded ones
// of 4 and 8 bits, the old OS/2 header and the Windows headers of 40 to 124
// bytes; rows bottom-up or top-down. Pixels that a run-length stream skips
// (by a move, or an end of line or of the bitmap) take the palette's first
// colour. Alpha is dropped: every pixel is opaque.
BitmapDecode decodeBitmap(BitmapSource& source, const PixelAllocator& allocate);

// At most how many bytes decodeBitmap reads of a picture of that size (a
// run-length stream that gets longer is refused).
std::int64_t bitmapReadLimit(int width, int height);

}  // namespace velkor
