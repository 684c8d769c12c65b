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

    QLabel* sideALabel = nullptr;
    QLabel* sideBLabel = nullptr;
    QLabel* sideCLabel = nullptr;
    QLabel* angleALabel = nullptr;
    QLabel* angleBLabel = nullptr;
    QLabel* angleCLabel = nullptr;
    QLabel* firstTriangleHeader = nullptr;   // over the two columns, shown
    QLabel* secondTriangleHeader = nullptr;  // only when two triangles fit

    // What the user types, and where the computed parts are written.
    QLineEdit* sideAField = nullptr;
    QLineEdit* sideBField = nullptr;
    QLineEdit* sideCField = nullptr;
    QLineEdit* angleAField = nullptr;
    QLineEdit* angleBField = nullptr;
    QLineEdit* angleCField = nullptr;
    // The second triangle of the ambiguous case.
    QLineEdit* sideASecondField = nullptr;
    QLineEdit* sideBSecondField = nullptr;
    QLineEdit* sideCSecondField = nullptr;
    QLineEdit* angleASecondField = nullptr;
    QLineEdit* angleBSecondField = nullptr;
    QLineEdit* angleCSecondField = nullptr;

    QPushButton* solveButton = nullptr;  // "Решить"
    QPushButton* clearButton = nullptr;  // "Очистить"
    QLabel* messageLabel = nullptr;      // a hint, the outcome, or why the input is refused

    QLabel* perimeterLabel = nullptr;
    QLabel* areaLabel = nullptr;
    QLabel* heightALabel = nullptr;
    QLabel* heightBLabel = nullptr;
    QLabel* heightCLabel = nullptr;
    QLabel* inradiusLabel = nullptr;
    QLabel* circumradiusLabel = nullptr;
    QLabel* angleKindLabel = nullptr;
    QLabel* sideKindLabel = nullptr;
    QLineEdit* perimeterField = nullptr;
    QLineEdit* areaField = nullptr;
    QLineEdit* heightAField = nullptr;
    QLineEdit* heightBField = nullptr;
    QLineEdit* heightCField = nullptr;
    QLineEdit* inradiusField = nullptr;
    QLineEdit* circumradiusField = nullptr;
    QLineEdit* angleKindField = nullptr;
    QLineEdit* sideKindField = nullptr;
    QLineEdit* perimeterSecondField = nullptr;
    QLineEdit* areaSecondField = nullptr;
    QLineEdit* heightASecondField = nullptr;
    QLineEdit* heightBSecondField = nullptr;
    QLineEdit* heightCSecondField = nullptr;
    QLineEdit* inradiusSecondField = nullptr;
    QLineEdit* circumradiusSecondField = nullptr;
    QLineEdit* angleKindSecondField = nullptr;
    QLineEdit* sideKindSecondField = nullptr;

    TriangleDrawing* drawing = nullptr;

    // The six part fields in the order a, b, c, A, B, C.
    std::array<QLineEdit*, velkor::triangle::PartCount> partFields() const;
    std::array<QLineEdit*, velkor::triangle::PartCount> secondPartFields() const;
    // Whether a part field holds a computed value (and shows it marked).
    bool isComputed(int part) const { return computed_[part]; }

    // The colours of a computed value.
    static const QColor ComputedBase;
    static const QColor ComputedText;

    void solveTriangle();
    void clearAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessage(const QString& text, bool refused);
    // Takes away the solution shown: the computed parts, the second column,
    // the derived values and the drawing. The parts the user typed stay.
    void clearSolution();
    void showSecondColumn(bool shown);
    void markComputed(QLineEdit* field, bool computed);
    // A part field has changed: while a solution is shown, the message says
    // whether it still belongs to the parts in the fields.
    void partEdited();

    // What the window shows, scrolled when the window is smaller.
    QWidget* page_ = nullptr;
    std::array<bool, velkor::triangle::PartCount> computed_{};
    // What was written into each computed field.
    std::array<QString, velkor::triangle::PartCount> written_;
    // The solution shown: the part fields' texts it was found for and the
    // message that announced it (empty while none is shown).
    std::array<QString, velkor::triangle::PartCount> solvedTexts_;
    QString solvedMessage_;
};
