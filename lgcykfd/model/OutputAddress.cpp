/*
 * Forwards sheet membership to the composite and keeps both sides of a connection, the terminal's
 * wire cell and the wire's own record. `connect` and `disconnect` call into the wire, so it must
 * not be null.
 */
#include "lgcykfd/model/OutputAddress.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"

namespace LegacyKfd {

OutputAddress::OutputAddress(Composite* composite)
    : _composite(composite)
{
}

void OutputAddress::addToComposite()
{
    _composite->add(this);
}

void OutputAddress::removeFromComposite()
{
    _composite->remove(this);
}

void OutputAddress::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

void OutputAddress::connect(HorWire* wire)
{
    _wire.set(wire);
    wire->add(this);
}

void OutputAddress::disconnect(HorWire* wire)
{
    wire->remove(this);
    if (_wire.get())
        _wire.set(nullptr);
}

} // namespace LegacyKfd
