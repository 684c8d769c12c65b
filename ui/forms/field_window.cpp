#include "ui/forms/field_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "ui/common/error_report.h"
#include "engine/text_forms.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace {

using Row = velkor::widgets::ControlRow<GraphField, QPushButton>;

}  // namespace

struct GraphFieldControls {
    static std::span<const Row> rows()
    {
        static const std::array<Row, 1> controls{{
            // Inert and a pixel in size: neither the keyboard nor a screen reader
            // is sent to it.
            {&GraphField::placeholderButton_, "placeholderButton", {0, 8, 1, 1}, "", 0,
             velkor::widgets::NoTabStop | velkor::widgets::StartsHidden},
        }};
        return controls;
    }
};

namespace {

// Half the length of a tick mark across its axis, and how close to an
// arrowhead's tip a mark may come.
constexpr int TickReach = 3;
constexpr int ArrowRoom = 12;

}  // namespace

GraphField::GraphField(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(tr("Поле графика"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(722, 298);
    move(189, 277);

    velkor::widgets::buildControls(this, GraphFieldControls::rows());

    pictureMenu_ = new QMenu(this);
    pictureMenu_->setObjectName(QStringLiteral("pictureMenu"));
    copyPictureAction_ = pictureMenu_->addAction(tr("Скопировать рисунок"));
    copyPictureAction_->setObjectName(QStringLiteral("copyPictureAction"));
    connect(copyPictureAction_, &QAction::triggered, this, velkor::guardedSlot([this] { copyPicture(); }));
}

QColor GraphField::curveColour(int index)
{
    static const std::array<QColor, 5> colours{
        QColor(0, 70, 220), QColor(210, 0, 0), QColor(0, 150, 0), QColor(170, 0, 170), QColor(220, 120, 0),
    };
    return colours[static_cast<std::size_t>(index) % colours.size()];
}

void GraphField::clearDrawing()
{
    showsAxes_ = false;
    curves_.clear();
    changed();
}

void GraphField::showAxes()
{
    curves_.clear();
    showsAxes_ = true;
    changed();
}

void GraphField::addCurve(const velkor::plot::Function& function)
{
    showsAxes_ = true;
    curves_.push_back(function);
    changed();
}

void GraphField::setViewSettings(const velkor::plot::ViewSettings& settings)
{
    if (settings == viewSettings_)
        return;
    viewSettings_ = settings;
    changed();
}

velkor::plot::View GraphField::currentView() const
{
    return velkor::plot::makeView(viewSettings_, width(), height(), curves_);
}

bool GraphField::pictureIsCurrent() const
{
    return !drawing_.isNull() && drawing_.devicePixelRatio() == devicePixelRatioF() &&
           drawing_.deviceIndependentSize().toSize() == size();
}

QImage GraphField::picture()
{
    if (!pictureIsCurrent())
        renderPicture();
    return drawing_;
}

void GraphField::copyPicture()
{
    const QImage image = picture();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
}

void GraphField::changed()
{
    drawing_ = QImage();
    update();
}

void GraphField::renderPicture()
{
    // As many pixels as the screen gives the field, so that numbers and
    // curves are as sharp as the rest of the window.
    const qreal ratio = devicePixelRatioF();
    drawing_ = QImage(qCeil(width() * ratio), qCeil(height() * ratio), QImage::Format_RGB32);
    drawing_.setDevicePixelRatio(ratio);
    drawing_.fill(Qt::white);
    if (!showsAxes_ && curves_.empty())
        return;
    const velkor::plot::View view = currentView();
    if (showsAxes_)
        renderAxes(view);
    for (std::size_t i = 0; i < curves_.size(); ++i)
        renderCurve(curves_[i], view, static_cast<int>(i));
}

// The axes cross where x = 0 and y = 0 lie (kept on the field when they lie
// outside it), the horizontal one with its arrowhead at the right edge, the
// vertical one with its arrowhead at the top; tick marks with their values.
void GraphField::renderAxes(const velkor::plot::View& view)
{
    const int w = width();
    const int h = height();
    const int column = velkor::plot::axisPixel(view.x);
    const int row = velkor::plot::axisPixel(view.y);
    const struct {
        int x1, y1, x2, y2;
    } lines[] = {
        {0, row, w, row},
        {column, 0, column, h},
        {w, row, w - 5, row - 5},
        {w, row, w - 5, row + 5},
        {column, 0, column - 5, 5},
        {column, 0, column + 5, 5},
    };
    setPenColor(Qt::black);
    for (const auto& line : lines) {
        moveTo(line.x1, line.y1);
        lineTo(line.x2, line.y2);
    }

    const std::string separator = velkor::localeDecimalSeparator();
    auto label = [&](double value) { return QString::fromStdString(velkor::decimalText(value, separator)); };
    const QFontMetrics metrics(font());
    struct Label {
        QRect place;
        QString text;
    };
    std::vector<Label> labels;  // written once the pen is done with the picture
    const QRect field = rect();

    int lastRight = -1000;
    for (const velkor::plot::Tick& tick : velkor::plot::ticks(view.x)) {
        const int x = static_cast<int>(std::lround(tick.pixel));
        if (x > w - ArrowRoom)
            continue;
        moveTo(x, row - TickReach);
        lineTo(x, row + TickReach + 1);
        const QString text = label(tick.value);
        const int textWidth = metrics.horizontalAdvance(text);
        QRect place(x - textWidth / 2, row + TickReach + 2, textWidth, metrics.height());
        if (place.bottom() >= h)
            place.moveBottom(row - TickReach - 2);
        if (!field.contains(place) || place.left() <= lastRight + 3)
            continue;
        labels.push_back({place, text});
        lastRight = place.right();
    }
    // A number of the vertical axis whose box meets that of a number of the
    // horizontal axis is left out: beside the crossing the two would run
    // into each other, the vertical axis's reading as a second row of the
    // horizontal axis's numbers.
    const std::size_t xLabelCount = labels.size();
    auto meetsXLabel = [&](const QRect& place) {
        return std::any_of(labels.begin(), labels.begin() + static_cast<std::ptrdiff_t>(xLabelCount),
                           [&](const Label& l) { return l.place.intersects(place); });
    };
    int lastBottom = -1000;
    const std::vector<velkor::plot::Tick> yTicks = velkor::plot::ticks(view.y);
    for (auto it = yTicks.rbegin(); it != yTicks.rend(); ++it) {  // from the top down
        const int y = static_cast<int>(std::lround(it->pixel));
        if (y < ArrowRoom)
            continue;
        moveTo(column - TickReach, y);
        lineTo(column + TickReach + 1, y);
        const QString text = label(it->value);
        const int textWidth = metrics.horizontalAdvance(text);
        QRect place(column - TickReach - 3 - textWidth, y - metrics.height() / 2, textWidth, metrics.height());
        if (place.left() < 0)
            place.moveLeft(column + TickReach + 3);
        if (!field.contains(place) || place.top() <= lastBottom + 1 || meetsXLabel(place))
            continue;
        labels.push_back({place, text});
        lastBottom = place.bottom();
    }

    QPainter painter(&drawing_);
    painter.setFont(font());
    painter.setPen(Qt::black);
    for (const Label& l : labels)
        painter.drawText(l.place, Qt::AlignCenter, l.text);
}

void GraphField::renderCurve(const velkor::plot::Function& function, const velkor::plot::View& view, int index)
{
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(curveColour(index), CurveWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    for (const velkor::plot::Polyline& line : velkor::plot::trace(function, view)) {
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(line.size()));
        for (const velkor::plot::Point& p : line)
            points << QPointF(p.x, p.y);
        painter.drawPolyline(points);
    }
}

void GraphField::setPenColor(const QColor& color)
{
    penColor_ = color;
}

void GraphField::moveTo(int x, int y)
{
    penPosition_ = QPoint(x, y);
}

void GraphField::lineTo(int x, int y)
{
    const QPoint from = penPosition_;
    penPosition_ = QPoint(x, y);
    // Bresenham from the pen to the point, which is not drawn.
    int cx = from.x();
    int cy = from.y();
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        plotPixel(cx, cy);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += sx;
        }
        if (twice <= dx) {
            error += dx;
            cy += sy;
        }
    }
}

