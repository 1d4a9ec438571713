#pragma once

#include <QVector>

class AbstractCompositePin;
class CompositeSide;

// A fixed number of slots for pins of one composite side, through which pins leave the side and
// come back without being destroyed: undo commands keep the pins a side gave up in a holder. A
// holder is full (it owns a pin in every slot, none of them in the side) or empty (its pins are in
// the side); `insert` is used on full holders only, `remove` on empty ones only.
class AbstractPinHolder {
public:
    virtual ~AbstractPinHolder() = default;

    virtual CompositeSide* side() const = 0;
    // Moves the side's pins at index .. index + slot count - 1 into the slots.
    virtual void remove(int index) = 0;
    // Moves the held pins into the side before place index (0 to the side's pin count).
    virtual void insert(int index) = 0;
    // Takes the side's last pins.
    virtual void removeAtEnd() = 0;
    // Appends the held pins.
    virtual void insertAtEnd() = 0;
    // The slots, null entries included.
    virtual QVector<AbstractCompositePin*> pins() const = 0;
};
