/*
 * Solves a triangle from typed sides and angles through the velkor::triangle engine and shows the
 * remaining parts, derived measures and a scaled drawing, with a second column when the data fit
 * two triangles. The constructor builds the controls from one table; solveTriangle reads the six
 * part fields, writes results back into them and hands the solution to the drawing, which lays it
 * out afresh when it paints. As input and output share these fields, computed_ marks those holding
 * results, while written_, solvedTexts_ and solvedMessage_ help tell user edits from the window's
 * own writing, so the order in which they are updated around a setText matters.
 */
#include "ui/forms/triangle_window.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/common/engine_texts.h"
#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace tri = velkor::triangle;

const QColor TriangleDrawing::Background(255, 255, 255);
const QColor TriangleDrawing::FirstOutline(0, 0, 160);
const QColor TriangleDrawing::FirstFill(214, 230, 255);
const QColor TriangleDrawing::SecondOutline(190, 0, 0);
// These two colours go on a field together in markComputed, for a value that was worked out rather
// than typed.
const QColor TriangleWindow::ComputedBase(221, 242, 221);
const QColor TriangleWindow::ComputedText(0, 100, 0);

namespace {

using Row = velkor::widgets::ControlRow<TriangleWindow, QLabel, QLineEdit, QPushButton, TriangleDrawing>;
using velkor::widgets::NoTabStop;

// The columns: captions, the first triangle, the second triangle; the
// drawing fills the rest of the window to the right.
constexpr int CaptionX = 8;
// Captions end at 8 + 176 = 184, which leaves 8 pixels before FirstX; the first column ends at 312
// and the second at 440, 12 before the drawing. Changing one width means shifting the columns to
// its right.
constexpr int CaptionWidth = 176;
constexpr int FirstX = 192;
constexpr int SecondX = 320;
constexpr int FieldWidth = 120;
constexpr int DrawingX = 452;
constexpr int PartTop = 32;
constexpr int PartStep = 28;
// The six part rows end at 32 + 28 * 5 + 24 = 196; the buttons (204 to 230) and the two-line
// message (238 to 278) fill the space down to here, so more part rows would push all of these
// down.
constexpr int MeasureTop = 286;
constexpr int MeasureStep = 26;

constexpr int partY(int row) { return PartTop + PartStep * row; }
// The last row, 8, starts at 286 + 26 * 8 = 494 and its field ends at 518, 8 pixels above the
// bottom of the 526 pixel page.
constexpr int measureY(int row) { return MeasureTop + MeasureStep * row; }

// A caption is 16 high and its field 24, so the offset of 4 centres the caption on the field's
// row.
QRect caption(int y) { return {CaptionX, y + 4, CaptionWidth, 16}; }
QRect first(int y) { return {FirstX, y, FieldWidth, 24}; }
QRect second(int y) { return {SecondX, y, FieldWidth, 24}; }

using TW = TriangleWindow;


// The derived values, each with its field for either triangle and the name
// that a screen reader says.
struct MeasureRow {
    // Pointers to members, not to widgets: the table can be built without a window, and a row is
    // applied to one with this->*row.first.
    QLineEdit* TriangleWindow::* first;
    QLineEdit* TriangleWindow::* second;
    // Holds the source text; the constructor passes it through tr() when it sets the name.
    const char* accessibleName;
};

}  // namespace

