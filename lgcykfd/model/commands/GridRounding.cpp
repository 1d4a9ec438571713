/*
 * Rounds integers to multiples of a step by dividing, then correcting a result on the wrong side.
 */
#include "lgcykfd/model/commands/GridRounding.h"

#include <cmath>

namespace LegacyKfd {

// With step 13, 20 gives 26 and 19 gives 13.
int roundToStep(int value, int step)
{
    double const q = double(value) / step;
    double const magnitude = std::fabs(q);
    double rounded = std::ceil(magnitude);
    if (rounded - magnitude > 0.5)
        rounded -= 1;
    return static_cast<int>((q < 0 ? -rounded : rounded) * step);
}

int roundUpToStep(int value, int step)
{
    // Division truncates towards zero: -20 gives m = -13, already the upper multiple.
    int const m = value / step * step;
    return value > m ? m + step : m;
}

int roundDownToStep(int value, int step)
{
    int const m = value / step * step;
    return value < m ? m - step : m;
}

} // namespace LegacyKfd
