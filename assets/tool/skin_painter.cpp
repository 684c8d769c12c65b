#include "skin_painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velkor {
namespace {

QColor mix(const QColor& a, const QColor& b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

QColor rgb(std::uint32_t colour) { return QColor::fromRgb(colour); }

struct KeyColours {
  QColor faceTop, faceBottom, border, ink, hoverTowards;
  double hoverTop, hoverBottom;
};

KeyColours coloursOf(const SkinLook& look, KeyKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  if (index >= look.keys.size()) throw std::logic_error("unknown key kind");
  const KeyColourSet& c = look.keys[index];
  return {rgb(c.faceTop), rgb(c.faceBottom), rgb(c.border), rgb(c.ink), rgb(c.hoverTowards), c.hoverTop, c.hoverBottom};
}

QFont dejaVuFont(const char* family, int pixelSize, QFont::Weight weight) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  const QString got = QFontInfo(font).family();
  if (got != font.family()) {
    throw std::runtime_error("font \"" + std::string(family) + "\" is not installed (got \"" +
                             got.toStdString() + "\"); install fonts-dejavu-core");
  }
  return font;
}

QRectF rectBetween(double x0, double y0, double x1, double y1) { return QRectF(QPointF(x0, y0), QPointF(x1, y1)); }

// A filled bar centred on (cx, cy).
void bar(QPainter& p, double cx, double cy, double w, double h, const QColor& c) {
  p.fillRect(rectBetween(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), c);
}

void dot(QPainter& p, double cx, double cy, double r, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(cx, cy), r, r);
}

void stroke(QPainter& p, const QPainterPath& path, double width, const QColor& c) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

// The geometric key symbols, centred on (cx, cy).
// t is the stroke width of the symbols, n the length of a bar.
void paintMark(QPainter& p, KeyMark mark, double cx, double cy, const QColor& ink, double t, double n) {
  const double k = n / 13.0, w = t / 3.0;  // 1 for the classic symbols
  switch (mark) {
    case KeyMark::Text:
      return;
    case KeyMark::Plus:
      bar(p, cx, cy, n, t, ink);
      bar(p, cx, cy, t, n, ink);
      return;
    case KeyMark::Minus:
      bar(p, cx, cy, n, t, ink);
      return;
    case KeyMark::Times: {
      QPainterPath x;
      const double d = 4.6 * k;
      x.moveTo(cx - d, cy - d);
      x.lineTo(cx + d, cy + d);
      x.moveTo(cx + d, cy - d);
      x.lineTo(cx - d, cy + d);
      stroke(p, x, 2.8 * w, ink);
      return;
    }
    case KeyMark::Divide:
      bar(p, cx, cy, n, t, ink);
      dot(p, cx, cy - 5 * k, 1.9 * w, ink);
      dot(p, cx, cy + 5 * k, 1.9 * w, ink);
      return;
    case KeyMark::Equals:
      bar(p, cx, cy - 3 * w, 17 * k, t, ink);
      bar(p, cx, cy + 3 * w, 17 * k, t, ink);
      return;
    case KeyMark::Point:
      dot(p, cx, cy + 4, 2.9 * w, ink);
      return;
    case KeyMark::PlusMinus:
      bar(p, cx, cy - 3 * k, 11 * k, t, ink);
      bar(p, cx, cy - 3 * k, t, 11 * k, ink);
      bar(p, cx, cy + 6 * k, 11 * k, t, ink);
      return;
  }
}

}  // namespace

