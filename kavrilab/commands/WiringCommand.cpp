/*
 * Builds a wire as a chain of perpendicular segments whose last one is the current end. Moving the
 * end shifts that segment and the wire it hangs on, and connecting records steps on existing
 * items. The first redo finds the drawing already in the scene, so it only repairs the net and
 * clears the current segment. From then on undo and redo take the segments, their outer links and
 * the recorded steps out and put them back in exactly opposite orders.
 */
#include "WiringCommand.h"

#include "UndoableCommand.h"
#include "WireLabelRenamingCommand.h"

#include "editor/GraphicsScene.h"
#include "editor/SnapToGrid.h"
#include "items/AbstractPin.h"
#include "items/AbstractWireLabel.h"
#include "items/HorWire.h"
#include "items/ItemRects.h"
#include "items/VerWire.h"

#include <QString>

#include <algorithm>
#include <functional>

namespace {

bool isHorWire(AbstractWire const* wire)
{
    return wire->type() == HorWire::Type;
}

// Every component but `excluded`.
std::function<bool(AbstractComponent*)> allBut(AbstractWire* excluded)
{
    // For null every component passes, which lets a drawing of one segment give up all its outer
    // links.
    return [excluded](AbstractComponent* c) { return c != excluded; };
}

} // namespace

WiringCommand::WiringCommand(AbstractPin* pin)
{
    auto first = std::make_unique<HorWire>(pin->component()->graphicsScene());
    first->add(pin);
    appendSegment(std::move(first));
    int const x = pin->pinX();
    int const y = pin->pinY();
    // Two corners give three segments. From a pin at (20, 40) to a grid point (60, 90), the first
    // stays at y 40, the vertical one takes x 60 and the last takes y 90. Each moveEnd must follow
    // a corner, because it needs a joined wire.
    addCorner();
    moveEnd(x, y);
    addCorner();
    moveEnd(x, y);
}

WiringCommand::WiringCommand(HorWire* h, VerWire* v)
{
    if (h->isDangling()) {
        savedWire = h;
        // Saved before moveEnd shifts the wire, so that undo can put it back. If both wires
        // dangle, the horizontal one is stretched.
        savedCoordinate = h->coordinate();
        appendSegment(h->makePerpendicularWire());
    } else if (v->isDangling()) {
        savedWire = v;
        savedCoordinate = v->coordinate();
        appendSegment(v->makePerpendicularWire());
    } else {
        // Neither wire may move here, so the branch needs two segments of its own: a vertical one
        // that slides along the horizontal wire and a horizontal one at the end.
        appendSegment(h->makePerpendicularWire());
        addCorner();
    }
    moveEnd(v->coordinate(), h->coordinate());
}

WiringCommand::~WiringCommand()
{
    // An unfinished drawing is first ended by redo, then withdrawn by undo, which takes the
    // segments out of the scene and gives them back to the command for deletion below.
    if (current.get()) {
        redo();
        undo();
    }
    if (ownsSegments) {
        for (auto it = segments.rbegin(); it != segments.rend(); ++it)
            delete *it;
    }
}

void WiringCommand::appendSegment(std::unique_ptr<AbstractWire> wire)
{
    AbstractWire* segment = wire.get();
    segment->setSelectionState(true);
    segment->insertIntoScene();
    segments.append(wire.release());
    current.set(segment);
}

void WiringCommand::addCorner()
{
    appendSegment(current.get()->makePerpendicularWire());
}

HorWire* WiringCommand::currentHorWire() const
{
    AbstractWire* end = current.get();
    if (isHorWire(end))
        return static_cast<HorWire*>(end);
    // Relies on the first wire joined to the last segment being the one it was drawn from: the
    // previous segment or the stretched existing wire. Joined wires are perpendicular, so the cast
    // holds.
    return static_cast<HorWire*>(end->connectedWires().first());
}

VerWire* WiringCommand::currentVerWire() const
{
    AbstractWire* end = current.get();
    if (!isHorWire(end))
        return static_cast<VerWire*>(end);
    return static_cast<VerWire*>(end->connectedWires().first());
}

