#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Element;
class HorWire;

// What an element's input and output pins share: the element, the inversion mark and the one wire
// the pin is linked to. `Pin` is the pin class itself (`ElementIn` or `ElementOut`), which gives
// the pin's x offset and its place in the element's list of pins of its kind.
template <class Pin>
class ElementPin {
public:
    explicit ElementPin(Element* element)
        : _element(element)
    {
    }

    Element* element() const { return _element; }
    bool isInverted() const { return _inverted.get(); }
    HorWire* wire() const { return _wire.get(); }

    // Where a wire meets the pin.
    int x() const;
    int y() const;
    // 26 x index + 39: the pin's height below the element's top edge.
    int yOffset() const;
    // The position of the pin in its element's list, from 0.
    int index() const;

    void setInverted(bool inverted) { _inverted.set(inverted); }
    // The pin's side of its link to a wire only; the wire's list is left as it is.
    void setWire(HorWire* wire) { _wire.set(wire); }
    // Links the pin and the wire from both sides; appends to the wire's list on every call.
    void connect(HorWire* wire);
    // Takes every entry of the pin out of the wire's list and clears the pin's wire.
    void disconnect(HorWire* wire);

private:
    Pin const* self() const { return static_cast<Pin const*>(this); }
    Pin* self() { return static_cast<Pin*>(this); }

    Element* const _element;
    Cells::ValueCell<bool> _inverted{false};
    Cells::ValueCell<HorWire*> _wire{nullptr};
};

} // namespace LegacyKfd
