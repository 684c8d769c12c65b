#pragma once
// A small, complete skin for tests and benchmarks: every key skin and every
// drawn glyph as a BMP file with its own colours and a frame of another
// colour, so that a picture drawn at the wrong place or from the wrong file
// shows.

#include <QImage>
#include <QRect>
#include <QString>

#include <string_view>
#include <vector>

namespace velkor::testing {

// Writes but/ and cif/ (variant 1 of every glyph, all operator glyphs)
// under dir.
void writeTestSkin(const QString& dir);

QImage testKeySkin(int key, int look);
QImage testGlyph(int symbol);
QImage testOperatorGlyph(int op);

// Whether the part of image at (x, y) of picture's size equals picture
// (parts outside the image are not compared). On a difference, tells where.
bool drawnAt(const QImage& image, const QImage& picture, int x, int y, QString* difference = nullptr);

// A row of count of the test skin's glyphs read back from the pixels of an
// image, at whatever scale it was drawn: the box of what differs from the
// ground in a band, taken as count glyphs side by side at one scale (at
// scale 1 each 20 x 40, 25 apart) as wide as the box, and each place
// matched with every glyph shrunk as smoothly to its size. Whether the box
// is as high as the glyphs at that scale tells whether their proportions
// were kept.
struct GlyphRowReading {
    QRect ink;
    double scale = 0;
    // The best match of each place (a place in GlyphSymbols).
    std::vector<int> symbols;
    // The largest mean difference of a channel (0 to 255) between a place
    // and its best match.
    double worstDifference = 0;
    // The symbols as text: "12.5", "-7", "a".
    std::string text() const;
};
GlyphRowReading readTestGlyphRow(const QImage& image, const QRect& band, QRgb ground, int count);

// The picture in a file of the skin in dir (name relative, "cif/1_1.bmp").
QImage skinFile(const QString& dir, const QString& name);

}  // namespace velkor::testing
