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
const QColor TriangleWindow::ComputedBase(221, 242, 221);
const QColor TriangleWindow::ComputedText(0, 100, 0);

namespace {

using Row = velkor::widgets::ControlRow<TriangleWindow, QLabel, QLineEdit, QPushButton, TriangleDrawing>;
using velkor::widgets::NoTabStop;

// The columns: captions, the first triangle, the second triangle; the
// drawing fills the rest of the window to the right.
constexpr int CaptionX = 8;
constexpr int CaptionWidth = 176;
constexpr int FirstX = 192;
constexpr int SecondX = 320;
constexpr int FieldWidth = 120;
constexpr int DrawingX = 452;
constexpr int PartTop = 32;
constexpr int PartStep = 28;
constexpr int MeasureTop = 286;
constexpr int MeasureStep = 26;

constexpr int partY(int row) { return PartTop + PartStep * row; }
constexpr int measureY(int row) { return MeasureTop + MeasureStep * row; }

QRect caption(int y) { return {CaptionX, y + 4, CaptionWidth, 16}; }
QRect first(int y) { return {FirstX, y, FieldWidth, 24}; }
QRect second(int y) { return {SecondX, y, FieldWidth, 24}; }

using TW = TriangleWindow;

// In tab order: the six fields and the buttons come first.
const std::array<Row, 51> TriangleControls{{
    {&TW::sideAField, "sideAField", first(partY(0))},
    {&TW::sideBField, "sideBField", first(partY(1))},
    {&TW::sideCField, "sideCField", first(partY(2))},
    {&TW::angleAField, "angleAField", first(partY(3))},
    {&TW::angleBField, "angleBField", first(partY(4))},
    {&TW::angleCField, "angleCField", first(partY(5))},
    {&TW::solveButton, "solveButton", {FirstX, 204, FieldWidth, 26}, QT_TRANSLATE_NOOP("TriangleWindow", "Решить")},
    {&TW::clearButton, "clearButton", {SecondX, 204, FieldWidth, 26}, QT_TRANSLATE_NOOP("TriangleWindow", "Очистить")},
    {&TW::sideASecondField, "sideASecondField", second(partY(0))},
    {&TW::sideBSecondField, "sideBSecondField", second(partY(1))},
    {&TW::sideCSecondField, "sideCSecondField", second(partY(2))},
    {&TW::angleASecondField, "angleASecondField", second(partY(3))},
    {&TW::angleBSecondField, "angleBSecondField", second(partY(4))},
    {&TW::angleCSecondField, "angleCSecondField", second(partY(5))},
    {&TW::perimeterField, "perimeterField", first(measureY(0))},
    {&TW::perimeterSecondField, "perimeterSecondField", second(measureY(0))},
    {&TW::areaField, "areaField", first(measureY(1))},
    {&TW::areaSecondField, "areaSecondField", second(measureY(1))},
    {&TW::heightAField, "heightAField", first(measureY(2))},
    {&TW::heightASecondField, "heightASecondField", second(measureY(2))},
    {&TW::heightBField, "heightBField", first(measureY(3))},
    {&TW::heightBSecondField, "heightBSecondField", second(measureY(3))},
    {&TW::heightCField, "heightCField", first(measureY(4))},
    {&TW::heightCSecondField, "heightCSecondField", second(measureY(4))},
    {&TW::inradiusField, "inradiusField", first(measureY(5))},
    {&TW::inradiusSecondField, "inradiusSecondField", second(measureY(5))},
    {&TW::circumradiusField, "circumradiusField", first(measureY(6))},
    {&TW::circumradiusSecondField, "circumradiusSecondField", second(measureY(6))},
    {&TW::angleKindField, "angleKindField", first(measureY(7))},
    {&TW::angleKindSecondField, "angleKindSecondField", second(measureY(7))},
    {&TW::sideKindField, "sideKindField", first(measureY(8))},
    {&TW::sideKindSecondField, "sideKindSecondField", second(measureY(8))},
    {&TW::firstTriangleHeader, "firstTriangleHeader", {FirstX, 8, FieldWidth, 16}, QT_TRANSLATE_NOOP("TriangleWindow", "Треугольник 1")},
    {&TW::secondTriangleHeader, "secondTriangleHeader", {SecondX, 8, FieldWidth, 16}, QT_TRANSLATE_NOOP("TriangleWindow", "Треугольник 2")},
    {&TW::sideALabel, "sideALabel", caption(partY(0)), QT_TRANSLATE_NOOP("TriangleWindow", "Сторона a:")},
    {&TW::sideBLabel, "sideBLabel", caption(partY(1)), QT_TRANSLATE_NOOP("TriangleWindow", "Сторона b:")},
    {&TW::sideCLabel, "sideCLabel", caption(partY(2)), QT_TRANSLATE_NOOP("TriangleWindow", "Сторона c:")},
    {&TW::angleALabel, "angleALabel", caption(partY(3)), QT_TRANSLATE_NOOP("TriangleWindow", "Угол A, градусы:")},
    {&TW::angleBLabel, "angleBLabel", caption(partY(4)), QT_TRANSLATE_NOOP("TriangleWindow", "Угол B, градусы:")},
    {&TW::angleCLabel, "angleCLabel", caption(partY(5)), QT_TRANSLATE_NOOP("TriangleWindow", "Угол C, градусы:")},
    {&TW::messageLabel, "messageLabel", {CaptionX, 238, DrawingX - 2 * CaptionX, 40}},
    {&TW::perimeterLabel, "perimeterLabel", caption(measureY(0)), QT_TRANSLATE_NOOP("TriangleWindow", "Периметр:")},
    {&TW::areaLabel, "areaLabel", caption(measureY(1)), QT_TRANSLATE_NOOP("TriangleWindow", "Площадь:")},
    {&TW::heightALabel, "heightALabel", caption(measureY(2)), QT_TRANSLATE_NOOP("TriangleWindow", "Высота к стороне a:")},
    {&TW::heightBLabel, "heightBLabel", caption(measureY(3)), QT_TRANSLATE_NOOP("TriangleWindow", "Высота к стороне b:")},
    {&TW::heightCLabel, "heightCLabel", caption(measureY(4)), QT_TRANSLATE_NOOP("TriangleWindow", "Высота к стороне c:")},
    {&TW::inradiusLabel, "inradiusLabel", caption(measureY(5)), QT_TRANSLATE_NOOP("TriangleWindow", "Радиус вписанной окружности:")},
    {&TW::circumradiusLabel, "circumradiusLabel", caption(measureY(6)), QT_TRANSLATE_NOOP("TriangleWindow", "Радиус описанной окружности:")},
    {&TW::angleKindLabel, "angleKindLabel", caption(measureY(7)), QT_TRANSLATE_NOOP("TriangleWindow", "Вид по углам:")},
    {&TW::sideKindLabel, "sideKindLabel", caption(measureY(8)), QT_TRANSLATE_NOOP("TriangleWindow", "Вид по сторонам:")},
    {&TW::drawing, "drawing", {DrawingX, 8, 364, 510}, "", 0, NoTabStop},
}};

// The derived values, each with its field for either triangle and the name
// that a screen reader says.
struct MeasureRow {
    QLineEdit* TriangleWindow::* first;
    QLineEdit* TriangleWindow::* second;
    const char* accessibleName;
};

const std::array<MeasureRow, 9> MeasureRows{{
    {&TW::perimeterField, &TW::perimeterSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "периметр")},
    {&TW::areaField, &TW::areaSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "площадь")},
    {&TW::heightAField, &TW::heightASecondField, QT_TRANSLATE_NOOP("TriangleWindow", "высота к стороне a")},
    {&TW::heightBField, &TW::heightBSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "высота к стороне b")},
    {&TW::heightCField, &TW::heightCSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "высота к стороне c")},
    {&TW::inradiusField, &TW::inradiusSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "радиус вписанной окружности")},
    {&TW::circumradiusField, &TW::circumradiusSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "радиус описанной окружности")},
    {&TW::angleKindField, &TW::angleKindSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "вид по углам")},
    {&TW::sideKindField, &TW::sideKindSecondField, QT_TRANSLATE_NOOP("TriangleWindow", "вид по сторонам")},
}};

