/*
 * Registers an input address terminal with its composite, stores its position and links it to a
 * horizontal wire.
 */
#include "lgcykfd/model/InputAddress.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"

namespace LegacyKfd {

InputAddress::InputAddress(Composite* composite)
    : _composite(composite)
{
}

void InputAddress::addToComposite()
{
    _composite->add(this);
}

void InputAddress::removeFromComposite()
{
    _composite->remove(this);
}

void InputAddress::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

// The link is recorded on both sides, here and in the wire, which disconnect() undoes.
void InputAddress::connect(HorWire* wire)
{
    _wire.set(wire);
    wire->add(this);
}

void InputAddress::disconnect(HorWire* wire)
{
    wire->remove(this);
    if (_wire.get())
        _wire.set(nullptr);
}

} // namespace LegacyKfd
