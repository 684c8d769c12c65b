#include "triangle_solver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "text_forms.h"

namespace velkor::triangle {
namespace {

constexpr double Pi = 3.14159265358979323846;
// Two lengths or angles are the same for the kind of the triangle when they
// differ by no more than this fraction: about where the shown 12 digits end.
constexpr double SameKindTolerance = 1e-10;
// The boundaries between none, one and two triangles of two sides and an
// angle opposite one of them.
constexpr double BoundaryTolerance = 1e-12;
constexpr const char* DegenerateMessage =
    "Такого треугольника нет: он вырождается в отрезок, его площадь меньше точности вычислений.";

const char* const LowerNames[PartCount] = {"сторона a", "сторона b", "сторона c", "угол A", "угол B", "угол C"};
const char* const CapitalNames[PartCount] = {"Сторона a", "Сторона b", "Сторона c", "Угол A", "Угол B", "Угол C"};
const char* const VertexLetters[3] = {"A", "B", "C"};

bool isSide(int part) { return part < 3; }

// Sines and cosines of angles in degrees; an obtuse angle goes through its
// supplement, so that sin(150°) is exactly sin(30°).
double sinDeg(double degrees)
{
    if (degrees > 90)
        degrees = 180 - degrees;
    return std::sin(degrees * Pi / 180);
}

double cosDeg(double degrees)
{
    if (degrees > 90)
        return -std::cos((180 - degrees) * Pi / 180);
    return std::cos(degrees * Pi / 180);
}

double toDegrees(double radians) { return radians * 180 / Pi; }

using Parts = std::array<double, PartCount>;

// The sines of the three angles of a solved triangle. An obtuse angle's sine
// is that of the sum of the other two: an angle close to 180° is known only
// to the absolute accuracy of 180, so its supplement taken as 180 - C would
// lose the digits of a tiny supplement, while the two small angles keep them.
std::array<double, 3> angleSines(const Parts& p)
{
    std::array<double, 3> sines{};
    for (int v = 0; v < 3; ++v) {
        const double angle = p[AngleA + v];
        sines[v] = angle > 90 ? sinDeg(p[AngleA + (v + 1) % 3] + p[AngleA + (v + 2) % 3]) : sinDeg(angle);
    }
    return sines;
}

bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The user's separator, or a point, or a comma: a pupil types whichever.
std::optional<double> parseNumber(const std::string& text, std::string_view separator)
{
    for (std::string_view sep : {separator, std::string_view("."), std::string_view(",")}) {
        if (auto value = parseDecimal(text, sep))
            return value;
    }
    return std::nullopt;
}

bool same(double x, double y, double tolerance)
{
    return std::fabs(x - y) <= tolerance * std::max(std::fabs(x), std::fabs(y));
}

// Three sides, each shorter than the other two together.
Parts fromThreeSides(const Parts& given)
{
    Parts p = given;
    // A power of two: dividing by it rounds no side, so the scaled triangle
    // has exactly the given one's shape.
    const double scale = std::ldexp(1.0, std::ilogb(std::max({p[SideA], p[SideB], p[SideC]})));
    const double x[3] = {p[SideA] / scale, p[SideB] / scale, p[SideC] / scale};
    // s - x[i], half the excess of the other two sides over x[i], in
    // Kahan's order (longest a, then b, then c): c - (a - b) rather than
    // s - a, whose subtraction of nearly equal numbers would lose the digits
    // of a thin triangle (sides 1, 1 and 1e-9, or 2, 1 and 1.0000001).
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&x](int m, int n) { return x[m] > x[n]; });
    const double a = x[order[0]], b = x[order[1]], c = x[order[2]];
    std::array<double, 3> excess{};
    excess[order[0]] = (c - (a - b)) / 2;
    excess[order[1]] = (c + (a - b)) / 2;
    excess[order[2]] = (a + (b - c)) / 2;
    const double s = (a + (b + c)) / 2;
    // The inscribed circle's radius of the scaled triangle; tan(A/2) is
    // r / (s - a), which keeps small angles exact where acos would not.
    const double r = std::sqrt(excess[0] * excess[1] * excess[2] / s);
    for (int i = 0; i < 3; ++i)
        p[AngleA + i] = toDegrees(2 * std::atan2(r, excess[i]));
    return p;
}