// The texts of the derived values, in the order of MeasureRows.
std::array<QString, 9> measureTexts(const tri::Measures& m, const std::string& separator)
{
    auto number = [&](double v) { return QString::fromStdString(tri::valueText(v, separator)); };
    return {number(m.perimeter),     number(m.area),         number(m.heights[0]),
            number(m.heights[1]),    number(m.heights[2]),   number(m.inradius),
            number(m.circumradius),  velkor::engineText(tri::angleKindText(m.angleKind)),
            velkor::engineText(tri::sideKindText(m.sideKind))};
}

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
    setAccessibleName(QCoreApplication::translate("TriangleWindow", "чертёж треугольника"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TriangleDrawing::showTriangles(const tri::Solution& solution)
{
    triangles_ = solution.triangles;
    originVertex_ = solution.originVertex;
    axisVertex_ = solution.axisVertex;
    update();
}

void TriangleDrawing::clear()
{
    triangles_.clear();
    update();
}

std::array<QPointF, 3> TriangleDrawing::vertexPixels(std::size_t index) const
{
    // Every triangle's vertices in one frame, scaled to about 1 first, so
    // that neither 1e-300 nor 1e300 leaves the range of a double.
    std::vector<std::array<tri::Point, 3>> laid;
    double extent = 0;
    for (const tri::Triangle& t : triangles_) {
        laid.push_back(tri::layOut(t, originVertex_, axisVertex_));
        for (const tri::Point& p : laid.back())
            extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    }
    if (extent <= 0 || !std::isfinite(extent) || index >= laid.size())
        return {};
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
    const double roomX = std::max(1, width() - 2 * Margin);
    const double roomY = std::max(1, height() - 2 * Margin);
    const double scale = std::min(spanX > 0 ? roomX / spanX : roomX, spanY > 0 ? roomY / spanY : roomY);
    // Centred; y grows downwards on the screen.
    const double x0 = (width() - spanX * scale) / 2 - left * scale;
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
    if (length <= 0)
        return from;
    return from + d * (distance / length);
}

void drawLabel(QPainter& painter, QPointF at, const QString& text)
{
    const QRectF box(at.x() - 20, at.y() - 10, 40, 20);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

void TriangleDrawing::paint()
{
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (triangles_.empty()) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin), Qt::AlignCenter | Qt::TextWordWrap,
                         QCoreApplication::translate("TriangleWindow", "Здесь появится чертёж решённого треугольника."));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QFont labels = font();
    labels.setPixelSize(14);
    labels.setBold(true);
    painter.setFont(labels);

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
            if (t == 0 || v == axisVertex_)
                painter.drawEllipse(at[v], 3.5, 3.5);
        }
        painter.setBrush(Qt::NoBrush);

        // The vertices outside the corners, the sides outside their middles.
        // In the ambiguous case the vertex that moves and the two sides that
        // move with it carry the number of their triangle.
        const QPointF centre = (at[0] + at[1] + at[2]) / 3;
        painter.setPen(outline);
        const QString suffix = t == 0 ? QString::fromUtf8("₁") : QString::fromUtf8("₂");
        for (int v = 0; v < 3; ++v) {
            const bool moves = two && v == axisVertex_;
            if (t == 1 && !moves)
                continue;
            drawLabel(painter, away(at[v], centre, 16), QString::fromLatin1(vertexNames[v]) + (moves ? suffix : ""));
        }
        for (int s = 0; s < 3; ++s) {
            const bool moves = two && s != axisVertex_;
            if (t == 1 && !moves)
                continue;
            const QPointF middle = (at[(s + 1) % 3] + at[(s + 2) % 3]) / 2;
            drawLabel(painter, away(middle, centre, 14), QString::fromLatin1(sideNames[s]) + (moves ? suffix : ""));
        }
    }
}

