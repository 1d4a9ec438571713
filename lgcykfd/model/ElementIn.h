#pragma once

#include "lgcykfd/model/ElementPin.h"
#include "lgcykfd/model/List.h"
#include "lgcykfd/model/PinGeometry.h"

namespace LegacyKfd {

// An input pin of an element, on its left side.
class ElementIn : public ElementPin<ElementIn> {
public:
    using ElementPin::ElementPin;

    // The pin's x relative to the element's left edge.
    static int xOffset() { return -pinDistance; }
    // The element's input pins, in their order.
    static List<ElementIn*> pinsOf(Element const& element);
};

} // namespace LegacyKfd
