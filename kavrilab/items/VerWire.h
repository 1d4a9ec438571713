#pragma once

#include "GraphicsWireShared.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QGraphicsItem>
#include <QVector>

#include <functional>
#include <list>
#include <memory>

class GraphicsNode;
class HorWire;
class VerWireLabel;

// The vertical segment of a net: its x is the wire's coordinate, its extent runs from the highest
// to the lowest joined horizontal wire. It takes no pins. For every join it owns one junction dot,
// which enters and leaves the graphics scene with the wire.
class VerWire : public GraphicsWireShared {
public:
    using ComponentPredicate = std::function<bool(AbstractComponent*)>;

    // The reader of diagram files passes no scene and sets it later.
    explicit VerWire(GraphicsScene* scene);
    // Deletes the junction dots first; touches no horizontal wire and no label.
    ~VerWire() override;

    enum { Type = QGraphicsItem::UserType + 6 };
    int type() const override;

    // One-sided edits of the wire's own lists, notifying their readers even when nothing changed.
    // `addWire` also makes the junction dot of the join (in the graphics scene at once when the
    // wire is there), `removeWire` deletes the first dot of that horizontal wire.
    void addWire(HorWire* h);
    void removeWire(HorWire* h);
    void addLabel(VerWireLabel* label);
    void removeLabel(VerWireLabel* label);
    // Both sides: linking changes this wire first, unlinking the horizontal wire first.
    void linkWire(HorWire* h);
    void unlinkWire(HorWire* h);

    // Tracked copies of the lists.
    QVector<VerWireLabel*> labels() const;
    QVector<HorWire*> horWires() const;
    // The junction dots in the order of the joins; the scene adds and removes them with the wire.
    QVector<GraphicsNode*> nodes() const;
    // Whether `h` is the joined wire with the smallest (largest) y, the first (last) of equals.
    bool isTopWire(HorWire* h) const;
    bool isBottomWire(HorWire* h) const;
    // The inset of the drawn line at both ends.
    double cornerInset() const;

    void addToScene() override;
    void removeFromScene() override;
    // Drops or restores this wire in the accepted horizontal wires; the own list and the dots stay.
    void unlinkIf(ComponentPredicate const& pred) override;
    void relinkIf(ComponentPredicate const& pred) override;
    // The copy has no junction dots until `mapPointers` joins it to the copied wires.
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    void mapPointers(CloningMap const& map) override;
    // Over the x and the labels.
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
    // Joins exactly one horizontal wire.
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
    Cells::ValueCell<QVector<VerWireLabel*>> labelList;
    Cells::ValueCell<QVector<HorWire*>> horWireList;
    Cells::FormulaCell<double> cornerInsetCell;
    Cells::FormulaCell<HorWire*> topWire;
    Cells::FormulaCell<HorWire*> bottomWire;
    // In the order of the joins.
    std::list<std::unique_ptr<GraphicsNode>> nodeList;
};
