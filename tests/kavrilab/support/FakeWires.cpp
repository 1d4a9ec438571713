/*
 * Makes real wires and labels and enters them into a scene. Coordinates, links and text are set
 * while a unique_ptr still holds the item, so it enters complete.
 */
#include "FakeWires.h"

HorWire* addHorWire(GraphicsScene* scene, int y)
{
    auto wire = std::make_unique<HorWire>(scene);
    wire->setCoordinate(y);
    wire->addToScene();
    // The scene owns the wire now, so the pointer lets go without deleting it.
    return wire.release();
}

VerWire* addVerWire(GraphicsScene* scene, int x, QVector<HorWire*> const& joined)
{
    auto wire = std::make_unique<VerWire>(scene);
    wire->setCoordinate(x);
    for (HorWire* h : joined)
        wire->linkWire(h);
    wire->addToScene();
    return wire.release();
}

namespace {

// One body for both label kinds, whose wire types differ.
template <class Label, class Wire>
Label* addLabel(GraphicsScene* scene, Wire* wire, int x, int y, QString const& text)
{
    auto label = std::make_unique<Label>(scene);
    label->setWire(wire);
    label->setPosition(x, y);
    label->setText(text);
    label->attach();
    label->addToScene();
    return label.release();
}

} // namespace

HorWireLabel* addHorWireLabel(GraphicsScene* scene, HorWire* wire, int x, int y, QString const& text)
{
    return addLabel<HorWireLabel>(scene, wire, x, y, text);
}

VerWireLabel* addVerWireLabel(GraphicsScene* scene, VerWire* wire, int x, int y, QString const& text)
{
    return addLabel<VerWireLabel>(scene, wire, x, y, text);
}
