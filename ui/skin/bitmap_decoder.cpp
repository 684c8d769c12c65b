/*
 * Turns the bytes of a BMP source into opaque 32-bit pixels in memory that the caller supplies,
 * and reports a verdict with the size and the bytes read. decodeBitmap builds a Decoder, which
 * reads and checks the headers into header_, compares the source's length with what the pixels
 * need, asks for the pixel memory, then converts plain rows or a run-length stream. That order
 * matters: the later steps divide, index and allocate by values that readHeader has bounded. A
 * fault ends decoding at once, so the caller's memory may then hold part of a picture.
 */
#include "ui/skin/bitmap_decoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace velkor {

// Clips the request to the bytes that remain: with 100 bytes held, a read of 20 at offset 90
// copies and returns 10.
std::int64_t MemoryBitmapSource::read(std::int64_t offset, std::uint8_t* buffer, std::int64_t size)
{
    if (offset < 0 || size < 0)
        return -1;
    if (offset >= std::int64_t(bytes_.size()))
        return 0;
    // The remainder is found by subtraction, because offset + size could overflow for a huge size.
    const std::int64_t n = std::min<std::int64_t>(size, std::int64_t(bytes_.size()) - offset);
    std::memcpy(buffer, bytes_.data() + offset, std::size_t(n));
    return n;
}

