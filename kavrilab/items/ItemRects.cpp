#include "ItemRects.h"

#include "AbstractComponent.h"

#include <QGraphicsItem>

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

QRect itemsAlignedRect(QVector<AbstractComponent*> const& items)
{
    QRectF r;
    for (AbstractComponent const* c : items)
        r |= boundingRectWithChildren(c);
    return r.toAlignedRect();
}
