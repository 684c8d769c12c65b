// Hostile skin files through the store: each is refused with one report and
// never drawn, or, where it is a whole bitmap, drawn from its own pixels
// alone, with no more of the file read than its picture needs.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/skin_store_fixture.h"
#include "ui/common/error_report.h"
#include "ui/skin/skin_store.h"
#include "ui/skin/bitmap_decoder.h"

namespace velkor {
namespace {

void put16(QByteArray& d, int at, std::uint32_t v)
{
    d[at] = char(v & 0xFF);
    d[at + 1] = char(v >> 8 & 0xFF);
}
void put32(QByteArray& d, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (8 * i) & 0xFF);
}

// A BMP file with the 40-byte header: the palette and the pixel data (or
// run-length stream) as given.
QByteArray bitmapFile(int width, int height, int bits, std::uint32_t compression, const std::vector<QRgb>& palette,
                      const QByteArray& pixels, std::uint32_t imageSizeField)
{
    const int pixelsAt = 54 + 4 * int(palette.size());
    QByteArray d(pixelsAt, '\0');
    d[0] = 'B';
    d[1] = 'M';
    put32(d, 2, std::uint32_t(pixelsAt + pixels.size()));
    put32(d, 10, std::uint32_t(pixelsAt));
    put32(d, 14, 40);
    put32(d, 18, std::uint32_t(width));
    put32(d, 22, std::uint32_t(height));
    put16(d, 26, 1);
    put16(d, 28, std::uint32_t(bits));
    put32(d, 30, compression);
    put32(d, 34, imageSizeField);
    put32(d, 46, std::uint32_t(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        d[54 + 4 * int(i)] = char(qBlue(palette[i]));
        d[55 + 4 * int(i)] = char(qGreen(palette[i]));
        d[56 + 4 * int(i)] = char(qRed(palette[i]));
    }
    return d + pixels;
}

constexpr int Side = 31;
const std::vector<QRgb> TwoColours{qRgb(0x20, 0x40, 0xC0), qRgb(0xF0, 0xD0, 0x10)};
int stripe(int x, int y) { return (x / 4 + y / 3) % 2; }

QImage stripes()
{
    QImage picture(Side, Side, QImage::Format_RGB32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            picture.setPixel(x, y, TwoColours[std::size_t(stripe(x, y))]);
    return picture;
}

// The stripes, run-length coded: each row (bottom-up) starts with three
// pixels in absolute mode, then runs, then an end of line; the end of the
// bitmap last. The header's image size field says 0.
QByteArray stripesRunLength(bool fourBits, bool endMarker = true)
{
    QByteArray stream;
    for (int y = Side - 1; y >= 0; --y) {
        stream += char(0);
        stream += char(3);
        if (fourBits) {
            stream += char(stripe(0, y) << 4 | stripe(1, y));
            stream += char(stripe(2, y) << 4);
        } else {
            for (int x = 0; x < 3; ++x)
                stream += char(stripe(x, y));
            stream += char(0);  // padded to an even count
        }
        int x = 3;
        while (x < Side) {
            int run = 1;
            while (x + run < Side && stripe(x + run, y) == stripe(x, y))
                ++run;
            const int index = stripe(x, y);
            stream += char(run);
            stream += char(fourBits ? (index << 4 | index) : index);
            x += run;
        }
        stream += char(0);
        stream += char(0);
    }
    if (endMarker) {
        stream += char(0);
        stream += char(1);
    }
    return bitmapFile(Side, Side, fourBits ? 4 : 8, fourBits ? 2 : 1, TwoColours, stream, 0);
}

QByteArray saved(const QImage& picture, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return data;
}

// A plain 24-bit bitmap of the stripes.
QByteArray stripesPlain() { return saved(stripes(), "BMP"); }

// How many bytes this process has read from files so far.
std::int64_t bytesReadByTheProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

struct HostileFile {
    std::string name;
    QByteArray bytes;
    // The file's length, when longer than its bytes: padded with zeros that
    // are written (real) or left as a hole (sparse).
    std::int64_t paddedTo = 0;
    bool sparse = true;
    // The picture it is drawn as; null when it is refused.
    QImage picture;
};

void PrintTo(const HostileFile& f, std::ostream* os) { *os << f.name; }

std::vector<HostileFile> hostileFiles()
{
    std::vector<HostileFile> files;
    constexpr std::int64_t gibibyte = std::int64_t(1) << 30;
    const QImage picture = stripes();
    for (bool fourBits : {false, true}) {
        const std::string kind = fourBits ? "Rle4" : "Rle8";
        const QByteArray whole = stripesRunLength(fourBits);
        files.push_back({kind + "Whole", whole, 0, true, picture});
        // Cut in its stream (every other cut: RunLengthCutAnywhere).
        files.push_back({kind + "CutInItsLastRow", whole.left(whole.size() - 8), 0, true, {}});
        files.push_back({kind + "WithoutItsEndMarker", stripesRunLength(fourBits, false), 0, true, {}});
        files.push_back(
            {kind + "WithoutItsEndMarkerSparseTo1GiB", stripesRunLength(fourBits, false), gibibyte, true, {}});
        files.push_back({kind + "SparseTo1GiBAfterItsEnd", whole, gibibyte, true, picture});
    }
    {
        QByteArray topDown = stripesRunLength(false);
        put32(topDown, 22, std::uint32_t(-Side));
        files.push_back({"Rle8TopDown", topDown, 0, true, {}});
        QByteArray beyondPalette = stripesRunLength(false);
        beyondPalette[beyondPalette.size() - 6] = char(7);  // the last run's index
        files.push_back({"Rle8IndexBeyondItsPalette", beyondPalette, 0, true, {}});
        // The header's image size claims the stream is long enough.
        QByteArray claimed = stripesRunLength(false).left(400);
        put32(claimed, 34, 300);
        files.push_back({"Rle8CutWithAnImageSizeThatFits", claimed, 0, true, {}});
        // A move and an early end: what they skip is the first colour.
        QByteArray stream;
        stream += QByteArray::fromHex("0201");  // two pixels of colour 1 on the bottom row
        stream += QByteArray::fromHex("00020301");  // three right, one up
        stream += QByteArray::fromHex("0101");
        stream += QByteArray::fromHex("0001");
        QImage sparse(Side, Side, QImage::Format_RGB32);
        sparse.fill(TwoColours[0]);
        sparse.setPixel(0, Side - 1, TwoColours[1]);
        sparse.setPixel(1, Side - 1, TwoColours[1]);
        sparse.setPixel(5, Side - 2, TwoColours[1]);
        files.push_back({"Rle8WithAMoveAndAnEarlyEnd", bitmapFile(Side, Side, 8, 1, TwoColours, stream, 0), 0, true,
                         sparse});
    }

    // Other formats under the name of a bitmap.
    const QByteArray jpeg = saved(picture, "JPEG");
    if (!jpeg.isEmpty()) {
        files.push_back({"JpegNamedBmp", jpeg, 0, true, {}});
        files.push_back({"JpegCutNamedBmp", jpeg.left(jpeg.size() / 2), 0, true, {}});
    }
    files.push_back({"PngNamedBmp", saved(picture, "PNG"), 0, true, {}});
    files.push_back({"XbmNamedBmp", saved(picture.convertToFormat(QImage::Format_Mono), "XBM"), 0, true, {}});
    files.push_back({"BmpHoldingAPng",
                     bitmapFile(Side, Side, 0, 5, {}, saved(picture, "PNG"), std::uint32_t(saved(picture, "PNG").size())),
                     0, true, {}});

    // Sizes at the limit and beyond it.
    {
        const int stride = 4096 / 8;
        const std::vector<QRgb> blackWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
        QByteArray rows(stride * 4096, char(0x0F));
        QImage atLimit(4096, 4096, QImage::Format_RGB32);
        for (int x = 0; x < 4096; ++x)
            atLimit.setPixel(x, 0, blackWhite[std::size_t(x % 8 >= 4)]);
        for (int y = 1; y < 4096; ++y)
            std::memcpy(atLimit.scanLine(y), atLimit.constScanLine(0), 4096 * 4);
        files.push_back({"OneBit4096x4096", bitmapFile(4096, 4096, 1, 0, blackWhite, rows, 0), 0, true, atLimit});
        files.push_back({"Wide4097", bitmapFile(4097, 1, 1, 0, blackWhite, QByteArray(516, '\0'), 0), 0, true, {}});
        files.push_back({"High4097", bitmapFile(1, 4097, 1, 0, blackWhite, QByteArray(4 * 4097, '\0'), 0), 0, true, {}});
        QByteArray topDown = bitmapFile(1, 4097, 1, 0, blackWhite, QByteArray(4 * 4097, '\0'), 0);
        put32(topDown, 22, std::uint32_t(-4097));
        files.push_back({"TopDownHigh4097", topDown, 0, true, {}});
    }

    // Padded plain bitmaps: what follows the pixels is never read.
    files.push_back({"PlainPaddedBy8MiB", stripesPlain(), std::int64_t(8) << 20, false, picture});
    files.push_back({"PlainSparseTo1GiB", stripesPlain(), gibibyte, true, picture});
    files.push_back({"PlainOneByteShort", stripesPlain().chopped(1), 0, true, {}});
    return files;
}

class HostileBitmaps : public testing::SkinStoreTest, public ::testing::WithParamInterface<HostileFile> {
protected:
    void write(const HostileFile& f, const std::string& name = "but/B7a.bmp")
    {
        const QString file = dir_.path() + "/" + QString::fromStdString(name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(f.bytes), f.bytes.size());
        if (f.paddedTo > 0 && !f.sparse) {
            const QByteArray zeros(1 << 20, '\0');
            while (out.size() < f.paddedTo) {
                const qint64 n = std::min<qint64>(zeros.size(), f.paddedTo - out.size());
                ASSERT_EQ(out.write(zeros.constData(), n), n);
            }
        }
        out.close();
        if (f.paddedTo > 0 && f.sparse) {
            ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), off_t(f.paddedTo)), 0);
        }
    }
};

