/*
 * Places output pins beyond the element's right edge, so their offset follows its width, and names
 * their list.
 */
#include "lgcykfd/model/ElementOut.h"

#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/PinGeometry.h"

namespace LegacyKfd {

int ElementOut::xOffset() const
{
    return element()->width() + pinDistance;
}

List<ElementOut*> ElementOut::pinsOf(Element const& element)
{
    return element.outputs();
}

} // namespace LegacyKfd
