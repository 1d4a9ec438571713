/*
 * Implements the sheet and wire links shared by the two address terminals. Linking sets the
 * terminal's own cell and also edits the wire's list, so both sides agree.
 */
#include "lgcykfd/model/AddressTerminal.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"

namespace LegacyKfd {

template <class Terminal>
void AddressTerminal<Terminal>::addToComposite()
{
    // self() passes the concrete terminal type, which selects the matching overload and so the
    // right list.
    _composite->add(self());
}

template <class Terminal>
void AddressTerminal<Terminal>::removeFromComposite()
{
    _composite->remove(self());
}

template <class Terminal>
void AddressTerminal<Terminal>::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

template <class Terminal>
void AddressTerminal<Terminal>::connect(HorWire* wire)
{
    _wire.set(wire);
    wire->add(self());
}

template <class Terminal>
void AddressTerminal<Terminal>::disconnect(HorWire* wire)
{
    wire->remove(self());
    if (_wire.get())
        _wire.set(nullptr);
}

// The member bodies are visible in this source only, so each terminal class needs its
// instantiation here.
template class AddressTerminal<InputAddress>;
template class AddressTerminal<OutputAddress>;

} // namespace LegacyKfd