// The pen works in the field's own pixels; on a screen of higher density
// one of them covers several of the picture's.
void GraphField::plotPixel(int x, int y)
{
    if (!rect().contains(x, y))
        return;
    const qreal ratio = drawing_.devicePixelRatio();
    if (ratio == 1.0) {
        drawing_.setPixelColor(x, y, penColor_);
        return;
    }
    const QRect pixels = QRect(QPoint(qFloor(x * ratio), qFloor(y * ratio)),
                               QPoint(qCeil((x + 1) * ratio) - 1, qCeil((y + 1) * ratio) - 1))
                             .intersected(drawing_.rect());
    for (int py = pixels.top(); py <= pixels.bottom(); ++py)
        for (int px = pixels.left(); px <= pixels.right(); ++px)
            drawing_.setPixelColor(px, py, penColor_);
}

void GraphField::paintEvent(QPaintEvent* event)
{
    velkor::guarded([&] {
        if (!pictureIsCurrent())
            renderPicture();
        QPainter painter(this);
        painter.setClipRect(event->rect());
        painter.drawImage(QPoint(0, 0), drawing_);
    });
}

void GraphField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    velkor::guarded([&] { changed(); });
}

void GraphField::contextMenuEvent(QContextMenuEvent* event)
{
    velkor::guarded([&] { pictureMenu_->popup(event->globalPos()); });
}
