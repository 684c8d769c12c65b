#include "ui/forms/field_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <array>
#include <cstdlib>

#include "app/error_report.h"
#include "ui/common/window_support.h"

namespace {

using Row = velkor::widgets::ControlRow<TForm4, QPushButton>;

const std::array<Row, 1> FieldControls{{
    {&TForm4::Button1, "Button1", {0, 8, 1, 1}},
}};

}  // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8("Form4"));
    setFont(velkor::widgets::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(722, 298);
    move(189, 277);

    velkor::widgets::BuildControls(this, std::span<const Row>(FieldControls));
}

void TForm4::SetPenColor(const QColor& color)
{
    penColor_ = color;
}

void TForm4::MoveTo(int x, int y)
{
    penPosition_ = QPoint(x, y);
}

void TForm4::LineTo(int x, int y)
{
    const QPoint from = penPosition_;
    penPosition_ = QPoint(x, y);
    if (!isVisible())
        return;
    if (drawing_.size() != size()) {
        drawing_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        drawing_.fill(Qt::transparent);
    }
    // Bresenham from the pen to the point, which is not drawn.
    int cx = from.x();
    int cy = from.y();
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        Plot(cx, cy);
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
    update(QRect(from, penPosition_).normalized().adjusted(-1, -1, 1, 1));
}

void TForm4::Plot(int x, int y)
{
    if (drawing_.rect().contains(x, y))
        drawing_.setPixelColor(x, y, penColor_);
}

void TForm4::paintEvent(QPaintEvent* event)
{
    velkor::Guarded([&] {
        if (drawing_.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(event->rect(), drawing_, event->rect());
    });
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    velkor::Guarded([&] {
        if (!drawing_.isNull() && drawing_.size() != event->size())
            drawing_ = QImage();
    });
}
