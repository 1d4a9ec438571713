#pragma once

#include "GraphicsItem.h"

#include "cells/FormulaCell.h"

#include <QPainterPath>
#include <QPointF>

class HorWire;
class VerWire;
class WiringState;

// The junction where a vertical wire joins a horizontal one. It is a graphics item of the scene
// but no component: the vertical wire owns it, takes it into and out of the scene, and it has no
// selection, file record or command of its own. It draws a dot at a T joint or a crossing, a
// rounded corner where both wires end, an arrowhead where a stub hangs from the end of the other
// wire, or nothing. The item stays at (0, 0), so its coordinates are scene coordinates.
class GraphicsNode : public GraphicsItem {
public:
    // Registers the node nowhere and leaves its Z value to the vertical wire.
    GraphicsNode(HorWire* h, VerWire* v);
    ~GraphicsNode() override;

    enum { Type = QGraphicsItem::UserType + 17 };
    int type() const override;

    HorWire* horWire() const;
    VerWire* verWire() const;
    // The junction point in scene coordinates; tracked.
    QPointF junctionPoint() const;

    // The kind of drawing; at most one of them holds.
    bool isArrowJunction() const;
    bool isCornerJunction() const;
    bool isDotJunction() const;
    // The arrowhead in node coordinates: it points beyond the end of the wire that goes on when a
    // source drives the net, along it when none does. Empty where no arrowhead belongs.
    QPainterPath arrowPath() const;

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    WiringState* wiringState() const;
    bool isDiagramIdle() const;
    bool isAtHorizontalEnd() const;
    bool isAtVerticalEnd() const;
    // A source pin is reachable from the horizontal wire through junctions (labels not followed).
    bool netHasSource() const;
    QPainterPath computeArrowPath() const;
    QPainterPath cornerArcPath() const;
    QPainterPath cornerLinePath() const;
    // The reach of the corner along each wire, signed away from the junction.
    QPointF cornerReach() const;
    // Ends the drawing in progress on this junction and pushes it; false when the press is not
    // for it. Failures go to the window of the event.
    bool finishWiringHere(QGraphicsSceneMouseEvent* event);

    static double horizontalInset(HorWire* h, VerWire* v);

    HorWire* const joinedHorWire;
    VerWire* const joinedVerWire;
    Cells::FormulaCell<QPointF> position;
    Cells::FormulaCell<QPainterPath> arrow;
};
