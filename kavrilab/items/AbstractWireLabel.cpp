#include "AbstractWireLabel.h"

#include "AbstractWire.h"

void AbstractWireLabel::unlinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    AbstractWire* w = wire();
    if (w && pred(w))
        detach();
}

void AbstractWireLabel::relinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    AbstractWire* w = wire();
    if (w && pred(w))
        attach();
}
