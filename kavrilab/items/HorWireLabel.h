#pragma once

#include "OrientedWireLabel.h"

class HorWire;
class HorWireLabel;

extern template class OrientedWireLabel<HorWire, HorWireLabel>;

// A net name on a horizontal wire, written above the wire, to the right of the anchor.
class HorWireLabel : public OrientedWireLabel<HorWire, HorWireLabel> {
public:
    enum { Type = QGraphicsItem::UserType + 7 };

    // A label with no wire, in no collection and on no wire's list.
    explicit HorWireLabel(GraphicsScene* scene);
    ~HorWireLabel() override;

    int type() const override;

    // Tracked.
    HorWire* horWire() const;

    // The coordinate along the wire of the middle of the text.
    int centerAlongWire() const;
};
