#pragma once

#include "DiagramCheckAbstractShowComponents.h"

// An internal input or output that stands for no pin of its composite block; at the top level
// there is no composite, so every one fails.
class DiagramCheckInvalidIntPin : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    QString message() const override;

protected:
    void findComponents() override;
};
