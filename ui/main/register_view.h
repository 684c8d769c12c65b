#pragma once
// The register display as the main window shows it: the rows and the
// operator sign of a snapshot, drawn with the skin's glyphs into the
// window's canvas where the display's one rule (register_display.h) puts
// them. A screen reader is told the same rows by the same rule.

#include <QImage>

#include "engine/command.h"
#include "ui/main/backing_canvas.h"
#include "ui/main/register_display.h"
#include "ui/skin/skin_store.h"

class QWidget;

namespace velkor {

class RegisterView {
public:
    // Draws into canvas, which window shows.
    RegisterView(BackingCanvas& canvas, QWidget& window) : canvas_(canvas), window_(window) {}

    // The rows that mode shows of snapshot, its operator sign and the mark
    // of its base, aligned against the display width.
    void paint(const Snapshot& snapshot, DisplayMode mode, int displayWidth);

private:
    void drawRow(const DrawnRow& row);
    // The glyphs of row side by side at the skin's size, shrunk to the
    // row's size in one smooth step, at the canvas's device pixel ratio.
    QImage scaledRow(const DrawnRow& row);
    void draw(const std::string& name, int x, int y);
    void drawPicture(const QImage& picture, int x, int y);

    BackingCanvas& canvas_;
    QWidget& window_;
    // The picture loaded last; never shown.
    PictureHolder glyph_;
};

}  // namespace velkor
