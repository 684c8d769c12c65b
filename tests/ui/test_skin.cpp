/*
 * Draws a skin of plain framed pictures, writes it as BMP files, and checks images against it. The
 * colours are computed from the key, look, symbol or operator number, so an expected picture can
 * be made again at any time without reading a file. One check compares a picture pixel by pixel at
 * a known place. The other finds a row of glyphs in a band, works out its scale from the extent of
 * the ink, and matches each place with the glyphs shrunk to that scale.
 */
#include "tests/ui/test_skin.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "ui/main/keypad.h"
#include "ui/skin/skin_layout.h"
#include "ui/skin/skin_store.h"

namespace velkor::testing {
namespace {

// The diagonal goes from the top left to the bottom right, so a picture mirrored in one direction
// does not match either.
QImage framed(QSize size, QColor face, QColor frame)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(face);
    QPainter p(&picture);
    p.setPen(frame);
    // A one pixel pen draws a rectangle one pixel wider and higher than the size given, so 1 is
    // taken off to keep the frame on the outermost pixels.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    return picture;
}

void save(const QImage& picture, const QString& file)
{
    // The format is named so that it does not depend on the file's suffix. Throwing stops the
    // set-up at the first file that cannot be written.
    if (!picture.save(file, "BMP"))
        throw std::runtime_error("cannot write " + file.toStdString());
}

}  // namespace

// The bounds in Keys are inclusive, hence the + 1. Key 3 with look 1 gets the face (50, 110, 206)
// and the frame (100, 0, 33). The channels stay within 255 up to key 23, where the frame's blue is
// 253.
QImage testKeySkin(int key, int look)
{
    const KeyInfo& k = Keys[key];
    return framed(QSize(k.xTo - k.xFrom + 1, k.yTo - k.yFrom + 1), QColor(20 + key * 10, 40 + look * 70, 230 - key * 8),
                  QColor(look * 100, 0, key * 11));
}

// Symbol 8 gets the face (66, 194, 120) and the frame (0, 64, 40). The frame's green stays within
// 255 up to symbol 31.
QImage testGlyph(int symbol)
{
    return framed(QSize(20, 40), QColor(10 + symbol * 7, 250 - symbol * 7, 60 + (symbol % 6) * 30),
                  QColor(0, symbol * 8, 40));
}

// Operator 2 gets the face (200, 56, 20) and the frame (30, 30, 38). The face's green reaches 254
// at operator 13, the last that fits.
QImage testOperatorGlyph(int op)
{
    return framed(QSize(24, 20), QColor(200, 20 + op * 18, 20), QColor(30, 30, op * 19));
}

void writeTestSkin(const QString& dir)
{
    // Both directories have to exist before the first save, which does not create them.
    QDir(dir).mkpath(QStringLiteral("but"));
    QDir(dir).mkpath(QStringLiteral("cif"));
    for (int key = 0; key < KeyCount; ++key)
        for (int look = 0; look < 3; ++look)
            save(testKeySkin(key, look),
                 dir + QLatin1Char('/') + QString::fromStdString(keySkinFile(key, look)));
    for (int symbol = 0; symbol < GlyphSymbolCount; ++symbol)
        save(testGlyph(symbol), dir + QLatin1Char('/') + QString::fromStdString(glyphFile(symbol)));
    for (int op = 0; op < OperatorGlyphCount; ++op)
        save(testOperatorGlyph(op), dir + QLatin1Char('/') + QString::fromStdString(operatorGlyphFile(op)));
}

bool drawnAt(const QImage& image, const QImage& picture, int x, int y, QString* difference)
{
    // Both images are brought to one format, so that equal colours compare equal however they were
    // stored.
    const QImage a = image.convertToFormat(QImage::Format_RGB32);
    const QImage b = picture.convertToFormat(QImage::Format_RGB32);
    int compared = 0;
    for (int py = 0; py < b.height(); ++py) {
        for (int px = 0; px < b.width(); ++px) {
            const int ix = x + px;
            const int iy = y + py;
            // A picture 20 wide at x = -5 is compared in its columns 5 to 19.
            if (ix < 0 || iy < 0 || ix >= a.width() || iy >= a.height())
                continue;
            ++compared;
            if (a.pixel(ix, iy) != b.pixel(px, py)) {
                if (difference)
                    *difference = QStringLiteral("pixel (%1, %2): %3 instead of %4")
                                      .arg(ix)
                                      .arg(iy)
                                      .arg(a.pixel(ix, iy), 8, 16)
                                      .arg(b.pixel(px, py), 8, 16);
                return false;
            }
        }
    }
    // With no overlap not a single pixel was compared, and that counts as a failure, not as a
    // match.
    if (compared == 0 && difference)
        *difference = QStringLiteral("nothing of the picture lies inside the image");
    return compared > 0;
}

