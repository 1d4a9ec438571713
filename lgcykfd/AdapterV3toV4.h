#pragma once

#include "lgcykfd/AdapterV4toV5.h"
#include "lgcykfd/ForwardingAdapter.h"

#include <QList>
#include <QPointF>

#include <map>

namespace LegacyKfd {

// The stage of version-2 and version-3 bodies. There the point id 0 is a real point and a pin is
// joined when its link bits are set; from version 4 on 0 means not joined, so 32000 takes its
// place. The third pin of a type-32 element, which later versions dropped, becomes a free point
// below the element; a constant or an address on it is dropped. Typed-in constants carry coded
// database ids.
class AdapterV3toV4 : private ForwardingAdapter<AdapterV4toV5> {
public:
    using ForwardingAdapter<AdapterV4toV5>::ForwardingAdapter;
    using ForwardingAdapter<AdapterV4toV5>::setName;

    void reset(unsigned short width, unsigned short height);
    void addElement(unsigned short id, unsigned short type, double x, double y);
    void connectPin(unsigned short element, int pin, bool inverted, unsigned short linkBits, unsigned short point);
    // `databaseId` as stored in the body.
    void setPinConstant(unsigned short element, int pin, qint32 databaseId, unsigned short value);
    void setPinAddress(unsigned short element, int pin, unsigned short address, qint32 databaseId, bool inverted);
    void setPoint(unsigned short id, double x, double y);
    void addWire(bool vertical, double x, double y, unsigned short nameId, QList<unsigned short> const& points,
        QList<QPointF> const& labelOffsets);

private:
    using Base = ForwardingAdapter<AdapterV4toV5>;

    // The position as read of the latest type-32 element with the id, or null.
    QPointF const* type32Position(unsigned short id) const;
    bool isDroppedPin(unsigned short element, int pin) const;

    // The position as read of each type-32 element by id; a later element of the same id replaces
    // an earlier one.
    std::map<unsigned short, QPointF> _type32Positions;
};

} // namespace LegacyKfd
