#pragma once

#include "GridHelpers.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>

class AbstractComponent;
class CloningMap;
class HorWire;
class QGraphicsSceneEvent;
class QGraphicsSceneMouseEvent;
class QPainter;
class QPoint;

// What wires, commands, the simulator's value labels and cloning see of every kind of pin: the
// pins of blocks and the terminals, which are a pin and a component at once. A pin has at most one
// wire, always a horizontal one.
class AbstractPin {
public:
    virtual ~AbstractPin() = default;

    // The pin's own pointer only; the wire's pin list is not touched.
    virtual void setWire(HorWire* wire) = 0;
    // Links both sides.
    virtual void connect(HorWire* wire);
    // Unlinks both sides; without a wire only the pin's pointer is cleared.
    virtual void disconnect(HorWire* wire);
    // Takes the pin out of its wire's pin list but keeps the pin's pointer to the wire; tells the
    // place the pin had in that list, -1 without a wire.
    virtual int detachFromWire();
    // Exactly undoes `detachFromWire` given the place it told; a place outside the list appends.
    virtual void reattachToWire(int place);
    virtual HorWire* wire() const = 0;
    // The connection point in scene pixels.
    virtual int pinX() const = 0;
    virtual int pinY() const = 0;
    virtual AbstractComponent* component() const = 0;
    // True for a pin that drives its net.
    virtual bool isSource() const = 0;
    // True for a terminal, which is a whole component by itself.
    virtual bool isPinComponent() const = 0;
    virtual bool hasSimulatorLabel() const = 0;
    virtual bool simulatorLabelOnRight() const = 0;
    // The anchor of the simulator's value label, in scene coordinates.
    virtual QPointF pinPos() const = 0;
    // The copy of this pin recorded in the map, or null.
    virtual AbstractPin* counterpart(CloningMap const& map) const = 0;
    // Identifies the pin independently of memory addresses.
    virtual QByteArray pinKey() const = 0;

    // The 12 x 12 square around the connection point while the pin has no wire, else empty.
    QRectF unconnectedMarkRect() const;
    // Around the painter's origin, which the caller puts at the connection point.
    void paintUnconnectedMark(QPainter* painter) const;
    bool isOnUnconnectedMark(QPointF const& scenePos) const;
    bool isPressOnUnconnectedMark(QGraphicsSceneMouseEvent const* event) const;

    // A press on the mark starts a wire in an idle, editable diagram and ends the wire being
    // drawn otherwise; a double click only ends one. True when the event was used.
    bool handleWiringPress(QGraphicsSceneMouseEvent* event);
    bool handleWiringDoubleClick(QGraphicsSceneMouseEvent* event);
    // Clears the selection and starts a wire at the pin whose free end is at the point.
    void beginWiring(QPoint const& scenePos);
    // Ends the wire being drawn here and pushes it, when it may end here.
    bool finishWiring();

    // New terminals joined to this free pin, each pushed as one undoable step. The register
    // terminals first let the user choose the register; without a chooser or when the user
    // cancels, nothing is created.
    void undoableCreateConstant();
    void dialogCreateInputAddress(QGraphicsSceneEvent const* event);
    void dialogCreateOutputAddress(QGraphicsSceneEvent const* event);
    // Inside a composite block: the user chooses one of the composite's input (output) pins in its
    // pins dialog, and the new inner terminal stands for that pin.
    void dialogCreateIntInput(QGraphicsSceneEvent const* event);
    void dialogCreateIntOutput(QGraphicsSceneEvent const* event);
};
