#pragma once

#include "DiagramCheckAbstractShowComponents.h"

// A feedback loop whose evaluation order cannot be told: the block evaluated last in a loop is
// its rightmost one, and here two or more blocks share the rightmost position. Loops nested in a
// loop are examined after it, without its rightmost block.
class DiagramCheckCycleWithoutMove : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    QString message() const override;

protected:
    void findComponents() override;
};
