#pragma once

#include "FakeComponent.h"

// The wire kinds are the real ones; tests build them with the helpers of this file.
#include "items/GraphicsNode.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

// A horizontal wire at y, in the scene's collection; the scene owns it.
HorWire* addHorWire(GraphicsScene* scene, int y);
// A vertical wire at x, in the scene's collection, joined on both sides to the given wires in
// their order; the scene owns it.
VerWire* addVerWire(GraphicsScene* scene, int x, QVector<HorWire*> const& joined = {});

// A label with the text at (x, y) on the wire (or on none), on the wire's list and in the scene's
// collection; the scene owns it.
HorWireLabel* addHorWireLabel(GraphicsScene* scene, HorWire* wire, int x, int y, QString const& text = QString());
VerWireLabel* addVerWireLabel(GraphicsScene* scene, VerWire* wire, int x, int y, QString const& text = QString());
