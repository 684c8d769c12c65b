#include "skin_painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skin {
namespace {

const QColor kBackground = QColor::fromRgb(kWindowBackground);
const QColor kHoverRing(0x1a, 0x73, 0xe8);

QColor Mix(const QColor& a, const QColor& b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

struct KeyColours {
  QColor face_top, face_bottom, border, ink;
};

KeyColours ColoursOf(KeyKind kind) {
  switch (kind) {
    case KeyKind::Digit:
      return {QColor(0xff, 0xff, 0xff), QColor(0xe2, 0xe6, 0xec), QColor(0x8e, 0x99, 0xa6),
              QColor(0x1c, 0x26, 0x33)};
    case KeyKind::Aux:
      return {QColor(0xe9, 0xed, 0xf2), QColor(0xcd, 0xd4, 0xdd), QColor(0x8e, 0x99, 0xa6),
              QColor(0x1c, 0x26, 0x33)};
    case KeyKind::Operator:
      return {QColor(0xf8, 0xa8, 0x58), QColor(0xe5, 0x7c, 0x22), QColor(0xa9, 0x55, 0x12),
              QColor(0xff, 0xff, 0xff)};
    case KeyKind::Equals:
      return {QColor(0x56, 0x9b, 0xe2), QColor(0x2c, 0x68, 0xb0), QColor(0x1d, 0x4a, 0x80),
              QColor(0xff, 0xff, 0xff)};
    case KeyKind::Clear:
      return {QColor(0xea, 0x7b, 0x74), QColor(0xc8, 0x46, 0x41), QColor(0x91, 0x2c, 0x28),
              QColor(0xff, 0xff, 0xff)};
    case KeyKind::Function:
      return {QColor(0x7b, 0x8a, 0x9c), QColor(0x55, 0x63, 0x75), QColor(0x38, 0x43, 0x50),
              QColor(0xff, 0xff, 0xff)};
  }
  throw std::logic_error("unknown key kind");
}

QFont DejaVu(const char* family, int pixel_size, QFont::Weight weight) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixel_size);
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

QRectF Rect(double x0, double y0, double x1, double y1) { return QRectF(QPointF(x0, y0), QPointF(x1, y1)); }

// A filled bar centred on (cx, cy).
void Bar(QPainter& p, double cx, double cy, double w, double h, const QColor& c) {
  p.fillRect(Rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), c);
}

void Dot(QPainter& p, double cx, double cy, double r, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(cx, cy), r, r);
}

void Stroke(QPainter& p, const QPainterPath& path, double width, const QColor& c) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

// The geometric key symbols, centred on (cx, cy).
void PaintMark(QPainter& p, Mark mark, double cx, double cy, const QColor& ink) {
  const double t = 3.0;  // stroke width of the symbols on the keys
  switch (mark) {
    case Mark::Text:
      return;
    case Mark::Plus:
      Bar(p, cx, cy, 13, t, ink);
      Bar(p, cx, cy, t, 13, ink);
      return;
    case Mark::Minus:
      Bar(p, cx, cy, 13, t, ink);
      return;
    case Mark::Times: {
      QPainterPath x;
      const double d = 4.6;
      x.moveTo(cx - d, cy - d);
      x.lineTo(cx + d, cy + d);
      x.moveTo(cx + d, cy - d);
      x.lineTo(cx - d, cy + d);
      Stroke(p, x, 2.8, ink);
      return;
    }
    case Mark::Divide:
      Bar(p, cx, cy, 13, t, ink);
      Dot(p, cx, cy - 5, 1.9, ink);
      Dot(p, cx, cy + 5, 1.9, ink);
      return;
    case Mark::Equals:
      Bar(p, cx, cy - 3, 17, t, ink);
      Bar(p, cx, cy + 3, 17, t, ink);
      return;
    case Mark::Point:
      Dot(p, cx, cy + 4, 2.9, ink);
      return;
    case Mark::PlusMinus:
      Bar(p, cx, cy - 3, 11, t, ink);
      Bar(p, cx, cy - 3, t, 11, ink);
      Bar(p, cx, cy + 6, 11, t, ink);
      return;
  }
}

}  // namespace

