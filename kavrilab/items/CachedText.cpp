#include "CachedText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextLine>
#include <QTextOption>

void CachedText::draw(QPainter* painter, QRectF const& rect, Qt::Alignment alignment, QString const& text,
                      QFont const& font)
{
    painter->setFont(font);
    if (text.isEmpty())
        return;
    // Texts of several lines, with tabs or drawn right to left are rare: drawText lays them out
    // itself. A painter of an image leaves the direction to the text, which for most texts is
    // left to right.
    Qt::LayoutDirection const direction = painter->layoutDirection();
    bool const rightToLeft = direction == Qt::RightToLeft
                             || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft());
    if (rightToLeft || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t'))) {
        painter->drawText(rect, static_cast<int>(alignment), text);
        return;
    }
    // The painter's font is the one resolved for its device, as drawText uses it.
    QFont const deviceFont = painter->font();
    int const dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    if (!layout || text != shownText || deviceFont != shownFont || dpi != shownDpi)
        layOut(text, deviceFont, dpi);

    // Placed as drawText places a line.
    double yOffset = 0;
    if (alignment & Qt::AlignBottom)
        yOffset = rect.height() - height;
    else if (alignment & Qt::AlignVCenter)
        yOffset = (rect.height() - height) / 2;
    double boxOffset = 0;
    if (alignment & Qt::AlignRight)
        boxOffset = rect.width() - width;
    else if (alignment & Qt::AlignHCenter)
        boxOffset = (rect.width() - width) / 2;
    QRectF const box(rect.x() + boxOffset, rect.y() + yOffset, width, height);
    QTextLine const line = layout->lineAt(0);
    double const advance = line.horizontalAdvance();
    double xOffset = 0;
    if (alignment & Qt::AlignRight)
        xOffset = rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        xOffset = (rect.width() - advance) / 2;
    bool const clip = !rect.contains(box);
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(painter, QPointF(rect.x() + xOffset, rect.y() + yOffset));
    if (clip)
        painter->restore();
}

void CachedText::layOut(QString const& text, QFont const& font, int dpi)
{
    shownText = text;
    shownFont = font;
    shownDpi = dpi;
    layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // No wrapping: as wide as drawText makes a line.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    width = line.naturalTextWidth();
    height = line.ascent() + line.descent();
}
