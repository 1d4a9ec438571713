/*
 * Takes a label off its wire's list and puts it back, the place it had passing from one call to
 * the other.
 */
#include "AbstractWireLabel.h"

#include "AbstractWire.h"

AbstractComponent::LinkPlaces AbstractWireLabel::unlinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    AbstractWire* w = wire();
    if (w && pred(w))
        return {detach()};
    return {};
}

void AbstractWireLabel::relinkIf(std::function<bool(AbstractComponent*)> const& pred,
                                 LinkPlaces const& places)
{
    AbstractWire* w = wire();
    // An empty `places` gives -1, so `attachAt` appends.
    if (w && pred(w))
        attachAt(places.value(0, -1));
}