SkinPainter::SkinPainter(const SkinLook& look)
    : look_(look),
      digitFont_(dejaVuFont("DejaVu Sans", look.digitPixels, QFont::Bold)),
      labelFont_(dejaVuFont("DejaVu Sans", look.labelPixels, QFont::Bold)),
      displayFont_(dejaVuFont("DejaVu Sans Mono", 100, QFont::Bold)) {
  // Fit the display glyphs: the union of all letters and digits must fit the
  // cell with a margin, so that neighbouring glyphs never touch. The faces are
  // stretched a little upward for the tall look of a calculator display.
  QRectF all;
  for (std::string_view s : GlyphSymbols) {
    if (s.size() != 1 || s == MinusGlyphSymbol) continue;
    all = all.united(glyphOutline(QChar::fromLatin1(s[0])).boundingRect());
  }
  const double marginX = 2.0, marginY = 2.0;
  displayScaleX_ = (GlyphWidth - 2 * marginX) / QFontMetricsF(displayFont_).horizontalAdvance(QChar('0'));
  displayScaleX_ = std::min(displayScaleX_, (GlyphWidth - 2 * marginX) / all.width());
  displayScaleY_ = std::min((GlyphHeight - 2 * marginY) / all.height(), displayScaleX_ * 1.3);
  const double used = all.height() * displayScaleY_;
  const double top = std::round((GlyphHeight - used) / 2);
  displayBaseline_ = top - all.top() * displayScaleY_;
  const QRectF zero = glyphOutline(QChar('0')).boundingRect();
  displayDigitTop_ = displayBaseline_ + zero.top() * displayScaleY_;
  // The stem of "l", cut at its middle, gives the weight that the point and
  // the minus sign follow.
  const QPainterPath ell = glyphOutline(QChar('l'));
  const QRectF ellBox = ell.boundingRect();
  QPainterPath cut;
  cut.addRect(QRectF(ellBox.left(), ellBox.center().y() - 1, ellBox.width(), 2));
  displayStem_ = std::max(4.0, std::round(ell.intersected(cut).boundingRect().width() * displayScaleX_));
}

QPainterPath SkinPainter::glyphOutline(QChar c) const {
  QPainterPath path;
  path.addText(0, 0, displayFont_, QString(c));
  return path;
}

QImage SkinPainter::keySkin(const KeyLayout& key, std::uint8_t look, int scale) const {
  const int w = key.width(), h = key.height();
  QImage img(w * scale, h * scale, QImage::Format_RGB32);
  img.fill(rgb(look_.background));
  QPainter p(&img);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);

  const KeyColours c = coloursOf(look_, key.kind);
  const QColor hoverRing = rgb(look_.hoverRing);
  QColor top = c.faceTop, bottom = c.faceBottom, border = c.border;
  if (look == LookHover) {
    // Keys light up; the white ones of the classic skin, which cannot get
    // lighter, take a pale tint of the highlight instead.
    top = mix(top, c.hoverTowards, c.hoverTop);
    bottom = mix(bottom, c.hoverTowards, c.hoverBottom);
    border = hoverRing;
  } else if (look == LookPressed) {
    top = mix(c.faceBottom, Qt::black, 0.16);
    bottom = mix(c.faceTop, Qt::black, 0.08);
    border = mix(c.border, Qt::black, 0.25);
  }

  const double radius = 4.0;
  const QRectF body(0.5, 0.5, w - 1.0, h - 1.0);
  QPainterPath outline;
  outline.addRoundedRect(body, radius, radius);
  QLinearGradient face(0, 1, 0, h - 1);
  face.setColorAt(0, top);
  face.setColorAt(1, bottom);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawPath(outline);

  p.save();
  p.setClipPath(outline);
  if (look == LookPressed) {
    // The key sits in a hollow: shadow along the top and left inner edges.
    p.fillRect(QRectF(0, 1, w, 1), QColor(0, 0, 0, 70));
    p.fillRect(QRectF(0, 2, w, 1), QColor(0, 0, 0, 35));
    p.fillRect(QRectF(1, 0, 1, h), QColor(0, 0, 0, 40));
  } else {
    // A raised key: a light rim on top and a darker lip at the bottom.
    p.fillRect(QRectF(0, 1, w, 1), QColor(255, 255, 255, look == LookHover ? 200 : 150));
    p.fillRect(QRectF(0, h - 3, w, 2), QColor(0, 0, 0, 28));
  }
  p.restore();

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(border, 1.0));
  p.drawPath(outline);
  if (look == LookHover) {
    // A second ring inside the first makes the highlight two pixels wide.
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.setPen(QPen(QColor(hoverRing.red(), hoverRing.green(), hoverRing.blue(), 150), 1.0));
    p.drawPath(inner);
  }

  const double shift = look == LookPressed ? 1.0 : 0.0;
  const double cx = w / 2.0 + shift, cy = h / 2.0 + shift;
  if (key.mark != KeyMark::Text) {
    p.setRenderHint(QPainter::Antialiasing, key.mark == KeyMark::Times || key.mark == KeyMark::Divide ||
                                                key.mark == KeyMark::Point);
    paintMark(p, key.mark, cx, cy, c.ink, look_.markStroke, look_.markSize);
    return img;
  }

  const QString text = QString::fromUtf8(key.label.data(), static_cast<qsizetype>(key.label.size()));
  const bool digit = key.kind == KeyKind::Digit;
  const QFont& font = digit ? digitFont_ : labelFont_;
  QPainterPath label;
  label.addText(0, 0, font, text);
  const QRectF ink = label.boundingRect();
  // Digits are centred on the height of "0" so that they share a baseline;
  // words on their capital height.
  double above;
  if (digit) {
    QPainterPath zero;
    zero.addText(0, 0, font, QStringLiteral("0"));
    above = -zero.boundingRect().top();
  } else {
    above = QFontMetricsF(font).capHeight();
  }
  const double x = std::round(cx - ink.width() / 2 - ink.left());
  const double y = std::round(cy + above / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(c.ink);
  p.drawPath(label.translated(x, y));
  return img;
}

