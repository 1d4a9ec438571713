#pragma once

#include <QtGlobal>

// Rounding of coordinates to a grid step and clamping to the ranges the scene and the settings use.
// The step is positive wherever the editor calls these.

// The grid of the diagram, in scene pixels: pins, terminals, wires and snapped positions lie on it.
constexpr int gridStep()
{
    return 13;
}

// The nearest multiple of step; halves go away from zero.
int roundToStep(int value, int step);

// The smallest multiple of step that is not below value.
int ceilToStep(int value, int step);

// The largest multiple of step that is not above value; in 64 bits, so that values anywhere in
// int's range have one.
qint64 floorToStep(qint64 value, qint64 step);

quint16 clampToUInt16(int value);

int clampNonNegative(int value);