TEST_P(HostileBitmaps, AreRefusedWithOneReportOrDrawnFromTheirOwnPixels)
{
    const HostileFile& f = GetParam();
    write(f);
    const std::int64_t readBefore = bytesReadByTheProcess();
    if (f.picture.isNull()) {
        try {
            store_.load("but/B7a.bmp");
            FAIL() << "a hostile file was taken for a picture";
        } catch (const SilentAbort&) {
            FAIL() << "the first refusal was not reported";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Не удалось загрузить рисунок but/B7a.bmp");
        }
        EXPECT_THROW(store_.load("but/B7a.bmp"), SilentAbort) << "reported twice";
    } else {
        const QImage& loaded = store_.load("but/B7a.bmp");
        ASSERT_EQ(loaded.size(), f.picture.size());
        EXPECT_TRUE(loaded == f.picture);
    }
    // The padding is never read: at most the headers, the palette and the
    // pixel data of the largest picture the header may describe.
    const std::int64_t read = bytesReadByTheProcess() - readBefore;
    EXPECT_LE(read, bitmapReadLimit(f.picture.isNull() ? Side : f.picture.width(),
                                    f.picture.isNull() ? Side : f.picture.height()) +
                        (64 << 10));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileBitmaps, ::testing::ValuesIn(hostileFiles()),
                         [](const ::testing::TestParamInfo<HostileFile>& info) { return info.param.name; });