// ---- the window

TriangleWindow::TriangleWindow(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Решение треугольников. Приложение к velkor-калькулятор."));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(210, 130);
    // A client size, not an outer one: whatever frame the desktop adds, every
    // field stays in view; the window may grow, and the drawing with it. On
    // a screen too small for it the window is made smaller and scrolls.
    resize(824, 526);
    setMinimumSize(DrawingX + 160, 160);

    velkor::widgets::buildControls(this, std::span<const Row>(TriangleControls));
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
                    if (computed_[n] && partFields()[n]->text() != written_[n])
                        markComputed(partFields()[n], computed_[n] = false);
                    partEdited();
                }));
        connect(fields[n], &QLineEdit::returnPressed, this, velkor::guardedSlot([this] { solveTriangle(); }));
    }
    for (const MeasureRow& row : MeasureRows) {
        (this->*row.first)->setAccessibleName(tr(row.accessibleName));
        (this->*row.first)->setReadOnly(true);
        (this->*row.second)->setAccessibleName(tr(row.accessibleName) + tr(SecondSuffix));
        (this->*row.second)->setReadOnly(true);
    }
    solveButton->setAccessibleName(solveButton->text());
    clearButton->setAccessibleName(clearButton->text());
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showMessage(tr(Hint), false);
    showSecondColumn(false);

    velkor::widgets::connectClicks<TriangleWindow>(this, {
        {solveButton, &TriangleWindow::solveTriangle},
        {clearButton, &TriangleWindow::clearAll},
    });
}

std::array<QLineEdit*, tri::PartCount> TriangleWindow::partFields() const
{
    return {sideAField, sideBField, sideCField, angleAField, angleBField, angleCField};
}

