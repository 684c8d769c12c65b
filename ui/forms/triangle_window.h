#pragma once
// The triangle solver: six fields for the sides a, b, c and the angles A, B,
// C (in degrees, A opposite a); "Решить" finds the missing parts from those
// given and fills them in marked as computed, with the perimeter, the area,
// the heights, the radii of the inscribed and circumscribed circles and the
// kind of the triangle, and draws the triangle to scale. When two triangles
// fit the data, a second column shows the other one and the drawing shows
// both. Input that cannot be solved is explained in a message, and the
// solution of earlier input is taken away.

#include <QLabel>
#include <QLineEdit>
#include <QPointF>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <vector>

#include "engine/triangle_solver.h"

// The drawing of the solved triangle (or both triangles of the ambiguous
// case), to scale and fitted into the widget, with its vertices and sides
// labelled.
class TriangleDrawing : public QWidget {
    Q_OBJECT
public:
    explicit TriangleDrawing(QWidget* parent = nullptr);

    // Room left free around the drawing for the labels, in pixels.
    static constexpr int Margin = 30;
    // The colours the drawing is made of.
    static const QColor Background;
    static const QColor FirstOutline;
    static const QColor FirstFill;
    static const QColor SecondOutline;

    void showTriangles(const velkor::triangle::Solution& solution);
    void clear();
    bool isEmpty() const { return triangles_.empty(); }

    // Where the vertices A, B and C of triangle `index` are drawn now.
    std::array<QPointF, 3> vertexPixels(std::size_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paint();

    std::vector<velkor::triangle::Triangle> triangles_;
    int originVertex_ = 0;
    int axisVertex_ = 1;
};

class TriangleWindow : public QWidget {
    Q_OBJECT
public:
    explicit TriangleWindow(QWidget* parent = nullptr);

    // The colours of a computed value.
    static const QColor ComputedBase;
    static const QColor ComputedText;

    void solveTriangle();
    void clearAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct TriangleWindowControls;

    // The six part fields in the order a, b, c, A, B, C.
    std::array<QLineEdit*, velkor::triangle::PartCount> partFields() const;
    std::array<QLineEdit*, velkor::triangle::PartCount> secondPartFields() const;

    // The controls (those of the table built through TriangleWindowControls).
    QLabel* sideALabel_ = nullptr;
    QLabel* sideBLabel_ = nullptr;
    QLabel* sideCLabel_ = nullptr;
    QLabel* angleALabel_ = nullptr;
    QLabel* angleBLabel_ = nullptr;
    QLabel* angleCLabel_ = nullptr;
    QLabel* firstTriangleHeader_ = nullptr;   // over the two columns, shown
    QLabel* secondTriangleHeader_ = nullptr;  // only when two triangles fit
    // What the user types, and where the computed parts are written.
    QLineEdit* sideAField_ = nullptr;
    QLineEdit* sideBField_ = nullptr;
    QLineEdit* sideCField_ = nullptr;
    QLineEdit* angleAField_ = nullptr;
    QLineEdit* angleBField_ = nullptr;
    QLineEdit* angleCField_ = nullptr;
    // The second triangle of the ambiguous case.
    QLineEdit* sideASecondField_ = nullptr;
    QLineEdit* sideBSecondField_ = nullptr;
    QLineEdit* sideCSecondField_ = nullptr;
    QLineEdit* angleASecondField_ = nullptr;
    QLineEdit* angleBSecondField_ = nullptr;
    QLineEdit* angleCSecondField_ = nullptr;
    QPushButton* solveButton_ = nullptr;  // "Решить"
    QPushButton* clearButton_ = nullptr;  // "Очистить"
    QLabel* messageLabel_ = nullptr;      // a hint, the outcome, or why the input is refused
    QLabel* perimeterLabel_ = nullptr;
    QLabel* areaLabel_ = nullptr;
    QLabel* heightALabel_ = nullptr;
    QLabel* heightBLabel_ = nullptr;
    QLabel* heightCLabel_ = nullptr;
    QLabel* inradiusLabel_ = nullptr;
    QLabel* circumradiusLabel_ = nullptr;
    QLabel* angleKindLabel_ = nullptr;
    QLabel* sideKindLabel_ = nullptr;
    QLineEdit* perimeterField_ = nullptr;
    QLineEdit* areaField_ = nullptr;
    QLineEdit* heightAField_ = nullptr;
    QLineEdit* heightBField_ = nullptr;
    QLineEdit* heightCField_ = nullptr;
    QLineEdit* inradiusField_ = nullptr;
    QLineEdit* circumradiusField_ = nullptr;
    QLineEdit* angleKindField_ = nullptr;
    QLineEdit* sideKindField_ = nullptr;
    QLineEdit* perimeterSecondField_ = nullptr;
    QLineEdit* areaSecondField_ = nullptr;
    QLineEdit* heightASecondField_ = nullptr;
    QLineEdit* heightBSecondField_ = nullptr;
    QLineEdit* heightCSecondField_ = nullptr;
    QLineEdit* inradiusSecondField_ = nullptr;
    QLineEdit* circumradiusSecondField_ = nullptr;
    QLineEdit* angleKindSecondField_ = nullptr;
    QLineEdit* sideKindSecondField_ = nullptr;
    TriangleDrawing* drawing_ = nullptr;
    // What the window shows, scrolled when the window is smaller.
    QWidget* page_ = nullptr;

    void showMessage(const QString& text, bool refused);
    // Takes away the solution shown: the computed parts, the second column,
    // the derived values and the drawing. The parts the user typed stay.
    void clearSolution();
    void showSecondColumn(bool shown);
    void markComputed(QLineEdit* field, bool computed);
    // A part field has changed: while a solution is shown, the message says
    // whether it still belongs to the parts in the fields.
    void partEdited();

    // Whether a part field holds a computed value (and shows it marked).
    std::array<bool, velkor::triangle::PartCount> computed_{};
    // What was written into each computed field.
    std::array<QString, velkor::triangle::PartCount> written_;
    // The solution shown: the part fields' texts it was found for and the
    // message that announced it (empty while none is shown).
    std::array<QString, velkor::triangle::PartCount> solvedTexts_;
    QString solvedMessage_;
};
