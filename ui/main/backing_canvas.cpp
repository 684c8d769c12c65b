/*
 * Keeps an image in device pixels for a canvas measured in logical ones, and copies pictures into
 * it row by row. A picture is first brought to the image's pixel ratio and to RGB32, then clipped
 * and copied, and the changed area is returned in logical pixels. A count raised by these changes
 * links the canvas to the pass record. A pass runs as begin, one skip per draw, then end, and
 * leaves draws out only while count and steps match the last pass.
 */
#include "ui/main/backing_canvas.h"

#include "ui/skin/skin_store.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace velkor {

BackingCanvas::BackingCanvas(QColor background) : background_(background) {}

QColor BackingCanvas::background() const
{
    const QColor skin = skinBackground();
    return skin.isValid() ? skin : background_;
}

void BackingCanvas::resize(QSize size, qreal devicePixelRatio)
{
    size = size.expandedTo(QSize(1, 1));
    // Rounded up so that the last logical pixel is covered in full: 101 at a ratio of 1.25 gives
    // 127, not 126.
    const QSize pixels(qCeil(size.width() * devicePixelRatio), qCeil(size.height() * devicePixelRatio));
    if (pixels == image_.size() && devicePixelRatio == image_.devicePixelRatio())
        return;
    QImage resized(pixels, QImage::Format_RGB32);
    resized.setDevicePixelRatio(devicePixelRatio);
    resized.fill(background());
    // Old pixels are carried over only at an unchanged ratio; otherwise they would have the wrong
    // scale, and the canvas starts as plain background.
    if (!image_.isNull() && image_.devicePixelRatio() == devicePixelRatio) {
        QPainter painter(&resized);
        painter.drawImage(QPointF(0, 0), image_);
    }
    image_ = std::move(resized);
    ++generation_;
}

void BackingCanvas::wipe()
{
    image_.fill(background());
    ++generation_;
}

QRect BackingCanvas::draw(const QImage& picture, int x, int y)
{
    const qreal ratio = image_.devicePixelRatio();
    const QImage* source = &picture;
    QImage converted;
    if (picture.devicePixelRatio() != ratio) {
        // Stretched (or shrunk) to cover the picture's logical size.
        const QSizeF logical = picture.deviceIndependentSize();
        converted = picture.scaled(qRound(logical.width() * ratio), qRound(logical.height() * ratio),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        source = &converted;
    }
    if (source->format() != QImage::Format_RGB32) {
        converted = source->convertToFormat(QImage::Format_RGB32);
        source = &converted;
    }
    if (ratio != 1.0) {
        const QPoint at(qRound(x * ratio), qRound(y * ratio));
        const QRect pixels = copyPixels(*source, at);
        if (pixels.isEmpty())
            return {};
        // The logical rectangle that covers the changed pixels.
        const QRectF logical(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio);
        // Rounded outwards: at a ratio of 1.5, pixel edges 5 and 8 are logical 3.33 and 5.33,
        // which gives 3 to 6.
        return logical.toAlignedRect();
    }
    return copyPixels(*source, QPoint(x, y));
}

QRect BackingCanvas::copyPixels(const QImage& picture, QPoint at)
{
    const int x = at.x();
    const int y = at.y();
    const QRect target = QRect(at, picture.size()).intersected(image_.rect());
    if (target.isEmpty())
        return {};
    // Raised only when something will be copied, so a draw wholly outside the image does not make
    // the next pass draw everything again.
    ++generation_;
    const QImage* source = &picture;
    // How much of the picture is clipped on the left: at x = -5 the target starts at 0 and sx is
    // 5.
    const int sx = target.x() - x;
    const int sy = target.y() - y;
    const std::size_t bytes = std::size_t(target.width()) * 4;
    for (int row = 0; row < target.height(); ++row) {
        const uchar* from = source->constScanLine(sy + row) + std::size_t(sx) * 4;
        uchar* to = image_.scanLine(target.y() + row) + std::size_t(target.x()) * 4;
        std::memcpy(to, from, bytes);
    }
    return target;
}

void RepeatedPass::begin(const BackingCanvas& canvas)
{
    current_.clear();
    matching_ = canvas.generation() == lastGeneration_;
    active_ = true;
}

bool RepeatedPass::skip(const Step& step)
{
    const std::size_t index = current_.size();
    current_.push_back(step);
    if (matching_ && index < last_.size() && last_[index] == step)
        return true;
    // One miss ends skipping for the rest of the pass, because this draw may cover what later
    // steps left on the canvas.
    matching_ = false;
    return false;
}

void RepeatedPass::end(const BackingCanvas& canvas)
{
    if (!active_)
        return;
    active_ = false;
    // A pass cut short that matched what was drawn before leaves the rest of
    // the earlier drawing on the canvas: keep the longer record, so that the
    // next pass compares against everything that is there.
    if (matching_ && current_.size() < last_.size())
        std::copy(current_.begin(), current_.end(), last_.begin());
    else
        last_.swap(current_);
    // Read after the pass's own draws, so that only later changes count as foreign.
    lastGeneration_ = canvas.generation();
}

}  // namespace velkor
