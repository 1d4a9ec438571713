/*
 * Links a constant to its sheet and wire, and maps the reserved database ids to the base a value
 * was typed in and back.
 */
#include "lgcykfd/model/Constant.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"

namespace LegacyKfd {

Constant::Constant(Composite* composite)
    : _composite(composite)
{
}

void Constant::addToComposite()
{
    _composite->add(this);
}

void Constant::removeFromComposite()
{
    _composite->remove(this);
}

void Constant::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

void Constant::connect(HorWire* wire)
{
    _wire.set(wire);
    wire->add(this);
}

void Constant::disconnect(HorWire* wire)
{
    wire->remove(this);
    if (_wire.get())
        _wire.set(nullptr);
}

int Constant::kindFromDbId(int id)
{
    switch (id) {
    case -2:
        return 1;
    case -3:
        return 2;
    case -4:
        return 3;
    // Takes -1, the decimal id, together with real database ids; isFromDatabase tells these apart.
    default:
        return 0;
    }
}

int Constant::dbIdFromKind(int kind)
{
    switch (kind) {
    case 1:
        return -2;
    case 2:
        return -3;
    case 3:
        return -4;
    default:
        return -1;
    }
}

bool Constant::isFromDatabase() const
{
    // As unsigned values, -1 to -4 are 0xFFFFFFFF down to 0xFFFFFFFC, so one comparison excludes
    // all four.
    return dbId() < 0xFFFFFFFCu;
}

} // namespace LegacyKfd
