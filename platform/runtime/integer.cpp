// SPDX-License-Identifier: MIT
#include "platform/runtime/integer.h"

#include <cmath>

namespace rt
{

// Rounds doubles and narrows them to 16 or 32 bits, and divides; an out-of-range value or a zero
// divisor raises an error.
double RoundHalfEven(double v)
{
    return std::nearbyint(v); // the default rounding mode is to nearest, ties to even
}

int16_t CInt(double v)
{
    const double r = RoundHalfEven(v);
    // The range is tested after rounding: 32767.4 passes as 32767, 32767.5 ties to 32768 and
    // raises. NaN fails no comparison, hence isfinite.
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        Raise(kOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double v)
{
    const double r = RoundHalfEven(v);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        Raise(kOverflow);
    return static_cast<int32_t>(r);
}

double Divide(double a, double b)
{
    if (b == 0.0)
        Raise(kDivisionByZero);
    return a / b;
}

int64_t IntDivide(int64_t a, int64_t b)
{
    if (b == 0)
        Raise(kDivisionByZero);
    return a / b;
}

int64_t Mod(int64_t a, int64_t b)
{
    if (b == 0)
        Raise(kDivisionByZero);
    return a % b;
}

} // namespace rt
