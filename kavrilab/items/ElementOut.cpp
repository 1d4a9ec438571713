/*
 * An output pin, the source end of a connection, that finds its name and place through a pointer
 * to the element whose output side owns it.
 */
#include "ElementOut.h"

#include "AbstractPinSide.h"
#include "CloningMap.h"
#include "Element.h"

#include "editor/ElementTypeInfo.h"

ElementOut::ElementOut(Element* element)
    : element(element)
{
}

bool ElementOut::isSource() const
{
    return true;
}

AbstractPin* ElementOut::counterpart(CloningMap const& map) const
{
    return map.lookup<AbstractPin>(this);
}

AbstractBlock* ElementOut::block() const
{
    return element;
}

void ElementOut::appendActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (!isSceneEditable())
        return;
    appendActionsCreateItemOut(menu, event);
    appendActionToggleInversion(menu, event);
}

QString ElementOut::name() const
{
    return ElementTypeInfo::outputName(element->elementType(), index());
}

int ElementOut::index() const
{
    // Searches the output side, so the index counts outputs alone, whatever the number of inputs;
    // name() passes it to the type table.
    return element->outputSide()->indexOf(const_cast<ElementOut*>(this));
}
