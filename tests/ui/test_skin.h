#pragma once
// A small, complete skin for tests and benchmarks: every key skin and every
// drawn glyph as a BMP file with its own colours and a frame of another
// colour, so that a picture drawn at the wrong place or from the wrong file
// shows.

#include <QImage>
#include <QString>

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

// The picture in a file of the skin in dir (name relative, "cif/1_1.bmp").
QImage skinFile(const QString& dir, const QString& name);

}  // namespace velkor::testing