void WiringCommand::moveEnd(int x, int y)
{
    int const gx = snapToGrid(x);
    int const gy = snapToGrid(y);
    AbstractWire* end = current.get();
    end->setPosition(gx, gy);
    // The drawing end is the crossing of these two wires, so both must receive the same point.
    end->connectedWires().first()->setPosition(gx, gy);
}

bool WiringCommand::canConnectTo(AbstractPin* pin)
{
    return pin->wire() == nullptr;
}

bool WiringCommand::isInDrawnNet(AbstractWire* wire) const
{
    // The walk starts at the last segment and also reaches existing wires the drawing began on, so
    // a wire cannot be ended on its own net.
    return AbstractWire::collectNetWires(current.get()).contains(wire);
}

bool WiringCommand::canConnectTo(AbstractWire* wire) const
{
    return !isInDrawnNet(wire);
}

bool WiringCommand::canConnectTo(HorWire* h, VerWire*) const
{
    // Testing one wire is enough, as the two wires of a junction belong to the same net.
    return !isInDrawnNet(h);
}

bool WiringCommand::connectTo(AbstractPin* pin)
{
    if (!canConnectTo(pin))
        return false;
    moveEnd(pin->pinX(), pin->pinY());
    connect(currentHorWire(), pin);
    return true;
}

bool WiringCommand::connectTo(HorWire* h)
{
    if (isInDrawnNet(h))
        return false;
    // The name must be passed on before the link is made; afterwards the two nets would be one and
    // their labels could no longer be told apart.
    adoptNetName(h);
    // With the target at y 80, the drawn horizontal wire also goes to 80, and the vertical one
    // then joins the target. The two collinear wires meet on it and are left for the repair to
    // merge.
    currentHorWire()->setCoordinate(h->coordinate());
    connect(h, currentVerWire());
    return true;
}

bool WiringCommand::connectTo(VerWire* v)
{
    if (isInDrawnNet(v))
        return false;
    adoptNetName(v);
    currentVerWire()->setCoordinate(v->coordinate());
    connect(currentHorWire(), v);
    return true;
}

bool WiringCommand::connectTo(HorWire* h, VerWire* v)
{
    if (isInDrawnNet(h))
        return false;
    adoptNetName(h);
    moveEnd(v->coordinate(), h->coordinate());
    // Linking to the vertical wire suffices, since the target's horizontal wire already meets it
    // at this point.
    connect(currentHorWire(), v);
    return true;
}

bool WiringCommand::isWiringJunction(HorWire* h, VerWire* v) const
{
    AbstractWire* end = current.get();
    if (!end)
        return false;
    QVector<AbstractWire*> near = end->connectedWires();
    near.append(end);
    return near.contains(h) && near.contains(v);
}

void WiringCommand::connect(HorWire* w, AbstractPin* p)
{
    subcommands.add(
        std::make_unique<UndoableCommand>([w, p] { p->connect(w); }, [w, p] { p->disconnect(w); }));
}

void WiringCommand::connect(HorWire* h, VerWire* v)
{
    subcommands.add(
        std::make_unique<UndoableCommand>([h, v] { v->linkWire(h); }, [h, v] { v->unlinkWire(h); }));
}

void WiringCommand::adoptNetName(AbstractWire* target)
{
    QString const name = current.get()->netName();
    // An unnamed drawing leaves the target's labels as they are.
    if (!name.isEmpty()) {
        QVector<AbstractWireLabel*> labels;
        for (AbstractComponent* c : AbstractWire::collectNetLabels(target)) {
            if (auto* label = dynamic_cast<AbstractWireLabel*>(c))
                labels.append(label);
        }
        if (!labels.isEmpty())
            subcommands.add(std::make_unique<WireLabelRenamingCommand>(labels, name));
    }
    target->setSelectionState(true);
}

void WiringCommand::pushToScene(std::unique_ptr<WiringCommand>&& command)
{
    // The scene is read first because the command pointer is empty once it has been moved.
    GraphicsScene* target = command->scene();
    target->pushCommand(std::unique_ptr<AbstractSceneCommand>(std::move(command)));
}

