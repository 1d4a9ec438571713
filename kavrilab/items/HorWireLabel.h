#pragma once

#include "WireLabel.h"

#include "cells/ValueCell.h"

#include <memory>

class HorWire;

// A net name on a horizontal wire, written above the wire, to the right of the anchor.
class HorWireLabel : public WireLabel {
public:
    enum { Type = QGraphicsItem::UserType + 7 };

    // A label with no wire, in no collection and on no wire's list.
    explicit HorWireLabel(GraphicsScene* scene);
    ~HorWireLabel() override;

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
    HorWire* horWire() const;
    void setWire(HorWire* wire);

    // The coordinate along the wire of the middle of the text.
    int centerAlongWire() const;

private:
    Cells::ValueCell<HorWire*> wireCell;
};
