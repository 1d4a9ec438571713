/*
 * Keeps a vertical wire's list of joined horizontal wires and the junction dots it owns for them.
 * Adding or removing a join edits both lists, so joins should go through these methods to keep the
 * dots in step. The first and last partner give the extent, and from that extent a formula derives
 * the inset used at both ends. Copying takes two stages: clone makes the wire, then mapPointers
 * rebuilds its joins and dots.
 */
#include "VerWire.h"

#include "CloningMap.h"
#include "GraphicsNode.h"
#include "HorWire.h"
#include "LineWidths.h"
#include "ListPlace.h"
#include "VerWireLabel.h"

#include <QGraphicsScene>

#include <algorithm>

VerWire::VerWire(GraphicsScene* scene)
    : OrientedWire(scene)
{
    // With corners at both ends, each inset takes at most half the length, so the two cannot
    // overlap. If the length is 10 and the maximum 8, two corners get 5 each, while a single one
    // gets 8.
    cornerInsetCell.setFormula([this] {
        int const length = endCoordinate() - startCoordinate();
        if (hasStartInset() && hasEndInset())
            return std::min(length * 0.5, static_cast<double>(maxCornerInset()));
        return static_cast<double>(std::min(length, maxCornerInset()));
    });
    setZValue(870);
}

VerWire::~VerWire()
{
    // The dots were built with a pointer to this wire, so they go before any other part of it.
    nodeList.clear();
}

int VerWire::type() const
{
    return Type;
}

void VerWire::addWire(HorWire* h)
{
    addWireAt(partnerList.get().size(), h);
}

void VerWire::addWireAt(int index, HorWire* h)
{
    int const count = partnerList.get().size();
    int const place = index >= 0 && index <= count ? index : count;
    partnerList.modify([place, h](QVector<HorWire*>& list) { list.insert(place, h); });
    // A fresh copy can have partners but no dots yet, so the place is capped to keep std::next
    // within the dot list.
    auto const before = std::next(nodeList.begin(), std::min<std::size_t>(place, nodeList.size()));
    GraphicsNode* node = nodeList.insert(before, std::make_unique<GraphicsNode>(h, this))->get();
    node->setZValue(920);
    if (QGraphicsScene* s = scene())
        s->addItem(node);
}

int VerWire::removeWire(HorWire* h)
{
    int place = -1;
    partnerList.modify([h, &place](QVector<HorWire*>& list) { place = takeOutOfList(list, h); });
    auto const node = std::find_if(nodeList.begin(), nodeList.end(),
                                   [h](std::unique_ptr<GraphicsNode> const& n) { return n->horWire() == h; });
    // Erasing destroys the dot, and a destroyed graphics item leaves its scene by itself.
    if (node != nodeList.end())
        nodeList.erase(node);
    return place;
}

QVector<HorWire*> VerWire::horWires() const
{
    return partnerList.get();
}

QVector<HorWire*> VerWire::joinedHorWires() const
{
    return partnerList.get();
}

QVector<GraphicsNode*> VerWire::nodes() const
{
    QVector<GraphicsNode*> result;
    for (auto const& node : nodeList)
        result.append(node.get());
    return result;
}

bool VerWire::isTopWire(HorWire* h) const
{
    return firstPartner.get() == h;
}

bool VerWire::isBottomWire(HorWire* h) const
{
    return lastPartner.get() == h;
}

double VerWire::cornerInset() const
{
    return cornerInsetCell.get();
}

std::unique_ptr<AbstractComponent> VerWire::clone(CloningMap& map, GraphicsScene* scene) const
{
    return copyWithLists(map, scene);
}

void VerWire::mapPointers(CloningMap const& map)
{
    mapLabels(map);
    // Resolved before the old joins are taken out, so that removing them cannot disturb the
    // mapping.
    QVector<HorWire*> const wires = mappedPartners(map);
    // Joined afresh, so that every mapped join gets its own junction dot.
    for (HorWire* h : partnerList.get())
        removeWire(h);
    for (HorWire* h : wires)
        addWire(h);
}

QByteArray VerWire::hash() const
{
    return hashWith({});
}

int VerWire::startCoordinate() const
{
    // A wire without joins has both coordinates 0 and so no length.
    HorWire* const top = firstPartner.get();
    return top ? top->coordinate() : 0;
}

int VerWire::endCoordinate() const
{
    HorWire* const bottom = lastPartner.get();
    return bottom ? bottom->coordinate() : 0;
}

bool VerWire::isDangling() const
{
    return partnerList.get().size() == 1;
}

double VerWire::startInset() const
{
    return cornerInsetCell.get();
}

double VerWire::endInset() const
{
    return cornerInsetCell.get();
}

bool VerWire::hasStartInset() const
{
    HorWire* const top = firstPartner.get();
    auto* self = const_cast<VerWire*>(this);
    // Only a corner is inset: the top wire must not dangle and must have this wire at its left or
    // right end. A join further along it gets no inset.
    return top && !top->isDangling() && (top->isLeftEndWire(self) || top->isRightEndWire(self));
}

bool VerWire::hasEndInset() const
{
    HorWire* const bottom = lastPartner.get();
    auto* self = const_cast<VerWire*>(this);
    return bottom && !bottom->isDangling() && (bottom->isLeftEndWire(self) || bottom->isRightEndWire(self));
}

QPointF VerWire::orient(QPointF const& alongAcross) const
{
    // Along a vertical wire means y, so the two coordinates swap.
    return QPointF(alongAcross.y(), alongAcross.x());
}