// The tables sit in function-level statics, so the returned spans stay valid for as long as the
// program runs.
struct TriangleWindowControls {
    // In tab order: the six fields and the buttons come first.
    static std::span<const Row> rows()
    {
        // The size is written out: when a row is added, raise it too. Too small a number does not
        // compile, but too large a one compiles and leaves empty rows with null member pointers at
        // the end.
        static const std::array<Row, 51> controls{{
            {&TW::sideAField_, "sideAField", first(partY(0))},
            {&TW::sideBField_, "sideBField", first(partY(1))},
            {&TW::sideCField_, "sideCField", first(partY(2))},
            {&TW::angleAField_, "angleAField", first(partY(3))},
            {&TW::angleBField_, "angleBField", first(partY(4))},
            {&TW::angleCField_, "angleCField", first(partY(5))},
            {&TW::solveButton_, "solveButton", {FirstX, 204, FieldWidth, 26}, QT_TRANSLATE_NOOP("TriangleWindow", "Решить")},
            {&TW::clearButton_, "clearButton", {SecondX, 204, FieldWidth, 26}, QT_TRANSLATE_NOOP("TriangleWindow", "Очистить")},
            {&TW::sideASecondField_, "sideASecondField", second(partY(0))},
            {&TW::sideBSecondField_, "sideBSecondField", second(partY(1))},
            {&TW::sideCSecondField_, "sideCSecondField", second(partY(2))},
            {&TW::angleASecondField_, "angleASecondField", second(partY(3))},
            {&TW::angleBSecondField_, "angleBSecondField", second(partY(4))},
            {&TW::angleCSecondField_, "angleCSecondField", second(partY(5))},
            {&TW::perimeterField_, "perimeterField", first(measureY(0))},
            {&TW::perimeterSecondField_, "perimeterSecondField", second(measureY(0))},
            {&TW::areaField_, "areaField", first(measureY(1))},
            {&TW::areaSecondField_, "areaSecondField", second(measureY(1))},
            {&TW::heightAField_, "heightAField", first(measureY(2))},
            {&TW::heightASecondField_, "heightASecondField", second(measureY(2))},
            {&TW::heightBField_, "heightBField", first(measureY(3))},
            {&TW::heightBSecondField_, "heightBSecondField", second(measureY(3))},
            {&TW::heightCField_, "heightCField", first(measureY(4))},
            {&TW::heightCSecondField_, "heightCSecondField", second(measureY(4))},
            {&TW::inradiusField_, "inradiusField", first(measureY(5))},
            {&TW::inradiusSecondField_, "inradiusSecondField", second(measureY(5))},
            {&TW::circumradiusField_, "circumradiusField", first(measureY(6))},
            {&TW::circumradiusSecondField_, "circumradiusSecondField", second(measureY(6))},
            {&TW::angleKindField_, "angleKindField", first(measureY(7))},
            {&TW::angleKindSecondField_, "angleKindSecondField", second(measureY(7))},
            {&TW::sideKindField_, "sideKindField", first(measureY(8))},
            {&TW::sideKindSecondField_, "sideKindSecondField", second(measureY(8))},
            {&TW::firstTriangleHeader_, "firstTriangleHeader", {FirstX, 8, FieldWidth, 16}, QT_TRANSLATE_NOOP("TriangleWindow", "Треугольник 1")},
            {&TW::secondTriangleHeader_, "secondTriangleHeader", {SecondX, 8, FieldWidth, 16}, QT_TRANSLATE_NOOP("TriangleWindow", "Треугольник 2")},
            {&TW::sideALabel_, "sideALabel", caption(partY(0)), QT_TRANSLATE_NOOP("TriangleWindow", "Сторона a:")},
            {&TW::sideBLabel_, "sideBLabel", caption(partY(1)), QT_TRANSLATE_NOOP("TriangleWindow", "Сторона b:")},
            {&TW::sideCLabel_, "sideCLabel", caption(partY(2)), QT_TRANSLATE_NOOP("TriangleWindow", "Сторона c:")},
            {&TW::angleALabel_, "angleALabel", caption(partY(3)), QT_TRANSLATE_NOOP("TriangleWindow", "Угол A, градусы:")},
            {&TW::angleBLabel_, "angleBLabel", caption(partY(4)), QT_TRANSLATE_NOOP("TriangleWindow", "Угол B, градусы:")},
            {&TW::angleCLabel_, "angleCLabel", caption(partY(5)), QT_TRANSLATE_NOOP("TriangleWindow", "Угол C, градусы:")},
            {&TW::messageLabel_, "messageLabel", {CaptionX, 238, DrawingX - 2 * CaptionX, 40}},
            {&TW::perimeterLabel_, "perimeterLabel", caption(measureY(0)), QT_TRANSLATE_NOOP("TriangleWindow", "Периметр:")},
            {&TW::areaLabel_, "areaLabel", caption(measureY(1)), QT_TRANSLATE_NOOP("TriangleWindow", "Площадь:")},
            {&TW::heightALabel_, "heightALabel", caption(measureY(2)), QT_TRANSLATE_NOOP("TriangleWindow", "Высота к стороне a:")},
            {&TW::heightBLabel_, "heightBLabel", caption(measureY(3)), QT_TRANSLATE_NOOP("TriangleWindow", "Высота к стороне b:")},
            {&TW::heightCLabel_, "heightCLabel", caption(measureY(4)), QT_TRANSLATE_NOOP("TriangleWindow", "Высота к стороне c:")},
            {&TW::inradiusLabel_, "inradiusLabel", caption(measureY(5)), QT_TRANSLATE_NOOP("TriangleWindow", "Радиус вписанной окружности:")},
            {&TW::circumradiusLabel_, "circumradiusLabel", caption(measureY(6)), QT_TRANSLATE_NOOP("TriangleWindow", "Радиус описанной окружности:")},
            {&TW::angleKindLabel_, "angleKindLabel", caption(measureY(7)), QT_TRANSLATE_NOOP("TriangleWindow", "Вид по углам:")},
            {&TW::sideKindLabel_, "sideKindLabel", caption(measureY(8)), QT_TRANSLATE_NOOP("TriangleWindow", "Вид по сторонам:")},
            {&TW::drawing_, "drawing", {DrawingX, 8, 364, 510}, "", 0, NoTabStop},
        }};
        return controls;
    }

