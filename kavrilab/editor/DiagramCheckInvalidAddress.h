#pragma once

#include "DiagramCheckAbstractShowComponents.h"

// A register terminal inside a composite block, where registers are not allowed at all, or one at
// the top level that no longer matches the diagram's target.
class DiagramCheckInvalidAddress : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    QString message() const override;

protected:
    void findComponents() override;
};
