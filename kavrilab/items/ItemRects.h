#pragma once

#include <QRect>
#include <QRectF>
#include <QVector>

class AbstractComponent;
class QGraphicsItem;

// The rectangle covered by the item and all its descendants, in the coordinates of its parent
// (the scene for items of a scene). Only positions are taken into account, no other transforms.
QRectF boundingRectWithChildren(QGraphicsItem const* item);

// The rectangle covered by the items with their children; QRectF() for no items.
QRectF itemsRect(QVector<AbstractComponent*> const& items);
// The smallest integer rectangle covering the items with their children; the null rectangle for
// no items.
QRect itemsAlignedRect(QVector<AbstractComponent*> const& items);
// The edges of the smallest integer rectangle that contains the rectangle, in 64 bits, so that they
// are exact also for rectangles beyond int's range. A rectangle without area at (x, y) has right
// x - 1 and bottom y - 1.
struct AlignedEdges {
    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
};
AlignedEdges alignedEdges(QRectF const& rect);
// The smallest integer rectangle that contains the rectangle, as QRectF::toAlignedRect, but exact
// for edges anywhere in int's range.
QRect alignedRect(QRectF const& rect);
