#include "ItemRects.h"

#include "AbstractComponent.h"

#include <QGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>

#include <utility>
#include <vector>

QRectF boundingRectWithChildren(QGraphicsItem const* item)
{
    QPointF const origin = item->pos();
    QRectF r = item->boundingRect().translated(origin);
    std::vector<std::pair<QGraphicsItem const*, QPointF>> pending;
    for (QGraphicsItem const* child : item->childItems())
        pending.emplace_back(child, origin);
    while (!pending.empty()) {
        auto const [d, parentOffset] = pending.back();
        pending.pop_back();
        QPointF const offset = parentOffset + d->pos();
        r |= d->boundingRect().translated(offset);
        for (QGraphicsItem const* child : d->childItems())
            pending.emplace_back(child, offset);
    }
    return r;
}

QRectF itemsRect(QVector<AbstractComponent*> const& items)
{
    QRectF r;
    for (AbstractComponent const* c : items)
        r |= boundingRectWithChildren(c);
    return r;
}

QRect itemsAlignedRect(QVector<AbstractComponent*> const& items)
{
    return alignedRect(itemsRect(items));
}

AlignedEdges alignedEdges(QRectF const& rect)
{
    return AlignedEdges{static_cast<qint64>(std::floor(rect.x())), static_cast<qint64>(std::floor(rect.y())),
                        static_cast<qint64>(std::ceil(rect.x() + rect.width())) - 1,
                        static_cast<qint64>(std::ceil(rect.y() + rect.height())) - 1};
}

QRect alignedRect(QRectF const& rect)
{
    // QRectF::toAlignedRect converts to int and forms the width in int without a check; here the
    // corners are given as points, so that the rectangle is exact wherever int can hold its edges;
    // an edge beyond int's range is cut to it.
    auto const edge = [](qint64 v) {
        return static_cast<int>(
            std::clamp(v, qint64(std::numeric_limits<int>::min()), qint64(std::numeric_limits<int>::max())));
    };
    AlignedEdges const e = alignedEdges(rect);
    return QRect(QPoint(edge(e.left), edge(e.top)), QPoint(edge(e.right), edge(e.bottom)));
}
