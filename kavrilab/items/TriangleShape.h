#pragma once

#include <QPainterPath>

// The outline of a triangle pointing in the +x direction, spanning x from -a to a, with its corners
// rounded to radius r.
QPainterPath roundedTrianglePath(double a, double r);

// The rounded triangle drawn at block pins and in junction dots: `size` is the distance from the
// centre to the outer edge of the stroked outline along x.
struct TriangleShape {
    TriangleShape() = default;
    TriangleShape(double size, double penWidth, double cornerRadius)
        : size(size)
        , penWidth(penWidth)
        , cornerRadius(cornerRadius)
    {
    }

    // Inset by half the pen, so that the stroked outline reaches exactly `size`.
    QPainterPath path() const;

    double size = 10;
    double penWidth = 2;
    double cornerRadius = 4;
};