SkinPainter::SkinPainter()
    : digit_font_(DejaVu("DejaVu Sans", 18, QFont::Bold)),
      label_font_(DejaVu("DejaVu Sans", 13, QFont::Bold)),
      display_font_(DejaVu("DejaVu Sans Mono", 100, QFont::Bold)) {
  // Fit the display glyphs: the union of all letters and digits must fit the
  // cell with a margin, so that neighbouring glyphs never touch. The faces are
  // stretched a little upward for the tall look of a calculator display.
  QRectF all;
  for (std::string_view s : kGlyphSymbols) {
    if (s.size() != 1 || s == "-") continue;
    all = all.united(GlyphOutline(QChar::fromLatin1(s[0])).boundingRect());
  }
  const double margin_x = 2.0, margin_y = 2.0;
  display_sx_ = (kGlyphWidth - 2 * margin_x) / QFontMetricsF(display_font_).horizontalAdvance(QChar('0'));
  display_sx_ = std::min(display_sx_, (kGlyphWidth - 2 * margin_x) / all.width());
  display_sy_ = std::min((kGlyphHeight - 2 * margin_y) / all.height(), display_sx_ * 1.3);
  const double used = all.height() * display_sy_;
  const double top = std::round((kGlyphHeight - used) / 2);
  display_baseline_ = top - all.top() * display_sy_;
  const QRectF zero = GlyphOutline(QChar('0')).boundingRect();
  display_digit_top_ = display_baseline_ + zero.top() * display_sy_;
  // The stem of "l", cut at its middle, gives the weight that the point and
  // the minus sign follow.
  const QPainterPath ell = GlyphOutline(QChar('l'));
  const QRectF ell_box = ell.boundingRect();
  QPainterPath cut;
  cut.addRect(QRectF(ell_box.left(), ell_box.center().y() - 1, ell_box.width(), 2));
  display_stem_ = std::max(4.0, std::round(ell.intersected(cut).boundingRect().width() * display_sx_));
}

QPainterPath SkinPainter::GlyphOutline(QChar c) const {
  QPainterPath path;
  path.addText(0, 0, display_font_, QString(c));
  return path;
}

QImage SkinPainter::Key(const KeyDef& key, Look look, int scale) const {
  const int w = key.width(), h = key.height();
  QImage img(w * scale, h * scale, QImage::Format_RGB32);
  img.fill(kBackground);
  QPainter p(&img);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);

  const KeyColours c = ColoursOf(key.kind);
  QColor top = c.face_top, bottom = c.face_bottom, border = c.border;
  if (look == Look::Hover) {
    // Coloured keys light up; the white ones, which cannot get lighter, take
    // a pale tint of the highlight instead.
    const bool light = key.kind == KeyKind::Digit || key.kind == KeyKind::Aux;
    const QColor towards = light ? QColor(0xdb, 0xe9, 0xfc) : QColor(Qt::white);
    top = Mix(top, towards, light ? 0.30 : 0.35);
    bottom = Mix(bottom, towards, light ? 0.55 : 0.30);
    border = kHoverRing;
  } else if (look == Look::Pressed) {
    top = Mix(c.face_bottom, Qt::black, 0.16);
    bottom = Mix(c.face_top, Qt::black, 0.08);
    border = Mix(c.border, Qt::black, 0.25);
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
  if (look == Look::Pressed) {
    // The key sits in a hollow: shadow along the top and left inner edges.
    p.fillRect(QRectF(0, 1, w, 1), QColor(0, 0, 0, 70));
    p.fillRect(QRectF(0, 2, w, 1), QColor(0, 0, 0, 35));
    p.fillRect(QRectF(1, 0, 1, h), QColor(0, 0, 0, 40));
  } else {
    // A raised key: a light rim on top and a darker lip at the bottom.
    p.fillRect(QRectF(0, 1, w, 1), QColor(255, 255, 255, look == Look::Hover ? 200 : 150));
    p.fillRect(QRectF(0, h - 3, w, 2), QColor(0, 0, 0, 28));
  }
  p.restore();

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(border, 1.0));
  p.drawPath(outline);
  if (look == Look::Hover) {
    // A second ring inside the first makes the highlight two pixels wide.
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.setPen(QPen(QColor(kHoverRing.red(), kHoverRing.green(), kHoverRing.blue(), 150), 1.0));
    p.drawPath(inner);
  }

  const double shift = look == Look::Pressed ? 1.0 : 0.0;
  const double cx = w / 2.0 + shift, cy = h / 2.0 + shift;
  if (key.mark != Mark::Text) {
    p.setRenderHint(QPainter::Antialiasing, key.mark == Mark::Times || key.mark == Mark::Divide ||
                                                key.mark == Mark::Point);
    PaintMark(p, key.mark, cx, cy, c.ink);
    return img;
  }

  const QString text = QString::fromUtf8(key.text.data(), static_cast<qsizetype>(key.text.size()));
  const bool digit = key.kind == KeyKind::Digit;
  const QFont& font = digit ? digit_font_ : label_font_;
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

