#pragma once

#include "DiagramCheckAbstractShowComponents.h"

// A net driven by more than one source pin; the finding is every wire of the net with its labels.
class DiagramCheckNetSourceConflict : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    QString message() const override;

protected:
    void findComponents() override;
};
