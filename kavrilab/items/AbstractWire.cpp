#include "AbstractWire.h"

#include "AbstractWireLabel.h"

#include <QSet>

void AbstractWire::setSelectionState(bool on)
{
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
