#include "ui/main/register_view.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velkor {

void RegisterView::paint(const Snapshot& snapshot, DisplayMode mode, int displayWidth)
{
    for (DisplayPart part :
         {DisplayPart::EntryRow, DisplayPart::OperandRow, DisplayPart::ResultRow, DisplayPart::BaseMark})
        if (const auto row = drawnPart(snapshot, mode, part, displayWidth))
            drawRow(*row);
    if (const auto op = shownOperator(snapshot, mode)) {
        if (const auto glyph = operatorGlyphOf(*op))
            draw(operatorGlyphFile(*glyph), displayWidth - OperatorGlyphRightOffset, OperatorGlyphY);
    }
}

// A row that fits is the skin's pictures copied pixel for pixel; a row
// that does not is drawn as one shrunk picture.
void RegisterView::drawRow(const DrawnRow& row)
{
    if (row.scale == 1.0) {
        for (std::size_t i = 0; i < row.symbols.size(); ++i)
            draw(glyphFile(row.symbols[i]), row.left + GlyphAdvance * int(i), row.top);
        return;
    }
    drawPicture(scaledRow(row), row.left, row.top);
}

QImage RegisterView::scaledRow(const DrawnRow& row)
{
    const qreal ratio = canvas_.image().devicePixelRatio();
    const int count = int(row.symbols.size());
    QImage strip(int(std::lround(GlyphAdvance * count * ratio)), int(std::lround(GlyphHeight * ratio)),
                 QImage::Format_RGB32);
    strip.setDevicePixelRatio(ratio);
    strip.fill(canvas_.background());
    {
        // Each picture at its own size, as a row that fits is drawn.
        QPainter painter(&strip);
        for (int i = 0; i < count; ++i) {
            glyph_.picture = skins().load(glyphFile(row.symbols[std::size_t(i)]), ratio);
            painter.drawImage(QPointF(GlyphAdvance * i, 0), glyph_.picture);
        }
    }
    QImage shrunk = strip.scaled(std::max(1, int(std::lround(row.width * ratio))),
                                 std::max(1, int(std::lround(row.height * ratio))), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    shrunk.setDevicePixelRatio(ratio);
    return shrunk;
}

// The pictures come at the screen's device pixel ratio, so that a screen of
// ratio 2 shows the finer twins where the skin has them.
void RegisterView::draw(const std::string& name, int x, int y)
{
    glyph_.picture = skins().load(name, window_.devicePixelRatioF());
    drawPicture(glyph_.picture, x, y);
}

void RegisterView::drawPicture(const QImage& picture, int x, int y)
{
    const QRect changed = canvas_.draw(picture, x, y);
    if (!changed.isEmpty())
        window_.update(changed);
}

}  // namespace velkor
