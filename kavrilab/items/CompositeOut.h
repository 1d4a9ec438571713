#pragma once

#include "AbstractCompositePin.h"

class CompositeSideInfo;

// An output of a composite block; internal outputs inside the block stand for it.
class CompositeOut : public AbstractCompositePin {
public:
    explicit CompositeOut(Composite* composite);

    static CompositeSideInfo const& sideStaticInfo();

    bool isSource() const override;
    void appendActions(QMenu* menu, QGraphicsSceneEvent const* event) override;
    CompositeSide* side() const override;
    QString defaultName() const override;
    QVector<InternalPinItem*> internalPins() const override;
};
