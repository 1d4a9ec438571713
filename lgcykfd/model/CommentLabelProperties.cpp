/*
 * Compares label properties field by field. CommentLabel::setProperties depends on the result, so
 * a field left out here could change without being stored.
 */
#include "lgcykfd/model/CommentLabelProperties.h"

namespace LegacyKfd {

bool CommentLabelProperties::operator==(CommentLabelProperties const& other) const
{
    return text == other.text && fontFamily == other.fontFamily && fontPixelSize == other.fontPixelSize
        && textColor == other.textColor && outlineColor == other.outlineColor && fillColor == other.fillColor
        && outline == other.outline && fill == other.fill && alignment == other.alignment;
}

} // namespace LegacyKfd
