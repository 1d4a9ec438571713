#include "AbstractPin.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

QRectF AbstractPin::unconnectedMarkRect() const
{
    if (wire())
        return QRectF(0, 0, 0, 0);
    return QRectF(-6, -6, 12, 12);
}

void AbstractPin::paintUnconnectedMark(QPainter* painter) const
{
    if (wire())
        return;
    painter->setPen(QPen(QBrush(QColor(64, 255, 64, 255)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // Half a pixel inside, so that the one-pixel outline lies within the square used for hits.
    painter->drawRect(unconnectedMarkRect().adjusted(0.5, 0.5, -0.5, -0.5));
}

bool AbstractPin::isOnUnconnectedMark(QPointF const& scenePos) const
{
    return unconnectedMarkRect().translated(pinX(), pinY()).contains(scenePos);
}

bool AbstractPin::isPressOnUnconnectedMark(QGraphicsSceneMouseEvent const* event) const
{
    return isOnUnconnectedMark(event->scenePos());
}
