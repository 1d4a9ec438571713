#pragma once

// The zoom thresholds at which the items simplify their drawing, compared with the painter's level
// of detail (1 at 100 %). Above each threshold the richer drawing is used.

// Thick lines, antialiasing, dots and arrowheads in full.
constexpr double fullDetailLevel = 0.505;
// Texts are laid out and drawn; below it a text is a box.
constexpr double textDetailLevel = 0.355;
// Marks (dots, arrowheads, block fills) are drawn at all.
constexpr double markDetailLevel = 0.255;
