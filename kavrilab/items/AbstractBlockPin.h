#pragma once

#include "AbstractPin.h"
#include "CachedText.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>

class AbstractBlock;
class QGraphicsSceneEvent;
class QMenu;

// One input or output on a side of a block. It is no graphics item of its own: its block paints
// it, and the block's bounding rectangle, shape and hit test include it. Pin coordinates have
// their origin at the tip, where a wire meets the pin.
class AbstractBlockPin : public AbstractPin {
public:
    AbstractBlockPin();
    AbstractBlockPin(AbstractBlockPin const&) = delete;
    AbstractBlockPin& operator=(AbstractBlockPin const&) = delete;
    ~AbstractBlockPin() override;

    void setWire(HorWire* wire) override;
    HorWire* wire() const override;
    int pinX() const override;
    int pinY() const override;
    AbstractComponent* component() const override;
    bool isPinComponent() const override;
    bool hasSimulatorLabel() const override;
    bool simulatorLabelOnRight() const override;
    QPointF pinPos() const override;
    // The block number (16 bits), the source flag (1 byte) and the index (32 bits), little-endian.
    QByteArray pinKey() const override;

    // The pin's contribution to its side's hash: 01 when inverted, 00 otherwise.
    virtual QByteArray pinHash() const;
    virtual AbstractBlock* block() const = 0;
    // The pin's part of its block's context menu.
    virtual void appendActions(QMenu* menu, QGraphicsSceneEvent const* event) = 0;
    virtual QString name() const = 0;
    // The place on its side, from 0; -1 for a pin its side does not list.
    virtual int index() const = 0;
    virtual bool isBeingMoved() const;

    void setInverted(bool on);
    bool isInverted() const;
    void undoableToggleInversion();
    // The entries that create a terminal at a free pin: nothing while the pin has a wire.
    void appendActionsCreateItemIn(QMenu* menu, QGraphicsSceneEvent const* event);
    void appendActionsCreateItemOut(QMenu* menu, QGraphicsSceneEvent const* event);
    void appendActionToggleInversion(QMenu* menu, QGraphicsSceneEvent const* event);
    bool isSceneEditable() const;

    // In block coordinates; `p` comes in block coordinates and is left changed.
    void paint(QPainter* p) const;
    bool matchesText(QString const& needle, Qt::CaseSensitivity cs) const;

    // The area the pin's drawing covers, in block coordinates.
    QRectF pinRect() const;
    QRectF markRectInBlock() const;
    int localX() const;
    int localY() const;
    int triangleOffsetX() const;
    int textOffsetX() const;
    QRect inversionCircleRect() const;
    QColor triangleFillColor() const;
    QRectF textRect() const;
    QRectF movingFrameRect() const;
    int textWidth() const;

    // Half the height of the text band around the tip, the same for every pin.
    static int textHalfHeight();

private:
    Cells::FormulaCell<QRectF> pinRectCell;
    Cells::ValueCell<bool> inverted{false};
    Cells::ValueCell<HorWire*> attachedWire{nullptr};
    Cells::FormulaCell<QPointF> localPos;
    Cells::FormulaCell<QString> pinText;
    Cells::FormulaCell<int> textWidthCell;
    mutable CachedText shownText;
};
