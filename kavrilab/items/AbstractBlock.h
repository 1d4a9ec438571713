#pragma once

#include "AbstractComponentWithPins.h"
#include "BlockIdNumber.h"
#include "CachedText.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QVector>

class AbstractBlockPin;
class AbstractPinSide;
class QGraphicsSceneEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsSimpleTextItem;

// A function block: a library element or a composite block. It owns the number, the width and the
// position of the block, the geometry of its body and cells, its drawing, and the label above it
// that shows the simulation order. The sides and their pins belong to the subclasses.
class AbstractBlock : public AbstractComponentWithPins {
public:
    AbstractBlock();
    ~AbstractBlock() override;

    static constexpr int pinPitch() { return 26; }
    static constexpr int lowDetailInset() { return 2; }
    static constexpr int frameWidth() { return 4; }
    static constexpr int cornerRadius() { return 8; }
    static constexpr int numberCellWidth() { return 46; }
    static constexpr int separatorWidth() { return 1; }
    static constexpr int titleIndent() { return 8; }
    static constexpr int titleRowHeight() { return 23; }
    static QFont labelFont();
    static QFont titleFont();
    static QColor frameColor();
    static QColor numberCellColor();

    void setWidth(int w);
    int width() const;
    void setIdNumber(BlockIdNumber n);
    // A tracked read.
    virtual BlockIdNumber idNumber() const;
    QString idNumberText() const;

    void setPosition(int x, int y) override;
    int positionX() const override;
    int positionY() const override;
    LinkPlaces unlinkIf(std::function<bool(AbstractComponent*)> const& pred) override;
    void relinkIf(std::function<bool(AbstractComponent*)> const& pred, LinkPlaces const& places) override;
    QVector<AbstractPin*> pins() const override;
    // The input pins in side order, then the output pins.
    QVector<AbstractBlockPin*> blockPins() const;

    virtual AbstractPinSide* inputSide() = 0;
    virtual AbstractPinSide* outputSide() = 0;
    virtual AbstractPinSide const* inputSide() const = 0;
    virtual AbstractPinSide const* outputSide() const = 0;
    // The y of the first pin row below the block position.
    virtual int firstPinOffsetY() const = 0;
    // Runs at the end of the detailed drawing.
    virtual void paintExtras(QPainter* painter);
    // Chooses the light-yellow body fill while the simulation is halted.
    virtual bool containsSimStop() const;
    // The height of the number cell.
    virtual int headerHeight() const = 0;
    virtual int titleCellHeight() const = 0;
    virtual int maxSidePinCount() const = 0;
    virtual QString titleText() const = 0;
    virtual QString simOrderText() const = 0;
    // The part of the block below the title cell and its separator.
    virtual QPainterPath bodyPath() const;

    void undoableSetWidth(int w);
    void undoableSetIdNumber(BlockIdNumber n);
    void dialogChangeIdNumber(QGraphicsSceneEvent const* event);
    void dialogChangeWidth(QGraphicsSceneEvent const* event);

    void setBreakpoint(bool on);
    bool isBreakpoint() const;
    // A number no other block of this run has or had: what the simulation keeps of a block, so
    // that a new block at the address of a deleted one never inherits its breakpoint.
    quint64 serialNumber() const { return serial; }

    QColor bodyFillColor() const;
    QColor titleFillColor() const;
    // The first pin whose rectangle holds the point (item coordinates), else null; inputs first.
    AbstractBlockPin* pinAt(QPointF const& p) const;
    // Offer the event to the pin under the mouse for starting or ending a wire; true when the pin
    // used it.
    bool handlePinPress(QGraphicsSceneMouseEvent* event);
    bool handlePinDoubleClick(QGraphicsSceneMouseEvent* event);

    QPainterPath shape() const override;

    // Geometry, relative to the block position.
    int pinRowCount() const { return pinRows.get(); }
    int bodyTop() const { return top.get(); }
    int bodyHeight() const { return height.get(); }
    QRectF bodyRect() const { return body.get(); }
    int titleCellWidth() const { return titleWidth.get(); }
    QRectF titleTextRect() const { return titleTextArea.get(); }
    QRectF numberTextRect() const { return numberTextArea.get(); }
    QPainterPath framePath() const { return frame.get(); }
    QPainterPath titleCellPath() const { return titleCell.get(); }
    QPainterPath numberCellPath() const { return numberCell.get(); }
    QPainterPath bodyCellPath() const { return bodyCell.get(); }
    QPainterPath innerPath() const { return inner.get(); }
    QRectF lowDetailRect() const;
    QRectF lowDetailTitleRect() const;
    QRectF lowDetailNumberRect() const;

    QGraphicsSimpleTextItem* orderLabel() const { return simOrderLabel; }

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;

private:
    void registerLabelActions();
    void installGeometry();

    quint64 const serial;
    QGraphicsSimpleTextItem* simOrderLabel;
    Cells::ValueCell<int> widthCell{260};
    Cells::ValueCell<int> xCell{0};
    Cells::ValueCell<int> yCell{0};
    Cells::ValueCell<BlockIdNumber> idNumberCell{BlockIdNumber()};
    Cells::FormulaCell<int> pinRows;
    Cells::FormulaCell<int> top;
    Cells::FormulaCell<int> height;
    Cells::FormulaCell<QRectF> body;
    Cells::FormulaCell<int> titleWidth;
    Cells::FormulaCell<QRectF> titleTextArea;
    Cells::FormulaCell<QRectF> numberTextArea;
    Cells::FormulaCell<QPainterPath> frame;
    Cells::FormulaCell<QPainterPath> titleCell;
    Cells::FormulaCell<QPainterPath> numberCell;
    Cells::FormulaCell<QPainterPath> bodyCell;
    Cells::FormulaCell<QPainterPath> inner;
    CachedText shownTitle;
    CachedText shownNumber;
};
