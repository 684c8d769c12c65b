// Plotting without a window: the function kinds, reading an x range, the
// view of a field, tick steps and the sampling of curves into lines.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "plot.h"

namespace velkor::plot {
namespace {

// Tests the plotting arithmetic with plain numbers, from evaluating a function to the lines drawn
// for it. makeView turns settings and a field size into an x and a y scale; ticks reads one scale,
// and trace samples a function over both and returns polylines in pixels. Many tests share the
// default view of 722 by 298 pixels, where x runs from -10 to 10, one unit is 36.1 pixels and the
// origin lies at (361, 149). Pixel rows grow downwards, so a larger y value has a smaller pixel
// coordinate.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// termCount is the number of values given, so zeros at the end count as terms: {1, 0, 0} is x²,
// not the constant 1. The number of values is not checked against the size of the coefficients.
Function make(FunctionKind kind, std::initializer_list<double> values)
{
    Function f;
    f.kind = kind;
    std::size_t i = 0;
    for (const double v : values)
        f.coefficients[i++] = v;
    f.termCount = static_cast<int>(values.size());
    return f;
}

TEST(PlotFunction, EachKindUsesItsCoefficients)
{
    // termCount keeps its default here. The expected 1048575 is 2^20 - 1, the sum of all twenty
    // powers of 2, so the default has to cover every coefficient.
    Function twenty;
    twenty.kind = FunctionKind::Polynomial;
    twenty.coefficients.fill(1.0);
    struct Case {
        const char* name;
        Function f;
        double x;
        double y;
    };
    // Coefficients run from the highest power down: {2, 0, 3} at 5 is 2 * 25 + 0 * 5 + 3 = 53. The
    // sine is c0 * sin(c1 * x + c2) + c3, so x = 0.5 gives the argument 3 * 0.5 + 1 = 2.5.
    const Case cases[] = {
        {"linear 10x + 15", make(FunctionKind::Linear, {10, 15}), 2, 35},
        {"linear ignores c2", make(FunctionKind::Linear, {1, 1, 100}), 3, 4},
        {"quadratic", make(FunctionKind::Quadratic, {2, -3, 1}), 4, 21},
        {"quadratic ignores c3", make(FunctionKind::Quadratic, {1, 0, 0, 7}), -3, 9},
        {"polynomial with a zero inside", make(FunctionKind::Polynomial, {2, 0, 3}), 5, 53},
        // the zeros at the end are terms too: 1;0;0 is x², 1;0;-3;0 is x³ - 3x
        {"polynomial x squared", make(FunctionKind::Polynomial, {1, 0, 0}), 3, 9},
        {"polynomial x cubed minus 3x", make(FunctionKind::Polynomial, {1, 0, -3, 0}), 2, 2},
        {"polynomial with two zeros inside", make(FunctionKind::Polynomial, {1, 0, 0, -8}), 2, 0},
        {"polynomial of one coefficient", make(FunctionKind::Polynomial, {7}), 100, 7},
        {"polynomial of zeros", make(FunctionKind::Polynomial, {}), 3, 0},
        {"polynomial of 20 ones", twenty, 2, 1048575},
        {"sine", make(FunctionKind::Sine, {2, 3, 1, 4}), 0.5, 2 * std::sin(2.5) + 4},
        {"sine of pi", make(FunctionKind::Sine, {1, 1, 0, 0}), std::numbers::pi, std::sin(std::numbers::pi)},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(evaluate(k.f, k.x), k.y) << k.name;
}

TEST(PlotFunction, OverflowGivesANonFiniteValueAndNoFault)
{
    EXPECT_EQ(evaluate(make(FunctionKind::Quadratic, {1e308, 0, 0}), 10), Inf);
    EXPECT_EQ(evaluate(make(FunctionKind::Polynomial, {1e308, 1, 0}), 10), Inf);
    // Infinity minus infinity is NaN, while a finite value minus infinity is -infinity. The check
    // therefore accepts an infinite or NaN result and rejects a finite one.
    EXPECT_TRUE(std::isnan(evaluate(make(FunctionKind::Linear, {1e308, -1e308}), 1e10) - Inf));
    // The argument 1e308 * 1e10 overflows to infinity, and the sine of infinity is NaN.
    EXPECT_TRUE(std::isnan(evaluate(make(FunctionKind::Sine, {1, 1e308, 0, 0}), 1e10)));
    EXPECT_STREQ(kindName(FunctionKind::Linear), "Линейная");
    EXPECT_STREQ(kindName(FunctionKind::Quadratic), "Квадратичная");
    EXPECT_STREQ(kindName(FunctionKind::Polynomial), "Многочлен");
    EXPECT_STREQ(kindName(FunctionKind::Sine), "Синусоида");
}

TEST(PlotRange, NumbersWithTheEndAboveTheStart)
{
    struct Case {
        const char* from;
        const char* to;
        const char* separator;
        RangeError error;
        double fromValue, toValue;
    };
    // Only the given separator counts as the decimal mark, so -1.5 is no number when it is a
    // comma. 1E400 lies beyond the double range and is refused as not a number, and an empty range
    // such as 5 to 5 is refused like a reversed one.
    const Case cases[] = {
        {"-10", "10", ".", RangeError::None, -10, 10},
        {"-1,5", "2,25", ",", RangeError::None, -1.5, 2.25},
        {"0", "1E-300", ".", RangeError::None, 0, 1e-300},
        {"abc", "10", ".", RangeError::FromNotNumber, 0, 0},
        {"", "10", ".", RangeError::FromNotNumber, 0, 0},
        {"-1.5", "2", ",", RangeError::FromNotNumber, 0, 0},
        {"1", "x", ".", RangeError::ToNotNumber, 0, 0},
        {"1", "1E400", ".", RangeError::ToNotNumber, 0, 0},
        {"5", "5", ".", RangeError::EndNotAboveStart, 0, 0},
        {"5", "-5", ".", RangeError::EndNotAboveStart, 0, 0},
    };
    for (const Case& k : cases) {
        const RangeReading r = readRange(k.from, k.to, k.separator);
        EXPECT_EQ(r.error, k.error) << k.from << " .. " << k.to;
        // The limits are compared for accepted ranges only; the zeros in the other rows are
        // fillers and promise nothing about from and to after an error.
        if (k.error == RangeError::None) {
            EXPECT_EQ(r.from, k.fromValue);
            EXPECT_EQ(r.to, k.toValue);
            EXPECT_STREQ(rangeErrorText(r.error), "");
        } else {
            EXPECT_STRNE(rangeErrorText(r.error), "") << k.from << " .. " << k.to;
        }
    }
}

TEST(PlotView, DefaultViewCrossesInTheMiddleWithTheSameUnitBothWays)
{
    struct Case {
        int w, h;
    };
    // Odd sizes matter because k.w / 2 is an integer division: a width of 721 puts the axis on
    // pixel 360, not 360.5.
    for (const Case k : {Case{722, 298}, Case{721, 297}, Case{1920, 1080}, Case{101, 30}}) {
        const View v = makeView(ViewSettings{}, k.w, k.h);
        EXPECT_EQ(axisPixel(v.x), k.w / 2) << k.w;
        EXPECT_EQ(axisPixel(v.y), k.h / 2) << k.h;
        EXPECT_NEAR(v.x.pixelOf(0), k.w / 2, 1e-9);
        EXPECT_NEAR(v.y.pixelOf(0), k.h / 2, 1e-9);
        EXPECT_NEAR(v.x.pixelsPerUnit(), k.w / 20.0, 1e-9);
        // The y scale also comes from the width, k.w / 20 for the 20 units from -10 to 10. The
        // height only decides how much of y is visible.
        EXPECT_NEAR(v.y.pixelsPerUnit(), k.w / 20.0, 1e-9);
    }
    const View v = makeView(ViewSettings{}, 722, 298);
    for (int k = -4; k <= 4; ++k) {
        EXPECT_NEAR(v.x.pixelOf(k), 361 + 36.1 * k, 1e-9);
        EXPECT_NEAR(v.y.pixelOf(k), 149 - 36.1 * k, 1e-9);
        EXPECT_NEAR(v.x.valueAt(361 + 36.1 * k), k, 1e-12);
    }
    EXPECT_NEAR(v.x.pixelOf(-10), 0, 1e-9);
    EXPECT_NEAR(v.x.pixelOf(10), 722, 1e-9);
}

TEST(PlotView, AnOtherRangeAndAFittedHeight)
{
    // 0 to 20: the vertical axis at the left edge.
    const View right = makeView(ViewSettings{0, 20, YScale::SameAsX}, 400, 200);
    EXPECT_EQ(axisPixel(right.x), 0);
    EXPECT_NEAR(right.x.pixelOf(20), 400, 1e-9);
    // 100 to 200: x = 0 lies far to the left; the axis stays on the field.
    EXPECT_EQ(axisPixel(makeView(ViewSettings{100, 200, YScale::SameAsX}, 400, 200).x), 0);
    // The axis is held on the last column, 399 of a field 400 wide, because x = 0 lies beyond the
    // right edge.
    EXPECT_EQ(axisPixel(makeView(ViewSettings{-200, -100, YScale::SameAsX}, 400, 200).x), 399);

    const Function square = make(FunctionKind::Quadratic, {1, 0, 0});
    const View fitted = makeView(ViewSettings{-10, 10, YScale::Fitted}, 400, 200, std::span(&square, 1));
    // 0 to 100 with 5 % of room above and below.
    EXPECT_NEAR(fitted.y.first, 105, 1e-9);
    // first belongs to the top edge and last to the bottom edge, so on the y scale first is the
    // larger number.
    EXPECT_NEAR(fitted.y.last, -5, 1e-9);
    EXPECT_GT(fitted.y.pixelOf(100), 0);
    EXPECT_LT(fitted.y.pixelOf(0), 200);

    // A constant function has no height, and 5 % of nothing adds no room. The view still needs a
    // range around 3, as a scale of zero extent would divide by zero.
    const Function constant = make(FunctionKind::Linear, {0, 3});
    const View flat = makeView(ViewSettings{-10, 10, YScale::Fitted}, 400, 200, std::span(&constant, 1));
    EXPECT_GT(flat.y.first, 3);
    EXPECT_LT(flat.y.last, 3);

    // Nothing finite to fit: the same scale as x.
    const Function nowhere = make(FunctionKind::Quadratic, {1e308, 0, 0});
    // 1e308 * x² overflows at every x from 100 to 200. The expected scale is that of x, 400 pixels
    // / 100 units = 4, with y = 0 in the middle of the 200 rows.
    const View fallback = makeView(ViewSettings{100, 200, YScale::Fitted}, 400, 200, std::span(&nowhere, 1));
    EXPECT_NEAR(fallback.y.pixelsPerUnit(), 4, 1e-9);
    EXPECT_NEAR(fallback.y.pixelOf(0), 100, 1e-9);
}

TEST(PlotTicks, OneTwoOrFiveTimesAPowerOfTenAtLeastTwentyPixelsApart)
{
    struct Case {
        double pixelsPerUnit;
        double step;
    };
    // The smallest step that reaches 20 pixels wins: at 20 pixels per unit 1 is enough, at 19.99
    // it is just too narrow and 2 is taken. At 3.9, a step of 5 gives 19.5 pixels, so the step
    // becomes 10.
    const Case cases[] = {
        {36.1, 1}, {20, 1}, {19.99, 2}, {10, 2}, {5, 5}, {4, 5}, {3.9, 10}, {1, 20},
        {0.001, 20000}, {100, 0.2}, {3000, 0.01}, {1e12, 2e-11},
    };
    for (const Case& k : cases) {
        const Scale s{0, 1000 / k.pixelsPerUnit, 1000};
        const double step = tickStep(s);
        // The ratio is compared, not the difference, so one tolerance serves steps from 2e-11 to
        // 20000.
        EXPECT_NEAR(step / k.step, 1, 1e-9) << k.pixelsPerUnit;
        EXPECT_GE(step * k.pixelsPerUnit, 20 - 1e-6);
    }
    const View v = makeView(ViewSettings{}, 722, 298);
    const std::vector<Tick> xs = ticks(v.x);
    ASSERT_EQ(xs.size(), 20u);  // −10 .. 10 without 0
    EXPECT_EQ(xs.front().value, -10);
    EXPECT_EQ(xs.back().value, 10);
    for (const Tick& t : xs)
        EXPECT_NEAR(t.pixel, 361 + 36.1 * t.value, 1e-9);
    const std::vector<Tick> ys = ticks(v.y);
    // 149 pixels above and below the origin hold 149 / 36.1 = 4.13 units, so the whole numbers end
    // at 4 on either side.
    ASSERT_EQ(ys.size(), 8u);  // −4 .. 4 without 0
    for (const Tick& t : ys)
        EXPECT_NEAR(t.pixel, 149 - 36.1 * t.value, 1e-9);
}

View defaultView() { return makeView(ViewSettings{}, 722, 298); }

// Gives the pixel row of the drawn lines at a column that may lie between two points, by linear
// interpolation in the first segment that spans it.
double lineAt(const std::vector<Polyline>& lines, double column)
{
    for (const Polyline& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            if (line[i - 1].x <= column && column <= line[i].x) {
                // A vertical segment has no width; taking t = 0 there avoids dividing zero by zero
                // and returns the segment's first point.
                const double t = line[i].x == line[i - 1].x ? 0 : (column - line[i - 1].x) / (line[i].x - line[i - 1].x);
                return line[i - 1].y + (line[i].y - line[i - 1].y) * t;
            }
    // No segment spans the column. NaN makes an EXPECT_NEAR on the result fail, so a gap cannot
    // pass for a drawn point.
    return NaN;
}

TEST(PlotTrace, EveryColumnIsSampled)
{
    // A slope of 0.1 reaches only 36.1 pixels from the middle at either end, so nothing is cut and
    // each column keeps its sample. Both edges count, which makes 723 points for a width of 722.
    const Function gentle = make(FunctionKind::Linear, {0.1, 0});
    const std::vector<Polyline> lines = trace(gentle, defaultView());
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 723u);
    for (int column = 0; column <= 722; ++column) {
        EXPECT_EQ(lines[0][std::size_t(column)].x, column);
        EXPECT_NEAR(lines[0][std::size_t(column)].y, 149 - 3.61 * (column - 361) / 36.1, 1e-9);
    }
}

TEST(PlotTrace, ALineIsCutJustBeyondTheEdgeItCrosses)
{
    const std::vector<Polyline> lines = trace(make(FunctionKind::Linear, {1, 0}), defaultView());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].front().y, 300);  // bottom edge + 2
    EXPECT_EQ(lines[0].back().y, -2);
    // With slope 1 and equal scales the line moves one row per column. From row 149 to the cut at
    // -2 or 300 it is 151 rows, hence 151 columns.
    EXPECT_NEAR(lines[0].front().x, 361 - 151, 1e-9);
    EXPECT_NEAR(lines[0].back().x, 361 + 151, 1e-9);
    for (int k = -4; k <= 4; ++k)
        EXPECT_NEAR(lineAt(lines, 361 + 36.1 * k), 149 - 36.1 * k, 1e-9);
}

TEST(PlotTrace, APoleLeavesAGapAndTheLineGoesOnAfterIt)
{
    const View v = defaultView();
    // The pole falls on pixel 397.1, between two columns, so no sample hits it. The values on its
    // two sides have opposite signs, and joining them would draw a false vertical line.
    const double pole = v.x.pixelOf(1.0);
    const std::vector<Polyline> lines = trace([](double x) { return 1 / (x - 1); }, v);
    bool left = false, right = false;
    for (const Polyline& line : lines) {
        const bool before = line.front().x < pole;
        for (const Point& p : line)
            EXPECT_EQ(p.x < pole, before) << "a line across the pole";
        (before ? left : right) = true;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST(PlotTrace, NotFiniteStretchBreaksTheLineAtItsEnds)
{
    const View v = defaultView();
    // Inf * 0 is NaN. The bounds are strict, so the function is still finite at 1 and at 3
    // themselves.
    const auto f = [](double x) { return x > 1 && x < 3 ? Inf * 0 : x / 4; };
    const std::vector<Polyline> lines = trace(f, v);
    ASSERT_EQ(lines.size(), 2u);
    // x = 1 is pixel 397.1, off the column grid. A tolerance of 0.01 can only be met if trace
    // narrows down the break between two columns instead of stopping at the last finite sample.
    EXPECT_NEAR(lines[0].back().x, v.x.pixelOf(1), 0.01);
    EXPECT_NEAR(lines[1].front().x, v.x.pixelOf(3), 0.01);
    EXPECT_EQ(lines[0].front().x, 0);
    EXPECT_EQ(lines[1].back().x, 722);
}

TEST(PlotTrace, ASteepLineBetweenTwoColumnsIsStillDrawn)
{
    // No column's sample lies inside, but the line crosses the view.
    const View v = defaultView();
    // The zero lies at pixel 361.47. Column 361 gives -13000 and column 362 about +14700, both far
    // outside the visible ±4.13, so only the change of sign between them reveals the crossing.
    const std::vector<Polyline> lines = trace([](double x) { return 1e6 * (x - 0.013); }, v);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].front().x, v.x.pixelOf(0.013), 0.01);
    // The smaller and larger ends are compared, so the test does not depend on the direction in
    // which the segment is stored.
    EXPECT_EQ(std::min(lines[0].front().y, lines[0].back().y), -2);
    EXPECT_EQ(std::max(lines[0].front().y, lines[0].back().y), 300);
}

TEST(PlotTrace, NoInputBreaksIt)
{
    // The ranges strain the scale arithmetic: a width of the smallest positive double, a width of
    // 2e308 that overflows, and limits near 1e16, where neighbouring doubles are 2 apart and no
    // value lies between the ends.
    const ViewSettings ranges[] = {
        {}, {0, 5e-324, YScale::SameAsX}, {-1e308, 1e308, YScale::SameAsX}, {1e16, 1e16 + 2, YScale::SameAsX},
        {-1e308, 1e308, YScale::Fitted}, {-10, 10, YScale::Fitted}, {1e300, 1.7e308, YScale::Fitted},
    };
    const Coefficients lists[] = {
        {1e308, 1e308, 1e308, 1e308}, {-1e308, 1e308, -1e308, 1e308, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1e308},
        {}, {4.9e-324, -4.9e-324, 1, 1e-308}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const ViewSettings& range : ranges)
        for (const Coefficients& c : lists)
            for (const FunctionKind kind : AllKinds) {
                // termCount is left at its default, so the polynomial kind uses the whole list,
                // including the zeros that fill it up.
                const Function f{kind, c};
                const View v = makeView(range, 722, 298, std::span(&f, 1));
                // Ticks at least 20 pixels apart bound their number: 722 / 20 + 3 allows 39 on the
                // x scale. A step lost to rounding would show up here as a flood of ticks.
                for (const Scale& s : {v.x, v.y})
                    EXPECT_LE(ticks(s).size(), std::size_t(s.length / 20 + 3));
                for (const Polyline& line : trace(f, v))
                    for (const Point& p : line) {
                        // ASSERT ends the test at the first bad point; with EXPECT one bad
                        // combination could report hundreds of failures. The row limits are the
                        // field's edges plus the 2 pixels by which trace overshoots before it
                        // cuts.
                        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                        ASSERT_GE(p.y, -2);
                        ASSERT_LE(p.y, 300);
                        ASSERT_GE(p.x, 0);
                        ASSERT_LE(p.x, 722);
                    }
            }
}

}  // namespace
}  // namespace velkor::plot
