#pragma once

#include "AbstractWire.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QLineF>
#include <QPointF>

class WiringState;

// What horizontal and vertical wires share: the cross coordinate, the drawn line between the
// wire's ends, the hit area, the painting, the colour and width rules (which junction dots and
// labels use too) and the mouse handling. Geometry is written once in (along, across) form and
// turned into item coordinates by `orient`. The item sits at `orient(0, coordinate)`, so the
// line's across coordinate 0 is the wire's coordinate in the scene.
class GraphicsWireShared : public AbstractWire {
public:
    explicit GraphicsWireShared(GraphicsScene* scene);
    ~GraphicsWireShared() override;

    // Moves the item first, then stores the value.
    void setCoordinate(int c) override;
    int coordinate() const override;
    // Only the across part of the point counts.
    void setPosition(int x, int y) override;
    // The scene point of the wire's start.
    int positionX() const override;
    int positionY() const override;

    // Along the wire: how far the drawn line keeps off an end that is a corner.
    virtual double startInset() const = 0;
    virtual double endInset() const = 0;
    virtual bool hasStartInset() const = 0;
    virtual bool hasEndInset() const = 0;
    // (along, across) to item coordinates.
    virtual QPointF orient(QPointF const& alongAcross) const = 0;
    // Ends the wire drawing in progress on this wire, splitting it where needed; true when the
    // drawing was ended here.
    virtual bool continueWiring() = 0;

    // The drawn line in item coordinates; tracked.
    QLineF drawnLine() const;
    double lineWidth() const;
    QColor lineColor() const;

    WiringState* wiringState() const;
    bool canContinueWiring() const;
    // A plain left press ends the drawing in progress on this wire, when it may end here, and
    // pushes it; true when the press was taken. Failures go to the window of the event.
    bool handleWiringPress(QGraphicsSceneMouseEvent* event);

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Cells::ValueCell<int> coordinateCell{0};
    Cells::FormulaCell<double> lineStart;
    Cells::FormulaCell<double> lineEnd;
    Cells::FormulaCell<QLineF> line;
};
