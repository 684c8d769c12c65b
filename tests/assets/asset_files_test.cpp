// Checks the committed skin files the calculator loads by name: every key
// skin and display glyph exists, is a 24-bit Windows BMP, has the size its
// place on the window needs, and the pictures tell apart what the user must
// tell apart.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const QString kAssetDir = QStringLiteral(VELKOR_ASSET_DIR);

struct Bmp {
  bool read = false;      // the file could be opened
  bool is_bmp = false;    // "BM" signature with a Windows info header
  int bits_per_pixel = 0;
  QImage image;
};

Bmp ReadBmp(const QString& relative) {
  Bmp bmp;
  QFile file(kAssetDir + QLatin1Char('/') + relative);
  if (!file.open(QIODevice::ReadOnly)) return bmp;
  const QByteArray bytes = file.readAll();
  bmp.read = true;
  auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
  auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
  if (bytes.size() >= 54 && bytes.startsWith("BM") && u32(14) >= 40) {
    bmp.is_bmp = true;
    bmp.bits_per_pixel = u16(28);
  }
  bmp.image = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
  return bmp;
}

// The keypad's keys, in key order, with the size of each key's rectangle
// (inclusive bounds: x 48-78 is 31 pixels).
struct KeyCase {
  const char* skin_id;
  int x_from, x_to, y_from, y_to;
};
const std::vector<KeyCase> kKeys = {
    {"B0", 48, 78, 152, 182},   {"B1", 16, 46, 120, 150},   {"B2", 48, 78, 120, 150},
    {"B3", 80, 110, 120, 150},  {"B4", 16, 46, 88, 118},    {"B5", 48, 78, 88, 118},
    {"B6", 80, 110, 88, 118},   {"B7", 16, 46, 56, 86},     {"B8", 48, 78, 56, 86},
    {"B9", 80, 110, 56, 86},    {"L1", 304, 375, 152, 182}, {"L2", 304, 375, 56, 88},
    {"B+", 144, 174, 56, 86},   {"B-", 144, 174, 88, 118},  {"Bx", 144, 174, 120, 150},
    {"Bd", 144, 174, 152, 182}, {"L3", 224, 295, 152, 182}, {"Bp", 80, 110, 152, 182},
    {"Bz", 16, 46, 152, 182},   {"L4", 224, 377, 88, 118},  {"L5", 224, 377, 120, 150},
    {"L6", 224, 294, 56, 86},
};

// Display glyphs in digit-value order (0-9, a-t), then the point and minus.
const std::vector<std::string> kDigitGlyphs = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
    "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "tch", "-"};
const std::vector<std::string> kOperatorGlyphs = {"+", "--", "zu", "zd", "BwOr", "BwAnd", "BwXor", "BwSd"};

const QRgb kWindowBackground = qRgb(0xF0, 0xF0, 0xF0);