QImage SkinPainter::glyph(std::string_view symbol, int scale) const {
  QImage img(GlyphWidth * scale, GlyphHeight * scale, QImage::Format_RGB32);
  img.fill(rgb(look_.background));
  QPainter p(&img);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = rgb(look_.displayInk);
  const double cx = GlyphWidth / 2.0;

  if (symbol == PointGlyphSymbol) {
    // The decimal point: a round dot sitting on the baseline.
    const double r = displayStem_ * 0.75;
    dot(p, cx, displayBaseline_ - r, r, ink);
    return img;
  }
  if (symbol == MinusGlyphSymbol) {
    // The minus sign: a bar across the middle of the digits.
    const double mid = std::round((displayDigitTop_ + displayBaseline_) / 2);
    QPainterPath bar;
    bar.addRoundedRect(rectBetween(4, mid - displayStem_ / 2, GlyphWidth - 4, mid + displayStem_ / 2), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(bar);
    return img;
  }
  if (symbol.size() != 1) throw std::invalid_argument("unknown glyph symbol");

  const QChar ch = QChar::fromLatin1(symbol[0]);
  const double advance = QFontMetricsF(displayFont_).horizontalAdvance(ch) * displayScaleX_;
  QTransform place;
  place.translate((GlyphWidth - advance) / 2, displayBaseline_);
  place.scale(displayScaleX_, displayScaleY_);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(place.map(glyphOutline(ch)));
  return img;
}

QImage SkinPainter::operatorGlyph(OperatorMark mark, int scale) const {
  const int s = OperatorGlyphSize;
  QImage img(s * scale, s * scale, QImage::Format_RGB32);
  img.fill(rgb(look_.background));
  QPainter p(&img);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);

  const bool arithmetic = mark == OperatorMark::Plus || mark == OperatorMark::Minus ||
                          mark == OperatorMark::Times || mark == OperatorMark::Divide;
  const KeyColours c = coloursOf(look_, arithmetic ? KeyKind::Operator : KeyKind::Function);
  QPainterPath badge;
  badge.addRoundedRect(QRectF(0.5, 0.5, s - 1.0, s - 1.0), 5, 5);
  QLinearGradient face(0, 0, 0, s);
  face.setColorAt(0, c.faceTop);
  face.setColorAt(1, c.faceBottom);
  p.setBrush(face);
  p.setPen(QPen(c.border, 1.0));
  p.drawPath(badge);

  const QColor ink = rgb(look_.operatorInk);
  const double m = s / 2.0;
  QPainterPath path;
  switch (mark) {
    case OperatorMark::Plus:
      bar(p, m, m, 14, 4, ink);
      bar(p, m, m, 4, 14, ink);
      break;
    case OperatorMark::Minus:
      bar(p, m, m, 14, 4, ink);
      break;
    case OperatorMark::Times:
      path.moveTo(m - 5, m - 5);
      path.lineTo(m + 5, m + 5);
      path.moveTo(m + 5, m - 5);
      path.lineTo(m - 5, m + 5);
      stroke(p, path, 3.2, ink);
      break;
    case OperatorMark::Divide:
      bar(p, m, m, 14, 3, ink);
      dot(p, m, m - 5.5, 2.2, ink);
      dot(p, m, m + 5.5, 2.2, ink);
      break;
    case OperatorMark::Or:  // logical "or" wedge
      path.moveTo(m - 6, m - 5.5);
      path.lineTo(m, m + 5.5);
      path.lineTo(m + 6, m - 5.5);
      stroke(p, path, 3.0, ink);
      break;
    case OperatorMark::And:  // logical "and" wedge
      path.moveTo(m - 6, m + 5.5);
      path.lineTo(m, m - 5.5);
      path.lineTo(m + 6, m + 5.5);
      stroke(p, path, 3.0, ink);
      break;
    case OperatorMark::Xor:  // circled plus
      path.addEllipse(QPointF(m, m), 6.5, 6.5);
      path.moveTo(m - 6.5, m);
      path.lineTo(m + 6.5, m);
      path.moveTo(m, m - 6.5);
      path.lineTo(m, m + 6.5);
      stroke(p, path, 2.2, ink);
      break;
    case OperatorMark::Shift:  // two chevrons pointing left: shift left
      path.moveTo(m - 0.5, m - 6);
      path.lineTo(m - 6.5, m);
      path.lineTo(m - 0.5, m + 6);
      path.moveTo(m + 6.5, m - 6);
      path.lineTo(m + 0.5, m);
      path.lineTo(m + 6.5, m + 6);
      stroke(p, path, 2.6, ink);
      break;
    case OperatorMark::ShiftRight:  // two chevrons pointing right: shift right, the sign kept
      path.moveTo(m + 0.5, m - 6);
      path.lineTo(m + 6.5, m);
      path.lineTo(m + 0.5, m + 6);
      path.moveTo(m - 6.5, m - 6);
      path.lineTo(m - 0.5, m);
      path.lineTo(m - 6.5, m + 6);
      stroke(p, path, 2.6, ink);
      break;
    case OperatorMark::LogicalShiftRight:  // three narrow chevrons pointing right: zeros come in
      for (double x : {m - 7.0, m - 2.0, m + 3.0}) {
        path.moveTo(x, m - 5.5);
        path.lineTo(x + 4.5, m);
        path.lineTo(x, m + 5.5);
      }
      stroke(p, path, 2.0, ink);
      break;
    case OperatorMark::RotateLeft:  // a circle arrow turning left: what leaves comes back
    case OperatorMark::RotateRight: {
      const bool left = mark == OperatorMark::RotateLeft;
      const double r = 6.0;
      // Nearly a whole circle, open at the top; the arrow head at the end
      // that the rotation turns towards.
      path.arcMoveTo(QRectF(m - r, m - r + 1, 2 * r, 2 * r), left ? 60 : 120);
      path.arcTo(QRectF(m - r, m - r + 1, 2 * r, 2 * r), left ? 60 : 120, left ? 300 : -300);
      stroke(p, path, 2.4, ink);
      const double tipX = left ? m + 1.5 : m - 1.5;
      const double away = left ? 5.0 : -5.0;
      QPainterPath head;
      head.moveTo(tipX - away, m - r + 1);
      head.lineTo(tipX, m - r - 3);
      head.lineTo(tipX, m - r + 5);
      head.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawPath(head);
      break;
    }
    case OperatorMark::Remainder:  // a percent sign: what is left of a division
      path.moveTo(m + 6, m - 6.5);
      path.lineTo(m - 6, m + 6.5);
      stroke(p, path, 2.4, ink);
      dot(p, m - 4.5, m - 4.5, 2.6, ink);
      dot(p, m + 4.5, m + 4.5, 2.6, ink);
      break;
  }
  return img;
}

}  // namespace velkor
