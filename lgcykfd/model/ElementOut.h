#pragma once

#include "lgcykfd/model/ElementPin.h"
#include "lgcykfd/model/List.h"

namespace LegacyKfd {

// An output pin of an element, on its right side.
class ElementOut : public ElementPin<ElementOut> {
public:
    using ElementPin::ElementPin;

    // The pin's x relative to the element's left edge.
    int xOffset() const;
    // The element's output pins, in their order.
    static List<ElementOut*> pinsOf(Element const& element);
};

} // namespace LegacyKfd
