/*
 * Implements the shared label operations once for both directions. The composite is handed the
 * concrete label type through `self()`, and the position is stored in two cells that notify
 * separately.
 */
#include "lgcykfd/model/WireLabel.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/LabelFont.h"
#include "lgcykfd/model/VerWireLabel.h"

namespace LegacyKfd {

template <class Label, class Wire>
void WireLabel<Label, Wire>::addToComposite()
{
    _composite->add(self());
}

template <class Label, class Wire>
void WireLabel<Label, Wire>::removeFromComposite()
{
    _composite->remove(self());
}

template <class Label, class Wire>
void WireLabel<Label, Wire>::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

template <class Label, class Wire>
int WireLabel<Label, Wire>::width() const
{
    return labelWidth(text());
}

// The member bodies are visible only here, so each label kind needs its instantiation in this
// place to link.
template class WireLabel<HorWireLabel, HorWire>;
template class WireLabel<VerWireLabel, VerWire>;

} // namespace LegacyKfd
