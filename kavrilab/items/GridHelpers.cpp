/*
 * Rounds coordinates to grid steps and clamps integers to 16-bit and non-negative ranges.
 */
#include "GridHelpers.h"

#include <algorithm>
#include <cmath>

int roundToStep(int value, int step)
{
    return static_cast<int>(std::round(static_cast<double>(value) / step) * step);
}

int ceilToStep(int value, int step)
{
    // Integer division truncates toward zero: -7 with step 5 gives -5, already the ceiling, while
    // 7 gives 5 and needs one more step to 10.
    int const q = (value / step) * step;
    return value > q ? q + step : q;
}

qint64 floorToStep(qint64 value, qint64 step)
{
    qint64 const q = (value / step) * step;
    return value < q ? q - step : q;
}

quint16 clampToUInt16(int value)
{
    return static_cast<quint16>(std::clamp(value, 0, 0xFFFF));
}

int clampNonNegative(int value)
{
    return std::max(value, 0);
}