// Two sides and the angle between them, the angle at vertex i.
Parts fromTwoSidesAndIncludedAngle(const Parts& given, int i)
{
    Parts p = given;
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const double angle = p[AngleA + i];
    const double scale = std::max(p[j], p[k]);
    const double y = p[j] / scale;
    const double z = p[k] / scale;
    // a² = (b - c)² + 4bc·sin²(A/2): no cancellation for small angles.
    const double half = sinDeg(angle / 2);
    p[i] = scale * std::sqrt((y - z) * (y - z) + 4 * y * z * half * half);
    // z - y·cos(A) as (z - y) + 2y·sin²(A/2): for a small angle between
    // nearly equal sides the cosine form loses every digit.
    p[AngleA + j] = toDegrees(std::atan2(y * sinDeg(angle), (z - y) + 2 * y * half * half));
    p[AngleA + k] = 180 - angle - p[AngleA + j];
    return p;
}

// Two angles (the third follows) and side m.
Parts fromTwoAnglesAndSide(const Parts& given, int firstAngle, int secondAngle, int m)
{
    Parts p = given;
    const int third = 3 - firstAngle - secondAngle;
    p[AngleA + third] = 180 - p[AngleA + firstAngle] - p[AngleA + secondAngle];
    const std::array<double, 3> sines = angleSines(p);
    const double ratio = p[m] / sines[m];
    for (int n = 0; n < 3; ++n) {
        if (n != m)
            p[n] = ratio * sines[n];
    }
    return p;
}

// Side i with the angle opposite it, and side j: none, one or two triangles.
std::vector<Parts> fromTwoSidesAndOppositeAngle(const Parts& given, int i, int j)
{
    const int k = 3 - i - j;
    const double angle = given[AngleA + i];
    const double opposite = given[i];
    const double other = given[j];
    std::vector<double> anglesAtJ;
    const double sinJ = (other / opposite) * sinDeg(angle);
    if (angle < 90) {
        const double height = other * sinDeg(angle);
        if (opposite < height * (1 - BoundaryTolerance)) {
            // Too short to reach the other side.
        } else if (opposite <= height * (1 + BoundaryTolerance)) {
            anglesAtJ.push_back(90);
        } else if (opposite < other * (1 - BoundaryTolerance)) {
            const double acute = toDegrees(std::asin(std::min(sinJ, 1.0)));
            anglesAtJ.push_back(acute);
            anglesAtJ.push_back(180 - acute);
        } else {
            anglesAtJ.push_back(toDegrees(std::asin(std::min(sinJ, 1.0))));
        }
    } else if (opposite > other * (1 + BoundaryTolerance)) {
        anglesAtJ.push_back(toDegrees(std::asin(std::min(sinJ, 1.0))));
    }

    std::vector<Parts> solutions;
    for (const double atJ : anglesAtJ) {
        Parts p = given;
        p[AngleA + j] = atJ;
        p[AngleA + k] = 180 - angle - atJ;
        const std::array<double, 3> sines = angleSines(p);
        p[k] = (opposite / sines[i]) * sines[k];
        solutions.push_back(p);
    }
    return solutions;
}

Measures measure(const Parts& p)
{
    Measures m;
    const double a = p[SideA], b = p[SideB], c = p[SideC];
    const std::array<double, 3> sines = angleSines(p);
    const double sinA = sines[0], sinB = sines[1], sinC = sines[2];
    m.perimeter = a + b + c;
    m.heights = {b * sinC, c * sinA, a * sinB};
    m.area = a * m.heights[0] / 2;
    // The side whose angle has the largest sine gives the surest radius.
    const int best = static_cast<int>(std::max_element(sines.begin(), sines.end()) - sines.begin());
    m.circumradius = p[best] / (2 * sines[best]);
    m.inradius = 4 * m.circumradius * sinDeg(p[AngleA] / 2) * sinDeg(p[AngleB] / 2) * sinDeg(p[AngleC] / 2);

    const double largest = std::max({p[AngleA], p[AngleB], p[AngleC]});
    if (same(largest, 90, SameKindTolerance))
        m.angleKind = AngleKind::Right;
    else
        m.angleKind = largest < 90 ? AngleKind::Acute : AngleKind::Obtuse;
    const int equalPairs = int(same(a, b, SameKindTolerance)) + int(same(b, c, SameKindTolerance)) +
                           int(same(a, c, SameKindTolerance));
    m.sideKind = equalPairs == 3 ? SideKind::Equilateral : equalPairs > 0 ? SideKind::Isosceles : SideKind::Scalene;
    return m;
}

