/*
 * Puts a horizontal wire's label into its composite and takes it out again, stores its position,
 * and measures its width afresh from the text on each call.
 */
#include "lgcykfd/model/HorWireLabel.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/LabelFont.h"

namespace LegacyKfd {

HorWireLabel::HorWireLabel(Composite* composite)
    : _composite(composite)
{
}

void HorWireLabel::addToComposite()
{
    _composite->add(this);
}

void HorWireLabel::removeFromComposite()
{
    _composite->remove(this);
}

void HorWireLabel::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

int HorWireLabel::width() const
{
    return labelWidth(text());
}

} // namespace LegacyKfd