QImage SkinPainter::Glyph(std::string_view symbol, int scale) const {
  QImage img(kGlyphWidth * scale, kGlyphHeight * scale, QImage::Format_RGB32);
  img.fill(kBackground);
  QPainter p(&img);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x16, 0x20, 0x2b);
  const double cx = kGlyphWidth / 2.0;

  if (symbol == "tch") {
    // The decimal point: a round dot sitting on the baseline.
    const double r = display_stem_ * 0.75;
    Dot(p, cx, display_baseline_ - r, r, ink);
    return img;
  }
  if (symbol == "-") {
    // The minus sign: a bar across the middle of the digits.
    const double mid = std::round((display_digit_top_ + display_baseline_) / 2);
    QPainterPath bar;
    bar.addRoundedRect(Rect(4, mid - display_stem_ / 2, kGlyphWidth - 4, mid + display_stem_ / 2), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(bar);
    return img;
  }
  if (symbol.size() != 1) throw std::invalid_argument("unknown glyph symbol");

  const QChar ch = QChar::fromLatin1(symbol[0]);
  const double advance = QFontMetricsF(display_font_).horizontalAdvance(ch) * display_sx_;
  QTransform place;
  place.translate((kGlyphWidth - advance) / 2, display_baseline_);
  place.scale(display_sx_, display_sy_);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(place.map(GlyphOutline(ch)));
  return img;
}

QImage SkinPainter::OperatorGlyph(OperatorMark mark, int scale) const {
  const int s = kOperatorGlyphSize;
  QImage img(s * scale, s * scale, QImage::Format_RGB32);
  img.fill(kBackground);
  QPainter p(&img);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);

  const bool arithmetic = mark == OperatorMark::Plus || mark == OperatorMark::Minus ||
                          mark == OperatorMark::Times || mark == OperatorMark::Divide;
  const KeyColours c = ColoursOf(arithmetic ? KeyKind::Operator : KeyKind::Function);
  QPainterPath badge;
  badge.addRoundedRect(QRectF(0.5, 0.5, s - 1.0, s - 1.0), 5, 5);
  QLinearGradient face(0, 0, 0, s);
  face.setColorAt(0, c.face_top);
  face.setColorAt(1, c.face_bottom);
  p.setBrush(face);
  p.setPen(QPen(c.border, 1.0));
  p.drawPath(badge);

  const QColor ink = Qt::white;
  const double m = s / 2.0;
  QPainterPath path;
  switch (mark) {
    case OperatorMark::Plus:
      Bar(p, m, m, 14, 4, ink);
      Bar(p, m, m, 4, 14, ink);
      break;
    case OperatorMark::Minus:
      Bar(p, m, m, 14, 4, ink);
      break;
    case OperatorMark::Times:
      path.moveTo(m - 5, m - 5);
      path.lineTo(m + 5, m + 5);
      path.moveTo(m + 5, m - 5);
      path.lineTo(m - 5, m + 5);
      Stroke(p, path, 3.2, ink);
      break;
    case OperatorMark::Divide:
      Bar(p, m, m, 14, 3, ink);
      Dot(p, m, m - 5.5, 2.2, ink);
      Dot(p, m, m + 5.5, 2.2, ink);
      break;
    case OperatorMark::Or:  // logical "or" wedge
      path.moveTo(m - 6, m - 5.5);
      path.lineTo(m, m + 5.5);
      path.lineTo(m + 6, m - 5.5);
      Stroke(p, path, 3.0, ink);
      break;
    case OperatorMark::And:  // logical "and" wedge
      path.moveTo(m - 6, m + 5.5);
      path.lineTo(m, m - 5.5);
      path.lineTo(m + 6, m + 5.5);
      Stroke(p, path, 3.0, ink);
      break;
    case OperatorMark::Xor:  // circled plus
      path.addEllipse(QPointF(m, m), 6.5, 6.5);
      path.moveTo(m - 6.5, m);
      path.lineTo(m + 6.5, m);
      path.moveTo(m, m - 6.5);
      path.lineTo(m, m + 6.5);
      Stroke(p, path, 2.2, ink);
      break;
    case OperatorMark::Shift:  // two chevrons pointing left: shift left
      path.moveTo(m - 0.5, m - 6);
      path.lineTo(m - 6.5, m);
      path.lineTo(m - 0.5, m + 6);
      path.moveTo(m + 6.5, m - 6);
      path.lineTo(m + 0.5, m);
      path.lineTo(m + 6.5, m + 6);
      Stroke(p, path, 2.6, ink);
      break;
  }
  return img;
}

}  // namespace skin
