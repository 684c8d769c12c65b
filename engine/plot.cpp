/*
 * Evaluates simple function kinds, chooses the visible x and y ranges, places axis marks and turns
 * a curve into polylines in pixel coordinates. makeView builds a View of two Scales, and
 * axisPixel, ticks and trace then work from those scales, so the view has to exist first. The y
 * scale runs from the top value down, so pixel row 0 is the top. NaN marks a gap throughout:
 * evaluate's non-finite results are left out of the fitted range and break the traced line. Tracer
 * samples once per pixel column and bisects between columns where the curve enters, leaves or
 * breaks off.
 */
#include "plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text_forms.h"

namespace velkor::plot {
namespace {

constexpr double Largest = std::numeric_limits<double>::max();

// Horner's rule over the first `count` coefficients.
double horner(const Coefficients& c, int count, double x)
{
    // The highest power comes first: coefficients 2, 3, 4 at x = 10 give 2, then 23, then 234. A
    // count of 0 gives 0.
    double y = 0.0;
    for (int i = 0; i < count; ++i)
        y = y * x + c[static_cast<std::size_t>(i)];
    return y;
}

double clampToFinite(double v)
{
    // NaN has to be caught first, since std::clamp would hand it back unchanged; infinities become
    // the largest finite double of their sign.
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -Largest, Largest);
}

}  // namespace

const char* kindName(FunctionKind kind)
{
    switch (kind) {
    case FunctionKind::Linear: return "Линейная";
    case FunctionKind::Quadratic: return "Квадратичная";
    case FunctionKind::Polynomial: return "Многочлен";
    case FunctionKind::Sine: return "Синусоида";
    }
    return "";
}

double evaluate(const Function& function, double x)
{
    const Coefficients& c = function.coefficients;
    switch (function.kind) {
    case FunctionKind::Linear: return horner(c, 2, x);
    case FunctionKind::Quadratic: return horner(c, 3, x);
    // The clamp keeps horner inside the coefficient array whatever termCount holds.
    case FunctionKind::Polynomial: return horner(c, std::clamp(function.termCount, 0, CoefficientCount), x);
    case FunctionKind::Sine: return c[0] * std::sin(c[1] * x + c[2]) + c[3];
    }
    return std::numeric_limits<double>::quiet_NaN();
}

RangeReading readRange(std::string_view fromText, std::string_view toText, std::string_view separator)
{
    RangeReading reading;
    const std::optional<double> from = parseDecimal(fromText, separator);
    const std::optional<double> to = parseDecimal(toText, separator);
    // The start is checked before the end, so when neither parses the start is reported. The
    // negated comparison also rejects NaN, and from and to are filled in only on success.
    if (!from)
        reading.error = RangeError::FromNotNumber;
    else if (!to)
        reading.error = RangeError::ToNotNumber;
    else if (!(*to > *from))
        reading.error = RangeError::EndNotAboveStart;
    else {
        reading.from = *from;
        reading.to = *to;
    }
    return reading;
}

const char* rangeErrorText(RangeError error)
{
    switch (error) {
    case RangeError::None: return "";
    case RangeError::FromNotNumber: return "Начало диапазона x — не число.";
    case RangeError::ToNotNumber: return "Конец диапазона x — не число.";
    case RangeError::EndNotAboveStart: return "Конец диапазона x должен быть больше начала.";
    }
    return "";
}

// The span may be beyond the range of a double (−1E308 to 1E308): then the
// halves are used.
double Scale::pixelOf(double value) const
{
    // From -1E308 to 1E308 the span overflows to infinity, while the halves give 5E307 / 1E308 for
    // value 0, the middle pixel. A scale whose first exceeds its last works too, because both
    // differences change sign.
    const double span = last - first;
    if (std::isfinite(span))
        return length * ((value - first) / span);
    return length * ((value / 2 - first / 2) / (last / 2 - first / 2));
}

double Scale::valueAt(double pixel) const
{
    const double part = pixel / length;
    const double span = last - first;
    if (std::isfinite(span))
        return first + span * part;
    return first + ((last / 2 - first / 2) * part) * 2;
}

double Scale::pixelsPerUnit() const
{
    // The absolute value keeps the result positive for a y scale, which runs from high to low.
    const double span = last - first;
    if (std::isfinite(span))
        return length / std::fabs(span);
    return (length / 2.0) / std::fabs(last / 2 - first / 2);
}

