#pragma once

#include "AbstractWire.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneEvent;
class QMenu;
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
    // Pushes the command that breaks the wire at the scene point's place along it.
    virtual void split(QPoint const& scenePos) = 0;

    // The drawn line in item coordinates; tracked.
    QLineF drawnLine() const;
    // Wider while a simulation runs and the net's value is not 0.
    double lineWidth() const;
    // During a simulation by the net's state (changed, watched, non-zero), else by the selection.
    QColor lineColor() const;

    // The simulation of the wire's net, through the diagram's simulation manager.
    unsigned short netValue() const;
    bool hasNetChanged() const;
    bool isWatchpoint() const;
    // Sets or clears the net's watch point; it does not invert.
    void setWatchpoint(bool on);
    void toggleWatchpoint();
    bool isForced() const;
    void forceValue(unsigned short value);
    void releaseValue();
    // The fixed-value dialog, preset with the net's value; an accepted value forces the net.
    void dialogForceValue(QGraphicsSceneEvent const* event);
    // A left double click on a simulated net: alone it toggles the watch point, with Ctrl it
    // forces the net to 1 or releases it. True when it was taken. Terminals hand theirs here.
    bool handleSimDoubleClick(QGraphicsSceneMouseEvent* event);
    // The simulation menu of the net (watch point, forcing) at the screen point; none when the net
    // is not simulated. Terminals show their wire's.
    void simContextMenu(QPoint const& screenPos, QGraphicsSceneEvent const* event);

    WiringState* wiringState() const;
    bool canContinueWiring() const;
    // A plain left press ends the drawing in progress on this wire, when it may end here, and
    // pushes it; true when the press was taken. Failures go to the window of the event.
    bool handleWiringPress(QGraphicsSceneMouseEvent* event);

    // The editing menu at the event's screen point: the wire's own entries, then the edit actions.
    void wireEditingContextMenu(QGraphicsSceneContextMenuEvent* event);
    // The wire's own entries, acting at the event's scene point rounded to whole units; none in a
    // scene that cannot be edited.
    void appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);

    // One undoable step each. The renames push nothing when the name is the net's name already.
    void addLabelUndoable(QString const& text, QPoint const& scenePos);
    // The labels on the horizontal wires of the whole net.
    void renameNet(QString const& name);
    // Every label of the wire's connected group, so that the group leaves the rest of the net.
    void renameSubnet(QString const& name);
    // Selects the net and has the event's view show all of it.
    void selectWholeNet(QGraphicsSceneEvent const* event);
    // The texts of the scene's wire labels, each once.
    QStringList netNameSuggestions() const;
    // Asks for a net name over the event's window, starting from `name`. True, with `name` replaced
    // by the answer with its white space simplified, unless the answer is empty or cancelled.
    bool dialogNetName(QString& name, QString const& title, QGraphicsSceneEvent const* event) const;
    void dialogRenameNet(QGraphicsSceneEvent const* event);
    void dialogRenameSubnet(QGraphicsSceneEvent const* event);
    // Renames the group of a named net; gives an unnamed one a label at the scene point.
    void dialogRenameOrName(QPoint const& scenePos, QGraphicsSceneEvent const* event);

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Cells::ValueCell<int> coordinateCell{0};
    Cells::FormulaCell<double> lineStart;
    Cells::FormulaCell<double> lineEnd;
    Cells::FormulaCell<QLineF> line;
};
