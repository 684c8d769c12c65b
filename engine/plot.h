#pragma once
// Plotting a function of x: the kinds of function the graph window offers,
// their evaluation, the view that maps values onto the field's pixels, the
// tick marks of the axes and the sampling of a curve into lines that break
// wherever the function is not finite or leaves the view.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velkor::plot {

inline constexpr int CoefficientCount = 20;
using Coefficients = std::array<double, CoefficientCount>;

enum class FunctionKind {
    Linear,      // c0·x + c1
    Quadratic,   // c0·x² + c1·x + c2
    Polynomial,  // c0·x^(n−1) + ... + c(n−1), n the number of coefficients given, zeros included
    Sine,        // c0·sin(c1·x + c2) + c3, x in radians
};
inline constexpr std::array<FunctionKind, 4> AllKinds{FunctionKind::Linear, FunctionKind::Quadratic,
                                                     FunctionKind::Polynomial, FunctionKind::Sine};

// The kind's name as the window shows it (UTF-8).
const char* kindName(FunctionKind kind);

struct Function {
    FunctionKind kind = FunctionKind::Linear;
    Coefficients coefficients{};
    // How many coefficients were given: a polynomial's degree is one less,
    // whatever the last of them is (1;0;0 is x²).
    int termCount = CoefficientCount;
};

// The function's value at x in plain IEEE arithmetic: an overflow gives an
// infinity, an invalid step a NaN; nothing throws.
double evaluate(const Function& function, double x);

enum class YScale {
    SameAsX,  // a unit is as many pixels up as across; y = 0 in the middle
    Fitted,   // the curves' values over the x range fill the height
};

struct ViewSettings {
    double xFrom = -10.0;
    double xTo = 10.0;
    YScale yScale = YScale::SameAsX;
    bool operator==(const ViewSettings&) const = default;
};

struct PlotSettings {
    FunctionKind kind = FunctionKind::Linear;
    ViewSettings view;
    bool operator==(const PlotSettings&) const = default;
};

// Why a typed x range is refused.
enum class RangeError { None, FromNotNumber, ToNotNumber, EndNotAboveStart };

struct RangeReading {
    RangeError error = RangeError::None;
    double from = 0.0;
    double to = 0.0;
};

// Reads the x range from two decimal texts (the user's separator): both
// must be numbers and the end must lie above the start.
RangeReading readRange(std::string_view fromText, std::string_view toText, std::string_view separator);

// The user's text for a refused range (UTF-8); empty for None.
const char* rangeErrorText(RangeError error);

// A linear map between values and pixel positions along one side of the
// field: the value `first` lies at pixel 0, `last` at pixel `length`. For
// the height, `first` is the value at the top edge.
struct Scale {
    double first = 0.0;
    double last = 1.0;
    int length = 1;

    // Never traps: a value far outside gives a huge or infinite pixel.
    double pixelOf(double value) const;
    double valueAt(double pixel) const;
    // Pixels per unit of value (positive).
    double pixelsPerUnit() const;
};

struct View {
    Scale x;
    Scale y;
};

// The view of a field of width x height pixels. With the same scale, x = 0
// and y = 0 fall on whole pixels (the middle of the height, rounded down,
// for y), so that the default range −10 to 10 puts the origin at
// (width/2, height/2), rounded down. Fitted, the y range spans the finite
// values of `curves` sampled over the x range, with a little room above and
// below; without any finite value it falls back to the same scale.
View makeView(const ViewSettings& settings, int width, int height, std::span<const Function> curves = {});

// The pixel of value 0 along a scale, kept inside 0 .. length−1, where the
// axis across that scale is drawn.
int axisPixel(const Scale& scale);

struct Tick {
    double value;
    double pixel;
};

// The step of the tick marks: 1, 2 or 5 times a power of ten, the smallest
// whose marks lie at least minSpacing pixels apart; 0 when the scale has none.
double tickStep(const Scale& scale, double minSpacing = 20.0);

// The tick marks inside the scale's length (0 itself left out).
std::vector<Tick> ticks(const Scale& scale, double minSpacing = 20.0);

struct Point {
    double x;
    double y;
};
using Polyline = std::vector<Point>;

// Samples f at every pixel column of the view (x.length + 1 points) and
// returns the lines to draw, in pixels. A line stops where f is not finite
// or leaves the height and goes on where it comes back; where it crosses
// an edge, it is cut a pixel beyond that edge. Between two samples that are
// both outside, nothing is drawn unless a value between them lies inside
// (a steep curve rather than a gap).
std::vector<Polyline> trace(const std::function<double(double)>& f, const View& view);
std::vector<Polyline> trace(const Function& function, const View& view);

}  // namespace velkor::plot
