#pragma once

#include <QImage>
#include <QVector>

// The veil laid over pictures of blocks that should look alike: every pixel of the common part
// (the smallest width and height) is black at alpha 63, except within the 100 by 100 square around
// each pixel at which some picture differs from the first one, from (x - 50, y - 50) to
// (x + 49, y + 49). Outside the common part, up to the largest width and height, it is clear.
// The pictures are compared in the 32-bit RGB format in which scenes are rendered. The result is
// premultiplied ARGB; a null image for no pictures.
//
// The cost is linear in the number of pixels however many of them differ, so that a large sheet
// full of differences does not stall the window.
QImage differencesOverlay(QVector<QImage> const& pictures);