View makeView(const ViewSettings& settings, int width, int height, std::span<const Function> curves)
{
    // A length of 0 would make valueAt divide by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    View view;
    view.x = Scale{settings.xFrom, settings.xTo, width};
    // x = 0 on a whole pixel.
    const double zero = view.x.pixelOf(0.0);
    if (std::isfinite(zero) && std::fabs(zero) < 1e9) {
        // Moves both ends by the fraction of a pixel, keeping the span. For -10 to 10 over 801
        // pixels, zero falls at 400.5; adding 0.5 / 40.05 to both ends brings it to 400.
        const double shift = (zero - std::floor(zero)) / view.x.pixelsPerUnit();
        if (std::isfinite(shift) && shift != 0.0)
            view.x = Scale{settings.xFrom + shift, settings.xTo + shift, width};
    }

    if (settings.yScale == YScale::Fitted && !curves.empty()) {
        // Starting with low above high means that curves without a finite value leave low > high,
        // and the y scale then falls back to the x scale's unit below.
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const Function& curve : curves)
            for (int column = 0; column <= width; ++column) {
                const double y = evaluate(curve, view.x.valueAt(column));
                if (std::isfinite(y)) {
                    low = std::min(low, y);
                    high = std::max(high, y);
                }
            }
        if (low <= high) {
            // Adds 5% of the height on each side: 0 to 10 becomes -0.5 to 10.5. A flat curve would
            // give an empty scale, so it gets a tenth of its value, at least 1: 50 becomes 45 to
            // 55. Halving first keeps the difference from overflowing.
            const double room = low == high ? std::max(std::fabs(low) * 0.1, 1.0) : (high / 2 - low / 2) * 0.1;
            view.y = Scale{clampToFinite(high + room), clampToFinite(low - room), height};
            return view;
        }
    }

    const double unit = view.x.pixelsPerUnit();
    // One unit takes as many pixels here as on the x axis. The integer division puts y = 0 on a
    // whole row: 50 for a height of 101.
    const double top = (height / 2) / unit;
    view.y = Scale{top, top - height / unit, height};
    return view;
}

int axisPixel(const Scale& scale)
{
    const double p = scale.pixelOf(0.0);
    // When 0 is outside the range the clamp puts the axis at the nearer edge, and it also bounds
    // the value before lround.
    if (std::isnan(p))
        return scale.length / 2;
    return static_cast<int>(std::lround(std::clamp(p, 0.0, static_cast<double>(scale.length - 1))));
}

// Finds the smallest 1, 2 or 5 times a power of ten whose marks are at least minSpacing pixels
// apart, or 0 when there is no usable step. With 40 pixels per unit and a spacing of 50, least is
// 1.25 and the decade 1; 1 gives 40 pixels, too few, so the step is 2.
double tickStep(const Scale& scale, double minSpacing)
{
    const double unit = scale.pixelsPerUnit();
    if (!(std::isfinite(unit) && unit > 0.0))
        return 0.0;
    const double least = minSpacing / unit;
    if (!(std::isfinite(least) && least > 0.0))
        return 0.0;
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        const double step = factor * decade;
        // The small tolerance keeps rounding from rejecting a step that meets the spacing exactly.
        if (step * unit >= minSpacing * (1 - 1e-9))
            return std::isfinite(step) && step > 0.0 ? step : 0.0;
    }
    return 0.0;
}

std::vector<Tick> ticks(const Scale& scale, double minSpacing)
{
    std::vector<Tick> ticks;
    const double step = tickStep(scale, minSpacing);
    if (step == 0.0)
        return ticks;
    const double low = std::min(scale.first, scale.last);
    const double high = std::max(scale.first, scale.last);
    // Marks are whole multiples of the step: -7 to 7 with step 2 gives indices -3 to 3, and so the
    // values -6 to 6 without 0.
    const double firstIndex = std::ceil(low / step);
    const double lastIndex = std::floor(high / step);
    if (!std::isfinite(firstIndex) || !std::isfinite(lastIndex) || lastIndex < firstIndex)
        return ticks;
    // At most one mark per minSpacing pixels fits; more means the values
    // are too close together for a double to tell apart.
    const double count = lastIndex - firstIndex + 1;
    // This bound also keeps count small enough for the cast to int below.
    if (count > scale.length / minSpacing + 3)
        return ticks;
    for (int n = 0; n < static_cast<int>(count); ++n) {
        // Multiplying the index, instead of adding the step repeatedly, keeps rounding errors from
        // piling up.
        const double value = (firstIndex + n) * step;
        if (value == 0.0)
            continue;
        const double pixel = scale.pixelOf(value);
        if (pixel >= 0.0 && pixel <= scale.length)
            ticks.push_back({value, pixel});
    }
    return ticks;
}

namespace {

// A sample that is neither inside nor NaN lies above the view when y is negative and below it
// otherwise; the tracer relies on this to pick the edge.
struct Sample {
    double x;       // pixel column (fractional between columns)
    double y;       // pixel row; NaN where the function is not finite
    bool inside;
};

// Builds the curve in line_, the polyline still open, and moves it to lines_ at each break. It
// serves for one run, which moves lines_ out, and keeps references, so the function and the view
// must outlive it.
class Tracer {
public:
    Tracer(const std::function<double(double)>& f, const View& view) : f_(f), view_(view) {}

    std::vector<Polyline> run()
    {
        const int width = view_.x.length;
        Sample previous = at(0);
        if (previous.inside)
            line_.push_back({previous.x, previous.y});
        for (int column = 1; column <= width; ++column) {
            const Sample next = at(column);
            step(previous, next);
            previous = next;
        }
        finish();
        return std::move(lines_);
    }

private:
    static constexpr int RefineSteps = 48;

