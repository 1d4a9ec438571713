#pragma once

#include "AbstractComponentWithPins.h"
#include "BlockIdNumber.h"

// A function block: a library element or a composite block.
class AbstractBlock : public AbstractComponentWithPins {
public:
    // The block's number within its diagram level; a tracked read.
    virtual BlockIdNumber idNumber() const = 0;
};
