#include "VerWireLabel.h"

#include <QTransform>

namespace {

// A quarter turn against the clock: the text box stands left of the wire and reads upwards.
QTransform const upwards(0, -1, 1, 0, 0, 0);

} // namespace

VerWireLabel::VerWireLabel(GraphicsScene* scene)
    : OrientedWireLabel(scene)
{
    setTransform(upwards);
}

VerWireLabel::~VerWireLabel() = default;

int VerWireLabel::type() const
{
    return Type;
}

VerWire* VerWireLabel::verWire() const
{
    return typedWire();
}

int VerWireLabel::centerAlongWire() const
{
    return positionY() - textWidth() / 2;
}
