#include "lgcykfd/model/ElementOut.h"

#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/PinGeometry.h"

namespace LegacyKfd {

ElementOut::ElementOut(Element* element)
    : _element(element)
{
}

int ElementOut::x() const
{
    return _element->x() + xOffset();
}

int ElementOut::xOffset() const
{
    return _element->width() + pinDistance;
}

int ElementOut::y() const
{
    return _element->y() + yOffset();
}

int ElementOut::yOffset() const
{
    return pinYOffset(index());
}

int ElementOut::index() const
{
    int count = 0;
    for (ElementOut* pin : _element->outputs()) {
        if (pin == this)
            break;
        ++count;
    }
    return count;
}

void ElementOut::connect(HorWire* wire)
{
    _wire.set(wire);
    wire->add(this);
}

void ElementOut::disconnect(HorWire* wire)
{
    wire->remove(this);
    if (_wire.get())
        _wire.set(nullptr);
}

} // namespace LegacyKfd
