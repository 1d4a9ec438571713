#pragma once

#include <QPainterPath>
#include <QPen>

class QBrush;
class QPainter;

// A fixed path with a fixed pen, drawn exactly as QPainter::drawPath draws it, that keeps the outline
// of its stroke: laying a wide pen around curves costs more than filling them. The raster engine
// strokes in the path's own units with curves flattened for the painter's scale, so the kept
// outline serves painters that do not scale, as the editor paints at 100 percent; any other
// painter strokes the path as drawPath does.
class StrokedShape {
public:
    StrokedShape(QPainterPath const& path, QPen const& pen);

    // Fills the path with the brush and strokes it with the pen; the painter keeps both.
    void draw(QPainter* painter, QBrush const& brush) const;

private:
    QPainterPath path;
    QPen pen;
    QPainterPath outline;
};
