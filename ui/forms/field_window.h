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

    // A plain white field.
    void clearDrawing();
    // A white field with the axes of the current view.
    void showAxes();
    // The function drawn over what the field shows, with the axes first
    // when it shows none.
    void addCurve(const velkor::plot::Function& function);
    // The x range and y scale of the drawing; what is drawn is drawn again.
    void setViewSettings(const velkor::plot::ViewSettings& settings);

    bool showsAxes() const { return showsAxes_; }
    int curveCount() const { return static_cast<int>(curves_.size()); }
    // The view of the drawing at the field's current size.
    velkor::plot::View currentView() const;
    // What the field shows, at its current size, without its button.
    QImage picture();
    // Puts the picture on the clipboard as an image (PNG).
    void copyPicture();

    // The colour of the n-th curve: never black or white.
    static QColor curveColour(int index);
    static constexpr int CurveWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend struct GraphFieldControls;

    // The controls (those of the table built through GraphFieldControls).
    QPushButton* placeholderButton_ = nullptr;  // 1 x 1, no action
    QMenu* pictureMenu_ = nullptr;
    QAction* copyPictureAction_ = nullptr;  // "Скопировать рисунок"

    // The pen on the picture: lineTo draws from the pen to the point, the
    // point itself excluded, and leaves the pen there.
    void setPenColor(const QColor& color);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void plotPixel(int x, int y);

    void changed();
    // Whether the picture fits the field's size and its screen's pixels.
    bool pictureIsCurrent() const;
    void renderPicture();
    void renderAxes(const velkor::plot::View& view);
    void renderCurve(const velkor::plot::Function& function, const velkor::plot::View& view, int index);

    bool showsAxes_ = false;
    std::vector<velkor::plot::Function> curves_;
    velkor::plot::ViewSettings viewSettings_;

    QImage drawing_;  // the picture for the current size and screen; null when out of date
    QColor penColor_ = Qt::black;
    QPoint penPosition_;
};
