/*
 * Handles the label's sheet membership, position and size. The width runs along the vertical wire:
 * with y 100 and width 20 the label's centre is at 90.
 */
#include "lgcykfd/model/VerWireLabel.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/LabelFont.h"

namespace LegacyKfd {

VerWireLabel::VerWireLabel(Composite* composite)
    : _composite(composite)
{
}

void VerWireLabel::addToComposite()
{
    _composite->add(this);
}

void VerWireLabel::removeFromComposite()
{
    _composite->remove(this);
}

void VerWireLabel::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

int VerWireLabel::width() const
{
    return labelWidth(text());
}

} // namespace LegacyKfd
