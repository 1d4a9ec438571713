#pragma once

#include "lgcykfd/model/List.h"

#include <QHash>
#include <QSet>

namespace LegacyKfd {

class EditorNetData;
class Element;

// The groups of a sheet's element graph, in which an element leads to every element with an input
// on the net of one of its outputs: the elements joined by such links in either direction form one
// group, and a group is looped when the links close a directed cycle, a self-loop included. The
// whole-diagram pass keeps every transfer element of a looped group, since removing it would
// change the order of evaluation around the loop.
class ElementGroups {
public:
    // Reads the nets once, in time linear in elements plus links, without recursion.
    ElementGroups(List<Element*> const& elements, EditorNetData const& nets);

    bool isInLoopedGroup(Element* element);

private:
    void search(Element* root, EditorNetData const& nets);
    // Follows the links to the group's representative and points every element passed at it.
    Element* representative(Element* element);

    // True while the element is on the current search path, false once it is finished.
    QHash<Element*, bool> _visit;
    // Towards the representative of the element's group; the representative has none.
    QHash<Element*, Element*> _link;
    QSet<Element*> _loops;
};

} // namespace LegacyKfd
