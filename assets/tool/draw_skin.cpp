// draw-skin: draws the calculator's skins: key skins and display glyphs.
//
//   draw-skin <skins-dir>                  writes every skin of the table
//                                          (skin_looks.h) as <skins-dir>/<id>/:
//                                          but/*.bmp (the worded keys also in
//                                          English, but/en/*.bmp) and cif/*.bmp,
//                                          each also at
//                                          twice the size as *@2x.bmp, and the
//                                          skin's description, skin.ini
//   draw-skin <skins-dir> --preview <id> <out.png>
//                                          composes the written files of one
//                                          skin into a picture of the window
//                                          and a sheet of every bitmap
//
// The bitmaps are 24-bit Windows BMP files, the format the calculator loads.
// The output depends only on this program and the DejaVu fonts.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "skin_painter.h"
#include "ui/skin/skin_layout.h"

namespace velkor {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Pictures at twice the size lie beside the others as <name>@2x.bmp.
QString atScale(const std::string& name, int scale) {
  return QString::fromStdString(scale == 2 ? highResolutionName(name) : name);
}

void save(const QImage& image, const QDir& dir, const QString& name) {
  // A 32-bit RGB image goes out as a 24-bit BMP; fix the resolution so the
  // header never depends on the screen the tool ran with.
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  out.setDotsPerMeterX(3780);
  out.setDotsPerMeterY(3780);
  const QString path = dir.filePath(name);
  if (!out.save(path, "BMP")) throw std::runtime_error("cannot write " + path.toStdString());
}

// The skin's description, which the program reads: its names and the
// colours of its windows.
void describe(const SkinLook& look, const QDir& dir) {
  const QString path = dir.filePath(QStringLiteral("skin.ini"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path.toStdString());
  const QString text = QStringLiteral(
                           "# The calculator's skin: its names and the colours of its windows.\n"
                           "[Skin]\n"
                           "Name=%1\n"
                           "Name[ru]=%2\n"
                           "Background=%3\n"
                           "Text=%4\n")
                           .arg(fromUtf8(look.englishName), fromUtf8(look.name),
                                QColor::fromRgb(look.background).name(), QColor::fromRgb(look.text).name());
  if (file.write(text.toUtf8()) < 0) throw std::runtime_error("cannot write " + path.toStdString());
}

int drawSkin(const SkinLook& look, const QDir& skins) {
  const QString id = fromUtf8(look.id);
  if (!skins.mkpath(id)) throw std::runtime_error("cannot create directory");
  const QDir dir(skins.filePath(id));
  for (std::string_view sub : {KeySkinDirectory, EnglishKeySkinDirectory, GlyphDirectory}) {
    if (!dir.mkpath(fromUtf8(sub))) throw std::runtime_error("cannot create directory");
  }
  describe(look, dir);
  const SkinPainter painter(look);
  int written = 0;
  for (int scale : {1, 2}) {
    for (const KeyLayout& key : KeyLayouts) {
      for (std::uint8_t look : KeyLooks) {
        save(painter.keySkin(key, look, scale), dir, atScale(keySkinFile(key.skinId, look), scale));
        ++written;
        // A worded key has its English twin, the same key with the English
        // word.
        if (!key.englishLabel.empty()) {
          KeyLayout english = key;
          english.label = key.englishLabel;
          save(painter.keySkin(english, look, scale), dir,
               atScale(englishKeySkinFile(keySkinFile(key.skinId, look)), scale));
          ++written;
        }
      }
    }
    for (std::string_view symbol : GlyphSymbols) {
      save(painter.glyph(symbol, scale), dir, atScale(glyphFile(symbol), scale));
      ++written;
    }
    for (const OperatorGlyphLayout& glyph : OperatorGlyphs) {
      save(painter.operatorGlyph(glyph.mark, scale), dir, atScale(operatorGlyphFile(glyph.name), scale));
      ++written;
    }
  }
  std::printf("draw-skin: wrote %d bitmaps under %s\n", written, qPrintable(dir.absolutePath()));
  return 0;
}

int drawAll(const QDir& skins) {
  for (const SkinLook& look : SkinLooks) drawSkin(look, skins);
  return 0;
}

const SkinLook& lookNamed(const QString& id) {
  for (const SkinLook& look : SkinLooks)
    if (fromUtf8(look.id) == id) return look;
  throw std::runtime_error("no skin " + id.toStdString());
}

QImage load(const QDir& dir, const std::string& name) {
  const QString path = dir.filePath(QString::fromStdString(name));
  QImage image(path);
  if (image.isNull()) throw std::runtime_error("cannot read " + path.toStdString());
  return image;
}

// One display row the way the window lays it out: right-aligned so that the
// last glyph of a number with a fraction ends 25 pixels left of the window's
// outer width w, that of a whole number 50 pixels left of it.
void drawRow(QPainter& p, const QDir& dir, const std::vector<std::string>& symbols, bool fraction, int w, int y) {
  int x = w - (fraction ? 1 : 2) * GlyphWidth - GlyphWidth * static_cast<int>(symbols.size());
  for (const std::string& s : symbols) {
    p.drawImage(x, y, load(dir, glyphFile(s)));
    x += GlyphWidth;
  }
}

int preview(const QDir& skins, const QString& id, const QString& outPath) {
  const QDir dir(skins.filePath(id));
  const QColor background = QColor::fromRgb(lookNamed(id).background);
  const int outerWidth = 407, clientWidth = 399, keypadTop = 120;
  const int windowHeight = 320;
  const int sheetTop = windowHeight + 10;
  const int sheetHeight = 6 * 36 + 2 * 56 + 20;
  QImage canvas(1000, sheetTop + sheetHeight, QImage::Format_RGB32);
  canvas.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&canvas);
  p.fillRect(0, 0, clientWidth, windowHeight, background);

  // The window: three display rows, an operator glyph and the keypad with a
  // few keys hovered and pressed.
  const std::string point(PointGlyphSymbol), minus(MinusGlyphSymbol);
  drawRow(p, dir, {"f", "f"}, false, outerWidth, 10);
  drawRow(p, dir, {minus, "1", "2", point, "5"}, true, outerWidth, 60);
  drawRow(p, dir, {"1", "a", "b", point, "0", "7"}, true, outerWidth, 110);
  p.drawImage(outerWidth - 40, 30, load(dir, operatorGlyphFile(OperatorGlyphs[0].name)));
  for (std::size_t k = 0; k < KeyLayouts.size(); ++k) {
    const KeyLayout& key = KeyLayouts[k];
    std::uint8_t look = LookNormal;
    if (k == 5 || k == 12 || k == 20) look = LookHover;
    if (k == 9 || k == 16 || k == 21) look = LookPressed;
    p.drawImage(key.xFrom, keypadTop + key.yFrom, load(dir, keySkinFile(key.skinId, look)));
  }

  // The sheet: every key in its three looks, every glyph, every operator.
  p.fillRect(0, sheetTop, canvas.width(), sheetHeight, background);
  int x = 10;
  for (const KeyLayout& key : KeyLayouts) {
    if (key.width() > 31) continue;
    int y = sheetTop + 10;
    for (std::uint8_t look : KeyLooks) {
      p.drawImage(x, y, load(dir, keySkinFile(key.skinId, look)));
      y += 34;
    }
    x += 33;
  }
  // The wide keys, one key's three looks to a row.
  int wideY = sheetTop + 10;
  for (const KeyLayout& key : KeyLayouts) {
    if (key.width() <= 31) continue;
    int wideX = x + 10;
    for (std::uint8_t look : KeyLooks) {
      p.drawImage(wideX, wideY, load(dir, keySkinFile(key.skinId, look)));
      wideX += key.width() + 3;
    }
    wideY += key.height() + 3;
  }
  x = 10;
  const int glyphY = std::max(wideY, sheetTop + 3 * 34 + 10) + 10;
  for (std::string_view s : GlyphSymbols) {
    p.drawImage(x, glyphY, load(dir, glyphFile(s)));
    x += GlyphWidth;
  }
  x = 10;
  for (const OperatorGlyphLayout& glyph : OperatorGlyphs) {
    p.drawImage(x, glyphY + 56, load(dir, operatorGlyphFile(glyph.name)));
    x += 30;
  }
  p.end();
  if (!canvas.save(outPath, "PNG")) throw std::runtime_error("cannot write " + outPath.toStdString());
  std::printf("draw-skin: preview in %s\n", qPrintable(outPath));
  return 0;
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  try {
    if (args.size() == 2) return velkor::drawAll(QDir(args[1]));
    if (args.size() == 5 && args[2] == QLatin1String("--preview"))
      return velkor::preview(QDir(args[1]), args[3], args[4]);
    std::fprintf(stderr, "usage: draw-skin <skins-dir> [--preview <id> <out.png>]\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "draw-skin: %s\n", e.what());
    return 1;
  }
}
