#pragma once

#include "OrientedWireLabel.h"

class VerWire;
class VerWireLabel;

extern template class OrientedWireLabel<VerWire, VerWireLabel>;

// A net name on a vertical wire, written left of the wire, reading upwards from the anchor.
class VerWireLabel : public OrientedWireLabel<VerWire, VerWireLabel> {
public:
    enum { Type = QGraphicsItem::UserType + 8 };

    // A label with no wire, in no collection and on no wire's list.
    explicit VerWireLabel(GraphicsScene* scene);
    ~VerWireLabel() override;

    int type() const override;

    // Tracked.
    VerWire* verWire() const;

    // The coordinate along the wire of the middle of the text.
    int centerAlongWire() const;
};