// A run-length stream cut at any byte lacks its end marker: refused, once
// reported, whatever the header's image size field says (0 here).
TEST_F(HostileBitmaps, ARunLengthStreamCutAnywhereIsRefused)
{
    for (bool fourBits : {false, true}) {
        const QByteArray whole = stripesRunLength(fourBits);
        for (qsizetype length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE((fourBits ? "RLE4 cut to " : "RLE8 cut to ") + std::to_string(length));
            const std::string name = "but/cut" + std::to_string(length) + (fourBits ? "c.bmp" : "a.bmp");
            write({"cut", whole.left(length), 0, true, {}}, name);
            EXPECT_THROW(store_.load(name), std::runtime_error);
            EXPECT_THROW(store_.load(name), SilentAbort);
        }
    }
}

// The twin at twice the size passes the same gate: a PNG under its name is
// reported as the twin and not drawn.
TEST_F(HostileBitmaps, ATwinThatIsNoBitmapIsRefusedAndReported)
{
    write({"plain", stripesPlain(), 0, true, {}});
    QFile twin(path("but/B7a@2x.bmp"));
    ASSERT_TRUE(twin.open(QIODevice::WriteOnly));
    twin.write(saved(stripes().scaled(2 * Side, 2 * Side), "PNG"));
    twin.close();
    EXPECT_TRUE(store_.load("but/B7a.bmp", 1.0) == stripes());
    try {
        store_.load("but/B7a.bmp", 2.0);
        FAIL() << "a PNG twin was drawn";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Не удалось загрузить рисунок but/B7a@2x.bmp");
    }
}

// A special file in a bitmap's place is refused at once, not waited on.
TEST_F(HostileBitmaps, AFifoNamedBmpIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(QFile::remove(path("but/B7a.bmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("but/B7a.bmp")).constData(), 0600), 0);
    EXPECT_THROW(store_.load("but/B7a.bmp"), std::runtime_error);
}

// Every pixel of an accepted picture comes from the file: decoded into
// memory filled with two different patterns, the pictures are the same.
TEST(BitmapDecoder, WritesEveryPixelOfAnAcceptedPicture)
{
    for (const HostileFile& f : hostileFiles()) {
        if (f.picture.isNull() || f.picture.width() > 64)
            continue;
        const auto decode = [&](std::uint32_t fill) {
            std::vector<std::uint32_t> pixels;
            MemoryBitmapSource source({reinterpret_cast<const std::uint8_t*>(f.bytes.constData()), std::size_t(f.bytes.size())});
            const BitmapDecode d = decodeBitmap(source, [&](int w, int h) {
                pixels.assign(std::size_t(w) * std::size_t(h), fill);
                return pixels.data();
            });
            EXPECT_TRUE(d.accepted()) << f.name;
            return pixels;
        };
        EXPECT_EQ(decode(0x00000000u), decode(0xFFFFFFFFu)) << f.name;
    }
}

// A header that promises more pixels than the file holds takes no memory
// for them: refused as cut short before the picture is made.
TEST(BitmapDecoder, TakesNoMemoryForPixelsThatCannotBeThere)
{
    const QByteArray promises[] = {bitmapFile(4096, 4096, 24, 0, {}, QByteArray(16, '\0'), 0),
                                   bitmapFile(4096, 4096, 8, 1, TwoColours, QByteArray(1, '\0'), 0)};
    for (const QByteArray& bytes : promises) {
        MemoryBitmapSource source({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
        bool allocated = false;
        const BitmapDecode d = decodeBitmap(source, [&](int, int) -> std::uint32_t* {
            allocated = true;
            return nullptr;
        });
        EXPECT_EQ(d.verdict, BitmapVerdict::CutShort);
        EXPECT_FALSE(allocated);
    }
}

}  // namespace
}  // namespace velkor
