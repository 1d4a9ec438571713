#pragma once

#include "CommentLabel.h"
#include "CommentLabelProperties.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QVector>

class QPainter;

// The state of a comment and everything derived from it. Only position, size and properties are
// stored; the layout, colours, pen, brush and paths are formula cells, so a comment that did not
// change does no layout work when it is painted or hit-tested, and a change of the selection
// redoes only the colours and what is drawn with them.
class CommentLabel::Impl {
public:
    explicit Impl(CommentLabel* owner);
    Impl(Impl const&) = delete;
    Impl& operator=(Impl const&) = delete;

    // The rectangle of the box and of the text block with their margins, in item coordinates.
    QRectF boundingRect() const;
    void paint(QPainter* painter) const;
    // A boxed comment is hit on a band around its box edge, on the corner handle and on its text
    // block; the empty inside of a box of 13 x 13 or more is not hit. Without a box only the text
    // block hits.
    QPainterPath shape() const;
    // Whether the local point lies on the resize handle or on the short strips beside the corner.
    bool cornerContains(QPointF const& p) const;
    // The text block with a margin of 6 on every side.
    QSize textBlockSize() const;
    // Sets the size to the text block size rounded up to the grid.
    void fitToText();

    CommentLabel* owner;
    Cells::ValueCell<int> x{0};
    Cells::ValueCell<int> y{0};
    // 20 and 15 grid steps.
    Cells::ValueCell<unsigned int> width{260};
    Cells::ValueCell<unsigned int> height{195};
    Cells::ValueCell<CommentLabelProperties> properties;

    Cells::FormulaCell<QString> displayText;
    Cells::FormulaCell<QFont> font;
    // Text and outline take the selection colour while selected; the fill keeps its own.
    Cells::FormulaCell<QColor> shownTextColor;
    Cells::FormulaCell<QRect> boxRect;
    Cells::FormulaCell<QColor> shownOutlineColor;
    Cells::FormulaCell<QColor> shownFillColor;
    Cells::FormulaCell<Qt::Alignment> textAlignment;
    Cells::FormulaCell<int> cornerRadius;
    // Split at LF only, empty parts kept: there is no wrapping.
    Cells::FormulaCell<QStringList> lines;
    Cells::FormulaCell<int> lineCount;
    // The start of each line's baseline.
    Cells::FormulaCell<QVector<QPoint>> linePositions;
    Cells::FormulaCell<QVector<int>> lineWidths;
    Cells::FormulaCell<int> lineHeight;
    Cells::FormulaCell<int> maxLineWidth;
    Cells::FormulaCell<int> textHeight;
    // As wide as the longest line and as high as all lines, placed in the box by the alignment.
    Cells::FormulaCell<QRect> textRect;
    Cells::FormulaCell<QRect> frameRect;
    Cells::FormulaCell<QRect> outerRect;
    // A filled comment without outline is outlined while selected, so that the selection shows.
    Cells::FormulaCell<bool> penShown;
    Cells::FormulaCell<bool> fillShown;
    Cells::FormulaCell<bool> noBox;
    Cells::FormulaCell<bool> alignHCenter;
    Cells::FormulaCell<bool> alignRight;
    Cells::FormulaCell<bool> alignVCenter;
    Cells::FormulaCell<bool> alignBottom;
    Cells::FormulaCell<int> penWidth;
    Cells::FormulaCell<QPen> boxPen;
    Cells::FormulaCell<QBrush> boxBrush;
    // The filled corner triangle is shown while a boxed comment is selected.
    Cells::FormulaCell<bool> handleShown;
    // The triangle with legs of twice the corner radius in the bottom right corner of the box.
    Cells::FormulaCell<QPainterPath> cornerTriangle;
    // That triangle cut to the rounded box.
    Cells::FormulaCell<QPainterPath> handlePath;
    Cells::FormulaCell<QBrush> handleBrush;

private:
    QColor selectionColor() const;
    QRect placedTextRect() const;
    QVector<QPoint> placedLinePositions() const;
    int textMargin() const;
};
