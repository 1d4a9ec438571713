/*
 * Derives a comment's appearance and hit area from its size, properties and selection state. The
 * constructor wires the formula cells: text and font give the text measures, these and the box
 * give the place of the text block, and that gives the baselines. Painting and hit testing then
 * combine these cells. fitToText goes the other way and writes the stored size from the text
 * measures; as those do not depend on the size, no cycle arises.
 */
#include "CommentLabelImpl.h"

#include "GridHelpers.h"

#include "editor/Diagram.h"
#include "settings/Settings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// The margin around the text block in the fitted size, on every side.
constexpr int fitMargin = 6;
// The band outside the box that still hits, and the one inside.
constexpr int outerBand = 7;
constexpr int innerBand = 6;

} // namespace

CommentLabel::Impl::Impl(CommentLabel* owner)
    : owner(owner)
{
    displayText.setFormula([this] { return properties.get().text; });
    font.setFormula([this] {
        CommentLabelProperties const p = properties.get();
        // The point size of -1 selects the font's default size, which stays in force when the
        // stored pixel size is 0 or less; setPixelSize accepts only positive values.
        QFont f(p.fontFamily.isEmpty() ? QStringLiteral("Arial") : p.fontFamily, -1, -1, false);
        // A size from a file is drawn at most as large as the dialog offers, so that no stored
        // number makes the text layout huge; the stored size itself stays as it is.
        if (p.fontPixelSize > 0)
            f.setPixelSize(std::min(p.fontPixelSize, CommentLabelProperties::largestFontPixelSize));
        return f;
    });
    shownTextColor.setFormula([this] {
        if (this->owner->selectionState())
            return selectionColor();
        return QColor::fromRgb(properties.get().textColor);
    });
    // QRect counts whole pixels: for 260 x 195, right() is 259 and bottom() is 194. Code that
    // needs the geometric edge uses x + width instead, here 260.
    boxRect.setFormula(
        [this] { return QRect(0, 0, static_cast<int>(width.get()), static_cast<int>(height.get())); });
    shownOutlineColor.setFormula([this] {
        if (this->owner->selectionState())
            return selectionColor();
        return QColor::fromRgb(properties.get().outlineColor);
    });
    shownFillColor.setFormula([this] { return QColor::fromRgb(properties.get().fillColor); });
    textAlignment.setFormula([this] { return properties.get().alignment; });
    cornerRadius.setFormula([] { return 7; });
    // An empty text still gives one empty line, so lineCount is at least 1 and the block keeps the
    // height of one line.
    lines.setFormula([this] { return displayText.get().split(QLatin1Char('\n'), Qt::KeepEmptyParts); });
    lineCount.setFormula([this] { return lines.get().size(); });
    linePositions.setFormula([this] { return placedLinePositions(); });
    lineWidths.setFormula([this] {
        QFontMetrics const metrics(font.get());
        QVector<int> widths;
        for (QString const& line : lines.get())
            widths.append(metrics.horizontalAdvance(line));
        return widths;
    });
    lineHeight.setFormula([this] { return QFontMetrics(font.get()).height(); });
    maxLineWidth.setFormula([this] {
        QVector<int> const widths = lineWidths.get();
        return widths.isEmpty() ? 0 : *std::max_element(widths.begin(), widths.end());
    });
    textHeight.setFormula([this] { return lineCount.get() * lineHeight.get(); });
    textRect.setFormula([this] { return placedTextRect(); });
    frameRect.setFormula([this] { return boxRect.get().adjusted(-1, -1, 1, 1); });
    outerRect.setFormula(
        [this] { return boxRect.get().adjusted(-outerBand, -outerBand, outerBand, outerBand); });
    penShown.setFormula([this] {
        CommentLabelProperties const p = properties.get();
        return p.outline || (p.fill && this->owner->selectionState());
    });
    fillShown.setFormula([this] { return properties.get().fill; });
    // Selecting a comment cannot change this: it adds a pen only to a filled comment, which has a
    // box already. The bounding rectangle and the hit area therefore do not depend on the
    // selection.
    noBox.setFormula([this] { return !penShown.get() && !fillShown.get(); });
    alignHCenter.setFormula([this] { return textAlignment.get().testFlag(Qt::AlignHCenter); });
    alignRight.setFormula([this] { return textAlignment.get().testFlag(Qt::AlignRight); });
    alignVCenter.setFormula([this] { return textAlignment.get().testFlag(Qt::AlignVCenter); });
    alignBottom.setFormula([this] { return textAlignment.get().testFlag(Qt::AlignBottom); });
    penWidth.setFormula([] { return 2; });
    boxPen.setFormula([this] {
        if (!penShown.get())
            return QPen(Qt::NoPen);
        return QPen(QBrush(shownOutlineColor.get(), Qt::SolidPattern), penWidth.get(), Qt::SolidLine,
                    Qt::SquareCap, Qt::BevelJoin);
    });
    boxBrush.setFormula([this] {
        if (!fillShown.get())
            return QBrush(Qt::NoBrush);
        return QBrush(shownFillColor.get(), Qt::SolidPattern);
    });
    handleShown.setFormula([this] {
        bool const selected = this->owner->selectionState();
        CommentLabelProperties const p = properties.get();
        return selected && (p.outline || p.fill);
    });
    // With legs of 14 and a box of 260 x 195, the corners are (260, 195), (260, 181) and (246,
    // 195).
    cornerTriangle.setFormula([this] {
        int const legs = 2 * cornerRadius.get();
        QPainterPath path(QPointF(0, 0));
        path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(0, -legs), QPointF(-legs, 0)}));
        QRect const box = boxRect.get();
        path.translate(box.x() + box.width(), box.y() + box.height());
        return path;
    });
    handlePath.setFormula([this] {
        double const r = cornerRadius.get();
        QPainterPath path;
        path.addRoundedRect(QRectF(boxRect.get()), r, r, Qt::AbsoluteSize);
        path &= cornerTriangle.get();
        return path;
    });
    handleBrush.setFormula([this] { return QBrush(shownOutlineColor.get(), Qt::SolidPattern); });
}

