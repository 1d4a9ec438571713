/*
 * An input pin that keeps just a pointer to its element and looks up its name and place through it
 * on demand.
 */
#include "ElementIn.h"

#include "AbstractPinSide.h"
#include "CloningMap.h"
#include "Element.h"

#include "editor/ElementTypeInfo.h"

ElementIn::ElementIn(Element* element)
    : element(element)
{
}

bool ElementIn::isSource() const
{
    return false;
}

AbstractPin* ElementIn::counterpart(CloningMap const& map) const
{
    return map.lookup<AbstractPin>(this);
}

AbstractBlock* ElementIn::block() const
{
    return element;
}

void ElementIn::appendActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (!isSceneEditable())
        return;
    appendActionsCreateItemIn(menu, event);
    appendActionToggleInversion(menu, event);
}

QString ElementIn::name() const
{
    return ElementTypeInfo::inputName(element->elementType(), index());
}

int ElementIn::index() const
{
    // The side lists its pins as non-const pointers, so a const pin has to cast itself to be
    // looked up among them.
    return element->inputSide()->indexOf(const_cast<ElementIn*>(this));
}
