#pragma once

#include "AbstractCompositePin.h"

class CompositeSideInfo;

// An input of a composite block; internal inputs inside the block stand for it.
class CompositeIn : public AbstractCompositePin {
public:
    explicit CompositeIn(Composite* composite);

    static CompositeSideInfo const& sideStaticInfo();

    bool isSource() const override;
    void appendActions(QMenu* menu, QGraphicsSceneEvent const* event) override;
    CompositeSide* side() const override;
    QString defaultName() const override;
    QVector<InternalPinItem*> internalPins() const override;
};
