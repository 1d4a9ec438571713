/*
 * Builds a closed outline from three 120-degree corner arcs, which arcTo joins with straight
 * sides.
 */
#include "TriangleShape.h"

#include <QRectF>

QPainterPath roundedTrianglePath(double a, double r)
{
    // The defaults give a = 9, r = 4, d = 5 and h about 5.77.
    double const d = a - r;
    // The drawings were made with this rounded value of sqrt(3)/2.
    double const h = d / 0.866;
    QPainterPath path;
    path.moveTo(-a, h);
    path.arcTo(QRectF(-d - r, h - r, 2 * r, 2 * r), 180, 120);
    path.arcTo(QRectF(d - r, -r, 2 * r, 2 * r), 300, 120);
    path.arcTo(QRectF(-d - r, -h - r, 2 * r, 2 * r), 60, 120);
    path.closeSubpath();
    return path;
}

QPainterPath TriangleShape::path() const
{
    return roundedTrianglePath(size - penWidth / 2, cornerRadius);
}
