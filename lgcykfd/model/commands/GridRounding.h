#pragma once

namespace LegacyKfd {

// The grid of the legacy drawing coordinates.
constexpr int gridStep = 13;

// The nearest multiple of `step`, halves away from zero; `step` is positive.
int roundToStep(int value, int step);
// The smallest multiple of `step` not below `value`, and the largest not above it.
int roundUpToStep(int value, int step);
int roundDownToStep(int value, int step);
inline int snapToGrid(int value)
{
    return roundToStep(value, gridStep);
}

} // namespace LegacyKfd
