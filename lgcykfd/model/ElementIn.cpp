#include "lgcykfd/model/ElementIn.h"

#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/HorWire.h"

namespace LegacyKfd {

ElementIn::ElementIn(Element* element)
    : _element(element)
{
}

int ElementIn::x() const
{
    return _element->x() + xOffset();
}

int ElementIn::y() const
{
    return _element->y() + yOffset();
}

int ElementIn::yOffset() const
{
    return pinYOffset(index());
}

int ElementIn::index() const
{
    int count = 0;
    for (ElementIn* pin : _element->inputs()) {
        if (pin == this)
            break;
        ++count;
    }
    return count;
}

void ElementIn::connect(HorWire* wire)
{
    _wire.set(wire);
    wire->add(this);
}

void ElementIn::disconnect(HorWire* wire)
{
    wire->remove(this);
    if (_wire.get())
        _wire.set(nullptr);
}

} // namespace LegacyKfd
