/*
 * Rounds coordinates to the grid: with a step of 13, 19.9 becomes 19 and then 13, while 20 gives
 * 26.
 */
#include "SnapToGrid.h"

#include "items/GridHelpers.h"

int snapToGrid(int v)
{
    return roundToStep(v, gridStep());
}

int snapToGrid(double v)
{
    return snapToGrid(static_cast<int>(v));
}