void WiringCommand::finishDrawing()
{
    AbstractWire* end = current.get();
    // Collected before the repair, which may remove or merge wires; the wires no longer in the
    // scene are then filtered out, so that the selected wire is a surviving one where there is
    // any.
    QVector<AbstractWire*> before = AbstractWire::collectNetWires(end);
    end->repairSubnet(subcommands);
    QVector<AbstractWire*> const present = scene()->wires();
    before.erase(std::remove_if(before.begin(), before.end(),
                                [&present](AbstractWire* w) { return !present.contains(w); }),
                 before.end());
    QVector<AbstractWire*> existing;
    QVector<AbstractWire*> drawn;
    for (AbstractWire* w : before)
        (segments.contains(w) ? drawn : existing).append(w);
    // An existing wire of the net is preferred, then a surviving segment; the first one reached
    // from the drawing end keeps the choice stable.
    if (!existing.isEmpty())
        selectedWire = existing.first();
    else if (!drawn.isEmpty())
        selectedWire = drawn.first();
    else
        selectedWire = segments.first();
    // Marks the drawing as over, so the next redo replays instead of finishing again.
    current.set(nullptr);
}

void WiringCommand::redo()
{
    if (current.get()) {
        finishDrawing();
    } else {
        swapSavedCoordinate();
        // The reverse of undo, each item back at the place undo took it from.
        for (int i = segments.size() - 1; i >= 0; --i)
            segments[i]->addToSceneAt(segmentPlaces.value(i, -1));
        QVector<EndLink> const links = endLinks();
        for (int i = links.size() - 1; i >= 0; --i)
            links[i].end->relinkIf(allBut(links[i].neighbour), endLinkPlaces.value(i));
        // Last, because the recorded steps expect the segments in the scene and linked as they
        // were when the steps were first performed.
        subcommands.redo();
    }
    ownsSegments = false;
}

void WiringCommand::undo()
{
    // The recorded steps go first, which brings back segments that the repair merged or removed,
    // so that the loops below find the drawing as it was before them.
    subcommands.undo();
    endLinkPlaces.clear();
    // Only links to existing items are cut; the segments stay joined to each other, ready for
    // redo.
    for (EndLink const& link : endLinks())
        endLinkPlaces.append(link.end->unlinkIf(allBut(link.neighbour)));
    // Each place is taken after the earlier removals. Three segments at 5, 6 and 7 all record 5,
    // so redo must insert them last to first to restore the order.
    segmentPlaces.clear();
    for (AbstractWire* segment : segments)
        segmentPlaces.append(segment->removeFromScene());
    swapSavedCoordinate();
    ownsSegments = true;
}

void WiringCommand::swapSavedCoordinate()
{
    if (!savedWire)
        return;
    // If the wire was at 40 and was drawn to 90, undo sets 40 and stores 90, and the next redo
    // exchanges them again.
    int const drawn = savedWire->coordinate();
    savedWire->setCoordinate(savedCoordinate);
    savedCoordinate = drawn;
}

QVector<WiringCommand::EndLink> WiringCommand::endLinks() const
{
    if (segments.isEmpty())
        return {};
    if (segments.size() == 1)
        return {{segments.first(), nullptr}};
    // With two segments each is the other's neighbour. Inner segments of a longer drawing are
    // joined only to segments, so they are not listed.
    return {{segments.first(), segments[1]}, {segments.last(), segments[segments.size() - 2]}};
}

GraphicsScene* WiringCommand::scene() const
{
    // Needs at least one segment, which both constructors provide.
    return segments.first()->graphicsScene();
}

QVector<QRectF> WiringCommand::changedRects() const
{
    QVector<QRectF> rects;
    rects.reserve(segments.size());
    for (AbstractWire* segment : segments)
        rects.append(boundingRectWithChildren(segment));
    return rects;
}

QVector<AbstractComponent*> WiringCommand::components() const
{
    // Chosen once by finishDrawing, so it is meaningful from the first redo on and stays the same
    // for every later undo and redo.
    return {selectedWire};
}
