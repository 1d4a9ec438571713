/*
 * Measures a wire label's frame from font metrics alone.
 */
#include "lgcykfd/model/LabelFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QRectF>

namespace LegacyKfd {

int labelWidth(QString const& text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    QRect const bounds = QFontMetrics(font).boundingRect(text);
    // Only the width is used: text bounds 30 wide give 34.
    QRectF const label(0, -(bounds.height() + 4), bounds.width() + 4, bounds.height() + 4);
    return label.toAlignedRect().width();
}

} // namespace LegacyKfd
