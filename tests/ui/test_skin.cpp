#include "tests/ui/test_skin.h"

#include <QDir>
#include <QPainter>

#include <stdexcept>

#include "ui/main/keypad.h"
#include "ui/skin/skin_store.h"

namespace velkor::testing {
namespace {

QImage framed(QSize size, QColor face, QColor frame)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(face);
    QPainter p(&picture);
    p.setPen(frame);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    return picture;
}

void save(const QImage& picture, const QString& file)
{
    if (!picture.save(file, "BMP"))
        throw std::runtime_error("cannot write " + file.toStdString());
}

}  // namespace

QImage testKeySkin(int key, int look)
{
    const KeyInfo& k = Keys[key];
    return framed(QSize(k.xTo - k.xFrom + 1, k.yTo - k.yFrom + 1), QColor(20 + key * 10, 40 + look * 70, 230 - key * 8),
                  QColor(look * 100, 0, key * 11));
}

QImage testGlyph(int symbol)
{
    return framed(QSize(20, 40), QColor(10 + symbol * 7, 250 - symbol * 7, 60 + (symbol % 6) * 30),
                  QColor(0, symbol * 8, 40));
}

QImage testOperatorGlyph(int op)
{
    return framed(QSize(24, 20), QColor(200, 20 + op * 18, 20), QColor(30, 30, op * 19));
}

void writeTestSkin(const QString& dir)
{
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
    const QImage a = image.convertToFormat(QImage::Format_RGB32);
    const QImage b = picture.convertToFormat(QImage::Format_RGB32);
    int compared = 0;
    for (int py = 0; py < b.height(); ++py) {
        for (int px = 0; px < b.width(); ++px) {
            const int ix = x + px;
            const int iy = y + py;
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

}  // namespace velkor::testing
