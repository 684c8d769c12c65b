// draw-skin: draws the calculator's key skins and display glyphs.
//
//   draw-skin <assets-dir>                      writes <assets-dir>/but/*.bmp and
//                                               <assets-dir>/cif/*.bmp, each also
//                                               at twice the size as *@2x.bmp
//   draw-skin <assets-dir> --preview <out.png>  composes the written files into
//                                               a picture of the window and a
//                                               sheet of every bitmap
//
// The bitmaps are 24-bit Windows BMP files, the format the calculator loads.
// The output depends only on this program and the DejaVu fonts.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "skin_layout.h"
#include "skin_painter.h"

namespace {

QString Str(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Pictures at twice the size lie beside the others as <name>@2x.bmp.
QString Suffix(int scale) { return scale == 2 ? QStringLiteral("@2x.bmp") : QStringLiteral(".bmp"); }

QString KeyFile(const skin::KeyDef& key, skin::Look look, int scale = 1) {
  return QStringLiteral("but/") + Str(key.skin_id) + QChar::fromLatin1(skin::LookLetter(look)) + Suffix(scale);
}
QString GlyphFile(std::string_view symbol, int scale = 1) {
  return QStringLiteral("cif/") + Str(symbol) + QStringLiteral("_1") + Suffix(scale);
}

void Save(const QImage& image, const QDir& dir, const QString& name) {
  // A 32-bit RGB image goes out as a 24-bit BMP; fix the resolution so the
  // header never depends on the screen the tool ran with.
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  out.setDotsPerMeterX(3780);
  out.setDotsPerMeterY(3780);
  const QString path = dir.filePath(name);
  if (!out.save(path, "BMP")) throw std::runtime_error("cannot write " + path.toStdString());
}

int DrawAll(const QDir& dir) {
  for (const char* sub : {"but", "cif"}) {
    if (!dir.mkpath(QString::fromLatin1(sub))) throw std::runtime_error("cannot create directory");
  }
  const skin::SkinPainter painter;
  int written = 0;
  for (int scale : {1, 2}) {
    for (const skin::KeyDef& key : skin::kKeys) {
      for (skin::Look look : skin::kLooks) {
        Save(painter.Key(key, look, scale), dir, KeyFile(key, look, scale));
        ++written;
      }
    }
    for (std::string_view symbol : skin::kGlyphSymbols) {
      Save(painter.Glyph(symbol, scale), dir, GlyphFile(symbol, scale));
      ++written;
    }
    for (const skin::OperatorDef& op : skin::kOperators) {
      Save(painter.OperatorGlyph(op.mark, scale), dir, GlyphFile(op.name, scale));
      ++written;
    }
  }
  std::printf("draw-skin: wrote %d bitmaps under %s\n", written, qPrintable(dir.absolutePath()));
  return 0;
}

QImage Load(const QDir& dir, const QString& name) {
  QImage image(dir.filePath(name));
  if (image.isNull()) throw std::runtime_error("cannot read " + dir.filePath(name).toStdString());
  return image;
}

// One display row the way the window lays it out: right-aligned so that the
// last glyph of a number with a fraction ends 25 pixels left of the window's
// outer width w, that of a whole number 50 pixels left of it.
void DrawRow(QPainter& p, const QDir& dir, const std::vector<std::string>& symbols, bool fraction, int w, int y) {
  int x = w - (fraction ? 25 : 50) - 25 * static_cast<int>(symbols.size());
  for (const std::string& s : symbols) {
    p.drawImage(x, y, Load(dir, GlyphFile(s)));
    x += skin::kGlyphWidth;
  }
}

int Preview(const QDir& dir, const QString& out_path) {
  const int outer_width = 407, client_width = 399, keypad_top = 120;
  const int window_height = 320;
  const int sheet_top = window_height + 10;
  const int sheet_height = 6 * 36 + 2 * 56 + 20;
  QImage canvas(1000, sheet_top + sheet_height, QImage::Format_RGB32);
  canvas.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&canvas);
  p.fillRect(0, 0, client_width, window_height, QColor::fromRgb(skin::kWindowBackground));

  // The window: three display rows, an operator glyph and the keypad with a
  // few keys hovered and pressed.
  DrawRow(p, dir, {"f", "f"}, false, outer_width, 10);
  DrawRow(p, dir, {"-", "1", "2", "tch", "5"}, true, outer_width, 60);
  DrawRow(p, dir, {"1", "a", "b", "tch", "0", "7"}, true, outer_width, 110);
  p.drawImage(outer_width - 40, 30, Load(dir, GlyphFile("+")));
  for (std::size_t k = 0; k < skin::kKeys.size(); ++k) {
    const skin::KeyDef& key = skin::kKeys[k];
    skin::Look look = skin::Look::Normal;
    if (k == 5 || k == 12 || k == 20) look = skin::Look::Hover;
    if (k == 9 || k == 16 || k == 21) look = skin::Look::Pressed;
    p.drawImage(key.x_from, keypad_top + key.y_from, Load(dir, KeyFile(key, look)));
  }

  // The sheet: every key in its three looks, every glyph, every operator.
  p.fillRect(0, sheet_top, canvas.width(), sheet_height, QColor::fromRgb(skin::kWindowBackground));
  int x = 10;
  for (const skin::KeyDef& key : skin::kKeys) {
    if (key.width() > 31) continue;
    int y = sheet_top + 10;
    for (skin::Look look : skin::kLooks) {
      p.drawImage(x, y, Load(dir, KeyFile(key, look)));
      y += 34;
    }
    x += 33;
  }
  // The wide keys, one key's three looks to a row.
  int wide_y = sheet_top + 10;
  for (const skin::KeyDef& key : skin::kKeys) {
    if (key.width() <= 31) continue;
    int wide_x = x + 10;
    for (skin::Look look : skin::kLooks) {
      p.drawImage(wide_x, wide_y, Load(dir, KeyFile(key, look)));
      wide_x += key.width() + 3;
    }
    wide_y += key.height() + 3;
  }
  x = 10;
  const int glyph_y = std::max(wide_y, sheet_top + 3 * 34 + 10) + 10;
  for (std::string_view s : skin::kGlyphSymbols) {
    p.drawImage(x, glyph_y, Load(dir, GlyphFile(s)));
    x += skin::kGlyphWidth;
  }
  x = 10;
  for (const skin::OperatorDef& op : skin::kOperators) {
    p.drawImage(x, glyph_y + 56, Load(dir, GlyphFile(op.name)));
    x += 30;
  }
  p.end();
  if (!canvas.save(out_path, "PNG")) throw std::runtime_error("cannot write " + out_path.toStdString());
  std::printf("draw-skin: preview in %s\n", qPrintable(out_path));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  try {
    if (args.size() == 2) return DrawAll(QDir(args[1]));
    if (args.size() == 4 && args[2] == QLatin1String("--preview")) return Preview(QDir(args[1]), args[3]);
    std::fprintf(stderr, "usage: draw-skin <assets-dir> [--preview <out.png>]\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "draw-skin: %s\n", e.what());
    return 1;
  }
}
