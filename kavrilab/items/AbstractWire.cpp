#include "AbstractWire.h"

#include "AbstractWireLabel.h"

#include <QSet>

QVector<AbstractWire*> AbstractWire::collectNetWires(AbstractWire* start)
{
    QVector<AbstractWire*> result{start};
    QSet<AbstractWire*> listed{start};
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