double MeanLightness(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST(KeySkins, EveryLookIsA24BitBmpOfTheKeySizeAndTheLooksDiffer) {
  for (const KeyCase& key : kKeys) {
    const int width = key.x_to - key.x_from + 1, height = key.y_to - key.y_from + 1;
    QImage looks[3];
    const char letters[3] = {'a', 'b', 'c'};  // normal, pressed, hover
    for (int s = 0; s < 3; ++s) {
      const QString name = QStringLiteral("but/%1%2.bmp").arg(QLatin1String(key.skin_id)).arg(QLatin1Char(letters[s]));
      SCOPED_TRACE(name.toStdString());
      const Bmp bmp = ReadBmp(name);
      ASSERT_TRUE(bmp.read);
      EXPECT_TRUE(bmp.is_bmp);
      EXPECT_EQ(bmp.bits_per_pixel, 24);
      ASSERT_FALSE(bmp.image.isNull());
      EXPECT_EQ(bmp.image.width(), width);
      EXPECT_EQ(bmp.image.height(), height);
      looks[s] = bmp.image;
    }
    SCOPED_TRACE(key.skin_id);
    EXPECT_FALSE(looks[0] == looks[1]) << "pressed looks like normal";
    EXPECT_FALSE(looks[0] == looks[2]) << "hover looks like normal";
    EXPECT_FALSE(looks[1] == looks[2]) << "pressed looks like hover";
    EXPECT_LT(MeanLightness(looks[1]), MeanLightness(looks[0])) << "a pressed key is darker";
  }
}

TEST(DisplayGlyphs, EveryGlyphIsA24BitBmpThatFitsItsCellOnTheWindowBackground) {
  std::vector<std::string> names;
  for (const std::string& s : kDigitGlyphs) names.push_back("cif/" + s + "_1.bmp");
  for (const std::string& s : kOperatorGlyphs) names.push_back("cif/" + s + "_1.bmp");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bmp bmp = ReadBmp(QString::fromStdString(name));
    ASSERT_TRUE(bmp.read);
    EXPECT_TRUE(bmp.is_bmp);
    EXPECT_EQ(bmp.bits_per_pixel, 24);
    const QImage& g = bmp.image;
    ASSERT_FALSE(g.isNull());
    // The display advances 25 pixels per glyph and 50 per row.
    EXPECT_LE(g.width(), 25);
    EXPECT_LE(g.height(), 50);
    // Drawn opaquely on the window, the glyph's background must be the
    // window's own colour.
    const int r = g.width() - 1, b = g.height() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) {
      EXPECT_EQ(QColor(g.pixel(corner)).name(), QColor(kWindowBackground).name())
          << "corner " << corner.x() << "," << corner.y();
    }
    // And something is drawn on it.
    int drawn = 0;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) drawn += qGray(g.pixel(x, y)) < qGray(kWindowBackground) - 60;
    EXPECT_GE(drawn, 12) << "glyph is blank";
  }
}

TEST(DisplayGlyphs, GlyphsOfOneKindArePairwiseDifferent) {
  for (const std::vector<std::string>* kind : {&kDigitGlyphs, &kOperatorGlyphs}) {
    std::vector<QImage> glyphs;
    for (const std::string& s : *kind) glyphs.push_back(ReadBmp(QString::fromStdString("cif/" + s + "_1.bmp")).image);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      ASSERT_FALSE(glyphs[i].isNull()) << (*kind)[i];
      for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
        EXPECT_FALSE(glyphs[i] == glyphs[j]) << (*kind)[i] << " looks like " << (*kind)[j];
      }
    }
  }
}

}  // namespace

// Every bitmap has a twin at twice the size for screens of a device pixel
// ratio of 2: a 24-bit BMP of double width and height that, shrunk back to
// the size of its twin, looks like it (the same picture, drawn finer).
TEST(HighResolutionTwins, EveryBitmapHasATwinAtTwiceItsSize) {
  std::vector<QString> names;
  for (const KeyCase& key : kKeys)
    for (char look : {'a', 'b', 'c'})
      names.push_back(QStringLiteral("but/%1%2").arg(QLatin1String(key.skin_id)).arg(QLatin1Char(look)));
  for (const std::string& symbol : kDigitGlyphs) names.push_back(QStringLiteral("cif/%1_1").arg(QString::fromStdString(symbol)));
  for (const std::string& op : kOperatorGlyphs) names.push_back(QStringLiteral("cif/%1_1").arg(QString::fromStdString(op)));
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const Bmp single = ReadBmp(name + QStringLiteral(".bmp"));
    const Bmp twin = ReadBmp(name + QStringLiteral("@2x.bmp"));
    ASSERT_TRUE(single.read);
    ASSERT_TRUE(twin.read);
    EXPECT_TRUE(twin.is_bmp);
    EXPECT_EQ(twin.bits_per_pixel, 24);
    ASSERT_EQ(twin.image.size(), single.image.size() * 2);
    // Shrunk to the twin's size, no pixel is far from the small picture's.
    const QImage shrunk = twin.image.scaled(single.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < shrunk.height(); ++y)
      for (int x = 0; x < shrunk.width(); ++x)
        difference += std::abs(qGray(shrunk.pixel(x, y)) - qGray(single.image.pixel(x, y)));
    EXPECT_LT(difference / (shrunk.width() * shrunk.height()), 24.0) << "the twin shows another picture";
    EXPECT_FALSE(twin.image == single.image.scaled(twin.image.size())) << "the twin is the small picture stretched";
  }
}
