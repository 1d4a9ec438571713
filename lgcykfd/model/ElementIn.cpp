/*
 * Tells `ElementPin` which of the element's lists holds input pins.
 */
#include "lgcykfd/model/ElementIn.h"

#include "lgcykfd/model/Element.h"

namespace LegacyKfd {

List<ElementIn*> ElementIn::pinsOf(Element const& element)
{
    return element.inputs();
}

} // namespace LegacyKfd