// Every part and measure a finite number above 0, every angle below 180°.
bool representable(const Triangle& t)
{
    auto fine = [](double v) { return std::isfinite(v) && v > 0; };
    for (int n = 0; n < PartCount; ++n) {
        if (!fine(t.parts[n]) || (!isSide(n) && t.parts[n] >= 180))
            return false;
    }
    const Measures& m = t.measures;
    return fine(m.perimeter) && fine(m.area) && fine(m.heights[0]) && fine(m.heights[1]) && fine(m.heights[2]) &&
           fine(m.inradius) && fine(m.circumradius);
}

// A triangle whose smallest height is below the rounding of the values it
// is shown with (12 significant digits of its longest side) is a line: its
// area is below the computed values' rounding, and its longest side shows
// as the sum of the other two.
bool isDegenerate(const Triangle& t)
{
    constexpr double shownRounding = 1e-11;
    const double longest = std::max({t.parts[SideA], t.parts[SideB], t.parts[SideC]});
    const double smallestHeight = 2 * t.measures.area / longest;
    return smallestHeight < longest * shownRounding;
}

bool partAgrees(int part, double computed, double given)
{
    if (isSide(part))
        return std::fabs(computed - given) <= SideTolerance * given;
    return std::fabs(computed - given) <= AngleTolerance;
}

Solution refused(Solution solution, std::string message)
{
    solution.triangles.clear();
    solution.message = std::move(message);
    return solution;
}

}  // namespace

const char* partName(int part) { return LowerNames[part]; }

const char* angleKindText(AngleKind kind)
{
    switch (kind) {
    case AngleKind::Acute: return "остроугольный";
    case AngleKind::Right: return "прямоугольный";
    case AngleKind::Obtuse: return "тупоугольный";
    }
    return "";
}

const char* sideKindText(SideKind kind)
{
    switch (kind) {
    case SideKind::Equilateral: return "равносторонний";
    case SideKind::Isosceles: return "равнобедренный";
    case SideKind::Scalene: return "разносторонний";
    }
    return "";
}

