/*
 * Derives a pin's position from its element and its place in the pin list, and keeps both sides of
 * the link to a wire.
 */
#include "lgcykfd/model/ElementPin.h"

#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/PinGeometry.h"

namespace LegacyKfd {

template <class Pin>
int ElementPin<Pin>::x() const
{
    return _element->x() + self()->xOffset();
}

template <class Pin>
int ElementPin<Pin>::y() const
{
    return _element->y() + yOffset();
}

template <class Pin>
int ElementPin<Pin>::yOffset() const
{
    return pinYOffset(index());
}

template <class Pin>
int ElementPin<Pin>::index() const
{
    int count = 0;
    for (Pin* pin : Pin::pinsOf(*_element)) {
        if (pin == self())
            break;
        ++count;
    }
    // A pin missing from the list gets the list's size.
    return count;
}

template <class Pin>
void ElementPin<Pin>::connect(HorWire* wire)
{
    // An earlier wire is not told, so disconnect from it first.
    _wire.set(wire);
    wire->add(self());
}

template <class Pin>
void ElementPin<Pin>::disconnect(HorWire* wire)
{
    wire->remove(self());
    if (_wire.get())
        _wire.set(nullptr);
}

// The bodies are visible only here, so both pin kinds are instantiated explicitly.
template class ElementPin<ElementIn>;
template class ElementPin<ElementOut>;

} // namespace LegacyKfd
