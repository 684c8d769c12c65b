#pragma once
// The field window: the white drawing surface under the graph window. What is
// drawn on it is kept in a picture of the client size, so that it survives
// the window system's repaints; a change of size clears it.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

class QPaintEvent;
class QResizeEvent;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;  // 1 x 1, no action

    // The drawing surface: a pen with a colour and a position. LineTo draws
    // from the pen to the point, the point itself excluded, and leaves the pen
    // there. While the window is hidden nothing is drawn; the pen still moves.
    void SetPenColor(const QColor& color);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Plot(int x, int y);

    QImage drawing_;  // empty until something is drawn at the current size
    QColor penColor_ = Qt::black;
    QPoint penPosition_;
};
