/*
 * Answers questions about a wire's net at two ranges. collectNetWires follows the links from wire
 * to wire and finds the directly linked group, which selecting a wire and subnetLabels use. The
 * net methods ask the scene's EditorNetData instead, whose net can hold wires outside that group;
 * hasOtherNetParts compares the two.
 */
#include "AbstractWire.h"

#include "AbstractWireLabel.h"
#include "HorWire.h"
#include "HorWireLabel.h"

#include "editor/EditorNetData.h"
#include "editor/GraphicsScene.h"

#include <QSet>

void AbstractWire::setSelectionState(bool on)
{
    // Only this wire's state is tested: when it already matches, the rest of the group is not
    // visited.
    if (selectionState() == on)
        return;
    // The plain setter: a label's own override would come back to its wire.
    for (AbstractComponent* member : collectNetLabels(this))
        member->AbstractComponent::setSelectionState(on);
}

bool AbstractWire::matchesText(QString const&, Qt::CaseSensitivity) const
{
    return false;
}

QVector<AbstractWireLabel*> AbstractWire::labels() const
{
    return labelItems();
}

QVector<AbstractWireLabel*> AbstractWire::subnetLabels()
{
    QVector<AbstractWireLabel*> result;
    for (AbstractWire* wire : collectNetWires(this))
        result += wire->labels();
    return result;
}

EditorNetData* AbstractWire::netData() const
{
    return graphicsScene()->netData();
}

QVector<AbstractWire*> AbstractWire::netWires() const
{
    return netData()->netWires(this);
}

QVector<HorWire*> AbstractWire::netHorWires() const
{
    return netData()->netHorWires(this);
}

QVector<AbstractComponent*> AbstractWire::netLabels() const
{
    QVector<AbstractWire*> const wires = netWires();
    QVector<AbstractComponent*> result;
    for (AbstractWire* w : wires)
        result.append(w);
    for (AbstractWire* w : wires) {
        for (AbstractWireLabel* label : w->labels())
            result.append(label);
    }
    return result;
}

void AbstractWire::setNetSelected(bool on)
{
    // The virtual call on one wire sets its whole linked group, so the group's other wires then
    // return at their first test.
    for (AbstractComponent* c : netLabels())
        c->setSelectionState(on);
}

QString AbstractWire::netName() const
{
    for (HorWire* h : netHorWires()) {
        // The first wire that has a label decides, by its first label: an unlabelled wire followed
        // by one with K1 and K2 gives K1. An empty text there also ends the search.
        QVector<HorWireLabel*> const labels = h->labels();
        if (!labels.isEmpty())
            return labels.first()->text();
    }
    return QString();
}

bool AbstractWire::hasNetName() const
{
    return !netName().isEmpty();
}

bool AbstractWire::hasOtherNetParts() const
{
    // The const_cast is needed because the collected list holds non-const pointers, this wire
    // among them.
    QVector<AbstractWire*> const group = collectNetWires(const_cast<AbstractWire*>(this));
    QSet<AbstractWire*> const own(group.begin(), group.end());
    for (HorWire* h : netHorWires()) {
        if (!own.contains(h))
            return true;
    }
    return false;
}

QVector<AbstractWireLabel*> AbstractWire::netHorWireLabels() const
{
    QVector<AbstractWireLabel*> result;
    for (HorWire* h : netHorWires()) {
        for (HorWireLabel* label : h->labels())
            result.append(label);
    }
    return result;
}

QVector<AbstractWire*> AbstractWire::collectNetWires(AbstractWire* start)
{
    QVector<AbstractWire*> result{start};
    QSet<AbstractWire*> listed{start};
    // Breadth-first walk over a list that grows while it is read, hence the index: appending can
    // invalidate iterators. With A, B and C linked in a ring, A adds B and C, and the links back
    // are skipped, so the walk ends.
    for (int i = 0; i < result.size(); ++i) {
        for (AbstractWire* linked : result[i]->connectedWires()) {
            if (listed.contains(linked))
                continue;
            listed.insert(linked);
            result.append(linked);
        }
    }
    return result;
}

QVector<AbstractComponent*> AbstractWire::collectNetLabels(AbstractWire* start)
{
    QVector<AbstractComponent*> result;
    for (AbstractWire* wire : collectNetWires(start)) {
        result.append(wire);
        for (AbstractWireLabel* label : wire->labels())
            result.append(label);
    }
    return result;
}

std::uint64_t AbstractWire::nextSerialNumber()
{
    // The first number handed out is 1, so 0 can stand for no number. The counter is shared by all
    // wires and not synchronised: call from one thread.
    static std::uint64_t last = 0;
    return ++last;
}
