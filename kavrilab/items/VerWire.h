#pragma once

#include "OrientedWire.h"

#include "settings/ItemCounter.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QGraphicsItem>
#include <QVector>

#include <functional>
#include <list>
#include <memory>

class GraphicsNode;
class HorWire;
class VerWire;
class VerWireLabel;

extern template class OrientedWire<VerWire, HorWire, VerWireLabel>;

// The vertical segment of a net: its x is the wire's coordinate, its extent runs from the highest
// to the lowest joined horizontal wire. It takes no pins. For every join it owns one junction dot,
// which enters and leaves the graphics scene with the wire. The horizontal wires are its partners:
// the first partner is the top wire, the last the bottom wire; unlinking leaves the dots alone.
class VerWire : public OrientedWire<VerWire, HorWire, VerWireLabel>, public ItemCounter<VerWire> {
public:
    // The reader of diagram files passes no scene and sets it later.
    explicit VerWire(GraphicsScene* scene);
    // Deletes the junction dots first; touches no horizontal wire and no label.
    ~VerWire() override;

    enum { Type = QGraphicsItem::UserType + 6 };
    int type() const override;

    // One-sided edits of the wire's own lists, notifying their readers even when nothing changed.
    // `addWire` also makes the junction dot of the join (in the graphics scene at once when the
    // wire is there), `removeWire` deletes the first dot of that horizontal wire and tells the
    // place the wire had in the list (-1 when it was not there).
    void addWire(HorWire* h);
    // Puts the horizontal wire and its dot back at their old places; a place outside the list
    // appends.
    void addWireAt(int index, HorWire* h);
    int removeWire(HorWire* h);

    // A tracked copy of the list.
    QVector<HorWire*> horWires() const;
    // The joined horizontal wires as they are now, in the order of joining: a snapshot for code
    // that walks the joins or changes them while it walks.
    QVector<HorWire*> joinedHorWires() const;
    // The junction dots in the order of the joins; the scene adds and removes them with the wire.
    QVector<GraphicsNode*> nodes() const;
    // Whether `h` is the joined wire with the smallest (largest) y, the first (last) of equals.
    bool isTopWire(HorWire* h) const;
    bool isBottomWire(HorWire* h) const;
    // The inset of the drawn line at both ends.
    double cornerInset() const;

    // The copy has no junction dots until `mapPointers` joins it to the copied wires.
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    void mapPointers(CloningMap const& map) override;
    // Over the x and the labels.
    QByteArray hash() const override;

    int startCoordinate() const override;
    int endCoordinate() const override;
    // Joins exactly one horizontal wire.
    bool isDangling() const override;

    double startInset() const override;
    double endInset() const override;
    bool hasStartInset() const override;
    bool hasEndInset() const override;
    QPointF orient(QPointF const& alongAcross) const override;

private:
    Cells::FormulaCell<double> cornerInsetCell;
    // In the order of the joins.
    std::list<std::unique_ptr<GraphicsNode>> nodeList;
};
