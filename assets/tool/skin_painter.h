// Paints the bitmaps of the skin: key skins in their three looks, the display
// glyphs and the operator glyphs. Everything is drawn with QPainter from fixed
// geometry and the DejaVu fonts, so the same fonts give the same pixels.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <string_view>

#include "skin_layout.h"

namespace skin {

class SkinPainter {
 public:
  // Throws std::runtime_error when the DejaVu fonts are not installed.
  SkinPainter();

  // scale 2 draws the same picture at twice the size, for screens of a
  // device pixel ratio of 2.
  QImage Key(const KeyDef& key, Look look, int scale = 1) const;
  QImage Glyph(std::string_view symbol, int scale = 1) const;
  QImage OperatorGlyph(OperatorMark mark, int scale = 1) const;

 private:
  QPainterPath GlyphOutline(QChar c) const;

  QFont digit_font_;    // digits on the small keys
  QFont label_font_;    // words on the wide keys
  QFont display_font_;  // the display glyphs, at a reference size

  // Placement of the display glyphs, fitted once over all symbols.
  double display_sx_ = 1.0, display_sy_ = 1.0;  // reference size -> pixels
  double display_baseline_ = 0.0;               // pixel row of the baseline
  double display_digit_top_ = 0.0;              // pixel row of the digits' top
  double display_stem_ = 0.0;                   // pixel width of a vertical stem
};

}  // namespace skin
