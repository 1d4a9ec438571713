#pragma once

#include "WireLabel.h"

#include "cells/ValueCell.h"

#include <memory>

// What a label adds for its own wire kind: the wire typed as `Wire`, and the steps that go through
// that wire's label list or through the scene's collection of `Label`, the concrete label class.
// Built for the two label kinds only.
template <class Wire, class Label>
class OrientedWireLabel : public WireLabel {
public:
    explicit OrientedWireLabel(GraphicsScene* scene);
    ~OrientedWireLabel() override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    // The copy names this label's wire until `mapPointers`.
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    // The wire becomes its copy, or null when the wire was not copied.
    void mapPointers(CloningMap const& map) override;

    AbstractWire* wire() const override;
    void attach() override;
    int detach() override;
    void attachAt(int place) override;
    GraphicsWireShared* sharedWire() const override;

    // Setting the wire leaves both wires' label lists alone.
    void setWire(Wire* wire);

protected:
    // Tracked.
    Wire* typedWire() const;

private:
    Label* self();
    Label const* self() const;

    Cells::ValueCell<Wire*> wireCell;
};
