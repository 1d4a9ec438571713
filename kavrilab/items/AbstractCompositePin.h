#pragma once

#include <QString>

// A pin of a composite block as the block's inside sees it: the internal terminals inside the
// block stand for the pin of their side that carries their name.
class AbstractCompositePin {
public:
    virtual ~AbstractCompositePin() = default;

    // The stored name, exactly as set; a tracked read.
    virtual QString name() const = 0;
};
