#pragma once
// The arithmetic faults of the calculator. Floating-point steps that would
// divide by zero, produce an invalid result or overflow, 64-bit truncations
// out of range and integer division by zero all throw ArithmeticFault, whose
// message is the text the user sees in the error report.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velkor {

enum class FaultKind {
    DivisionByZero,         // floating-point division by zero
    InvalidOperation,       // 0/0, root of a negative, truncation out of range ...
    Overflow,               // a result beyond the range of a double
    IntegerDivisionByZero,  // remainder by zero
    RegisterRange,          // a value that no register can show
    OutsideDomain,          // a function given a number it is not defined for
    NotANumber,             // a pasted text that is no number
};

class ArithmeticFault : public std::runtime_error {
public:
    explicit ArithmeticFault(FaultKind kind);
    // A fault with a message of its own, one that names the function and
    // why it has no value (UTF-8).
    ArithmeticFault(FaultKind kind, const std::string& message);
    FaultKind kind() const noexcept { return kind_; }

private:
    FaultKind kind_;
};

// The user's text for each kind (UTF-8).
const char* faultMessage(FaultKind kind);

namespace checked {

double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);
// Any other computed value: throws unless it is finite. A NaN counts as an
// invalid operation, an infinity as an overflow.
double finite(double x);
// Truncation toward zero into a signed 64-bit integer; out of range throws
// InvalidOperation.
std::int64_t trunc64(double x);
// The integer view of a value: truncated toward zero, low 32 bits taken as
// two's complement.
std::int32_t integerView(double x);
// Two's-complement 32-bit wrap of a 64-bit integer, without undefined behaviour.
std::int32_t wrap32(std::int64_t x);

}  // namespace checked
}  // namespace velkor