// The text block counts even when there is a box, since lines are not wrapped and may reach past
// it. With the margin of 7, a boxless block of 100 x 20 at (7, 7) gives 114 x 34 at (0, 0).
QRectF CommentLabel::Impl::boundingRect() const
{
    int const m = textMargin();
    QRect const text = textRect.get();
    QRectF rect(text.x() - m, text.y() - m, text.width() + 2 * m, text.height() + 2 * m);
    if (!noBox.get())
        rect |= QRectF(outerRect.get());
    return rect;
}

void CommentLabel::Impl::paint(QPainter* painter) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (!noBox.get()) {
        double const r = cornerRadius.get();
        painter->setPen(boxPen.get());
        painter->setBrush(boxBrush.get());
        painter->drawRoundedRect(QRectF(boxRect.get()), r, r, Qt::AbsoluteSize);
        if (handleShown.get())
            painter->fillPath(handlePath.get(), handleBrush.get());
    }
    // The text pen is set after the box is drawn: a box without outline leaves Qt::NoPen, with
    // which no text would appear.
    painter->setFont(font.get());
    painter->setPen(QPen(shownTextColor.get()));
    QStringList const text = lines.get();
    QVector<QPoint> const positions = linePositions.get();
    for (int i = 0; i < lineCount.get(); ++i)
        painter->drawText(QPointF(positions[i]), text[i]);
}

