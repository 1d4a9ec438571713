#pragma once

#include "OrientedWire.h"

#include "settings/ItemCounter.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QGraphicsItem>
#include <QPair>
#include <QVector>

#include <functional>

class AbstractPin;
class HorWire;
class HorWireLabel;
class VerWire;

extern template class OrientedWire<HorWire, VerWire, HorWireLabel>;

// The horizontal segment of a net, the only kind of wire that takes pins. Its y is the wire's
// coordinate; its extent runs from the leftmost to the rightmost of its pins and joined vertical
// wires and is stored nowhere. It lists its vertical wires, pins and labels without owning them;
// the junction dots belong to the vertical wires. The vertical wires are its partners: the first
// partner is the left wire, the last the right wire.
class HorWire : public OrientedWire<HorWire, VerWire, HorWireLabel>, public ItemCounter<HorWire> {
public:
    using PinPredicate = std::function<bool(AbstractPin*)>;

    // The reader of diagram files passes no scene and sets it later.
    explicit HorWire(GraphicsScene* scene);
    // Unlinks nothing: callers take the wire out of its surroundings first.
    ~HorWire() override;

    enum { Type = QGraphicsItem::UserType + 5 };
    int type() const override;

    // One-sided edits of the wire's own lists. They notify the lists' readers even when nothing
    // changed; `add` does not look for the pin first. Linking to a vertical wire (`linkWire`,
    // `unlinkWire`) has the vertical wire make or delete the junction dot. The removals tell the
    // place the item had in the list (-1 when it was not there); `addAt` and `addWireAt` put it
    // back at that place, and a place outside the list appends.
    void add(AbstractPin* pin);
    void addAt(int index, AbstractPin* pin);
    int remove(AbstractPin* pin);
    void addWire(VerWire* v);
    void addWireAt(int index, VerWire* v);
    int removeWire(VerWire* v);

    // Tracked copies of the lists.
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

    // Drops or restores this wire in the vertical wires and the pins of accepted components; this
    // wire's own lists stay.
    LinkPlaces unlinkIf(ComponentPredicate const& pred) override;
    void relinkIf(ComponentPredicate const& pred, LinkPlaces const& places) override;
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    void mapPointers(CloningMap const& map) override;
    // Over the y, the labels and the pins, whatever the order they were added in.
    QByteArray hash() const override;

    int startCoordinate() const override;
    int endCoordinate() const override;
    // The wire's pins name it again, or no longer.
    void insertIntoSceneAt(Places const& places) override;
    Places takeOutOfScene() override;
    // Hangs from one vertical wire and touches nothing else.
    bool isDangling() const override;

    double startInset() const override;
    double endInset() const override;
    bool hasStartInset() const override;
    bool hasEndInset() const override;
    QPointF orient(QPointF const& alongAcross) const override;

private:
    // The inset at a corner end of a wire without pins.
    double cornerInset() const;

    Cells::ValueCell<QVector<AbstractPin*>> pinCell;
    Cells::FormulaCell<QVector<int>> pinXs;
    // Meaningful only while pins are attached.
    Cells::FormulaCell<int> minPinX;
    Cells::FormulaCell<int> maxPinX;
    // Sinks, sources.
    Cells::FormulaCell<QPair<int, int>> pinCounts;
};
