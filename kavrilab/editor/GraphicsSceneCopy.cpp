// The copy of a scene's selection into a document of its own, for the clipboard and for saving a
// block as a file.
#include "GraphicsScene.h"

#include "Diagram.h"

#include "items/AbstractComponentWithPins.h"
#include "items/AbstractPin.h"
#include "items/CloningMap.h"
#include "items/HorWire.h"

namespace {

// A vertical wire of no length joined only to `wire` at x: it holds the copy's end where the
// source's end was held by something that was not copied.
void addCopyEndStub(HorWire* wire, int x)
{
    std::unique_ptr<AbstractWire> stub = wire->makePerpendicularWire();
    stub->setCoordinate(x);
    stub->insertIntoScene();
    stub.release();
}

} // namespace

std::unique_ptr<Diagram> GraphicsScene::copySelection() const
{
    auto copy = std::make_unique<Diagram>();
    unsigned short const deviceType = owner->deviceType();
    copy->setScene(copySelectionScene(copy.get()), deviceType);
    return copy;
}

std::unique_ptr<GraphicsScene> GraphicsScene::copySelectionScene(Diagram* target) const
{
    QSet<AbstractComponent*> const selected = selectedComponents();
    QSet<AbstractComponent*> copied = selected;
    auto const onSelected = [&selected](AbstractPin* pin) { return selected.contains(pin->component()); };
    // A pin joint is copied only where it joins two copied components; any other selected
    // horizontal wire keeps the extent it has here.
    QVector<HorWire*> keptExtents;
    for (HorWire* h : selectedHorWires()) {
        if (!h->isPinJoint() || h->isPinJointWith(onSelected))
            keptExtents.append(h);
        else
            copied.remove(h);
    }
    // Pins of two copied components that meet directly stay joined, selected joint or not.
    for (AbstractComponentWithPins* c : selectedComponentsWithPins()) {
        for (AbstractPin* pin : c->pins()) {
            HorWire* w = pin->wire();
            if (w && !copied.contains(w) && w->isPinJointWith(onSelected))
                copied.insert(w);
        }
    }
    // In the scene's own order, so that equal selections give equal copies.
    QVector<AbstractComponent*> list;
    for (AbstractComponent* c : components()) {
        if (copied.contains(c))
            list.append(c);
    }
    CloningMap map;
    std::unique_ptr<GraphicsScene> scene = cloneComponents(this, target, map, list);
    for (HorWire* h : keptExtents) {
        auto* copy = static_cast<HorWire*>(map.lookup<AbstractComponent>(h));
        // A copy that kept no link has no extent at all (it reads 0 at both ends), whatever side
        // of 0 the source lay on; its first stub gives it one, which the second test then reads.
        bool const unbounded = copy->verWires().isEmpty() && copy->pins().isEmpty();
        if (unbounded || copy->startCoordinate() > h->startCoordinate())
            addCopyEndStub(copy, h->startCoordinate());
        if (copy->endCoordinate() < h->endCoordinate())
            addCopyEndStub(copy, h->endCoordinate());
    }
    return scene;
}