QPainterPath CommentLabel::Impl::shape() const
{
    QPainterPath path;
    if (!noBox.get()) {
        // Two nested rectangles in one path make a frame under the default odd-even rule: the band
        // hits, the inside does not.
        path.addRect(QRectF(outerRect.get()));
        QRect const box = boxRect.get();
        // 13 is the smallest side that leaves a hole: right() - left() is 12, more than 11, and
        // the inner rectangle runs from 6 to 7. If either side is smaller, the whole box hits.
        if (box.right() - box.left() > 2 * innerBand - 1 && box.bottom() - box.top() > 2 * innerBand - 1) {
            int const left = box.left() + innerBand;
            int const top = box.top() + innerBand;
            path.addRect(QRectF(left, top, box.right() - left - (innerBand - 1),
                                box.bottom() - top - (innerBand - 1)));
        }
        // United rather than added, because under the odd-even rule an overlap with the band would
        // become a hole.
        path |= cornerTriangle.get();
    }
    if (!displayText.get().isEmpty()) {
        QPainterPath text;
        text.addRect(QRectF(textRect.get()));
        path |= text;
    }
    return path;
}

// For a box of 260 x 195 the strips are 21 x 7 from (246, 195), below the corner, and 7 x 21 from
// (260, 181), to its right, so a press slightly outside the box still resizes it.
bool CommentLabel::Impl::cornerContains(QPointF const& p) const
{
    QRect const box = boxRect.get();
    QRect const outer = outerRect.get();
    int const right = box.x() + box.width();
    int const bottom = box.y() + box.height();
    int const dx = outer.x() + outer.width() - right;
    int const dy = outer.y() + outer.height() - bottom;
    int const legs = 2 * cornerRadius.get();
    return cornerTriangle.get().contains(p) || QRectF(right - legs, bottom, dx + legs, dy).contains(p) ||
           QRectF(right, bottom - legs, dx, dy + legs).contains(p);
}

QSize CommentLabel::Impl::textBlockSize() const
{
    return QSize(maxLineWidth.get() + 2 * fitMargin, textHeight.get() + 2 * fitMargin);
}

// With a grid step of 13, a text of 100 x 20 needs 112 x 32 and gets 117 x 39. The clamp comes
// before the cast because a negative number would wrap to a huge unsigned size.
void CommentLabel::Impl::fitToText()
{
    QSize const size = textBlockSize();
    width.set(static_cast<unsigned int>(clampNonNegative(ceilToStep(size.width(), gridStep()))));
    height.set(static_cast<unsigned int>(clampNonNegative(ceilToStep(size.height(), gridStep()))));
}

QColor CommentLabel::Impl::selectionColor() const
{
    return owner->diagram()->settings()->Diagram.LineSelectedColor.get();
}

int CommentLabel::Impl::textMargin() const
{
    return penWidth.get() + 5;
}

QRect CommentLabel::Impl::placedTextRect() const
{
    int const m = textMargin();
    // Starts at the top left, which is why left and top have no branch below.
    QRect rect(m, m, maxLineWidth.get(), textHeight.get());
    // Without a box there is nothing to align to.
    if (noBox.get())
        return rect;
    QRect const frame = frameRect.get();
    // In a box 260 wide, frame.right() is 260, so the last pixel column of the block is 253,
    // leaving 6 pixels to the box edge.
    if (alignRight.get())
        rect.moveRight(frame.right() - m);
    if (alignHCenter.get())
        rect.moveCenter(QPoint(frame.center().x(), rect.center().y()));
    if (alignBottom.get())
        rect.moveBottom(frame.bottom() - m);
    if (alignVCenter.get())
        rect.moveCenter(QPoint(rect.center().x(), frame.center().y()));
    return rect;
}

QVector<QPoint> CommentLabel::Impl::placedLinePositions() const
{
    QRect const block = textRect.get();
    QVector<int> const widths = lineWidths.get();
    int const step = lineHeight.get();
    // drawText takes the baseline, so the first line lies one ascent below the top of the block.
    int y = block.top() + QFontMetrics(font.get()).ascent();
    QVector<QPoint> positions;
    for (int const w : widths) {
        // Lines are aligned within the block, also without a box. In a block from 7 to 106, a
        // centred line of width 40 starts at 56 - 20 = 36.
        int x = block.left();
        if (alignRight.get())
            x = block.left() + block.width() - w;
        else if (alignHCenter.get())
            x = (block.left() + block.right()) / 2 - w / 2;
        positions.append(QPoint(x, y));
        y += step;
    }
    return positions;
}