// pread takes its own offset, so the descriptor's file position is neither used nor moved. It may
// return fewer bytes than asked before the end of the file, hence the loop: a short count from
// here means that the data ended.
std::int64_t FileBitmapSource::read(std::int64_t offset, std::uint8_t* buffer, std::int64_t size)
{
    std::int64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(descriptor_, buffer + done, std::size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // An error drops the count gathered so far: the caller gets -1, not the bytes before the
        // fault.
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

std::int64_t FileBitmapSource::size() const
{
    struct stat info {};
    // st_size tells the length of a regular file. For anything else the answer is -1, which makes
    // decode() skip its length check, so that missing bytes show up during the reads instead.
    if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return std::int64_t(info.st_size);
}

namespace {

constexpr std::int64_t FileHeaderSize = 14;
constexpr std::int64_t LargestInfoHeader = 124;
constexpr std::int64_t LargestPalette = 256 * 4;
constexpr std::int64_t ExtraMaskBytes = 16;
// Uncompressed rows are read this many bytes at a time at most.
constexpr std::int64_t ChunkBytes = 1 << 20;

// Uncompressed rows take at most four bytes a pixel; so do run-length
// streams that waste nothing (a run of one pixel takes two bytes, a move
// four), with an end of line and a move a row and the end marker.
std::int64_t pixelDataLimit(int width, int height)
{
    // A picture of 10 by 2 gives 80 + 12 + 2 = 94 bytes. The cast makes the products 64 bits wide.
    return 4 * std::int64_t(width) * height + 6 * std::int64_t(height) + 2;
}

constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t RunLength4 = 2;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t AlphaBitFields = 6;

std::uint16_t little16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t little32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: as an int, a byte of 0x80 or more shifted by 24 would
    // reach the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

constexpr std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    // Expects channels of at most 255, since a larger one would spill into its neighbour. The
    // callers pass single bytes or results of Channel::value, which fit.
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// One colour channel of a pixel with masks: its bits, widened to eight by
// repeating them (five bits 10000 give 10000100).
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The width runs from the lowest to the highest set bit: 0x03E0 gives shift 5 and bits 32 - 22
    // - 5 = 5. A zero mask stops early with no bits, as its shift would be 32, too far for a
    // 32-bit value.
    explicit Channel(std::uint32_t m = 0) : mask(m)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        bits = 32 - std::countl_zero(mask) - shift;
    }
    std::uint32_t value(std::uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        std::uint32_t v = (pixel & mask) >> shift;
        int width = bits;
        if (width > 8) {
            // A channel wider than eight bits keeps its top eight: 1011001110 becomes 10110011.
            v >>= width - 8;
            width = 8;
        }
        std::uint32_t result = v << (8 - width);
        // The filled part doubles on each pass: a single set bit goes 10000000, 11000000,
        // 11110000, 11111111, so full strength comes out as 255 at narrow widths too.
        for (int filled = width; filled < 8; filled *= 2)
            result |= result >> filled;
        return result & 0xFF;
    }
};

// Filled by readHeader and not changed afterwards. The offsets are 64 bits wide so that sums with
// 32-bit values from the file cannot wrap.
struct Header {
    std::int64_t pixelsAt = 0;
    std::int64_t infoSize = 0;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = Uncompressed;
    std::array<std::uint32_t, 3> masks{};
    // May hold fewer colours than the depth can address, so pixel indexes are checked against its
    // size.
    std::vector<std::uint32_t> palette;
};

// Keeps references to the source and the allocator, which must both outlive it. It serves one
// picture: header_ and bytesRead_ pass results between the steps and are not reset by run().
class Decoder {
public:
    Decoder(BitmapSource& source, const PixelAllocator& allocate) : source_(source), allocate_(allocate) {}

    BitmapDecode run()
    {
        BitmapDecode result;
        // Must come first, as it fills the members copied below. After an early refusal the width
        // and height are still 0.
        result.verdict = decode();
        result.width = header_.width;
        result.height = header_.height;
        result.bytesRead = bytesRead_;
        return result;
    }

private:
    // Reads exactly size bytes at offset: false when the source has fewer.
    BitmapVerdict readExactly(std::int64_t offset, std::uint8_t* buffer, std::int64_t size)
    {
        const std::int64_t n = source_.read(offset, buffer, size);
        if (n < 0)
            return BitmapVerdict::ReadError;
        bytesRead_ += n;
        return n == size ? BitmapVerdict::Accepted : BitmapVerdict::CutShort;
    }

    BitmapVerdict decode()
    {
        if (const BitmapVerdict v = readHeader(); v != BitmapVerdict::Accepted)
            return v;
        // Pixels that cannot all be there take no memory: uncompressed rows
        // have their length, a run-length stream needs its end marker.
        const std::int64_t available = source_.size();
        const bool runLength = header_.compression == RunLength8 || header_.compression == RunLength4;
        const std::int64_t needed = runLength ? 2 : rowBytes() * header_.height;
        // A source of unknown length passes. When the pixels start beyond the end, the difference
        // is negative and is refused here as well.
        if (available >= 0 && available - header_.pixelsAt < needed)
            return BitmapVerdict::CutShort;
        pixels_ = allocate_(header_.width, header_.height);
        if (!pixels_)
            return BitmapVerdict::ReadError;
        if (header_.compression == RunLength8 || header_.compression == RunLength4)
            return decodeRunLength();
        return decodeRows();
    }

    BitmapVerdict readHeader()
    {
        std::array<std::uint8_t, FileHeaderSize + 4> start{};
        // Reads the file header and the four-byte size that opens the info header. readExactly
        // would not do, because the signature is judged before the length: five bytes of text are
        // NotABitmap, while "BM" alone is CutShort.
        const std::int64_t n = source_.read(0, start.data(), std::int64_t(start.size()));
        if (n < 0)
            return BitmapVerdict::ReadError;
        bytesRead_ += n;
        if (n < 2 || start[0] != 'B' || start[1] != 'M')
            return BitmapVerdict::NotABitmap;
        if (n < std::int64_t(start.size()))
            return BitmapVerdict::CutShort;
        Header& h = header_;
        h.pixelsAt = little32(&start[10]);
        h.infoSize = little32(&start[14]);
        static constexpr std::array<std::int64_t, 7> knownSizes{12, 40, 52, 56, 64, 108, 124};
        if (std::find(knownSizes.begin(), knownSizes.end(), h.infoSize) == knownSizes.end())
            return BitmapVerdict::NotABitmap;

        // Indexes into info count from the start of the info header, so its size field is read,
        // and counted in bytesRead_, a second time. The spare bytes take the masks that may follow
        // a 40-byte header.
        std::array<std::uint8_t, LargestInfoHeader + ExtraMaskBytes> info{};
        if (const BitmapVerdict v = readExactly(FileHeaderSize, info.data(), h.infoSize); v != BitmapVerdict::Accepted)
            return v;
        std::int64_t width = 0, height = 0;
        std::uint32_t paletteUsed = 0;
        int paletteEntry = 4;
        if (h.infoSize == 12) {  // the old OS/2 header
            width = little16(&info[4]);
            height = little16(&info[6]);
            h.bits = little16(&info[10]);
            paletteEntry = 3;
        } else {
            width = std::int32_t(little32(&info[4]));
            height = std::int32_t(little32(&info[8]));
            h.bits = little16(&info[14]);
            h.compression = little32(&info[16]);
            paletteUsed = little32(&info[32]);
        }
        if (width <= 0 || height == 0)
            return BitmapVerdict::DamagedHeader;
        h.topDown = height < 0;
        // The height is held in 64 bits, so even -2147483648 can be negated; the side check then
        // refuses it.
        if (height < 0)
            height = -height;
        if (width > MaxBitmapSide || height > MaxBitmapSide)
            return BitmapVerdict::TooLarge;
        h.width = int(width);
        h.height = int(height);

        // The depth has to be settled before the palette and the rows: from here on, a depth of 8
        // or less is 1, 4 or 8, which the shift below and the division in convertRow rely on.
        if (const BitmapVerdict v = checkKind(); v != BitmapVerdict::Accepted)
            return v;

        std::int64_t headersEnd = FileHeaderSize + h.infoSize;
        if (h.compression == BitFields || h.compression == AlphaBitFields) {
            if (h.infoSize == 40) {
                // The masks follow the header.
                const std::int64_t extra = h.compression == BitFields ? 12 : 16;
                if (const BitmapVerdict v = readExactly(headersEnd, &info[40], extra); v != BitmapVerdict::Accepted)
                    return v;
                headersEnd += extra;
            }
            // Longer headers hold their masks at index 40 too, where those that follow a 40-byte
            // header were just placed. A fourth mask is left unused.
            h.masks = {little32(&info[40]), little32(&info[44]), little32(&info[48])};
        } else if (h.bits == 16) {
            h.masks = {0x7C00, 0x03E0, 0x001F};
        } else if (h.bits == 32) {
            h.masks = {0xFF0000, 0x00FF00, 0x0000FF};
        }
        // Besides refusing pixels that overlap the headers, this keeps the palette room computed
        // below from being negative.
        if (h.pixelsAt < headersEnd)
            return BitmapVerdict::DamagedHeader;

        if (h.bits <= 8) {
            const std::int64_t most = std::int64_t(1) << h.bits;
            // A count of 0 stands for a full palette and a larger count is cut to that, so the
            // entries fit in LargestPalette. With a 40-byte header and pixels at 94, there is room
            // for (94 - 54) / 4 = 10 entries.
            std::int64_t entries = paletteUsed == 0 || paletteUsed > most ? most : paletteUsed;
            // A palette shorter than its count says ends where the pixels begin.
            entries = std::min(entries, (h.pixelsAt - headersEnd) / paletteEntry);
            // At least one colour must exist, because decodeRunLength fills the picture with the
            // first.
            if (entries == 0)
                return BitmapVerdict::DamagedHeader;
            std::array<std::uint8_t, LargestPalette> bytes{};
            if (const BitmapVerdict v = readExactly(headersEnd, bytes.data(), entries * paletteEntry);
                v != BitmapVerdict::Accepted)
                return v;
            h.palette.resize(std::size_t(entries));
            for (std::int64_t i = 0; i < entries; ++i) {
                const std::uint8_t* p = &bytes[std::size_t(i * paletteEntry)];
                // Entries are stored blue, green, red; the fourth byte, where there is one, is
                // skipped.
                h.palette[std::size_t(i)] = opaque(p[2], p[1], p[0]);
            }
        }
        return BitmapVerdict::Accepted;
    }

    // Whether the depth, the compression and the header go together, and
    // are read here.
    BitmapVerdict checkKind() const
    {
        const Header& h = header_;
        switch (h.compression) {
        case Uncompressed:
            if (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 24 || (h.infoSize != 12 && (h.bits == 16 || h.bits == 32)))
                return BitmapVerdict::Accepted;
            return BitmapVerdict::UnsupportedKind;
        case RunLength8:
        case RunLength4:
            if (h.bits != (h.compression == RunLength8 ? 8 : 4))
                return BitmapVerdict::UnsupportedKind;
            // Run-length rows go from the bottom up only.
            return h.topDown ? BitmapVerdict::DamagedHeader : BitmapVerdict::Accepted;
        case BitFields:
        case AlphaBitFields:
            // The OS/2 2.0 header gives the value 3 another meaning.
            if (h.infoSize == 64 || (h.bits != 16 && h.bits != 32))
                return BitmapVerdict::UnsupportedKind;
            return BitmapVerdict::Accepted;
        default:
            return BitmapVerdict::UnsupportedKind;
        }
    }

    // Here y counts from the top and is not checked; callers keep it below the height.
    std::uint32_t* row(int y) const { return pixels_ + std::size_t(y) * std::size_t(header_.width); }

    // Converts one row as the file holds it.
    bool convertRow(const std::uint8_t* in, std::uint32_t* out) const
    {
        // Expects rowBytes() bytes in and room for one row out. False means that an index had no
        // palette entry; the pixels before it are already written.
        const Header& h = header_;
        const int w = h.width;
        switch (h.bits) {
        case 1:
        case 4:
        case 8: {
            const int perByte = 8 / h.bits;
            const unsigned indexMask = (1u << h.bits) - 1;
            const std::size_t colours = h.palette.size();
            for (int x = 0; x < w; ++x) {
                // The leftmost pixel sits in the highest bits: at four bits, x = 0 shifts by 4 and
                // x = 1 by 0; at one bit, x = 0 shifts by 7.
                const int shift = 8 - h.bits * (x % perByte + 1);
                const unsigned index = unsigned(in[x / perByte] >> shift) & indexMask;
                if (index >= colours)
                    return false;
                out[x] = h.palette[index];
            }
            return true;
        }
        case 24:
            for (int x = 0; x < w; ++x, in += 3)
                out[x] = opaque(in[2], in[1], in[0]);
            return true;
        // After checkKind, 16 and 32 bits are what is left for this case.
        default: {
            const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
            const int bytes = h.bits / 8;
            for (int x = 0; x < w; ++x, in += bytes) {
                const std::uint32_t pixel = bytes == 2 ? little16(in) : little32(in);
                out[x] = opaque(red.value(pixel), green.value(pixel), blue.value(pixel));
            }
            return true;
        }
        }
    }

    // Rows are padded to a multiple of four bytes: five pixels of 24 bits are 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes, one of them padding.
    std::int64_t rowBytes() const { return (std::int64_t(header_.width) * header_.bits + 31) / 32 * 4; }

    BitmapVerdict decodeRows()
    {
        const Header& h = header_;
        const std::int64_t stride = rowBytes();
        // Chunks hold whole rows, so no row is split between two reads: a stride of 16384 bytes
        // gives 64 rows a chunk.
        const std::int64_t rowsPerChunk = std::max<std::int64_t>(1, ChunkBytes / stride);
        std::vector<std::uint8_t> chunk(std::size_t(std::min<std::int64_t>(rowsPerChunk, h.height) * stride));
        for (std::int64_t first = 0; first < h.height; first += rowsPerChunk) {
            const std::int64_t rows = std::min<std::int64_t>(rowsPerChunk, h.height - first);
            if (const BitmapVerdict v = readExactly(h.pixelsAt + first * stride, chunk.data(), rows * stride);
                v != BitmapVerdict::Accepted)
                return v;
            for (std::int64_t r = 0; r < rows; ++r) {
                const std::int64_t fileRow = first + r;
                // In a bottom-up picture of height 3, file row 0 lands on row 2.
                const int y = int(h.topDown ? fileRow : h.height - 1 - fileRow);
                if (!convertRow(chunk.data() + r * stride, row(y)))
                    return BitmapVerdict::DamagedPixels;
            }
        }
        return BitmapVerdict::Accepted;
    }

    // The run-length stream, read ahead in chunks up to its limit.
    class Stream {
    public:
        Stream(Decoder& decoder, std::int64_t at, std::int64_t limit) : decoder_(decoder), next_(at), end_(at + limit)
        {
        }
        // The next byte; -1 at the end of the data, -2 past the limit, -3 on
        // a read error.
        int get()
        {
            // The position equals the buffer's size both before the first read and once the buffer
            // is used up, so one test covers both.
            if (pos_ == buffer_.size() && !fill())
                return status_;
            return buffer_[pos_++];
        }

    private:
        bool fill()
        {
            // The limit is tested before the source, so a stream that uses up its allowance gives
            // -2 even when the data ends at the same place.
            if (next_ >= end_) {
                status_ = -2;
                return false;
            }
            buffer_.resize(std::size_t(std::min<std::int64_t>(64 * 1024, end_ - next_)));
            const std::int64_t n = decoder_.source_.read(next_, buffer_.data(), std::int64_t(buffer_.size()));
            if (n <= 0) {
                status_ = n < 0 ? -3 : -1;
                // The buffer was already resized for the read that failed; left so, the next get()
                // would hand out bytes that never came from the source.
                buffer_.clear();
                pos_ = 0;
                return false;
            }
            decoder_.bytesRead_ += n;
            buffer_.resize(std::size_t(n));
            next_ += n;
            pos_ = 0;
            return true;
        }

        Decoder& decoder_;
        std::vector<std::uint8_t> buffer_;
        std::size_t pos_ = 0;
        std::int64_t next_;
        std::int64_t end_;
        int status_ = -1;
    };

    static BitmapVerdict streamFault(int status)
    {
        switch (status) {
        case -2: return BitmapVerdict::DamagedPixels;
        case -3: return BitmapVerdict::ReadError;
        default: return BitmapVerdict::CutShort;
        }
    }

    // Works through pairs of bytes: a count above 0 repeats the value, a count of 0 makes the
    // value a command or a number of literal pixels. The end marker is the one way to succeed,
    // even when the picture is already full.
    BitmapVerdict decodeRunLength()
    {
        const Header& h = header_;
        const bool fourBits = h.compression == RunLength4;
        const std::size_t colours = h.palette.size();
        // What the stream skips is the palette's first colour.
        std::fill(pixels_, pixels_ + std::size_t(h.width) * std::size_t(h.height), h.palette[0]);
        Stream stream(*this, h.pixelsAt, pixelDataLimit(h.width, h.height));
        int x = 0, y = 0;  // y counts rows from the bottom
        // Writes at the current position and steps right. It checks the palette index but not the
        // position, so callers must first make sure that the pixels fit in the row.
        const auto put = [&](unsigned index) {
            if (index >= colours)
                return false;
            row(h.height - 1 - y)[x++] = h.palette[index];
            return true;
        };
        for (;;) {
            const int count = stream.get();
            // A failed first read passes its status on without a second read, so the first fault
            // is the one reported.
            const int value = count < 0 ? count : stream.get();
            if (value < 0)
                return streamFault(value);
            if (count > 0) {  // a run of one value (of two alternating nibbles)
                // Runs do not wrap: at x = 8 in a row of 10, a run of 3 is refused.
                if (y >= h.height || x + count > h.width)
                    return BitmapVerdict::DamagedPixels;
                // With four bits, a count of 5 and a value of 0x12 give the indexes 1, 2, 1, 2, 1.
                for (int i = 0; i < count; ++i)
                    if (!put(fourBits ? unsigned(i % 2 == 0 ? value >> 4 : value & 0xF) : unsigned(value)))
                        return BitmapVerdict::DamagedPixels;
                continue;
            }
            switch (value) {
            case 0:  // end of line
                if (y >= h.height)
                    return BitmapVerdict::DamagedPixels;
                x = 0;
                ++y;
                continue;
            case 1:  // end of bitmap
                return BitmapVerdict::Accepted;
            case 2: {  // a move right and up
                const int dx = stream.get();
                const int dy = dx < 0 ? dx : stream.get();
                if (dy < 0)
                    return streamFault(dy);
                x += dx;
                y += dy;
                // A move may stop just past the right edge, or at column 0 just past the last row.
                // Pixels put from there are refused by the checks on runs and literals.
                if (x > h.width || y > h.height || (y == h.height && x > 0))
                    return BitmapVerdict::DamagedPixels;
                continue;
            }
            default: {  // value pixels as they are, padded to an even byte count
                if (y >= h.height || x + value > h.width)
                    return BitmapVerdict::DamagedPixels;
                // Five four-bit pixels take three bytes: the low nibble of the third is ignored,
                // as 2 * 2 + 1 is not below 5, and a padding byte follows.
                const int bytes = fourBits ? (value + 1) / 2 : value;
                int b = 0;
                for (int i = 0; i < bytes; ++i) {
                    b = stream.get();
                    if (b < 0)
                        return streamFault(b);
                    if (fourBits) {
                        if (!put(unsigned(b >> 4)))
                            return BitmapVerdict::DamagedPixels;
                        if (2 * i + 1 < value && !put(unsigned(b & 0xF)))
                            return BitmapVerdict::DamagedPixels;
                    } else if (!put(unsigned(b))) {
                        return BitmapVerdict::DamagedPixels;
                    }
                }
                // The padding byte has to be consumed, or the next pair would start one byte
                // early.
                if (bytes % 2 == 1 && (b = stream.get()) < 0)
                    return streamFault(b);
                continue;
            }
            }
        }
    }

    BitmapSource& source_;
    const PixelAllocator& allocate_;
    Header header_;
    std::uint32_t* pixels_ = nullptr;
    // Counts what the source delivered, including stream bytes read ahead but not used.
    std::int64_t bytesRead_ = 0;
};

}  // namespace

std::int64_t bitmapReadLimit(int width, int height)
{
    // The parts before the pixels add up to 14 + 124 + 16 + 1024 = 1178 bytes. That also covers
    // the size field read twice: 18 + 124 + 1024 = 1166.
    return FileHeaderSize + LargestInfoHeader + ExtraMaskBytes + LargestPalette + pixelDataLimit(width, height);
}

BitmapDecode decodeBitmap(BitmapSource& source, const PixelAllocator& allocate)
{
    return Decoder(source, allocate).run();
}

}  // namespace velkor
