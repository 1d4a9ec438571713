#pragma once

#include "DiagramCheckAbstractShowComponents.h"

// A constant taken from the target database inside a composite block, where database constants
// are not allowed, or one that no longer matches the diagram's target. Typed-in constants always pass.
class DiagramCheckInvalidConstant : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    QString message() const override;

protected:
    void findComponents() override;
};
