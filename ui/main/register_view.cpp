#include "ui/main/register_view.h"

#include <QWidget>

namespace velkor {

void RegisterView::paint(const Snapshot& snapshot, DisplayMode mode, int displayWidth)
{
    for (DisplayPart row : {DisplayPart::EntryRow, DisplayPart::OperandRow, DisplayPart::ResultRow})
        if (const ShownRow shown = shownRow(snapshot, mode, row); shown.cells)
            drawRow(*shown.cells, shown.top, displayWidth);
    if (const auto op = shownOperator(snapshot, mode)) {
        if (const auto glyph = operatorGlyphOf(*op))
            draw(operatorGlyphFile(*glyph), displayWidth - OperatorGlyphRightOffset, OperatorGlyphY);
    }
}

void RegisterView::drawRow(std::span<const std::int32_t> cells, int top, int displayWidth)
{
    for (const GlyphPlacement& glyph : registerRowGlyphs(cells, top, displayWidth))
        draw(glyphFile(glyph.symbol), glyph.x, glyph.y);
}

// The pictures come at the screen's device pixel ratio, so that a screen of
// ratio 2 shows the finer twins where the skin has them.
void RegisterView::draw(const std::string& name, int x, int y)
{
    glyph_.picture = skins().load(name, window_.devicePixelRatioF());
    const QRect changed = canvas_.draw(glyph_.picture, x, y);
    if (!changed.isEmpty())
        window_.update(changed);
}

}  // namespace velkor
