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

QRect alignedRect(QRectF const& rect)
{
    // QRectF::toAlignedRect converts to int and forms the width in int without a check; here the
    // edges are aligned in 64 bits and the corners given as points, so that the rectangle is exact
    // wherever int can hold its edges; an edge beyond int's range is cut to it.
    auto const edge = [](double v) {
        return static_cast<int>(std::clamp(static_cast<qint64>(v), qint64(std::numeric_limits<int>::min()),
                                           qint64(std::numeric_limits<int>::max())));
    };
    double const right = std::ceil(rect.x() + rect.width());
    double const bottom = std::ceil(rect.y() + rect.height());
    return QRect(QPoint(edge(std::floor(rect.x())), edge(std::floor(rect.y()))),
                 QPoint(edge(right - 1), edge(bottom - 1)));
}
