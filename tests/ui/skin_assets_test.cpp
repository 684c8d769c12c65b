/*
 * Exercises how a skin's bitmap files are named, decoded, kept and reported when they fail. The
 * naming tests compare plain function results with a table of paths, while the decoder tests feed
 * bytes straight to decodeBitmap through acceptedBitmap. The store tests change real files under
 * the fixture's path() and watch what store_ does: a good picture, a std::runtime_error for a
 * reported failure, or SilentAbort for one that is not reported. What a load gives depends on the
 * loads before it, so the order of steps within a store test is part of what is tested.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "ui/common/error_report.h"
#include "tests/ui/skin_store_fixture.h"
#include "tests/ui/test_skin.h"
#include "ui/skin/skin_store.h"
#include "ui/skin/bitmap_decoder.h"

namespace velkor {
namespace {

TEST(SkinFileNames, NameEveryKeyLookGlyphAndOperatorGlyphOfTheSkin)
{
    struct Case {
        std::string name;
        const char* expected;
    };
    // The look picks the last letter of a key's file: a for normal, b for pressed, c for hover. A
    // second argument to glyphFile replaces the 1 after the underscore, so ("0", 5) gives 0_5. The
    // minus digit glyph is -_1 and the minus operator is --_1, which keeps the two apart.
    const Case cases[] = {
        {keySkinFile(0, LookNormal), "but/B0a.bmp"},  {keySkinFile(0, LookPressed), "but/B0b.bmp"},
        {keySkinFile(0, LookHover), "but/B0c.bmp"},   {keySkinFile(10, LookNormal), "but/L1a.bmp"},
        {keySkinFile(12, LookNormal), "but/B+a.bmp"}, {keySkinFile(14, LookHover), "but/Bxc.bmp"},
        {keySkinFile(21, LookNormal), "but/L6a.bmp"}, {keySkinFile(21, LookHover), "but/L6c.bmp"},
        {glyphFile(0), "cif/0_1.bmp"},                {glyphFile("0", 5), "cif/0_5.bmp"},
        {glyphFile(10), "cif/a_1.bmp"},               {glyphFile(29), "cif/t_1.bmp"},
        {glyphFile(30), "cif/tch_1.bmp"},             {glyphFile(31), "cif/-_1.bmp"},
        {operatorGlyphFile(0), "cif/+_1.bmp"},        {operatorGlyphFile(1), "cif/--_1.bmp"},
        {operatorGlyphFile(2), "cif/zu_1.bmp"},       {operatorGlyphFile(3), "cif/zd_1.bmp"},
        {operatorGlyphFile(4), "cif/BwOr_1.bmp"},     {operatorGlyphFile(5), "cif/BwAnd_1.bmp"},
        {operatorGlyphFile(6), "cif/BwXor_1.bmp"},    {operatorGlyphFile(7), "cif/BwSd_1.bmp"},
        {operatorGlyphFile(8), "cif/BwMod_1.bmp"},    {operatorGlyphFile(9), "cif/BwSr_1.bmp"},
        {operatorGlyphFile(10), "cif/BwLsr_1.bmp"},   {operatorGlyphFile(11), "cif/BwRol_1.bmp"},
        {operatorGlyphFile(12), "cif/BwRor_1.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected);
    // Every key has a file for each look, and no two name the same file.
    std::set<std::string> names;
    // One set serves all three loops, so a glyph that shared its file with a key or an operator
    // would fail as surely as two keys would. insert().second is false when the name is already
    // there.
    for (int key = 0; key < KeyCount; ++key)
        for (std::uint8_t look : KeyLooks)
            EXPECT_TRUE(names.insert(keySkinFile(key, look)).second) << key << " " << int(look);
    for (int symbol = 0; symbol < GlyphSymbolCount; ++symbol)
        EXPECT_TRUE(names.insert(glyphFile(symbol)).second) << symbol;
    for (int glyph = 0; glyph < OperatorGlyphCount; ++glyph)
        EXPECT_TRUE(names.insert(operatorGlyphFile(glyph)).second) << glyph;
}

TEST(SkinFileNames, ThereAreNoneOutsideTheSkinsTables)
{
    // Each count is itself the first index past its table, so these calls catch a bound that is
    // off by one.
    EXPECT_THROW(keySkinFile(KeyCount, LookNormal), std::out_of_range);
    EXPECT_THROW(keySkinFile(-1, LookNormal), std::out_of_range);
    EXPECT_THROW(keySkinFile(0, LookCount), std::out_of_range);
    EXPECT_THROW(glyphFile(GlyphSymbolCount), std::out_of_range);
    EXPECT_THROW(operatorGlyphFile(OperatorGlyphCount), std::out_of_range);
}

using testing::SkinStoreTest;

TEST_F(SkinStoreTest, DecodesAFileOnceAndAgainWhenItChangesOnDisk)
{
    // Held by value, so this picture stays as it was loaded whatever later loads do in the store.
    const QImage first = store_.load("cif/1_1.bmp");
    EXPECT_EQ(first.size(), QSize(20, 40));
    store_.load("cif/1_1.bmp");
    store_.load("cif/1_1.bmp");
    EXPECT_EQ(store_.decodeCount(), 1u);

    // 13 by 7 differs from the 20 by 40 of the first picture, so a stale picture shows up in the
    // size check alone.
    QImage replacement(13, 7, QImage::Format_RGB32);
    replacement.fill(Qt::red);
    ASSERT_TRUE(replacement.save(path("cif/1_1.bmp"), "BMP"));
    const QImage second = store_.load("cif/1_1.bmp");
    EXPECT_EQ(second.size(), QSize(13, 7));
    EXPECT_EQ(second.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(store_.decodeCount(), 2u);
}

TEST_F(SkinStoreTest, ReportsAFailingFileOnceUntilItLoadsAgain)
{
    ASSERT_TRUE(QFile::rename(path("but/B5a.bmp"), path("but/B5a.old")));
    // SilentAbort is caught ahead of std::runtime_error so that a silent failure cannot pass for a
    // reported one. The message must name the file as the caller gave it, relative to the skin.
    try {
        store_.load("but/B5a.bmp");
        FAIL() << "a missing file loaded";
    } catch (const SilentAbort&) {
        FAIL() << "the first failure was silent";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Не удалось загрузить рисунок but/B5a.bmp");
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(store_.load("but/B5a.bmp"), SilentAbort);
    // Another file fails on its own account.
    EXPECT_THROW(store_.load("but/B77a.bmp"), std::runtime_error);

    // A successful load ends the silence: once the file has come back and been loaded, removing it
    // counts as a new failure and is reported again.
    ASSERT_TRUE(QFile::rename(path("but/B5a.old"), path("but/B5a.bmp")));
    EXPECT_EQ(store_.load("but/B5a.bmp").size(), QSize(31, 31));
    ASSERT_TRUE(QFile::remove(path("but/B5a.bmp")));
    EXPECT_THROW(store_.load("but/B5a.bmp"), std::runtime_error);
}

TEST_F(SkinStoreTest, AFileThatIsNoBitmapFailsAndKeepsFailingSilentlyUntilReplaced)
{
    {
        // The inner scope closes the file, which puts its bytes on disk before the store reads it.
        QFile bad(path("cif/2_1.bmp"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("not a picture at all");
    }
    EXPECT_THROW(store_.load("cif/2_1.bmp"), std::runtime_error);
    // Taken after the first failure, so the comparison below holds whether or not a failed attempt
    // is counted.
    const auto decodes = store_.decodeCount();
    EXPECT_THROW(store_.load("cif/2_1.bmp"), SilentAbort);
    EXPECT_EQ(store_.decodeCount(), decodes) << "an unchanged bad file is read again";
    ASSERT_TRUE(testing::testGlyph(2).save(path("cif/2_1.bmp"), "BMP"));
    EXPECT_EQ(store_.load("cif/2_1.bmp").size(), QSize(20, 40));
}

// Whether the decoder takes the bytes for a whole bitmap.
bool acceptedBitmap(const QByteArray& data)
{
    MemoryBitmapSource source({reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())});
    std::vector<std::uint32_t> pixels;
    // The decoder asks for its target through the callback once it has a size, and gets one 32-bit
    // value per pixel. The factors are widened before they are multiplied so that the product is
    // not computed in int. The pixels are dropped afterwards; the verdict alone matters here.
    return decodeBitmap(source, [&pixels](int w, int h) {
               pixels.resize(std::size_t(w) * std::size_t(h));
               return pixels.data();
           })
        .accepted();
}

// Damaged bitmaps: cut short, or with a header that gives a size no skin
// has. Each fails like a missing file, once with a report, and loads again
// once the file is whole.
struct DamageCase {
    // Also becomes the last part of the test's name, so it may hold letters and digits but no
    // spaces.
    const char* name;
    // Changes the bytes in place, starting from a whole file.
    std::function<void(QByteArray&)> damage;
};

// GoogleTest finds this by its name and argument type and shows the case's name in messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Overwrites four bytes from at, lowest byte first, as BMP headers store numbers: 5000 is 0x1388
// and becomes 88 13 00 00. The array must already reach at + 3.
void putLittleEndian(QByteArray& data, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (8 * i) & 0xFF);
}

class DamagedBitmaps : public SkinStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedBitmaps, FailOnceWithAReportAndLoadAgainWhenWhole)
{
    const QString file = path("but/Bxa.bmp");
    QByteArray whole;
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        whole = in.readAll();
    }
    // Without this check the refusal of the damaged copy would prove nothing, since the starting
    // file might have been refused as well.
    ASSERT_TRUE(acceptedBitmap(whole));
    QByteArray damaged = whole;
    GetParam().damage(damaged);
    EXPECT_FALSE(acceptedBitmap(damaged));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
    }
    try {
        store_.load("but/Bxa.bmp");
        FAIL() << "a damaged bitmap loaded";
    } catch (const SilentAbort&) {
        FAIL() << "the first failure was silent";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Не удалось загрузить рисунок but/Bxa.bmp");
    }
    EXPECT_THROW(store_.load("but/Bxa.bmp"), SilentAbort);
    EXPECT_THROW(store_.load("but/Bxa.bmp"), SilentAbort);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(whole);
    }
    // Compares the drawn pixels with key 14's picture, the key whose files begin with Bx, so a
    // load that merely stops throwing is not enough.
    EXPECT_TRUE(testing::drawnAt(store_.load("but/Bxa.bmp"), testing::testKeySkin(14, 0), 0, 0));
}

// In a BMP file the pixel data's position is at byte 10, the width at 18 and the height at 22; the
// two headers together take 14 + 40 = 54 bytes. A negative height means rows stored top-down, so
// -5000 checks that the limit applies to the magnitude.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedBitmaps,
    ::testing::Values(DamageCase{"CutTo1500Bytes", [](QByteArray& d) { d.truncate(1500); }},
                      DamageCase{"OneByteShort", [](QByteArray& d) { d.chop(1); }},
                      DamageCase{"OnlyTheHeaders", [](QByteArray& d) { d.truncate(54); }},
                      DamageCase{"CutInTheHeader", [](QByteArray& d) { d.truncate(20); }},
                      DamageCase{"WidthBeyond4096", [](QByteArray& d) { putLittleEndian(d, 18, 5000); }},
                      DamageCase{"HeightBeyond4096", [](QByteArray& d) { putLittleEndian(d, 22, 4097); }},
                      DamageCase{"TopDownHeightBeyond4096",
                                 [](QByteArray& d) { putLittleEndian(d, 22, std::uint32_t(-5000)); }},
                      DamageCase{"ZeroWidth", [](QByteArray& d) { putLittleEndian(d, 18, 0); }},
                      DamageCase{"PixelsBeyondTheEnd", [](QByteArray& d) { putLittleEndian(d, 10, 1u << 20); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(WholeBitmap, AcceptsWholeBitmapsOfEveryDepthAndRefusesOtherFormats)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8,
                                  QImage::Format_Mono}) {
        QImage picture(33, 17, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.convertToFormat(format).save(&buffer, "BMP"));
        EXPECT_TRUE(acceptedBitmap(data)) << int(format);
        // Width 33 leaves at most 3 bytes of padding per row: 99 bytes padded to 100 at 24 bits,
        // 33 to 36 at 8 bits, 5 to 8 at 1 bit. Cutting 4 bytes therefore reaches real pixels at
        // each depth.
        data.chop(4);
        EXPECT_FALSE(acceptedBitmap(data)) << int(format);
    }
    EXPECT_FALSE(acceptedBitmap(QByteArray("\x89PNG")));
    // The limit of 4096 is inclusive and holds for each side by itself; an empty side is refused
    // too.
    EXPECT_TRUE(plausibleSkinSize(QSize(4096, 4096)));
    EXPECT_FALSE(plausibleSkinSize(QSize(4097, 1)));
    EXPECT_FALSE(plausibleSkinSize(QSize(1, 0)));
}

// A file caught while it is written is not reported: the store waits until
// its size and time stop changing. One that stays bad is reported then,
// once.
TEST_F(SkinStoreTest, AFileBeingWrittenIsNotReportedAndOneThatStaysBadIsReportedOnceItSettles)
{
    // The change is always recent on this clock: only the file's settling
    // ends the wait.
    store_.setRecheckInterval(0, [] { return std::int64_t(1000); });
    int changes = 0;
    QObject listener;
    store_.onChange(&listener, [&] { ++changes; });
    const QString file = path("but/B7a.bmp");
    QByteArray whole;
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        whole = in.readAll();
    }
    ASSERT_EQ(store_.load("but/B7a.bmp").size(), QSize(31, 31));
    const auto writeFile = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    // Counts from the moment of the call, so a change heard earlier does not end the wait.
    // qWaitFor runs the event loop meanwhile, which lets notifications arrive.
    const auto hear = [&] {
        const int before = changes;
        return QTest::qWaitFor([&] { return changes > before; });
    };

    // At 24 bits a 31 by 31 picture takes 54 + 96 * 31 = 3030 bytes, so 1500 keeps the headers and
    // ends among the pixel rows.
    writeFile(whole.left(1500));
    ASSERT_TRUE(hear());
    EXPECT_THROW(store_.load("but/B7a.bmp"), SilentAbort) << "reported while it is written";
    // Loaded at once, without waiting for a notice: the load itself has to find that the file is
    // whole again.
    writeFile(whole);
    EXPECT_TRUE(testing::drawnAt(store_.load("but/B7a.bmp"), testing::testKeySkin(7, 0), 0, 0));

    writeFile(whole.left(1500));
    ASSERT_TRUE(hear());
    int reports = 0;
    // Loads over and over while events run. SilentAbort means the file has not settled yet and the
    // wait goes on; the first reported failure ends it, or 20 seconds pass.
    const bool reported = QTest::qWaitFor(
        [&] {
            try {
                store_.load("but/B7a.bmp");
            } catch (const SilentAbort&) {
            } catch (const std::runtime_error&) {
                ++reports;
            }
            return reports > 0;
        },
        20000);
    EXPECT_TRUE(reported) << "a file that stays cut is never reported";
    EXPECT_THROW(store_.load("but/B7a.bmp"), SilentAbort);
    EXPECT_EQ(reports, 1);
}

TEST_F(SkinStoreTest, TrustsAKeptPictureForTheRecheckIntervalOnly)
{
    // The store reads this variable through the callback, so time moves just when the test moves
    // it.
    std::int64_t now = 1000;
    store_.setRecheckInterval(250, [&] { return now; });
    EXPECT_EQ(store_.load("but/B0a.bmp").size(), QSize(31, 31));
    ASSERT_TRUE(QFile::rename(path("but"), path("but.away")));
    // At 1249 the picture checked at 1000 is 249 old and still served, though its directory is
    // gone. One step later its age equals the interval of 250, and the file is looked at again.
    now += 249;
    EXPECT_EQ(store_.load("but/B0a.bmp").size(), QSize(31, 31));
    now += 1;
    EXPECT_THROW(store_.load("but/B0a.bmp"), std::runtime_error);
    // A failing file is looked at on every load.
    EXPECT_THROW(store_.load("but/B0a.bmp"), SilentAbort);
    ASSERT_TRUE(QFile::rename(path("but.away"), path("but")));
    EXPECT_EQ(store_.load("but/B0a.bmp").size(), QSize(31, 31));
    // The load just above checked the file at 1250, which starts a new interval: the removal goes
    // unnoticed until 1500. It is then reported afresh, because that load had succeeded.
    ASSERT_TRUE(QFile::remove(path("but/B0a.bmp")));
    EXPECT_EQ(store_.load("but/B0a.bmp").size(), QSize(31, 31));
    now += 250;
    EXPECT_THROW(store_.load("but/B0a.bmp"), std::runtime_error);
}

// A 24-bit BMP as written by hand: rows top-down (negative height) or
// bottom-up, each padded to four bytes.
QByteArray handMadeBitmap(const QImage& picture, bool topDown)
{
    const int w = picture.width(), h = picture.height();
    // Rounds the three bytes per pixel up to a multiple of four: width 5 gives 15 and then 16,
    // width 4 stays at 12.
    const int stride = (w * 3 + 3) & ~3;
    // Zero filling supplies the row padding and the header fields not set below, among them the
    // compression field, where 0 means uncompressed.
    QByteArray data(54 + stride * h, '\0');
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char(v >> (8 * i));
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, std::uint32_t(data.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(topDown ? -h : h));
    data[26] = 1;
    data[28] = 24;
    for (int y = 0; y < h; ++y) {
        // Bottom-up files hold the last row first: with 7 rows, picture row 0 goes into file row
        // 6.
        const int row = 54 + stride * (topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = picture.pixel(x, y);
            // BMP stores a pixel as blue, green, red.
            data[row + 3 * x] = char(qBlue(c));
            data[row + 3 * x + 1] = char(qGreen(c));
            data[row + 3 * x + 2] = char(qRed(c));
        }
    }
    return data;
}

TEST_F(SkinStoreTest, ReadsEveryKindOfBitmapAsTheImageReaderDoes)
{
    // Each channel depends on the position differently, so swapped channels, flipped rows or a
    // wrong stride change the result. Pixel (1, 2), for example, is red 37, green 182, blue 159.
    auto picture = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x + y) * 53 % 256));
        return image;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    // Widths 1 to 4 need 1, 2, 3 and 0 bytes of row padding at 24 bits, which covers each possible
    // remainder.
    for (int w : {1, 2, 3, 4, 5, 31}) {
        QByteArray saved;
        QBuffer buffer(&saved);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture(w, 7).save(&buffer, "BMP"));
        cases.push_back({"written by Qt", saved});
        cases.push_back({"top-down", handMadeBitmap(picture(w, 7), true)});
        cases.push_back({"bottom-up", handMadeBitmap(picture(w, 7), false)});
    }
    {
        QByteArray saved;
        QBuffer buffer(&saved);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture(9, 4).convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP"));
        cases.push_back({"8 bits with a palette", saved});
        QByteArray alpha;
        QBuffer alphaBuffer(&alpha);
        alphaBuffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture(9, 4).convertToFormat(QImage::Format_ARGB32).save(&alphaBuffer, "BMP"));
        cases.push_back({"32 bits", alpha});
    }

    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps the store from answering with a picture kept from an
        // earlier one.
        const std::string name = "cif/kind" + std::to_string(n++) + "_1.bmp";
        QFile file(path(name.c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QImage expected(path(name.c_str()));
        // Qt's own reader is the measure: a file it cannot read must be refused by the store as
        // well.
        if (expected.isNull()) {
            EXPECT_THROW(store_.load(name), std::runtime_error) << c.what;
            continue;
        }
        // Qt reads a palette file back as an indexed image, and QImage's comparison takes the
        // format into account, so both sides are compared as 32-bit pixels.
        expected = expected.convertToFormat(QImage::Format_RGB32);
        const QImage& loaded = store_.load(name);
        EXPECT_EQ(loaded.size(), expected.size()) << c.what;
        EXPECT_TRUE(loaded == expected) << c.what << ", width " << loaded.width();
    }
}

}  // namespace
}  // namespace velkor
