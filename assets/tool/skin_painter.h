// Paints the bitmaps of the skin: key skins in their three looks, the display
// glyphs and the operator glyphs. Everything is drawn with QPainter from the
// skin's layout (ui/skin/skin_layout.h) and the DejaVu fonts, so the same
// fonts give the same pixels.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <string_view>

#include "skin_looks.h"
#include "ui/skin/skin_layout.h"

namespace velkor {

class SkinPainter {
 public:
  // Throws std::runtime_error when the DejaVu fonts are not installed.
  explicit SkinPainter(const SkinLook& look);

  // scale 2 draws the same picture at twice the size, for screens of a
  // device pixel ratio of 2.
  QImage keySkin(const KeyLayout& key, std::uint8_t look, int scale = 1) const;
  QImage glyph(std::string_view symbol, int scale = 1) const;
  QImage operatorGlyph(OperatorMark mark, int scale = 1) const;

 private:
  QPainterPath glyphOutline(QChar c) const;

  const SkinLook& look_;
  QFont digitFont_;    // digits on the small keys
  QFont labelFont_;    // words on the wide keys
  QFont displayFont_;  // the display glyphs, at a reference size

  // Placement of the display glyphs, fitted once over all symbols.
  double displayScaleX_ = 1.0, displayScaleY_ = 1.0;  // reference size -> pixels
  double displayBaseline_ = 0.0;                      // pixel row of the baseline
  double displayDigitTop_ = 0.0;                      // pixel row of the digits' top
  double displayStem_ = 0.0;                          // pixel width of a vertical stem
};

}  // namespace velkor
