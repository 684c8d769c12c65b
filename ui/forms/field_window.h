#pragma once
// The field window: the white drawing surface under the graph window. It
// keeps what was drawn on it (the axes and the curves) together with the
// view they were drawn in, and draws all of it again for its current size on
// every repaint, so that a drawing survives being hidden, covered, reframed
// and resized. Its context menu copies the picture to the clipboard.

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

#include <vector>

#include "engine/plot.h"

class QContextMenuEvent;
class QPaintEvent;
class QResizeEvent;

class GraphField : public QWidget {
    Q_OBJECT
public:
    explicit GraphField(QWidget* parent = nullptr);

    QPushButton* placeholderButton = nullptr;  // 1 x 1, no action
    QMenu* pictureMenu = nullptr;
    QAction* copyPictureAction = nullptr;  // "Скопировать рисунок"

    // A plain white field.
    void ClearDrawing();
    // A white field with the axes of the current view.
    void ShowAxes();
    // The function drawn over what the field shows, with the axes first
    // when it shows none.
    void AddCurve(const velkor::plot::Function& function);
    // The x range and y scale of the drawing; what is drawn is drawn again.
    void SetViewSettings(const velkor::plot::ViewSettings& settings);

    bool ShowsAxes() const { return showsAxes_; }
    int CurveCount() const { return static_cast<int>(curves_.size()); }
    // The view of the drawing at the field's current size.
    velkor::plot::View CurrentView() const;
    // What the field shows, at its current size, without its button.
    QImage Picture();
    // Puts the picture on the clipboard as an image (PNG).
    void CopyPicture();

    // The colour of the n-th curve: never black or white.
    static QColor CurveColour(int index);
    static constexpr int CurveWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The pen on the picture: LineTo draws from the pen to the point, the
    // point itself excluded, and leaves the pen there.
    void SetPenColor(const QColor& color);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Plot(int x, int y);

    void Changed();
    void Render();
    void RenderAxes(const velkor::plot::View& view);
    void RenderCurve(const velkor::plot::Function& function, const velkor::plot::View& view, int index);

    bool showsAxes_ = false;
    std::vector<velkor::plot::Function> curves_;
    velkor::plot::ViewSettings viewSettings_;

    QImage drawing_;  // the picture for the current size; null when out of date
    QColor penColor_ = Qt::black;
    QPoint penPosition_;
};
