/*
 * Builds an element together with its pins and frees them with it. The pins are made in the
 * constructor, inputs first, and each gets a pointer back to the element; joining the composite is
 * a separate call.
 */
#include "lgcykfd/model/Element.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"

#include <algorithm>
#include <memory>

namespace LegacyKfd {

namespace {

// Builds `count` pins of one kind; a failure on the way frees the pins built so far.
template <class Pin>
List<Pin*> newPins(Element* element, int count)
{
    List<Pin*> pins;
    try {
        for (int i = 0; i < count; ++i) {
            // The pin has an owner while `append` may still throw; it is released only once the
            // list holds it, where the handler finds it.
            std::unique_ptr<Pin> pin(new Pin(element));
            pins.append(pin.get());
            pin.release();
        }
    } catch (...) {
        for (Pin* pin : pins)
            delete pin;
        throw;
    }
    return pins;
}

} // namespace

Element::Element(unsigned short type, int inputCount, int outputCount, int width, Composite* composite)
    : _composite(composite)
    , _type(type)
    , _width(width)
{
    _inputs.set(newPins<ElementIn>(this, inputCount));
    try {
        _outputs.set(newPins<ElementOut>(this, outputCount));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the inputs
        // already built must be freed here. `_outputs` is still empty if building the outputs
        // failed.
        deletePins();
        throw;
    }
}

Element::~Element()
{
    deletePins();
}

void Element::deletePins()
{
    for (ElementIn* pin : _inputs.get())
        delete pin;
    for (ElementOut* pin : _outputs.get())
        delete pin;
}

void Element::addToComposite()
{
    _composite->add(this);
}

void Element::removeFromComposite()
{
    _composite->remove(this);
}

int Element::maxPinCount() const
{
    return std::max(inputCount(), outputCount());
}

void Element::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

} // namespace LegacyKfd