    static std::span<const MeasureRow> measures()
    {
        // solveTriangle pairs these rows with the texts of measureTexts by index, so a measure
        // added, removed or moved here needs the same change there, and both sizes must agree.
        static const std::array<MeasureRow, 9> rows{{
            {&TW::perimeterField_, &TW::perimeterSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "периметр")},
            {&TW::areaField_, &TW::areaSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "площадь")},
            {&TW::heightAField_, &TW::heightASecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "высота к стороне a")},
            {&TW::heightBField_, &TW::heightBSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "высота к стороне b")},
            {&TW::heightCField_, &TW::heightCSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "высота к стороне c")},
            {&TW::inradiusField_, &TW::inradiusSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "радиус вписанной окружности")},
            {&TW::circumradiusField_, &TW::circumradiusSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "радиус описанной окружности")},
            {&TW::angleKindField_, &TW::angleKindSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "вид по углам")},
            {&TW::sideKindField_, &TW::sideKindSecondField_, QT_TRANSLATE_NOOP("TriangleWindow", "вид по сторонам")},
        }};
        return rows;
    }
};

namespace {

// The texts of the derived values, in the order of TriangleWindowControls::measures().
std::array<QString, 9> measureTexts(const tri::Measures& m, const std::string& separator)
{
    auto number = [&](double v) { return QString::fromStdString(tri::valueText(v, separator)); };
    return {number(m.perimeter),     number(m.area),         number(m.heights[0]),
            number(m.heights[1]),    number(m.heights[2]),   number(m.inradius),
            number(m.circumradius),  velkor::engineText(tri::angleKindText(m.angleKind)),
            velkor::engineText(tri::sideKindText(m.sideKind))};
}

// QT_TRANSLATE_NOOP just marks a text for the translation files; these constants still hold the
// source text and need tr() where they are shown.
const char* const SecondSuffix = QT_TRANSLATE_NOOP("TriangleWindow", ", второй треугольник");
const char* const ChangedSinceSolved = QT_TRANSLATE_NOOP(
    "TriangleWindow",
    "Данные изменены: показаны величины и чертёж прежнего треугольника. Нажмите «Решить», чтобы решить заново.");
const char* const Hint =
    QT_TRANSLATE_NOOP("TriangleWindow", "Введите три величины, среди них хотя бы одну сторону, и нажмите «Решить».");

std::string decimalSeparator()
{
    return velkor::localeDecimalSeparator();
}

}  // namespace