std::array<QLineEdit*, tri::PartCount> TriangleWindow::secondPartFields() const
{
    return {sideASecondField, sideBSecondField, sideCSecondField,
            angleASecondField, angleBSecondField, angleCSecondField};
}

void TriangleWindow::solveTriangle()
{
    // A value computed last time and not edited since is not given: the
    // triangle is solved again from what the user typed.
    const auto fields = partFields();
    std::array<std::string, tri::PartCount> texts;
    for (int n = 0; n < tri::PartCount; ++n)
        texts[n] = computed_[n] ? std::string() : fields[n]->text().toStdString();
    const std::string separator = decimalSeparator();
    const tri::Solution solution = tri::solve(texts, separator);
    if (solution.triangles.empty()) {
        // What was worked out from the earlier input does not stand beside
        // the refused one.
        clearSolution();
        showMessage(velkor::engineText(solution.message), true);
        return;
    }

    solvedMessage_.clear();  // no solution is shown while the fields are written
    const auto seconds = secondPartFields();
    const bool two = solution.triangles.size() == 2;
    for (int n = 0; n < tri::PartCount; ++n) {
        computed_[n] = false;
        if (!solution.given[n]) {
            written_[n] = QString::fromStdString(tri::valueText(solution.triangles[0].parts[n], separator));
            fields[n]->setText(written_[n]);
            computed_[n] = true;
        }
        markComputed(fields[n], computed_[n]);
        seconds[n]->setText(!two           ? QString()
                            : computed_[n] ? QString::fromStdString(
                                                 tri::valueText(solution.triangles[1].parts[n], separator))
                                           : fields[n]->text());
        markComputed(seconds[n], two && computed_[n]);
    }
    const auto first = measureTexts(solution.triangles[0].measures, separator);
    for (std::size_t r = 0; r < MeasureRows.size(); ++r) {
        (this->*MeasureRows[r].first)->setText(first[r]);
        (this->*MeasureRows[r].second)->clear();
    }
    if (two) {
        const auto second = measureTexts(solution.triangles[1].measures, separator);
        for (std::size_t r = 0; r < MeasureRows.size(); ++r)
            (this->*MeasureRows[r].second)->setText(second[r]);
    }
    showSecondColumn(two);
    drawing->showTriangles(solution);
    const QString message = two ? tr("Этим данным отвечают два треугольника: показаны оба. Вычисленные "
                                     "величины выделены цветом.")
                                : tr("Треугольник решён. Вычисленные величины выделены цветом.");
    showMessage(message, false);
    for (int n = 0; n < tri::PartCount; ++n)
        solvedTexts_[n] = fields[n]->text();
    solvedMessage_ = message;
}

void TriangleWindow::partEdited()
{
    if (solvedMessage_.isEmpty())
        return;
    const bool unchanged = std::ranges::equal(partFields(), solvedTexts_, {}, &QLineEdit::text);
    showMessage(unchanged ? solvedMessage_ : tr(ChangedSinceSolved), false);
}

void TriangleWindow::clearAll()
{
    for (QLineEdit* field : partFields())
        field->clear();
    clearSolution();
    showMessage(tr(Hint), false);
}

void TriangleWindow::clearSolution()
{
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
    for (const MeasureRow& row : MeasureRows) {
        (this->*row.first)->clear();
        (this->*row.second)->clear();
    }
    showSecondColumn(false);
    drawing->clear();
}

bool TriangleWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The drawing takes whatever room the page has right of the fields.
    if (watched == page_ && event->type() == QEvent::Resize && drawing) {
        velkor::guarded([&] {
            drawing->setGeometry(DrawingX, 8, std::max(40, page_->width() - DrawingX - 8),
                                 std::max(40, page_->height() - 16));
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TriangleWindow::showMessage(const QString& text, bool refused)
{
    velkor::widgets::showMessage(messageLabel, text, refused);
}

void TriangleWindow::showSecondColumn(bool shown)
{
    firstTriangleHeader->setVisible(shown);
    secondTriangleHeader->setVisible(shown);
    for (QLineEdit* field : secondPartFields())
        field->setVisible(shown);
    for (const MeasureRow& row : MeasureRows)
        (this->*row.second)->setVisible(shown);
}

void TriangleWindow::markComputed(QLineEdit* field, bool computed)
{
    QPalette colours = palette();
    if (computed) {
        colours.setColor(QPalette::Base, ComputedBase);
        colours.setColor(QPalette::Text, ComputedText);
    }
    field->setPalette(colours);
    field->setAccessibleDescription(computed ? tr("вычислено") : QString());
}