    Sample at(double column) const
    {
        const double value = f_(view_.x.valueAt(column));
        double row = std::isfinite(value) ? view_.y.pixelOf(value) : std::numeric_limits<double>::quiet_NaN();
        if (std::isinf(row))
            row = row < 0 ? -Largest : Largest;  // beyond an edge, but not a gap
        // The margin of 2 pixels matches the edges that cut uses, so a cut line ends outside the
        // visible rows.
        const bool inside = !std::isnan(row) && row >= -2.0 && row <= view_.y.length + 2.0;
        return {column, row, inside};
    }

    // Where the line from `in` (inside) towards `out` (outside, not a gap)
    // leaves: a pixel beyond the edge it crosses.
    Point cut(const Sample& in, const Sample& out) const
    {
        // With 100 rows, going from (10, 90) to (11, 290) crosses edge 102 at t = 12 / 200 = 0.06,
        // giving the point (10.06, 102).
        const double edge = out.y < 0 ? -2.0 : view_.y.length + 2.0;
        const double t = (edge - in.y) / (out.y - in.y);
        const double clamped = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
        return {in.x + (out.x - in.x) * clamped, edge};
    }

    void finish()
    {
        // A lone point makes no line and is dropped. The clear leaves line_ empty for the next
        // stretch in either case.
        if (line_.size() >= 2)
            lines_.push_back(std::move(line_));
        line_.clear();
    }

    // From an inside sample towards a gap: the line goes on to the last
    // value found inside, or to the edge when the curve leaves the view
    // first.
    void approach(Sample in, Sample gap)
    {
        // Bisection keeps in inside the view and gap on a NaN; 48 halvings narrow one column to
        // 2^-48 of a column.
        for (int i = 0; i < RefineSteps; ++i) {
            const Sample mid = at((in.x + gap.x) / 2);
            if (mid.inside)
                in = mid;
            else if (std::isnan(mid.y))
                gap = mid;
            else {
                line_.push_back({in.x, in.y});
                line_.push_back(cut(in, mid));
                return;
            }
        }
        line_.push_back({in.x, in.y});
    }

    // Whenever a is inside, line_ already ends with it, because run or the previous step added it;
    // so only what follows a is appended here.
    void step(const Sample& a, const Sample& b)
    {
        if (a.inside && b.inside) {
            line_.push_back({b.x, b.y});
            return;
        }
        if (a.inside) {  // leaving the view or running into a gap
            if (std::isnan(b.y))
                approach(a, b);
            else
                line_.push_back(cut(a, b));
            finish();
            return;
        }
        if (b.inside) {  // coming back
            finish();
            if (std::isnan(a.y)) {
                comeBackFromGap(a, b);
            } else {
                // The arguments are swapped because cut wants the inside sample first; the edge
                // point still goes in before b, keeping the line left to right.
                line_.push_back(cut(b, a));
            }
            line_.push_back({b.x, b.y});
            return;
        }
        // Both outside: a steep curve may still cross the view between them.
        if (std::isnan(a.y) || std::isnan(b.y) || (a.y < 0) == (b.y < 0))
            return;
        // The bisection keeps one end above the view and the other below until a midpoint lands
        // inside. A jump that never yields such a midpoint adds no line, so its two sides stay
        // unconnected.
        Sample above = a.y < 0 ? a : b;
        Sample below = a.y < 0 ? b : a;
        for (int i = 0; i < RefineSteps; ++i) {
            const Sample mid = at((above.x + below.x) / 2);
            if (mid.inside) {
                // Above and below say nothing about x order, so the cuts are taken towards the
                // left and right samples to keep the points in order.
                const Sample& left = a.x < b.x ? a : b;
                const Sample& right = a.x < b.x ? b : a;
                finish();
                line_.push_back(cut(mid, left));
                line_.push_back({mid.x, mid.y});
                line_.push_back(cut(mid, right));
                finish();
                return;
            }
            if (std::isnan(mid.y))
                return;  // a gap, not a steep stretch
            (mid.y < 0 ? above : below) = mid;
        }
    }

    // The first value inside after a gap, or the edge where the curve
    // enters the view.
    void comeBackFromGap(Sample gap, Sample in)
    {
        // Mirrors approach, but the edge point goes in before the inside one, and step appends the
        // original inside sample afterwards.
        for (int i = 0; i < RefineSteps; ++i) {
            const Sample mid = at((gap.x + in.x) / 2);
            if (mid.inside)
                in = mid;
            else if (std::isnan(mid.y))
                gap = mid;
            else {
                line_.push_back(cut(in, mid));
                line_.push_back({in.x, in.y});
                return;
            }
        }
        line_.push_back({in.x, in.y});
    }

    const std::function<double(double)>& f_;
    const View& view_;
    Polyline line_;
    std::vector<Polyline> lines_;
};

}  // namespace

std::vector<Polyline> trace(const std::function<double(double)>& f, const View& view)
{
    return Tracer(f, view).run();
}

std::vector<Polyline> trace(const Function& function, const View& view)
{
    // The lambda becomes a temporary std::function that lasts until this call returns, which is
    // long enough for the reference that Tracer holds.
    return trace([&function](double x) { return evaluate(function, x); }, view);
}

}  // namespace velkor::plot
