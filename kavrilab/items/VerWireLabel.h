#pragma once

#include "WireLabel.h"

#include "cells/ValueCell.h"

#include <memory>

class VerWire;

// A net name on a vertical wire, written left of the wire, reading upwards from the anchor.
class VerWireLabel : public WireLabel {
public:
    enum { Type = QGraphicsItem::UserType + 8 };

    // A label with no wire, in no collection and on no wire's list.
    explicit VerWireLabel(GraphicsScene* scene);
    ~VerWireLabel() override;

    int type() const override;

    void addToScene() override;
    void removeFromScene() override;
    // The copy names this label's wire until `mapPointers`.
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    // The wire becomes its copy, or null when the wire was not copied.
    void mapPointers(CloningMap const& map) override;

    AbstractWire* wire() const override;
    void attach() override;
    void detach() override;
    GraphicsWireShared* sharedWire() const override;

    // Tracked. Setting the wire leaves both wires' label lists alone.
    VerWire* verWire() const;
    void setWire(VerWire* wire);

    // The coordinate along the wire of the middle of the text.
    int centerAlongWire() const;

private:
    Cells::ValueCell<VerWire*> wireCell;
};
