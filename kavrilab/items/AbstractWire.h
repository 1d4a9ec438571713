#pragma once

#include "AbstractComponent.h"

#include <QVector>

class AbstractWireLabel;

// A wire of a diagram scene. Its connected group is every wire reachable over wire links; pins,
// terminals and labels are not followed.
class AbstractWire : public AbstractComponent {
public:
    // The wires directly linked to this one; a tracked read.
    virtual QVector<AbstractWire*> connectedWires() const = 0;
    // The labels on this wire, in the wire's order; a tracked read.
    virtual QVector<AbstractWireLabel*> labels() const = 0;

    // The connected group of `start`: the start wire first, then breadth first in the order in
    // which each wire lists its links, every wire once.
    static QVector<AbstractWire*> collectNetWires(AbstractWire* start);
    // Each wire of `collectNetWires(start)` immediately followed by its own labels.
    static QVector<AbstractComponent*> collectNetLabels(AbstractWire* start);
};
