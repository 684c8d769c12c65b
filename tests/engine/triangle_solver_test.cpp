// The triangle solver: triangles with known solutions, and refused input
// with the message the user reads.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "triangle_solver.h"

namespace velkor::triangle {
namespace {

using Texts = std::array<std::string, PartCount>;

// Only the six parts, the area and the two kinds are stored. The remaining measures are computed
// from them in the test, so a new row needs no more numbers than these.
struct ExpectedTriangle {
    std::array<double, PartCount> parts;  // a, b, c, A, B, C
    double area;
    AngleKind angleKind;
    SideKind sideKind;
};

// The texts follow the same order as the parts: sides a, b, c, then angles A, B, C in degrees,
// with an empty text for a part not given. The order of the expected triangles counts, since they
// are compared by index.
struct KnownCase {
    const char* name;
    Texts texts;
    std::vector<ExpectedTriangle> triangles;
    const char* separator = ".";
};

constexpr AngleKind Acute = AngleKind::Acute;
constexpr AngleKind Right = AngleKind::Right;
constexpr AngleKind Obtuse = AngleKind::Obtuse;
constexpr SideKind Equilateral = SideKind::Equilateral;
constexpr SideKind Isosceles = SideKind::Isosceles;
constexpr SideKind Scalene = SideKind::Scalene;

// These roots must stay above the table. Objects initialized at run time in one source file are
// set up in the order of their definitions, and KnownCases reads both of them.
const double Root2 = std::sqrt(2.0);
const double Root3 = std::sqrt(3.0);

// In the ambiguous row the height from C is 10 * sin 30° = 5. Side a = 7 is longer than that but
// shorter than b = 10, so it meets the base line twice and two triangles are expected, the one
// with the longer c first. With a = 5 it just touches, giving one right triangle; with a = 10 and
// b = 7 only one solution remains.
const KnownCase KnownCases[] = {
    {"three sides 3-4-5", {"3", "4", "5", "", "", ""},
     {{{3, 4, 5, 36.86989764584402, 53.13010235415598, 90}, 6, Right, Scalene}}},
    {"equilateral of side 2", {"2", "2", "2", "", "", ""},
     {{{2, 2, 2, 60, 60, 60}, 1.7320508075688772, Acute, Equilateral}}},
    {"isosceles 5-5-6", {"5", "5", "6", "", "", ""},
     {{{5, 5, 6, 53.13010235415598, 53.13010235415598, 73.73979529168804}, 12, Acute, Isosceles}}},
    {"ambiguous a = 7, b = 10, A = 30", {"7", "10", "", "30", "", ""},
     {{{7, 10, 13.559233523410743, 30, 45.58469140280702, 104.41530859719299}, 33.89808380852685, Obtuse, Scalene},
      {{7, 10, 3.761274552278027, 30, 134.415308597193, 15.58469140280701}, 9.403186380695066, Obtuse, Scalene}}},
    {"two sides and an opposite angle, the longer side opposite: one", {"10", "7", "", "30", "", ""},
     {{{10, 7, 15.429674824088673, 30, 20.487315114722662, 129.51268488527734}, 27.001930942155173, Obtuse, Scalene}}},
    {"two sides and an opposite angle, just reaching: one right triangle", {"5", "10", "", "30", "", ""},
     {{{5, 10, 5 * Root3, 30, 90, 60}, 12.5 * Root3, Right, Scalene}}},
    {"two sides and the angle between them", {"", "5", "7", "60", "", ""},
     {{{6.244997998398398, 5, 7, 60, 43.897886248013975, 76.102113751986025}, 17.5 * Root3 / 2, Acute, Scalene}}},
    {"two sides and an obtuse angle between them", {"", "3", "4", "120", "", ""},
     {{{6.082762530298219, 3, 4, 120, 25.284996046051788, 34.71500395394821}, 3 * Root3, Obtuse, Scalene}}},
    {"two equal sides with a tiny angle between them: equal angles opposite", {"1", "1", "", "", "", "1e-6"},
     {{{1, 1, 1.7453292519943296e-8, 89.9999995, 89.9999995, 1e-6}, 8.7266462599716474e-9, Acute, Isosceles}}},
    {"two sides and an angle between them of almost 180", {"", "2", "3", "179.9999", "", ""},
     {{{4.9999999999981723, 2, 3, 179.9999, 4.0000000001325425e-5, 6.000000000199423e-5}, 5.2359877561541472e-6,
       Obtuse, Scalene}}},
    {"two angles and the side between them", {"", "", "2", "45", "45", ""},
     {{{Root2, Root2, 2, 45, 45, 90}, 1, Right, Isosceles}}},
    {"two angles and a side opposite one of them", {"1", "", "", "30", "60", ""},
     {{{1, Root3, 2, 30, 60, 90}, Root3 / 2, Right, Scalene}}},
    {"angles B and C with side b", {"", "4", "", "", "30", "30"},
     {{{4 * Root3, 4, 4, 120, 30, 30}, 4 * Root3, Obtuse, Isosceles}}},
    {"more given than needed, agreeing", {"3", "4", "5", "", "", "90"},
     {{{3, 4, 5, 36.86989764584402, 53.13010235415598, 90}, 6, Right, Scalene}}},
    {"more given than needed, rounded as a pupil writes it", {"3", "4", "5", "36.87", "53.13", "90"},
     {{{3, 4, 5, 36.86989764584402, 53.13010235415598, 90}, 6, Right, Scalene}}},
    {"the third side picks one of the two triangles", {"7", "10", "3.761274552278027", "30", "", ""},
     {{{7, 10, 3.761274552278027, 30, 134.415308597193, 15.58469140280701}, 9.403186380695066, Obtuse, Scalene}}},
    {"comma as the separator", {"1,5", "2", "2,5", "", "", ""},
     {{{1.5, 2, 2.5, 36.86989764584402, 53.13010235415598, 90}, 1.5, Right, Scalene}}, ","},
    {"a point where the separator is a comma", {"1.5", "2", "2.5", "", "", ""},
     {{{1.5, 2, 2.5, 36.86989764584402, 53.13010235415598, 90}, 1.5, Right, Scalene}}, ","},
    {"spaces around the numbers and blank fields", {" 3", "4 ", "  5  ", "  ", "", ""},
     {{{3, 4, 5, 36.86989764584402, 53.13010235415598, 90}, 6, Right, Scalene}}},
    {"tiny, still representable", {"3e-100", "4e-100", "5e-100", "", "", ""},
     {{{3e-100, 4e-100, 5e-100, 36.86989764584402, 53.13010235415598, 90}, 6e-200, Right, Scalene}}},
    {"large, still representable", {"3e100", "4e100", "5e100", "", "", ""},
     {{{3e100, 4e100, 5e100, 36.86989764584402, 53.13010235415598, 90}, 6e200, Right, Scalene}}},
};

// The tolerance is relative, one part in 1e9, because the table spans areas from 6e-200 to 6e200.
// An absolute one would accept anything for the tiny triangles and be too strict for the large
// ones. An expected value of 0 would demand an exact match.
void expectNear(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

TEST(TriangleSolverTest, SolvesKnownTriangles)
{
    for (const KnownCase& k : KnownCases) {
        SCOPED_TRACE(k.name);
        const Solution s = solve(k.texts, k.separator);
        EXPECT_EQ(s.message, "");
        // Stops the test before the loop below indexes both lists by the same t.
        ASSERT_EQ(s.triangles.size(), k.triangles.size());
        // A field that holds only spaces counts as not given, just like an empty one. The row with
        // blank fields relies on this.
        for (int n = 0; n < PartCount; ++n)
            EXPECT_EQ(s.given[n], !k.texts[n].empty() && k.texts[n].find_first_not_of(' ') != std::string::npos)
                << partName(n);
        for (std::size_t t = 0; t < k.triangles.size(); ++t) {
            const ExpectedTriangle& e = k.triangles[t];
            const Triangle& got = s.triangles[t];
            for (int n = 0; n < PartCount; ++n)
                expectNear(got.parts[n], e.parts[n], std::string(partName(n)) + " of triangle " + std::to_string(t));
            expectNear(got.measures.area, e.area, "area");
            expectNear(got.measures.perimeter, e.parts[0] + e.parts[1] + e.parts[2], "perimeter");
            // Each height is twice the area over its side: for 3-4-5 with area 6 that is 12/3 = 4,
            // 12/4 = 3 and 12/5 = 2.4.
            for (int side = 0; side < 3; ++side)
                expectNear(got.measures.heights[side], 2 * e.area / e.parts[side], "height");
            // The inradius is the area over half the perimeter, for 3-4-5 6/6 = 1.
            const double semi = (e.parts[0] + e.parts[1] + e.parts[2]) / 2;
            expectNear(got.measures.inradius, e.area / semi, "inradius");
            // The product of the sides over four times the area, for 3-4-5 60/24 = 2.5. For the
            // large row the product is 6e301, still below the double limit of about 1.8e308; sides
            // much larger than that would overflow in this expectation itself.
            expectNear(got.measures.circumradius, e.parts[0] * e.parts[1] * e.parts[2] / (4 * e.area), "circumradius");
            EXPECT_EQ(got.measures.angleKind, e.angleKind);
            EXPECT_EQ(got.measures.sideKind, e.sideKind);
        }
    }
}

// Checks the measures against numbers worked out by hand, whereas the table test derives its
// expectations from the sides and the area by formula.
TEST(TriangleSolverTest, MeasuresOfThe345AndTheEquilateralTriangle)
{
    // at(0) throws when the solver refuses the input, so the test fails cleanly instead of reading
    // past an empty list. The triangle is copied, so it outlives the temporary solution.
    const Triangle right = solve({"3", "4", "5", "", "", ""}, ".").triangles.at(0);
    EXPECT_DOUBLE_EQ(right.measures.perimeter, 12);
    // Heights are indexed by the side they stand on, so the first one, on a = 3, is the longest.
    EXPECT_NEAR(right.measures.heights[0], 4, 1e-12);
    EXPECT_NEAR(right.measures.heights[1], 3, 1e-12);
    EXPECT_NEAR(right.measures.heights[2], 2.4, 1e-12);
    EXPECT_NEAR(right.measures.inradius, 1, 1e-12);
    EXPECT_NEAR(right.measures.circumradius, 2.5, 1e-12);

    const Triangle equilateral = solve({"2", "2", "2", "", "", ""}, ".").triangles.at(0);
    // The wider tolerance matches the expected area, which is written with only eight digits.
    EXPECT_NEAR(equilateral.measures.area, 1.7320508, 1e-7);
    // For an equilateral triangle of side 2 the inradius is 2 / (2√3) = 1/√3 and the circumradius
    // is twice that.
    EXPECT_NEAR(equilateral.measures.inradius, 1 / Root3, 1e-12);
    EXPECT_NEAR(equilateral.measures.circumradius, 2 / Root3, 1e-12);
}

// The message is compared in full, so a change of wording in the solver has to be repeated in the
// table.
struct RefusedCase {
    Texts texts;
    const char* message;
};

// Limits are tested at the exact value: an angle of 0 or 180, two angles adding up to 180, and
// sides 1, 2, 3. Where data conflict, the message names the part that disagrees with a triangle
// found from the others. For a = 7, b = 10, A = 30, B = 60 the angles and a require b = 7 * sin
// 60° / sin 30° ≈ 12.12, so b is named. For sides 1 and 2 with C = 90, A would be about 26.57 and
// not 30, so A is named.
const RefusedCase RefusedCases[] = {
    {{"abc", "4", "5", "", "", ""}, "В поле «сторона a» не число."},
    {{"3", "4", "5", "", "NaN", ""}, "В поле «угол B» не число."},
    {{"3", "4", "1e400", "", "", ""}, "В поле «сторона c» не число."},
    {{"3", "4", "5", "", "", "inf"}, "В поле «угол C» не число."},
    {{"3", "4", "5", "1..2", "", ""}, "В поле «угол A» не число."},
    {{"3", "0", "5", "", "", ""}, "Сторона b должна быть больше 0."},
    {{"-3", "4", "5", "", "", ""}, "Сторона a должна быть больше 0."},
    {{"3", "4", "", "", "", "180"}, "Угол C должен быть больше 0° и меньше 180°."},
    {{"3", "4", "", "0", "", ""}, "Угол A должен быть больше 0° и меньше 180°."},
    {{"3", "", "", "", "-30", "40"}, "Угол B должен быть больше 0° и меньше 180°."},
    {{"3", "", "", "100", "80", ""}, "Сумма углов A и B должна быть меньше 180°."},
    {{"", "", "3", "", "120", "70"}, "Сумма углов B и C должна быть меньше 180°."},
    {{"1", "2", "3", "", "", ""},
     "Таких сторон у треугольника не бывает: каждая сторона должна быть меньше суммы двух других."},
    {{"1", "10", "2", "", "", ""},
     "Таких сторон у треугольника не бывает: каждая сторона должна быть меньше суммы двух других."},
    {{"", "", "", "", "", ""}, "Мало данных: введите не меньше трёх величин, среди них хотя бы одну сторону."},
    {{"3", "", "", "", "40", ""}, "Мало данных: введите не меньше трёх величин, среди них хотя бы одну сторону."},
    {{"3", "4", "", "", "", ""}, "Мало данных: введите не меньше трёх величин, среди них хотя бы одну сторону."},
    {{"", "", "", "60", "60", "60"}, "По одним углам размеры треугольника не найти: введите хотя бы одну сторону."},
    {{"3", "4", "5", "", "", "80"}, "Данные противоречат друг другу: угол C не согласуется с остальными величинами."},
    {{"3", "4", "5.1", "", "", "90"}, "Данные противоречат друг другу: угол C не согласуется с остальными величинами."},
    {{"7", "10", "", "30", "60", ""}, "Данные противоречат друг другу: сторона b не согласуется с остальными величинами."},
    {{"1", "2", "", "30", "60", "90"}, "Данные противоречат друг другу: угол A не согласуется с остальными величинами."},
    {{"2", "", "", "60", "60", "61"}, "Данные противоречат друг другу: угол C не согласуется с остальными величинами."},
    {{"3", "10", "", "30", "", ""}, "Такого треугольника нет: сторона a слишком коротка, чтобы замкнуть треугольник."},
    {{"5", "7", "", "120", "", ""}, "Такого треугольника нет: сторона a слишком коротка, чтобы замкнуть треугольник."},
    {{"", "5", "5", "", "", "90"}, "Такого треугольника нет: сторона c слишком коротка, чтобы замкнуть треугольник."},
    {{"1e308", "1e308", "1e308", "", "", ""}, "Числа слишком велики или слишком малы: треугольник не вычислить."},
    {{"1e-308", "1e-308", "1e-308", "", "", ""}, "Числа слишком велики или слишком малы: треугольник не вычислить."},
    {{"1e308", "", "", "30", "30", ""}, "Числа слишком велики или слишком малы: треугольник не вычислить."},
    // a triangle that is a line: its area is below the rounding of the values
    {{"1", "1", "", "", "", "179.9999999999"},
     "Такого треугольника нет: он вырождается в отрезок, его площадь меньше точности вычислений."},
    {{"1", "", "", "1e-9", "1e-9", ""},
     "Такого треугольника нет: он вырождается в отрезок, его площадь меньше точности вычислений."},
    {{"1e5", "1", "", "1e-9", "", ""},
     "Такого треугольника нет: он вырождается в отрезок, его площадь меньше точности вычислений."},
    {{"1", "", "", "0.0000000001", "0.0000000001", ""},
     "Такого треугольника нет: он вырождается в отрезок, его площадь меньше точности вычислений."},
};

TEST(TriangleSolverTest, RefusesBadInputWithItsMessage)
{
    for (const RefusedCase& k : RefusedCases) {
        const Solution s = solve(k.texts, ".");
        // The six fields are printed on failure because these rows have no name of their own.
        EXPECT_EQ(s.message, k.message) << k.texts[0] << "|" << k.texts[1] << "|" << k.texts[2] << "|"
                                        << k.texts[3] << "|" << k.texts[4] << "|" << k.texts[5];
        // A refusal must not leave a partly solved triangle beside its message.
        EXPECT_TRUE(s.triangles.empty());
    }
}

// Every mix of extreme values either solves to finite parts or is refused
// with a message; none crashes or loops.
TEST(TriangleSolverTest, ExtremeValuesAreSolvedOrRefused)
{
    // Picked to overflow, underflow, be no number at all, or come very close to 90 and 180
    // degrees; 4.9e-324 is the smallest positive double. Each value is used both as a side and as
    // an angle. Four nested loops over 8 values with 4 layouts make 8 * 8 * 8 * 8 * 4 = 16384
    // calls of solve, so each value added here costs noticeably more time.
    const char* const values[] = {"", "1e308", "1e-308", "4.9e-324", "NaN", "1", "179.999999999", "89.9999999999"};
    std::size_t solved = 0;
    for (const char* a : values)
        for (const char* b : values)
            for (const char* angle : values)
                for (const char* other : values) {
                    // One layout for each way to fix a triangle: two sides and an angle opposite
                    // one of them, two sides and the angle between, a side and two angles, and
                    // three sides.
                    const Texts layouts[] = {{a, b, "", angle, "", ""}, {a, b, "", "", "", angle},
                                             {a, "", "", angle, other, ""}, {a, b, other, "", "", ""}};
                    for (const Texts& texts : layouts) {
                        const Solution s = solve(texts, ".");
                        // The two flags must differ: either there are triangles and no message, or
                        // a message and no triangles. Both at once, or neither, fails.
                        EXPECT_NE(s.triangles.empty(), s.message.empty());
                        for (const Triangle& t : s.triangles) {
                            ++solved;
                            // Underflow to 0 is as wrong as overflow: a solved triangle may not
                            // have a vanished side or angle. A NaN fails the isfinite check.
                            for (double part : t.parts)
                                EXPECT_TRUE(std::isfinite(part) && part > 0);
                            EXPECT_TRUE(std::isfinite(t.measures.area) && t.measures.area > 0);
                        }
                    }
                }
    // Without this the test would also pass if the solver refused everything, since the checks
    // inside the loop over triangles would never run.
    EXPECT_GT(solved, 0u);
}

TEST(TriangleSolverTest, LaysTheTriangleOutFromItsParts)
{
    const Solution right = solve({"3", "4", "5", "", "", ""}, ".");
    // The solution itself says which vertex goes to the origin and which lies on the axis, and
    // both are passed on to layOut. The points come back in the order A, B, C.
    const auto at = layOut(right.triangles.at(0), right.originVertex, right.axisVertex);
    // A at the origin, B along the axis at c = 5, C above at b = 4 from A.
    EXPECT_NEAR(at[0].x, 0, 1e-12);
    EXPECT_NEAR(at[1].x, 5, 1e-12);
    EXPECT_NEAR(at[1].y, 0, 1e-12);
    // cos A = 4/5 and sin A = 3/5 here, so C lies at 4 * 0.8 = 3.2 along the axis and 4 * 0.6 =
    // 2.4 above it.
    EXPECT_NEAR(at[2].x, 3.2, 1e-12);
    EXPECT_NEAR(at[2].y, 2.4, 1e-12);

    // Both triangles of the ambiguous case share A and C; B moves along AB.
    const Solution two = solve({"7", "10", "", "30", "", ""}, ".");
    // Both triangles are indexed next, so the count has to be certain first.
    ASSERT_EQ(two.triangles.size(), 2u);
    const auto first = layOut(two.triangles[0], two.originVertex, two.axisVertex);
    const auto second = layOut(two.triangles[1], two.originVertex, two.axisVertex);
    // C depends only on b = 10 and A = 30, which the two solutions share: x = 10 * cos 30° ≈ 8.66
    // and y = 5.
    EXPECT_NEAR(first[2].x, second[2].x, 1e-12);
    EXPECT_NEAR(first[2].y, second[2].y, 1e-12);
    // B sits at distance c from A, and the two positions lie equally far on either side of the
    // foot of C: (13.559 + 3.761) / 2 ≈ 8.66.
    EXPECT_NEAR(first[1].x, 13.559233523410743, 1e-9);
    EXPECT_NEAR(second[1].x, 3.761274552278027, 1e-9);
    EXPECT_NEAR(first[1].y, 0, 1e-12);
}

// Values are shown with at most 12 significant digits, fewer than the 15 at which errors of the
// calculation could surface. 89.99999999999997 therefore reads 90, and 0.1 + 0.2, which is
// slightly above 0.3 as a double, reads 0,3.
TEST(TriangleSolverTest, WritesValuesAsDecimalTextWithoutRoundingNoise)
{
    struct {
        double value;
        const char* separator;
        const char* text;
    } const cases[] = {
        {36.86989764584402, ".", "36.8698976458"},
        {1.7320508075688772, ",", "1,73205080757"},
        {89.99999999999997, ".", "90"},
        {4.999999999999999, ".", "5"},
        {6e-200, ".", "6E-200"},
        {0.1 + 0.2, ",", "0,3"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(valueText(k.value, k.separator), k.text) << k.value;
}

}  // namespace
}  // namespace velkor::triangle
