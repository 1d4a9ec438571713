#pragma once

#include <QColor>
#include <QPen>
#include <QRect>
#include <QVector>

class QPainter;

// The points of the background grid, put exactly where QPainter::drawPoints puts them with a
// cosmetic pen (checked pixel for pixel against Qt 5.15.8 by the tests), but drawn a device row at
// a time from an image of that row: one image blit per row in place of a pen stroke per point.
// Painters that this cannot match pixel for pixel (transforms beyond scaling, high-density devices,
// other engines, opacity or composition modes) get drawPoints.
class BackgroundGrid {
public:
    struct Layer {
        int step;
        QColor color;
    };

    // The pen of the points and of the frame around them: width 0 is cosmetic, one device pixel at
    // any zoom.
    static QPen pen(QColor const& color);

    // Draws the points of every layer's step over the exposed scene rectangle, layer after layer, so
    // that where two layers meet the later one shows.
    static void draw(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers);

private:
    static bool canBlitRows(QPainter* painter, QVector<Layer> const& layers);
    static void blitRows(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers);
    static void drawPoints(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers);
};
