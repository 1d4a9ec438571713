#pragma once

#include <QByteArray>
#include <QVector>

class AbstractBlock;
class AbstractBlockPin;

// One side of a block: the ordered list of the pins along one edge. A pin's index is its place on
// the side.
class AbstractPinSide {
public:
    AbstractPinSide() = default;
    AbstractPinSide(AbstractPinSide const&) = delete;
    AbstractPinSide& operator=(AbstractPinSide const&) = delete;
    virtual ~AbstractPinSide();

    virtual int pinCount() const;
    // The place of the first entry equal to the pin, -1 when the pin is not on the side.
    virtual int indexOf(AbstractBlockPin* pin) const;
    virtual AbstractBlock* block() const = 0;
    // A copy of the side's pins in side order.
    virtual QVector<AbstractBlockPin*> pins() const = 0;

    // MD5 over the pins' own hashes in side order.
    QByteArray hash() const;
};
