#pragma once

// The editing grid: new items, drag offsets and wire ends lie on multiples of 13 scene units.
int snapToGrid(int v);
// Truncated toward zero first, then snapped.
int snapToGrid(double v);
