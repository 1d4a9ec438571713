#pragma once

#include "CompositeIn.h"
#include "CompositePinEn.h"
#include "CompositeSideOf.h"

#include <memory>

// The input side of a composite block (Composite::SideIn): its inputs, and the side of the
// optional EN input, which holds no pin or one. As a block side it lists the EN pin first; as a
// composite side (pins dialog, names, new pins) it concerns the inputs only.
class CompositeSideIn : public CompositeSideOf<CompositeIn> {
public:
    using PinEn = CompositePinEn;

    explicit CompositeSideIn(Composite* composite);
    ~CompositeSideIn() override;

    QVector<AbstractBlockPin*> pins() const override;

    CompositeSideOf<CompositePinEn>* enSide() const;

private:
    std::unique_ptr<CompositeSideOf<CompositePinEn>> en;
};
