// Checks the committed skin files the calculator loads by name: every key
// skin and display glyph exists, is a 24-bit Windows BMP, has the size its
// place on the window needs, and the pictures tell apart what the user must
// tell apart.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/skin/skin_layout.h"

namespace {

const QString AssetDirectory = QStringLiteral(VELKOR_ASSET_DIR);

struct Bmp {
  bool read = false;      // the file could be opened
  bool isBmp = false;    // "BM" signature with a Windows info header
  int bitsPerPixel = 0;
  QImage image;
};

Bmp readBmp(const QString& relative) {
  Bmp bmp;
  QFile file(AssetDirectory + QLatin1Char('/') + relative);
  if (!file.open(QIODevice::ReadOnly)) return bmp;
  const QByteArray bytes = file.readAll();
  bmp.read = true;
  auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
  auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
  if (bytes.size() >= 54 && bytes.startsWith("BM") && u32(14) >= 40) {
    bmp.isBmp = true;
    bmp.bitsPerPixel = u16(28);
  }
  bmp.image = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
  return bmp;
}

// The size of each key's skin, in key order, as a skin author sees it:
// the small keys 31 x 31, the wide ones 72, 71 or 154 pixels wide, the
// clear-all key one row taller.
const std::vector<QSize> KeySkinSizes = {
    {31, 31}, {31, 31}, {31, 31}, {31, 31}, {31, 31}, {31, 31}, {31, 31}, {31, 31},
    {31, 31}, {31, 31}, {72, 31}, {72, 33}, {31, 31}, {31, 31}, {31, 31}, {31, 31},
    {72, 31}, {31, 31}, {31, 31}, {154, 31}, {154, 31}, {71, 31},
};

// The names of the skin files come from the skin's table.
QString keySkinName(const velkor::KeyLayout& key, std::uint8_t look) {
  return QString::fromStdString(velkor::keySkinFile(key.skinId, look));
}

// Display glyphs in digit-value order (0-9, a-t), then the point and minus;
// and the operator glyphs.
std::vector<std::string> digitGlyphNames() {
  std::vector<std::string> names;
  for (std::string_view symbol : velkor::GlyphSymbols) names.push_back(velkor::glyphFile(symbol));
  return names;
}
std::vector<std::string> operatorGlyphNames() {
  std::vector<std::string> names;
  for (const velkor::OperatorGlyphLayout& glyph : velkor::OperatorGlyphs)
    names.push_back(velkor::operatorGlyphFile(glyph.name));
  return names;
}
const std::vector<std::string> DigitGlyphFiles = digitGlyphNames();
const std::vector<std::string> OperatorGlyphFiles = operatorGlyphNames();

const QRgb ExpectedBackground = qRgb(0xF0, 0xF0, 0xF0);

double meanLightness(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST(KeySkins, EveryLookIsA24BitBmpOfTheKeySizeAndTheLooksDiffer) {
  ASSERT_EQ(KeySkinSizes.size(), velkor::KeyLayouts.size());
  for (std::size_t k = 0; k < KeySkinSizes.size(); ++k) {
    const velkor::KeyLayout& key = velkor::KeyLayouts[k];
    const int width = KeySkinSizes[k].width(), height = KeySkinSizes[k].height();
    // The keypad hit-tests the rectangle that the skin covers.
    EXPECT_EQ(key.width(), width) << "key " << k;
    EXPECT_EQ(key.height(), height) << "key " << k;
    QImage looks[3];
    for (std::uint8_t s : {velkor::LookNormal, velkor::LookPressed, velkor::LookHover}) {
      const QString name = keySkinName(key, s);
      SCOPED_TRACE(name.toStdString());
      const Bmp bmp = readBmp(name);
      ASSERT_TRUE(bmp.read);
      EXPECT_TRUE(bmp.isBmp);
      EXPECT_EQ(bmp.bitsPerPixel, 24);
      ASSERT_FALSE(bmp.image.isNull());
      EXPECT_EQ(bmp.image.width(), width);
      EXPECT_EQ(bmp.image.height(), height);
      looks[s] = bmp.image;
    }
    SCOPED_TRACE(std::string(key.skinId));
    EXPECT_FALSE(looks[0] == looks[1]) << "pressed looks like normal";
    EXPECT_FALSE(looks[0] == looks[2]) << "hover looks like normal";
    EXPECT_FALSE(looks[1] == looks[2]) << "pressed looks like hover";
    EXPECT_LT(meanLightness(looks[1]), meanLightness(looks[0])) << "a pressed key is darker";
  }
}

TEST(DisplayGlyphs, EveryGlyphIsA24BitBmpThatFitsItsCellOnTheWindowBackground) {
  std::vector<std::string> names = DigitGlyphFiles;
  names.insert(names.end(), OperatorGlyphFiles.begin(), OperatorGlyphFiles.end());
  ASSERT_EQ(names.size(), 45u);  // 32 digit glyphs and 13 operator glyphs
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bmp bmp = readBmp(QString::fromStdString(name));
    ASSERT_TRUE(bmp.read);
    EXPECT_TRUE(bmp.isBmp);
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    const QImage& g = bmp.image;
    ASSERT_FALSE(g.isNull());
    // The display advances 25 pixels per glyph and 50 per row.
    EXPECT_LE(g.width(), 25);
    EXPECT_LE(g.height(), 50);
    // Drawn opaquely on the window, the glyph's background must be the
    // window's own colour.
    const int r = g.width() - 1, b = g.height() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) {
      EXPECT_EQ(QColor(g.pixel(corner)).name(), QColor(ExpectedBackground).name())
          << "corner " << corner.x() << "," << corner.y();
    }
    // And something is drawn on it.
    int drawn = 0;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) drawn += qGray(g.pixel(x, y)) < qGray(ExpectedBackground) - 60;
    EXPECT_GE(drawn, 12) << "glyph is blank";
  }
}

TEST(DisplayGlyphs, GlyphsOfOneKindArePairwiseDifferent) {
  for (const std::vector<std::string>* kind : {&DigitGlyphFiles, &OperatorGlyphFiles}) {
    std::vector<QImage> glyphs;
    for (const std::string& name : *kind) glyphs.push_back(readBmp(QString::fromStdString(name)).image);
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
  std::vector<std::string> names;
  for (const velkor::KeyLayout& key : velkor::KeyLayouts)
    for (std::uint8_t look : velkor::KeyLooks) names.push_back(velkor::keySkinFile(key.skinId, look));
  names.insert(names.end(), DigitGlyphFiles.begin(), DigitGlyphFiles.end());
  names.insert(names.end(), OperatorGlyphFiles.begin(), OperatorGlyphFiles.end());
  ASSERT_EQ(names.size(), 111u);  // 66 key skins, 32 digit glyphs, 13 operator glyphs
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bmp single = readBmp(QString::fromStdString(name));
    const Bmp twin = readBmp(QString::fromStdString(velkor::highResolutionName(name)));
    ASSERT_TRUE(single.read);
    ASSERT_TRUE(twin.read);
    EXPECT_TRUE(twin.isBmp);
    EXPECT_EQ(twin.bitsPerPixel, 24);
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
