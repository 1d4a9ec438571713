#pragma once

#include "AbstractComponent.h"

#include <QVector>

class AbstractPin;

// A component that owns pins: a block, or a terminal that is its own pin.
class AbstractComponentWithPins : public AbstractComponent {
public:
    // A block's input pins, then its output pins; a terminal's one pin.
    virtual QVector<AbstractPin*> pins() const = 0;
};
