/*
 * Chains formula cells from font and text to width and height; the end width and top edge are then
 * computed from the height on each call.
 */
#include "ConstantGeometry.h"

#include "GraphicsItem.h"

#include <QFontMetrics>

ConstantGeometry::ConstantGeometry()
{
    // The formulas call virtuals, displayText being pure, so none may be evaluated before the
    // derived object exists.
    fontCell.setFormula([this] {
        QFont f = GraphicsItem::normalFont();
        f.setItalic(isItalic());
        return f;
    });
    textCell.setFormula([this] { return displayText(); });
    textWidthCell.setFormula(
        [this] { return QFontMetrics(fontCell.get()).horizontalAdvance(textCell.get()); });
    textHeightCell.setFormula([this] { return QFontMetrics(fontCell.get()).height(); });
}

ConstantGeometry::~ConstantGeometry() = default;

QFont ConstantGeometry::font() const
{
    return fontCell.get();
}

QString ConstantGeometry::text() const
{
    return textCell.get();
}

int ConstantGeometry::textWidth() const
{
    return textWidthCell.get();
}

int ConstantGeometry::textHeight() const
{
    return textHeightCell.get();
}

int ConstantGeometry::tipWidth() const
{
    // Multiplying first matters: height 14 gives 70 / 18 = 3, while 5 / 18 alone would be 0.
    return 5 * textHeight() / 18;
}

int ConstantGeometry::boxTop() const
{
    return -(textHeight() / 2);
}

bool ConstantGeometry::isItalic() const
{
    return false;
}
