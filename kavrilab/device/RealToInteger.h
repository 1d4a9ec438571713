#pragma once

#include <cmath>

// Converting a real number to an integer type that cannot hold it (3e9 to int, infinity to
// anything) is undefined, and Qt's conversions do not look at the range first. Every conversion of
// a real read from outside (a database, a settings file) asks this before it converts: finite and
// within +-9e18, a little inside the 64-bit range, so that rounding at the edge cannot step out.
inline bool isConvertibleToInt64(double real)
{
    return std::isfinite(real) && std::fabs(real) <= 9.0e18;
}