Solution solve(const std::array<std::string, PartCount>& texts, std::string_view separator)
{
    Solution solution;
    Parts values{};
    for (int n = 0; n < PartCount; ++n) {
        if (isBlank(texts[n]))
            continue;
        const std::optional<double> value = parseNumber(texts[n], separator);
        if (!value || !std::isfinite(*value))
            return refused(solution, std::string("В поле «") + LowerNames[n] + "» не число.");
        solution.given[n] = true;
        values[n] = *value;
    }
    for (int n = 0; n < PartCount; ++n) {
        if (!solution.given[n])
            continue;
        if (isSide(n) && !(values[n] > 0))
            return refused(solution, std::string(CapitalNames[n]) + " должна быть больше 0.");
        if (!isSide(n) && !(values[n] > 0 && values[n] < 180))
            return refused(solution, std::string(CapitalNames[n]) + " должен быть больше 0° и меньше 180°.");
    }

    std::vector<int> sides, angles;
    for (int n = 0; n < PartCount; ++n) {
        if (solution.given[n])
            (isSide(n) ? sides : angles).push_back(isSide(n) ? n : n - AngleA);
    }
    for (std::size_t x = 0; x < angles.size(); ++x) {
        for (std::size_t y = x + 1; y < angles.size(); ++y) {
            if (values[AngleA + angles[x]] + values[AngleA + angles[y]] >= 180)
                return refused(solution, std::string("Сумма углов ") + VertexLetters[angles[x]] + " и " +
                                             VertexLetters[angles[y]] + " должна быть меньше 180°.");
        }
    }
    if (sides.size() + angles.size() < 3)
        return refused(solution, "Мало данных: введите не меньше трёх величин, среди них хотя бы одну сторону.");
    if (sides.empty())
        return refused(solution, "По одним углам размеры треугольника не найти: введите хотя бы одну сторону.");

    auto hasAngle = [&](int vertex) { return solution.given[AngleA + vertex]; };
    std::vector<Parts> candidates;
    std::array<bool, PartCount> used{};
    if (sides.size() == 3) {
        const double scale = std::max({values[SideA], values[SideB], values[SideC]});
        const double x = values[SideA] / scale, y = values[SideB] / scale, z = values[SideC] / scale;
        if (!(x < y + z && y < x + z && z < x + y))
            return refused(solution, "Таких сторон у треугольника не бывает: каждая сторона должна быть меньше "
                                     "суммы двух других.");
        candidates.push_back(fromThreeSides(values));
        used = {true, true, true, false, false, false};
    } else if (sides.size() == 2 && hasAngle(3 - sides[0] - sides[1])) {
        const int i = 3 - sides[0] - sides[1];
        candidates.push_back(fromTwoSidesAndIncludedAngle(values, i));
        used[sides[0]] = used[sides[1]] = used[AngleA + i] = true;
    } else if (angles.size() >= 2) {
        candidates.push_back(fromTwoAnglesAndSide(values, angles[0], angles[1], sides[0]));
        used[AngleA + angles[0]] = used[AngleA + angles[1]] = used[sides[0]] = true;
    } else {
        // Two sides and one angle, opposite one of them.
        const int i = hasAngle(sides[0]) ? sides[0] : sides[1];
        const int j = i == sides[0] ? sides[1] : sides[0];
        candidates = fromTwoSidesAndOppositeAngle(values, i, j);
        if (candidates.empty())
            return refused(solution, std::string("Такого треугольника нет: ") + LowerNames[i] +
                                         " слишком коротка, чтобы замкнуть треугольник.");
        used[i] = used[j] = used[AngleA + i] = true;
        if (candidates.size() == 2) {
            solution.originVertex = i;
            solution.axisVertex = j;
        }
    }

    // More given than needed: keep the triangles that the other values agree
    // with.
    int disagreeing = -1;
    std::vector<Parts> agreeing;
    for (const Parts& p : candidates) {
        bool agrees = true;
        for (int n = 0; n < PartCount && agrees; ++n) {
            if (solution.given[n] && !used[n] && !partAgrees(n, p[n], values[n])) {
                agrees = false;
                if (disagreeing < 0)
                    disagreeing = n;
            }
        }
        if (agrees)
            agreeing.push_back(p);
    }
    if (agreeing.empty())
        return refused(solution, std::string("Данные противоречат друг другу: ") + LowerNames[disagreeing] +
                                     " не согласуется с остальными величинами.");
    if (agreeing.size() < 2) {
        solution.originVertex = 0;
        solution.axisVertex = 1;
    }

    for (const Parts& p : agreeing) {
        Triangle t;
        // Values given beyond the three that determine the triangle agree
        // with it; the triangle itself is the one those three determine.
        t.parts = p;
        t.measures = measure(t.parts);
        if (!representable(t))
            return refused(solution, "Числа слишком велики или слишком малы: треугольник не вычислить.");
        if (isDegenerate(t))
            return refused(solution, DegenerateMessage);
        solution.triangles.push_back(t);
    }
    return solution;
}

std::array<Point, 3> layOut(const Triangle& triangle, int originVertex, int axisVertex)
{
    const int third = 3 - originVertex - axisVertex;
    const double angle = triangle.parts[AngleA + originVertex];
    std::array<Point, 3> at{};
    at[originVertex] = {0, 0};
    at[axisVertex] = {triangle.parts[third], 0};
    at[third] = {triangle.parts[axisVertex] * cosDeg(angle), triangle.parts[axisVertex] * sinDeg(angle)};
    return at;
}

std::string valueText(double value, std::string_view separator)
{
    if (std::isfinite(value) && value != 0) {
        char buf[64];
        const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 11);
        double rounded = value;
        std::from_chars(buf, written.ptr, rounded);
        value = rounded;
    }
    return decimalText(value, separator);
}

}  // namespace velkor::triangle
