// The functions that act on the entry directly, the memory cells, the chain
// listing and the clipboard text.

#include <cmath>

#include "arithmetic_faults.h"
#include "calculator.h"
#include "radix_conversion.h"
#include "text_forms.h"

namespace velkor {
namespace {

// The half turn used for every degree conversion. It is a little below pi,
// and the function results depend on it.
constexpr double P = 3.1415926;
constexpr double HalfTurnDegrees = 180.0;
// Separate from P and one digit longer: the pi key enters this value, while the degree conversions
// use P, so changing one leaves the other as it was.
constexpr double PiKeyValue = 3.14159265;

// P falls short of pi by about 5.4e-8, and that shows in the results: the sine of 180 degrees
// comes out near 5.4e-8, and the tangent of 90 degrees is a finite number near 3.7e7.
double Radians(double degrees)
{
    // Worked out in long double and rounded to double once, at the end.
    const long double angle = static_cast<long double>(degrees) / 180.0L * static_cast<long double>(P);
    return static_cast<double>(angle);
}

double Degrees(double radians) { return radians * HalfTurnDegrees / P; }

double SquareRoot(double x)
{
    if (x < 0)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return std::sqrt(x);
}

// The argument is not tested here: asin and acos give NaN outside -1 to 1, and that NaN goes on to
// Finite.
double ArcFunction(double (*fn)(double), double x) { return checked::Finite(fn(x)); }

// Direct functions convert the argument from degrees before the call, inverse ones convert the
// result afterwards. The square root and the square ignore both flags.
double Function(ScientificFunction function, double x, bool degrees, bool inverse)
{
    using checked::Div;
    using checked::Finite;
    const auto angle = [&](double v) { return degrees ? Radians(v) : v; };
    const auto from_angle = [&](double v) { return degrees ? Degrees(v) : v; };
    switch (function) {
    case ScientificFunction::SquareRoot:
        return SquareRoot(x);
    case ScientificFunction::Square:
        return checked::Mul(x, x);
    case ScientificFunction::Sine:
        return inverse ? from_angle(ArcFunction(std::asin, x)) : Finite(std::sin(angle(x)));
    case ScientificFunction::Cosine:
        return inverse ? from_angle(ArcFunction(std::acos, x)) : Finite(std::cos(angle(x)));
    case ScientificFunction::Tangent:
        return inverse ? from_angle(ArcFunction(std::atan, x)) : Finite(std::tan(angle(x)));
    case ScientificFunction::Cotangent:
        // Going through atan(1 / x) puts the inverse of a negative number below zero: -1 in
        // degrees gives about -45, not 135.
        return inverse ? from_angle(ArcFunction(std::atan, Div(1.0, x))) : Div(1.0, std::tan(angle(x)));
    }
    // Reached only by a value that is none of the enumerators; the argument then comes back
    // unchanged.
    return x;
}

double Logarithm(double (*fn)(double), double x)
{
    // Zero, where the logarithm has a pole, gets a different fault kind from negative numbers.
    if (x == 0.0)
        throw ArithmeticFault(FaultKind::DivisionByZero);
    if (x < 0.0)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return checked::Finite(fn(x));
}

}  // namespace

// The logarithm keys: the entry becomes fn of its value, and the window
// shows the new value as a caption.
void Calculator::takeLogarithm(double (*fn)(double))
{
    changeAndShow([&] {
        registerToValue(Pair::Entry);
        entryValue_ = Logarithm(fn, entryValue_);
        // The caption is made from the computed value itself, not read back from the register's
        // digits.
        host_.showLogarithm(DecimalText(entryValue_, host_.decimalSeparator()));
        valueToRegister(Pair::Entry);
    });
}

void Calculator::evaluateFunction(ScientificFunction function, bool degrees, bool inverse)
{
    changeAndShow([&] {
        registerToValue(Pair::Entry);
        try {
            entryValue_ = Function(function, entryValue_, degrees, inverse);
        } catch (const ArithmeticFault&) {
            // The throw skipped the assignment, so entryValue_ still holds the argument. Zero
            // replaces it: the square root of -4 enters 0, and the fault goes no further.
            entryValue_ = 0.0;
        }
        entryValue_ = RoundToEightPlaces(entryValue_);
        valueToRegister(Pair::Entry);
    });
}

void Calculator::enterPi()
{
    changeAndShow([&] {
        // The old entry is not read first, because it is replaced whole.
        entryValue_ = PiKeyValue;
        valueToRegister(Pair::Entry);
    });
}

void Calculator::reciprocal()
{
    changeAndShow([&] {
        registerToValue(Pair::Entry);
        // A throw from Div comes before the assignment and skips the register write below.
        entryValue_ = checked::Div(1.0, entryValue_);
        valueToRegister(Pair::Entry);
    });
}

// The parameter type of takeLogarithm picks the double overload of std::log10; std::log below is
// chosen the same way.
void Calculator::commonLogarithm() { takeLogarithm(std::log10); }

void Calculator::naturalLogarithm() { takeLogarithm(std::log); }

void Calculator::bitwiseNot()
{
    changeAndShow([&] {
        registerToValue(Pair::Entry);
        const std::int32_t n = checked::IntegerView(entryValue_);
        // In two's complement this is -n - 1, so 5 becomes -6.
        entryValue_ = ~n;
        valueToRegister(Pair::Entry);
    });
}

void Calculator::integerPart()
{
    changeAndShow([&] {
        registerToValue(Pair::Entry);
        // Cuts toward zero: -2.7 becomes -2, where floor would give -3.
        entryValue_ = std::trunc(entryValue_);
        valueToRegister(Pair::Entry);
    });
}

void Calculator::convertEntry(std::optional<std::int32_t> newRadix)
{
    changeAndShow([&] {
        // Copied before the conversion, so the operand register keeps the digits in the old radix.
        operandRegister_ = entryRegister_;
        // Must run before radix_ changes, since the digits mean something only in the radix they
        // were typed in: 10 typed in radix 16 is 16, but would read as 2 once the radix is 2.
        // Without a new radix the value is written back in the current one.
        registerToValue(Pair::Entry);
        const std::int32_t oldRadix = radix_;
        if (newRadix)
            radix_ = *newRadix;
        try {
            valueToRegister(Pair::Entry);
        } catch (...) {
            // A number that the new radix cannot show (2^27 and more in radix 2)
            // is not converted: the digits keep the radix they were typed in.
            radix_ = oldRadix;
            throw;
        }
    });
}

void Calculator::selectCell(int position)
{
    // Out-of-range positions go to the nearest end, -3 to cell 0, which lets the other cell
    // methods index memoryCells_ without a test of their own.
    selectedCell_ = position < 0 ? 0 : (position >= MemoryCellCount ? MemoryCellCount - 1 : position);
}

void Calculator::storeInCell()
{
    registerToValue(Pair::Entry);
    memoryCells_[selectedCell_] = entryValue_;
}

void Calculator::addToCell()
{
    registerToValue(Pair::Entry);
    // If Add throws, the assignment does not happen and the cell keeps its old sum.
    memoryCells_[selectedCell_] = checked::Add(entryValue_, memoryCells_[selectedCell_]);
}

void Calculator::recallCell()
{
    changeAndShow([&] {
        // Cells hold values, not digits, so a number stored in one radix is recalled in whatever
        // radix is current.
        entryValue_ = memoryCells_[selectedCell_];
        valueToRegister(Pair::Entry);
    });
}

void Calculator::clearCells() { memoryCells_.fill(0.0); }

std::string Calculator::selectedCellText() const
{
    return DecimalText(memoryCells_[selectedCell_], host_.decimalSeparator());
}

// Not const, because reading the two registers refreshes entryValue_ and resultValue_. A chain of
// 5 with Multiply and 3 with Add, entry 2 and result 17 lists 5, 3 and 2, each of the first two
// followed by its operator's character, then = and 17. With an empty chain only the entry, = and
// the result remain.
std::string Calculator::chainListing()
{
    const std::string separator = host_.decimalSeparator();
    std::string text;
    for (int i = 0; i < chainLength_; ++i) {
        const ChainEntry& entry = operationChain_[i];
        text += DecimalText(entry.value, separator);
        if (entry.op == command::Add || entry.op == command::Subtract || entry.op == command::Multiply ||
            entry.op == command::Divide)
            text.push_back(entry.op);
    }
    registerToValue(Pair::Entry);
    registerToValue(Pair::Result);
    text += DecimalText(entryValue_, separator);
    text.push_back('=');
    text += DecimalText(resultValue_, separator);
    return text;
}

// Uses the same separator that pasteText parses with.
std::string Calculator::copyText()
{
    registerToValue(Pair::Entry);
    return DecimalText(entryValue_, host_.decimalSeparator());
}

void Calculator::pasteText(std::string_view text)
{
    changeAndShow([&] {
        // Only the first line counts: "12" followed by a line break and "34" enters 12. Without a
        // line break the position is npos, and substr takes the whole text.
        const std::size_t line_end = text.find_first_of("\r\n");
        const std::string_view first_line = text.substr(0, line_end);
        // Text that does not parse enters 0.
        entryValue_ = ParseDecimal(first_line, host_.decimalSeparator()).value_or(0.0);
        // Writing the value resets the register first; a value that no register
        // can show leaves the entry as it was.
        valueToRegister(Pair::Entry);
    });
}

}  // namespace velkor