// ---- the drawing

TriangleDrawing::TriangleDrawing(QWidget* parent) : QWidget(parent)
{
    // The context is named explicitly so that the drawing's texts are looked up together with the
    // window's, under "TriangleWindow".
    setAccessibleName(QCoreApplication::translate("TriangleWindow", "чертёж треугольника"));
    // Qt no longer erases the widget before a paint event, so paint() has to cover the whole
    // rectangle itself; its fillRect does that before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The two vertex indices belong to this solution and must change along with the triangles:
// vertexPixels lays out by both, and paint() uses axisVertex_ to tell moving parts from shared
// ones.
void TriangleDrawing::showTriangles(const tri::Solution& solution)
{
    triangles_ = solution.triangles;
    originVertex_ = solution.originVertex;
    axisVertex_ = solution.axisVertex;
    update();
}

void TriangleDrawing::clear()
{
    // The vertex indices may stay stale, since paint() returns before using them when there are no
    // triangles.
    triangles_.clear();
    update();
}

// Lays out all the triangles on each call although it returns one: the scale and offset come from
// their joint bounds, so calls for index 0 and 1 give pixels in the same frame and the two
// triangles can be drawn over each other.
std::array<QPointF, 3> TriangleDrawing::vertexPixels(std::size_t index) const
{
    // Every triangle's vertices in one frame, scaled to about 1 first, so
    // that neither 1e-300 nor 1e300 leaves the range of a double.
    std::vector<std::array<tri::Point, 3>> laid;
    // The largest absolute coordinate over all the triangles. Dividing by it brings the
    // coordinates into -1 to 1 before any spans are subtracted or multiplied.
    double extent = 0;
    for (const tri::Triangle& t : triangles_) {
        laid.push_back(tri::layOut(t, originVertex_, axisVertex_));
        for (const tri::Point& p : laid.back())
            extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    }
    // Nothing to draw, an infinite extent or an index past the end gives three points at (0, 0)
    // instead of a division by zero or a read outside the vector.
    if (extent <= 0 || !std::isfinite(extent) || index >= laid.size())
        return {};
    // The bounds start at 0 and not at the first vertex, so the origin of the layout always lies
    // within them.
    double left = 0, right = 0, bottom = 0, top = 0;
    for (auto& vertices : laid) {
        for (tri::Point& p : vertices) {
            p.x /= extent;
            p.y /= extent;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    const double spanX = right - left;
    const double spanY = top - bottom;
    // At least 1, so that a widget smaller than its two margins still gets a positive scale.
    const double roomX = std::max(1, width() - 2 * Margin);
    const double roomY = std::max(1, height() - 2 * Margin);
    // One scale for both axes keeps the angles true, and the tighter direction decides. With room
    // for 300 by 400 and spans of 1 by 0.75 the candidates are 300 and 533, so 300 is taken. A
    // zero span would divide by zero and falls back to the room itself.
    const double scale = std::min(spanX > 0 ? roomX / spanX : roomX, spanY > 0 ? roomY / spanY : roomY);
    // Centred; y grows downwards on the screen.
    const double x0 = (width() - spanX * scale) / 2 - left * scale;
    // The pixel row of y = 0. With height 510, scale 300, bottom 0 and top 0.75 it is (510 - 225)
    // / 2 + 225 = 367.5; the top vertex then lands at 367.5 - 225 = 142.5, leaving equal space
    // above and below.
    const double y0 = (height() - spanY * scale) / 2 + top * scale;
    std::array<QPointF, 3> pixels;
    for (int v = 0; v < 3; ++v)
        pixels[v] = QPointF(x0 + laid[index][v].x * scale, y0 - laid[index][v].y * scale);
    return pixels;
}

void TriangleDrawing::paintEvent(QPaintEvent*)
{
    velkor::guarded([&] { paint(); });
}

namespace {

// A point `distance` pixels from `from` in the direction away from `centre`.
QPointF away(QPointF from, QPointF centre, double distance)
{
    const QPointF d = from - centre;
    const double length = std::hypot(d.x(), d.y());
    // A point on the centre has no direction away from it, and dividing by the length would fail,
    // so it stays where it is.
    if (length <= 0)
        return from;
    // For example, from (10, 0) with the centre at (0, 0) and a distance of 5 the factor is 0.5
    // and the result (15, 0).
    return from + d * (distance / length);
}

void drawLabel(QPainter& painter, QPointF at, const QString& text)
{
    // The box is centred on the point, so the text sits around it whatever its width, with or
    // without a subscript.
    const QRectF box(at.x() - 20, at.y() - 10, 40, 20);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

void TriangleDrawing::paint()
{
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    painter.setPen(QColor(160, 160, 160));
    // A one-pixel outline of a QRect reaches one pixel past its width and height; without the
    // adjustment the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (triangles_.empty()) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin), Qt::AlignCenter | Qt::TextWordWrap,
                         QCoreApplication::translate("TriangleWindow", "Здесь появится чертёж решённого треугольника."));
        return;
    }
    // Switched on after the straight frame is drawn, so it affects just the triangles and their
    // labels.
    painter.setRenderHint(QPainter::Antialiasing);
    QFont labels = font();
    labels.setPixelSize(14);
    labels.setBold(true);
    painter.setFont(labels);

    // Numbered labels appear only when there are two triangles to tell apart.
    const bool two = triangles_.size() == 2;
    static const char* const vertexNames[3] = {"A", "B", "C"};
    static const char* const sideNames[3] = {"a", "b", "c"};
    // The sides of the first triangle, then the dashed sides of the second
    // over them, then every vertex and label on top.
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        const std::array<QPointF, 3> at = vertexPixels(t);
        QPainterPath path;
        path.moveTo(at[0]);
        path.lineTo(at[1]);
        path.lineTo(at[2]);
        path.closeSubpath();
        if (t == 0) {
            painter.fillPath(path, FirstFill);
            painter.setPen(QPen(FirstOutline, 2));
            painter.drawPath(path);
            continue;
        }
        // The second triangle shares one side with the first: only the two
        // that end at its own vertex are drawn.
        painter.setPen(QPen(SecondOutline, 2, Qt::DashLine));
        // The vertex at axisVertex_ is the one that differs between the triangles. If it is 1 (B),
        // the lines B–A and B–C are dashed and the side A–C is left as the first triangle drew it.
        const QPointF moving = at[axisVertex_];
        for (int v = 0; v < 3; ++v) {
            if (v != axisVertex_)
                painter.drawLine(moving, at[v]);
        }
    }
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        const std::array<QPointF, 3> at = vertexPixels(t);
        const QColor outline = t == 0 ? FirstOutline : SecondOutline;
        painter.setPen(Qt::NoPen);
        painter.setBrush(outline);
        for (int v = 0; v < 3; ++v) {
            // The second triangle adds a dot at its moving vertex alone; its other two coincide
            // with the first's and would otherwise be painted over in red.
            if (t == 0 || v == axisVertex_)
                painter.drawEllipse(at[v], 3.5, 3.5);
        }
        painter.setBrush(Qt::NoBrush);

        // The vertices outside the corners, the sides outside their middles.
        // In the ambiguous case the vertex that moves and the two sides that
        // move with it carry the number of their triangle.
        const QPointF centre = (at[0] + at[1] + at[2]) / 3;
        // The dots were drawn with Qt::NoPen, and text is drawn with the pen, so without this line
        // the labels would not appear.
        painter.setPen(outline);
        const QString suffix = t == 0 ? QString::fromUtf8("₁") : QString::fromUtf8("₂");
        for (int v = 0; v < 3; ++v) {
            // With two triangles and axisVertex_ 1 the first pass writes A, B₁ and C, and the
            // second adds B₂ alone. With one triangle the letters stay plain.
            const bool moves = two && v == axisVertex_;
            if (t == 1 && !moves)
                continue;
            drawLabel(painter, away(at[v], centre, 16), QString::fromLatin1(vertexNames[v]) + (moves ? suffix : ""));
        }
        for (int s = 0; s < 3; ++s) {
            // Side s lies opposite vertex s, so the side opposite the moving vertex is the shared
            // one and the other two move. For axisVertex_ 1 that gives a₁, b, c₁ and then a₂, c₂.
            const bool moves = two && s != axisVertex_;
            if (t == 1 && !moves)
                continue;
            // The ends of side s are the two other vertices: side a (0) runs between 1 and 2, side
            // b (1) between 2 and 0.
            const QPointF middle = (at[(s + 1) % 3] + at[(s + 2) % 3]) / 2;
            drawLabel(painter, away(middle, centre, 14), QString::fromLatin1(sideNames[s]) + (moves ? suffix : ""));
        }
    }
}

// ---- the window

TriangleWindow::TriangleWindow(QWidget* parent) : QWidget(parent)
{
    // Keeps it a window of its own even when it is given a parent; a plain child would be embedded
    // in the parent instead.
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Решение треугольников. Приложение к velkor-калькулятор."));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(210, 130);
    // A client size, not an outer one: whatever frame the desktop adds, every
    // field stays in view; the window may grow, and the drawing with it. On
    // a screen too small for it the window is made smaller and scrolls.
    resize(824, 526);
    // The page keeps a height of 526, so the window can be made lower and scrolls, while the width
    // of 612 still leaves the drawing 152 pixels.
    setMinimumSize(DrawingX + 160, 160);

    // Has to come first: the code below dereferences the member pointers named in the table.
    velkor::widgets::buildControls(this, TriangleWindowControls::rows());
    page_ = velkor::widgets::scrollContents(this, QSize(DrawingX + 160, 526));
    page_->installEventFilter(this);
    velkor::widgets::keepInsideScreen(this);

    const auto fields = partFields();
    const auto seconds = secondPartFields();
    for (int n = 0; n < tri::PartCount; ++n) {
        fields[n]->setAccessibleName(velkor::engineText(tri::partName(n)));
        seconds[n]->setAccessibleName(velkor::engineText(tri::partName(n)) + tr(SecondSuffix));
        seconds[n]->setReadOnly(true);
        // A computed value that is changed becomes a given one.
        connect(fields[n], &QLineEdit::textChanged, this, velkor::guardedSlot([this, n] {
                    // The comparison with written_ leaves the mark alone when the text is what
                    // solveTriangle wrote. Once cleared, the mark comes back only through another
                    // solve: retyping the same digits leaves the value a given one.
                    if (computed_[n] && partFields()[n]->text() != written_[n])
                        markComputed(partFields()[n], computed_[n] = false);
                    partEdited();
                }));
        connect(fields[n], &QLineEdit::returnPressed, this, velkor::guardedSlot([this] { solveTriangle(); }));
    }
    for (const MeasureRow& row : TriangleWindowControls::measures()) {
        (this->*row.first)->setAccessibleName(tr(row.accessibleName));
        (this->*row.first)->setReadOnly(true);
        (this->*row.second)->setAccessibleName(tr(row.accessibleName) + tr(SecondSuffix));
        (this->*row.second)->setReadOnly(true);
    }
    solveButton_->setAccessibleName(solveButton_->text());
    clearButton_->setAccessibleName(clearButton_->text());
    messageLabel_->setWordWrap(true);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showMessage(tr(Hint), false);
    showSecondColumn(false);

    velkor::widgets::connectClicks<TriangleWindow>(this, {
        {solveButton_, &TriangleWindow::solveTriangle},
        {clearButton_, &TriangleWindow::clearAll},
    });
}

// The index in this order (sides a, b, c, then angles A, B, C) is the part number used throughout:
// in the engine's parts and given, and in computed_, written_ and solvedTexts_. secondPartFields
// must follow the same order.
std::array<QLineEdit*, tri::PartCount> TriangleWindow::partFields() const
{
    return {sideAField_, sideBField_, sideCField_, angleAField_, angleBField_, angleCField_};
}

std::array<QLineEdit*, tri::PartCount> TriangleWindow::secondPartFields() const
{
    return {sideASecondField_, sideBSecondField_, sideCSecondField_,
            angleASecondField_, angleBSecondField_, angleCSecondField_};
}

void TriangleWindow::solveTriangle()
{
    // A value computed last time and not edited since is not given: the
    // triangle is solved again from what the user typed.
    const auto fields = partFields();
    // An empty text stands for a part that is not given. After solving sides 3, 4, 5 the angles
    // are marked computed, so changing c to 6 solves from 3, 4, 6 and not from the old angles as
    // well.
    std::array<std::string, tri::PartCount> texts;
    for (int n = 0; n < tri::PartCount; ++n)
        texts[n] = computed_[n] ? std::string() : fields[n]->text().toStdString();
    // The same separator reads the typed numbers and writes the results, because a result that the
    // user edits is read back as input by the next solve.
    const std::string separator = decimalSeparator();
    const tri::Solution solution = tri::solve(texts, separator);
    if (solution.triangles.empty()) {
        // What was worked out from the earlier input does not stand beside
        // the refused one.
        clearSolution();
        // Comes after clearSolution, whose emptied solvedMessage_ also keeps partEdited from
        // replacing the refusal while the user corrects the input.
        showMessage(velkor::engineText(solution.message), true);
        return;
    }

    solvedMessage_.clear();  // no solution is shown while the fields are written
    const auto seconds = secondPartFields();
    const bool two = solution.triangles.size() == 2;
    for (int n = 0; n < tri::PartCount; ++n) {
        computed_[n] = false;
        if (!solution.given[n]) {
            // Stored before setText, as the textChanged slot runs inside that call and compares
            // the field with it.
            written_[n] = QString::fromStdString(tri::valueText(solution.triangles[0].parts[n], separator));
            fields[n]->setText(written_[n]);
            computed_[n] = true;
        }
        markComputed(fields[n], computed_[n]);
        // Without a second triangle the field is emptied. With one, a computed part takes the
        // second triangle's value, and a given part, being common to both, repeats the user's own
        // text.
        seconds[n]->setText(!two           ? QString()
                            : computed_[n] ? QString::fromStdString(
                                                 tri::valueText(solution.triangles[1].parts[n], separator))
                                           : fields[n]->text());
        markComputed(seconds[n], two && computed_[n]);
    }
    const auto first = measureTexts(solution.triangles[0].measures, separator);
    // The second column is cleared here in any case, so values from an earlier two-triangle solve
    // do not linger after a single one.
    for (std::size_t r = 0; r < TriangleWindowControls::measures().size(); ++r) {
        (this->*TriangleWindowControls::measures()[r].first)->setText(first[r]);
        (this->*TriangleWindowControls::measures()[r].second)->clear();
    }
    if (two) {
        const auto second = measureTexts(solution.triangles[1].measures, separator);
        for (std::size_t r = 0; r < TriangleWindowControls::measures().size(); ++r)
            (this->*TriangleWindowControls::measures()[r].second)->setText(second[r]);
    }
    showSecondColumn(two);
    drawing_->showTriangles(solution);
    const QString message = two ? tr("Этим данным отвечают два треугольника: показаны оба. Вычисленные "
                                     "величины выделены цветом.")
                                : tr("Треугольник решён. Вычисленные величины выделены цветом.");
    showMessage(message, false);
    // Taken after the results are written, so the snapshot covers typed and computed fields alike;
    // partEdited compares against it.
    for (int n = 0; n < tri::PartCount; ++n)
        solvedTexts_[n] = fields[n]->text();
    // Set last: a non-empty value is what tells partEdited that a finished solution is on display.
    solvedMessage_ = message;
}

// Runs on each text change in the six fields. After a solve with a = 3, typing 35 shows the
// changed notice, and deleting the 5 brings the solved message back, since the fields again match
// the results shown.
void TriangleWindow::partEdited()
{
    // With no solution on display, the hint or the refusal stays as it is.
    if (solvedMessage_.isEmpty())
        return;
    const bool unchanged = std::ranges::equal(partFields(), solvedTexts_, {}, &QLineEdit::text);
    showMessage(unchanged ? solvedMessage_ : tr(ChangedSinceSolved), false);
}

void TriangleWindow::clearAll()
{
    // If a solution is shown, these clears make partEdited put up the changed notice; the hint
    // written at the end replaces it.
    for (QLineEdit* field : partFields())
        field->clear();
    clearSolution();
    showMessage(tr(Hint), false);
}

void TriangleWindow::clearSolution()
{
    // Emptied before any field is cleared, so the textChanged slots that follow leave the message
    // alone. The caller sets the new message afterwards.
    solvedMessage_.clear();
    const auto fields = partFields();
    for (int n = 0; n < tri::PartCount; ++n) {
        // A computed part is cleared; what the user typed stays.
        if (std::exchange(computed_[n], false))
            fields[n]->clear();
        markComputed(fields[n], false);
    }
    for (QLineEdit* field : secondPartFields()) {
        field->clear();
        markComputed(field, false);
    }
    for (const MeasureRow& row : TriangleWindowControls::measures()) {
        (this->*row.first)->clear();
        (this->*row.second)->clear();
    }
    showSecondColumn(false);
    drawing_->clear();
}

bool TriangleWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The drawing takes whatever room the page has right of the fields.
    if (watched == page_ && event->type() == QEvent::Resize && drawing_) {
        velkor::guarded([&] {
            // At the first page size, 824 by 526, this gives 364 by 510, the same as the drawing's
            // row in the control table. The floor of 40 keeps the size positive on a very small
            // page.
            drawing_->setGeometry(DrawingX, 8, std::max(40, page_->width() - DrawingX - 8),
                                 std::max(40, page_->height() - 16));
        });
    }
    // The resize is observed, not consumed: the page still receives it.
    return QWidget::eventFilter(watched, event);
}

void TriangleWindow::showMessage(const QString& text, bool refused)
{
    velkor::widgets::showMessage(messageLabel_, text, refused);
}

void TriangleWindow::showSecondColumn(bool shown)
{
    // The first header goes with the second column, since numbering a single triangle would say
    // nothing.
    firstTriangleHeader_->setVisible(shown);
    secondTriangleHeader_->setVisible(shown);
    for (QLineEdit* field : secondPartFields())
        field->setVisible(shown);
    for (const MeasureRow& row : TriangleWindowControls::measures())
        (this->*row.second)->setVisible(shown);
}

void TriangleWindow::markComputed(QLineEdit* field, bool computed)
{
    // Starts from the window's palette and not the field's own, so that unmarking drops the
    // computed colours instead of keeping them.
    QPalette colours = palette();
    if (computed) {
        colours.setColor(QPalette::Base, ComputedBase);
        colours.setColor(QPalette::Text, ComputedText);
    }
    field->setPalette(colours);
    // Gives a screen reader the same information that the colours carry for the eye.
    field->setAccessibleDescription(computed ? tr("вычислено") : QString());
}
