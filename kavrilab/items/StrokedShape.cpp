/*
 * Draws a path by filling a stroke outline computed once in the constructor, or through plain
 * drawPath where that outline would not fit the painter; draw decides anew at each call.
 */
#include "StrokedShape.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

StrokedShape::StrokedShape(QPainterPath const& path, QPen const& pen)
    : path(path)
    , pen(pen)
    , outlineKept(!pen.isCosmetic() && pen.style() == Qt::SolidLine && pen.widthF() > 1)
    , outline(outlineKept ? QPainterPathStroker(pen).createStroke(path) : QPainterPath())
{
}

void StrokedShape::draw(QPainter* painter, QBrush const& brush) const
{
    QPaintEngine const* engine = painter->paintEngine();
    bool const kept = outlineKept && engine && engine->type() == QPaintEngine::Raster
                      && painter->deviceTransform().type() <= QTransform::TxTranslate;
    if (!kept) {
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawPath(path);
        return;
    }
    // As drawPath does: the fill first, then the pen's outline filled with the pen's brush.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(path);
    painter->setBrush(pen.brush());
    painter->drawPath(outline);
    // Leaves the painter with the same pen and brush as the other branch does.
    painter->setPen(pen);
    painter->setBrush(brush);
}
