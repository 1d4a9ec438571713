#include "GraphicsScene.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"

#include <QPointF>
#include <QSet>

#include <algorithm>

namespace {

QPointF findPosition(AbstractComponent const* component)
{
    return QPointF(component->positionX(), component->positionY());
}

// Reading order: rows from top to bottom, left to right within a row.
bool findReadsBefore(QPointF const& a, QPointF const& b)
{
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
}

bool findComesBefore(QPointF const& a, QPointF const& b, bool backward)
{
    return backward ? findReadsBefore(b, a) : findReadsBefore(a, b);
}

// The top left one; the first of equals wins.
template <class T>
T* findTopLeft(T* best, T* candidate)
{
    if (!best || findReadsBefore(findPosition(candidate), findPosition(best)))
        return candidate;
    return best;
}

// Every component once, except that a labelled group of wires is represented by its top left
// label alone: its wires never match, and all its labels name one net.
QSet<AbstractComponent*> findCandidates(GraphicsScene const* scene)
{
    QVector<AbstractComponent*> const components = scene->components();
    QSet<AbstractComponent*> candidates(components.cbegin(), components.cend());
    for (AbstractWireLabel* label : scene->wireLabels()) {
        AbstractWire* wire = label->wire();
        if (!wire || !candidates.contains(label))
            continue;
        AbstractWireLabel* representative = nullptr;
        for (AbstractWire* member : AbstractWire::collectNetWires(wire)) {
            candidates.remove(member);
            for (AbstractWireLabel* memberLabel : member->labels()) {
                candidates.remove(memberLabel);
                representative = findTopLeft(representative, memberLabel);
            }
        }
        candidates.insert(representative);
    }
    return candidates;
}

} // namespace

bool GraphicsScene::find(QString const& text, bool caseSensitive, bool backward)
{
    QSet<AbstractComponent*> const candidates = findCandidates(this);
    QVector<AbstractComponent*> ordered(candidates.cbegin(), candidates.cend());
    std::sort(ordered.begin(), ordered.end(),
              [backward](AbstractComponent const* a, AbstractComponent const* b) {
                  return findComesBefore(findPosition(a), findPosition(b), backward);
              });

    AbstractComponent* start = nullptr;
    for (AbstractComponent* selected : selectedComponents()) {
        if (candidates.contains(selected))
            start = findTopLeft(start, selected);
    }
    Qt::CaseSensitivity const cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto const matches = [&](AbstractComponent const* c) { return c->matchesText(text, cs); };
    auto found = std::find_if(ordered.cbegin(), ordered.cend(), [&](AbstractComponent const* c) {
        return (!start || findComesBefore(findPosition(start), findPosition(c), backward)) && matches(c);
    });
    // Nothing follows: wrap around, which also finds the start itself when it is the only match.
    if (found == ordered.cend())
        found = std::find_if(ordered.cbegin(), ordered.cend(), matches);
    if (found == ordered.cend())
        return false;
    unselectAll();
    (*found)->setSelectionState(true);
    (*found)->ensureVisible(QRectF(), 50, 50);
    return true;
}
