#pragma once

#include "AbstractComponent.h"

#include <QString>

// A net-name label on a wire.
class AbstractWireLabel : public AbstractComponent {
public:
    // The net name the label shows; a tracked read.
    virtual QString text() const = 0;
};
