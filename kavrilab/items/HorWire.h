#pragma once

#include "AbstractWire.h"

#include "cells/ValueCell.h"

#include <QVector>

class AbstractPin;

// The horizontal segment of a net, the only kind of wire that takes pins.
class HorWire : public AbstractWire {
public:
    // Appends the pin without looking for it first; the pin's own wire pointer is not touched.
    void add(AbstractPin* pin);
    // Removes the first entry equal to the pin, if any; dependents are told in either case.
    void remove(AbstractPin* pin);
    // A tracked read.
    QVector<AbstractPin*> pinList() const;

    // The direct joint made when a terminal is joined straight to a block pin.
    virtual bool isZeroLengthPinLink() const = 0;

private:
    Cells::ValueCell<QVector<AbstractPin*>> pins;
};
