/*
 * Rewrites the calls of an older body reader into what the next stage expects and forwards them to
 * Base. Point ids are mapped the same way for pins, points and wires, so that they still meet.
 * addElement() remembers where type-32 elements stand and the pin methods look them up, so an
 * element must be added before its pins.
 */
#include "lgcykfd/AdapterV3toV4.h"

#include "lgcykfd/ReaderStageCalls.h"

namespace LegacyKfd {

namespace {

unsigned short const adapterV3PointZero = 32000;
unsigned short const adapterV3DroppedType = 32;
int const adapterV3DroppedPin = 2;

unsigned short adapterV3Point(unsigned short point)
{
    // 0 becomes 32000, 7 stays 7.
    return point == 0 ? adapterV3PointZero : point;
}

} // namespace

void AdapterV3toV4::reset(unsigned short width, unsigned short height)
{
    // A position left from before would make a reused id look like a type-32 element.
    _type32Positions.clear();
    Base::reset(width, height);
}

void AdapterV3toV4::addElement(unsigned short id, unsigned short type, double x, double y)
{
    if (type == adapterV3DroppedType)
        _type32Positions[id] = QPointF(x, y);
    Base::addElement(id, type, x, y);
}

void AdapterV3toV4::connectPin(
    unsigned short element, int pin, bool inverted, unsigned short linkBits, unsigned short point)
{
    // With link bits set, point 0 becomes 32000; without them it stays 0, which the next stage
    // takes as not joined.
    if (linkBits != 0)
        point = adapterV3Point(point);
    if (pin == adapterV3DroppedPin) {
        if (QPointF const* position = type32Position(element)) {
            // An element at (100, 50) gives a point at (100, 76). The id is already mapped, so
            // this goes straight to Base, and no pin is connected.
            Base::setPoint(point, position->x(), position->y() + 26);
            return;
        }
    }
    Base::connectPin(element, pin, inverted, linkBits, point);
}

void AdapterV3toV4::setPinConstant(unsigned short element, int pin, qint32 databaseId, unsigned short value)
{
    if (isDroppedPin(element, pin))
        return;
    setCodedConstant(static_cast<Base&>(*this), element, pin, databaseId, value);
}

void AdapterV3toV4::setPinAddress(
    unsigned short element, int pin, unsigned short address, qint32 databaseId, bool inverted)
{
    if (!isDroppedPin(element, pin))
        Base::setPinAddress(element, pin, address, databaseId, inverted);
}

void AdapterV3toV4::setPoint(unsigned short id, double x, double y)
{
    Base::setPoint(adapterV3Point(id), x, y);
}

void AdapterV3toV4::addWire(bool vertical, double x, double y, unsigned short nameId,
    QList<unsigned short> const& points, QList<QPointF> const& labelOffsets)
{
    QList<unsigned short> joined;
    for (unsigned short const point : points)
        joined.append(adapterV3Point(point));
    Base::addWire(vertical, x, y, nameId, joined, labelOffsets);
}

QPointF const* AdapterV3toV4::type32Position(unsigned short id) const
{
    auto const found = _type32Positions.find(id);
    // The pointer stays valid while other elements are added, but not past reset().
    return found == _type32Positions.end() ? nullptr : &found->second;
}

bool AdapterV3toV4::isDroppedPin(unsigned short element, int pin) const
{
    return pin == adapterV3DroppedPin && type32Position(element) != nullptr;
}

} // namespace LegacyKfd
