#pragma once
// The triangle solver: finds the missing sides and angles of a triangle from
// three or more of its six parts, and its perimeter, area, heights, the radii
// of its inscribed and circumscribed circles and its kind. Angles are in
// degrees; angle A lies opposite side a. Refused input comes back with a
// message for the user (UTF-8, Russian) and no triangle.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velkor::triangle {

// The six parts in this order: sides a, b, c, then angles A, B, C.
enum Part { SideA, SideB, SideC, AngleA, AngleB, AngleC };
inline constexpr int PartCount = 6;

// How the parts are named in messages: "сторона a", ..., "угол C".
const char* partName(int part);

enum class AngleKind { Acute, Right, Obtuse };
enum class SideKind { Equilateral, Isosceles, Scalene };

// "остроугольный", "прямоугольный", "тупоугольный".
const char* angleKindText(AngleKind kind);
// "равносторонний", "равнобедренный", "разносторонний".
const char* sideKindText(SideKind kind);

struct Measures {
    double perimeter = 0;
    double area = 0;
    std::array<double, 3> heights{};  // onto sides a, b and c
    double inradius = 0;
    double circumradius = 0;
    AngleKind angleKind = AngleKind::Acute;
    SideKind sideKind = SideKind::Scalene;
};

struct Triangle {
    std::array<double, PartCount> parts{};  // a, b, c, A, B, C
    Measures measures;
};

// A point of the drawing, in the triangle's own length unit, y upwards.
struct Point {
    double x = 0;
    double y = 0;
};

struct Solution {
    // One triangle, or two in the ambiguous case of two sides and an angle
    // opposite one of them; empty when the input is refused.
    std::vector<Triangle> triangles;
    // Why the input was refused; empty when it was solved.
    std::string message;
    // The parts that the user gave; the others were computed.
    std::array<bool, PartCount> given{};
    // How to lay the triangles out: the vertex (0 = A, 1 = B, 2 = C) at the
    // origin and the vertex along the x axis. In the ambiguous case the
    // vertex of the given angle is the origin and the vertex that differs
    // between the two triangles lies on the axis, so that both share the
    // other two vertices.
    int originVertex = 0;
    int axisVertex = 1;
};

// Two given values agree with the computed ones when sides differ by at most
// this fraction of their length and angles by at most AngleTolerance degrees.
inline constexpr double SideTolerance = 1e-3;
inline constexpr double AngleTolerance = 0.05;

// Solves the triangle from the texts of the six fields (an empty or blank
// text is not given). A number is written as the calculator's decimal parser
// reads it, with `separator` or a point as its decimal separator.
Solution solve(const std::array<std::string, PartCount>& texts, std::string_view separator);

// The three vertices of `triangle` in the layout that `solution` names.
std::array<Point, 3> layOut(const Triangle& triangle, int originVertex, int axisVertex);

// A computed value as the user reads it: rounded to 12 significant digits,
// which hides the last bits of rounding error, and written as decimal text.
std::string valueText(double value, std::string_view separator);

}  // namespace velkor::triangle
