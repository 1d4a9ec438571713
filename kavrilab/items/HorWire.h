#pragma once

#include "GraphicsWireShared.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QGraphicsItem>
#include <QPair>
#include <QVector>

#include <functional>

class AbstractPin;
class HorWireLabel;
class VerWire;

// The horizontal segment of a net, the only kind of wire that takes pins. Its y is the wire's
// coordinate; its extent runs from the leftmost to the rightmost of its pins and joined vertical
// wires and is stored nowhere. It lists its vertical wires, pins and labels without owning them;
// the junction dots belong to the vertical wires.
class HorWire : public GraphicsWireShared {
public:
    using PinPredicate = std::function<bool(AbstractPin*)>;
    using ComponentPredicate = std::function<bool(AbstractComponent*)>;

    // The reader of diagram files passes no scene and sets it later.
    explicit HorWire(GraphicsScene* scene);
    // Unlinks nothing: callers take the wire out of its surroundings first.
    ~HorWire() override;

    enum { Type = QGraphicsItem::UserType + 5 };
    int type() const override;

    // One-sided edits of the wire's own lists. They notify the lists' readers even when nothing
    // changed; `add` does not look for the pin first.
    void add(AbstractPin* pin);
    void remove(AbstractPin* pin);
    void addWire(VerWire* v);
    void removeWire(VerWire* v);
    void addLabel(HorWireLabel* label);
    void removeLabel(HorWireLabel* label);
    // Both sides: linking changes this wire first, unlinking the vertical wire first. The vertical
    // wire makes or deletes the junction dot.
    void linkWire(VerWire* v);
    void unlinkWire(VerWire* v);

    // Tracked copies of the lists.
    QVector<HorWireLabel*> labels() const;
    QVector<AbstractPin*> pins() const;
    QVector<VerWire*> verWires() const;

    bool hasPins() const;
    bool hasSinglePin() const;
    bool hasSeveralPins() const;
    bool hasSingleVerWire() const;
    // Source pins drive the net; the others are sinks.
    bool hasSource() const;
    bool hasSingleSource() const;
    bool hasSink() const;
    bool hasSingleSink() const;
    int countPinsIf(PinPredicate const& pred) const;
    // Pins whose component `pred` accepts.
    int pinCountIf(ComponentPredicate const& pred) const;
    int verWireCountIf(ComponentPredicate const& pred) const;
    int linkCountIf(ComponentPredicate const& pred) const;

    // The direct joint made when a terminal is joined straight to a block pin: no vertical wire,
    // no label, one source and one sink pin, and no length.
    bool isZeroLengthPinLink() const;
    // No vertical wire, no label, no length and at least two pins: where pins meet directly.
    bool isPinJoint() const;
    // A pin joint with at least two pins that `pred` accepts.
    bool isPinJointWith(PinPredicate const& pred) const;
    // A wire of no length hanging from the top or bottom end of the one vertical wire `pred`
    // accepts, with no pin of an accepted component.
    bool isCornerStubIf(ComponentPredicate const& pred) const;
    // Whether `v` forms the left (right) end of this wire.
    bool isLeftEndWire(VerWire* v) const;
    bool isRightEndWire(VerWire* v) const;

    void addToScene() override;
    void removeFromScene() override;
    // Drops or restores this wire in the vertical wires and the pins of accepted components; this
    // wire's own lists stay.
    void unlinkIf(ComponentPredicate const& pred) override;
    void relinkIf(ComponentPredicate const& pred) override;
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    void mapPointers(CloningMap const& map) override;
    // Over the y, the labels and the pins, whatever the order they were added in.
    QByteArray hash() const override;
    void startMove(QPoint const& scenePos) override;

    void repairSubnet(UndoCommands& commands) override;
    int startCoordinate() const override;
    int endCoordinate() const override;
    QVector<AbstractWire*> connectedWires() const override;
    std::unique_ptr<AbstractWire> makePerpendicularWire() override;
    std::unique_ptr<AbstractWireLabel> createLabel(QPoint const& scenePos) override;
    void insertIntoScene() override;
    void takeOutOfScene() override;
    // Hangs from one vertical wire and touches nothing else.
    bool isDangling() const override;

    double startInset() const override;
    double endInset() const override;
    bool hasStartInset() const override;
    bool hasEndInset() const override;
    QPointF orient(QPointF const& alongAcross) const override;
    bool continueWiring() override;

protected:
    QVector<AbstractWireLabel*> labelItems() const override;

private:
    // The inset at a corner end of a wire without pins.
    double cornerInset() const;

    Cells::ValueCell<QVector<HorWireLabel*>> labelList;
    Cells::ValueCell<QVector<VerWire*>> verWireList;
    Cells::ValueCell<QVector<AbstractPin*>> pinCell;
    Cells::FormulaCell<QVector<int>> pinXs;
    // Smallest x, the first of equals; largest x, the last of equals.
    Cells::FormulaCell<VerWire*> leftWire;
    Cells::FormulaCell<VerWire*> rightWire;
    // Meaningful only while pins are attached.
    Cells::FormulaCell<int> minPinX;
    Cells::FormulaCell<int> maxPinX;
    // Sinks, sources.
    Cells::FormulaCell<QPair<int, int>> pinCounts;
};
