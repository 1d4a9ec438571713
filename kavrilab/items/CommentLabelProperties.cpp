/*
 * Gives a comment's properties their starting values and supplies the tests that decide whether an
 * edit changes anything and leaves anything visible.
 */
#include "CommentLabelProperties.h"

#include "GraphicsItem.h"

#include "editor/GraphicsScene.h"

CommentLabelProperties::CommentLabelProperties()
    : text(GraphicsScene::tr("Текст"))
    , fontFamily(QStringLiteral("Arial"))
    , fontPixelSize(16)
    , textColor(qRgb(0, 0, 0))
    , outlineColor(GraphicsItem::drawingColor().rgb())
    , fillColor(qRgb(255, 255, 255))
    , outline(true)
    , fill(true)
    , alignment(Qt::AlignLeft | Qt::AlignTop)
{
}

// Has to cover every field: undoableSetProperties drops an edit that compares equal, so a field
// left out here could not be changed on its own.
bool CommentLabelProperties::operator==(CommentLabelProperties const& other) const
{
    return text == other.text && fontFamily == other.fontFamily && fontPixelSize == other.fontPixelSize &&
           textColor == other.textColor && outlineColor == other.outlineColor &&
           fillColor == other.fillColor && outline == other.outline && fill == other.fill &&
           alignment == other.alignment;
}

bool CommentLabelProperties::hasNoBox() const
{
    return !outline && !fill;
}

bool CommentLabelProperties::isInvisible() const
{
    return hasNoBox() && text.isEmpty();
}
