/*
 * Ties a net label to its horizontal wire and finds the middle of its text.
 */
#include "HorWireLabel.h"

HorWireLabel::HorWireLabel(GraphicsScene* scene)
    : OrientedWireLabel(scene)
{
}

HorWireLabel::~HorWireLabel() = default;

int HorWireLabel::type() const
{
    return Type;
}

HorWire* HorWireLabel::horWire() const
{
    return typedWire();
}

int HorWireLabel::centerAlongWire() const
{
    // Anchored at 100 with text 41 wide, the middle is 120.
    return positionX() + textWidth() / 2;
}
