#pragma once

#include <QPainterPath>
#include <QPen>

class QBrush;
class QPainter;

// A fixed path with a fixed pen that keeps the outline of its stroke: laying a wide pen around
// curves costs more than filling them. Filled with the pen's brush, the kept outline paints what
// QPainter::drawPath paints (checked pixel for pixel against Qt 5.15.8 by the tests) for a raster
// painter that does not scale, as the editor paints at 100 percent, and a solid pen wider than one
// pixel. Other painters flatten the curves for their own scale or engine, and a pen of one pixel
// or less the raster engine draws with its cosmetic stroker: all of those get drawPath itself.
class StrokedShape {
public:
    StrokedShape(QPainterPath const& path, QPen const& pen);

    // Fills the path with the brush and strokes it with the pen; the painter keeps both.
    void draw(QPainter* painter, QBrush const& brush) const;

private:
    QPainterPath path;
    QPen pen;
    bool outlineKept;
    QPainterPath outline;
};