QImage skinFile(const QString& dir, const QString& name)
{
    QImage picture(dir + QLatin1Char('/') + name);
    if (picture.isNull())
        throw std::runtime_error("cannot read " + name.toStdString());
    return picture;
}

namespace {

// These must agree with the size that testGlyph() draws, as the scale is worked out from them.
constexpr int TestGlyphWidth = 20;
constexpr int TestGlyphHeight = 40;

bool differs(QRgb a, QRgb b, int by)
{
    return std::abs(qRed(a) - qRed(b)) > by || std::abs(qGreen(a) - qGreen(b)) > by ||
           std::abs(qBlue(a) - qBlue(b)) > by;
}

// The mean difference of a channel between picture and the part of image
// at (x, y), leaving out a border of one pixel, where neighbours blend.
double meanDifference(const QImage& image, const QImage& picture, int x, int y)
{
    double sum = 0;
    int count = 0;
    for (int py = 1; py < picture.height() - 1; ++py)
        for (int px = 1; px < picture.width() - 1; ++px) {
            if (!image.rect().contains(x + px, y + py))
                continue;
            const QRgb a = image.pixel(x + px, y + py);
            const QRgb b = picture.pixel(px, py);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            count += 3;
        }
    // The mean is taken per channel: a pixel off by 6, 0 and 3 gives 3. A place wholly outside the
    // image gets 255, the largest difference possible.
    return count ? sum / count : 255.0;
}

}  // namespace

GlyphRowReading readTestGlyphRow(const QImage& drawn, const QRect& band, QRgb ground, int count)
{
    const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
    GlyphRowReading reading;
    // Clipped to the image, so that no pixel outside it is read.
    const QRect area = band.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (differs(image.pixel(x, y), ground, 8))
                reading.ink |= QRect(x, y, 1, 1);
    // Without ink the scale stays 0 and there are no symbols, so the text is empty.
    if (reading.ink.isEmpty() || count < 1)
        return reading;
    // count glyphs side by side at one scale, as wide as the ink.
    reading.scale = count == 1 ? reading.ink.height() / double(TestGlyphHeight)
                               : reading.ink.width() / double((count - 1) * GlyphWidth + TestGlyphWidth);
    // Three glyphs at scale 1 span 2 * 25 + 20 = 70 pixels, so ink 35 wide gives the scale 0.5 and
    // places 10 wide. The height is taken from the ink itself, so a row drawn out of proportion
    // can still be matched. The width is kept at 1 or more, since an empty size would give no
    // picture.
    const QSize place(std::max(1, int(std::lround(TestGlyphWidth * reading.scale))), reading.ink.height());
    // Each glyph is shrunk once here and used for all places of the row.
    std::vector<QImage> shrunk;
    for (int symbol = 0; symbol < GlyphSymbolCount; ++symbol)
        shrunk.push_back(testGlyph(symbol).scaled(place, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32));
    for (int i = 0; i < count; ++i) {
        // Each place is rounded from the row's left edge, so rounding errors do not add up: at
        // scale 0.5 place 2 starts 25 pixels in.
        const int x = reading.ink.left() + int(std::lround(i * GlyphWidth * reading.scale));
        int best = 0;
        double bestDifference = std::numeric_limits<double>::max();
        // On equal differences the lower symbol stays, as only a smaller one replaces it.
        for (int symbol = 0; symbol < GlyphSymbolCount; ++symbol)
            if (const double d = meanDifference(image, shrunk[std::size_t(symbol)], x, reading.ink.top());
                d < bestDifference) {
                bestDifference = d;
                best = symbol;
            }
        reading.symbols.push_back(best);
        // The worst place decides, so one badly matched glyph shows even in a long row.
        reading.worstDifference = std::max(reading.worstDifference, bestDifference);
    }
    return reading;
}

std::string GlyphRowReading::text() const
{
    std::string text;
    for (int symbol : symbols) {
        // at() throws for a number that is no place in GlyphSymbols.
        const std::string_view name = GlyphSymbols.at(std::size_t(symbol));
        text += name == PointGlyphSymbol ? std::string_view(".") : name;
    }
    return text;
}

}  // namespace velkor::testing
