// The tables that tie the library simulator's elements and nets to the diagram's blocks, items
// and wires, built once per run by the constructor of `SimulatorThread`.
#include "SimulatorThread.h"

#include "PublishedSimData.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractBlockPin.h"
#include "items/AbstractPinSide.h"
#include "items/Composite.h"
#include "items/CompositeIn.h"
#include "items/CompositeOut.h"
#include "items/CompositeSideIn.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>

namespace {

using TableNodeType = LowLevelSimulator::NodeType;
using TableSceneKey = QPair<GraphicsScene const*, unsigned short>;
using TableWires = QHash<TableSceneKey, QList<AbstractWire*>>;
using TableNets = QHash<TableSceneKey, QList<int>>;

// The library reports a block's path through the composites as plain numbers.
QList<BlockIdNumber> tableBlockPath(LowLevelSimulator::IdPath const& path)
{
    QList<BlockIdNumber> blocks;
    blocks.reserve(path.size());
    for (unsigned short id : path)
        blocks.append(BlockIdNumber(id));
    return blocks;
}

// Position k of one list belongs to position k of the other, and the longer list's tail is
// ignored. Net 0 counts as no net. Nets {5, 0, 7} with wires {a, b, null} bind only a, to net 5.
void tableBindPairwise(PublishedSimData* published, QList<int> const& nets, QList<AbstractWire*> const& wires)
{
    for (int k = 0; k < nets.size() && k < wires.size(); ++k) {
        if (nets[k] != 0 && wires[k])
            published->bindWire(wires[k], nets[k]);
    }
}

// For a net that several wires share, such as the items in a composite's scene that stand for the
// same pin: each non-null wire gets the first net.
void tableBindToFirst(PublishedSimData* published, QList<int> const& nets, QList<AbstractWire*> const& wires)
{
    if (nets.isEmpty() || nets.first() == 0)
        return;
    for (AbstractWire* wire : wires) {
        if (wire)
            published->bindWire(wire, nets.first());
    }
}

// The composite's own pins of the side: the input side of a block lists the EN pin first, but the
// library numbers the inputs without it.
template <class Side>
QList<AbstractWire*> tableSidePinWire(Side const* side, int index)
{
    // An index outside the pins gives an empty list, which makes the pairwise binding do nothing.
    // Otherwise the list has one entry, possibly null, so only the element's first net can be
    // bound.
    auto const pins = side->typedPins();
    if (index < 0 || index >= pins.size())
        return {};
    return {pins[index]->wire()};
}

QList<AbstractWire*> tableSideWires(AbstractPinSide const* side)
{
    // Null wires of unconnected pins stay in the list; leaving them out would shift the later
    // wires onto the wrong nets.
    QList<AbstractWire*> wires;
    for (AbstractBlockPin* pin : side->pins())
        wires.append(pin->wire());
    return wires;
}

// The scene is part of the key because pin indexes start again in each composite. Items without a
// pin index or a wire are left out.
template <class Item>
void tableCollectInternalWires(GraphicsScene const* scene, QVector<Item*> const& items, TableWires& table)
{
    for (Item* item : items) {
        std::optional<int> const index = item->compositePinIndex();
        if (index && item->wire())
            table[{scene, static_cast<unsigned short>(*index)}].append(item->wire());
    }
}

// The nets that already carry a wire are dropped, but a list never becomes empty.
void tableDropBoundNets(PublishedSimData const* published, TableNets& table)
{
    for (QList<int>& nets : table) {
        // The index moves on only when nothing was removed, since a removal shifts the next net
        // into place. With 4 and 9 bound, {4, 6, 9} shrinks to {6}; with both nets bound, {4, 9}
        // still keeps 9, so that a wire without a net can be given it.
        for (int i = 0; i < nets.size();) {
            if (nets.size() >= 2 && published->isNetIndexBound(nets[i]))
                nets.removeAt(i);
            else
                ++i;
        }
    }
}

// Gives nets to the wires of source items that have none yet, matching by scene and value. Nets
// are taken from the end of the list and the last one left is reused: with nets {3, 8} and three
// such items, the first gets 8 and the other two get 3.
template <class Item>
void tableBindSourceItems(PublishedSimData* published, TableNets& table,
                          QVector<GraphicsScene const*> const& scenes,
                          QVector<Item*> (GraphicsScene::*items)() const)
{
    tableDropBoundNets(published, table);
    for (GraphicsScene const* scene : scenes) {
        for (Item* item : (scene->*items)()) {
            AbstractWire* wire = item->wire();
            if (!wire || published->hasNet(wire))
                continue;
            auto found = table.find({scene, item->value()});
            if (found == table.end() || found->isEmpty())
                continue;
            published->bindWire(wire, found->last());
            if (found->size() > 1)
                found->removeLast();
        }
    }
}

// Walks up from both scenes alternately; the first scene met twice is their lowest common
// ancestor.
GraphicsScene* tableCommonAncestor(GraphicsScene* a, GraphicsScene* b)
{
    if (!a || !b)
        return nullptr;
    // The list works as a queue, so the two walks take turns. Equal scenes are found at the second
    // take, and scenes without a shared ancestor run the queue empty and give null.
    QList<GraphicsScene*> work{a, b};
    QSet<GraphicsScene*> seen;
    while (!work.isEmpty()) {
        GraphicsScene* s = work.takeFirst();
        if (seen.contains(s))
            return s;
        seen.insert(s);
        if (GraphicsScene* parent = s->parentScene())
            work.append(parent);
    }
    return nullptr;
}

} // namespace

// Gathers the wires by address or pin first, then walks the elements and binds their nets, and
// only then serves constants and input addresses. That order matters: the last part relies on
// knowing which wires and nets the element walk has already bound.
void SimulatorThread::init1()
{
    published->resizeNetIndexTable(stepper.netCount());
    GraphicsScene* top = published->topScene();
    QVector<GraphicsScene const*> const scenes = top->sceneTree();

    // Output addresses are keyed by value alone, so terminals of one address in different scenes
    // share an entry. Terminals without a wire enter neither table and therefore get no stored
    // register either.
    QHash<unsigned short, QList<AbstractWire*>> outputAddressWires;
    QHash<unsigned short, QList<OutputAddress const*>> outputAddressTerminals;
    TableWires internalInputWires;
    TableWires internalOutputWires;
    for (GraphicsScene const* scene : scenes) {
        for (OutputAddress* item : scene->outputAddressItems()) {
            if (item->wire()) {
                outputAddressWires[item->value()].append(item->wire());
                outputAddressTerminals[item->value()].append(item);
            }
        }
    }
    for (GraphicsScene const* scene : scenes)
        tableCollectInternalWires(scene, scene->internalInputItems(), internalInputWires);
    for (GraphicsScene const* scene : scenes)
        tableCollectInternalWires(scene, scene->internalOutputItems(), internalOutputWires);

    TableNets constantNets;
    TableNets inputRegisterNets;
    // From a net to the constant or input register element that drives it, so that the diagram
    // item can be found for that element at the end.
    QHash<int, int> netSourceElement;
    int const count = stepper.elementCount();
    // The position in this vector is the element number; later code indexes it with numbers from
    // the stepper, so its size and order must stay as they are.
    elementItems.assign(static_cast<std::size_t>(count), SimLastEval());
    for (int i = 0; i < count; ++i) {
        SimLastEval& entry = elementItems[static_cast<std::size_t>(i)];
        // Can be null when the path leads to no scene, hence the checks below. Sources registered
        // under a null scene are simply not matched by an item later.
        GraphicsScene* scene = top->sceneByPath(tableBlockPath(stepper.elementIdPath(i)));
        entry.scene = scene;
        LowLevelSimulator::ElementKind const kind = stepper.elementKind(i);
        auto registerSource = [&](TableNets& target) {
            QList<int> const outs = stepper.elementOutputNets(i);
            // An element without outputs yields 0 here, the same as no net, and is not registered.
            int const net = outs.value(0, 0);
            if (net == 0)
                return;
            netSourceElement.insert(net, i);
            target[{scene, kind.idNumber}].append(net);
        };
        Composite* owner = scene ? scene->ownerComposite() : nullptr;
        switch (kind.type) {
        case TableNodeType::Regular:
            if (Element* e = scene ? scene->elementById(BlockIdNumber(kind.idNumber)) : nullptr) {
                entry.item = e;
                entry.block = e;
                blockElements.insert(e, i);
                tableBindPairwise(published, stepper.elementInputNets(i), tableSideWires(e->inputSide()));
                tableBindPairwise(published, stepper.elementOutputNets(i), tableSideWires(e->outputSide()));
            }
            break;
        // Gets the item but no block, so it is no stop-before point and does not replace the
        // regular element of the same block in blockElements.
        case TableNodeType::CycleMove:
            if (Element* e = scene ? scene->elementById(BlockIdNumber(kind.idNumber)) : nullptr)
                entry.item = e;
            break;
        case TableNodeType::Constant:
            registerSource(constantNets);
            break;
        case TableNodeType::InRegister:
            registerSource(inputRegisterNets);
            break;
        case TableNodeType::OutRegister: {
            auto const found = outputAddressWires.constFind(kind.idNumber);
            if (found != outputAddressWires.constEnd())
                tableBindPairwise(published, stepper.elementInputNets(i), found.value());
            // The register's cell is the element's output. A word register holds its net's word, so
            // its terminals show the net.
            int const cell = stepper.elementOutputNets(i).value(0, 0);
            if (cell != 0 && stepper.isBitCell(cell)) {
                for (OutputAddress const* terminal : outputAddressTerminals.value(kind.idNumber))
                    published->bindStoredRegister(terminal, cell);
            }
            break;
        }
        // The EN wire is passed as a list of one, possibly null, so a composite without an EN pin
        // or wire binds nothing.
        case TableNodeType::CompositeEn:
            if (owner) {
                AbstractWire* wire = owner->pinEn() ? owner->pinEn()->wire() : nullptr;
                tableBindPairwise(published, stepper.elementInputNets(i), {wire});
            }
            break;
        // A boundary element has one net on each side: its input net belongs to the wire at the
        // composite's pin outside, its output net to the wires inside. For number 2 these are the
        // input side's typed pin 2 and the internal inputs with pin index 2.
        case TableNodeType::CompositeIn:
            if (owner)
                tableBindPairwise(published, stepper.elementInputNets(i),
                                  tableSidePinWire(owner->inputSide(), kind.idNumber));
            if (internalInputWires.contains({scene, kind.idNumber}))
                tableBindToFirst(published, stepper.elementOutputNets(i),
                                 internalInputWires.value({scene, kind.idNumber}));
            break;
        // The mirror image of CompositeIn: here the output net lies outside the composite and the
        // input net inside.
        case TableNodeType::CompositeOut:
            if (owner)
                tableBindPairwise(published, stepper.elementOutputNets(i),
                                  tableSidePinWire(owner->outputSide(), kind.idNumber));
            if (internalOutputWires.contains({scene, kind.idNumber}))
                tableBindToFirst(published, stepper.elementInputNets(i),
                                 internalOutputWires.value({scene, kind.idNumber}));
            break;
        }
    }

    tableBindSourceItems(published, constantNets, scenes, &GraphicsScene::constantItems);
    tableBindSourceItems(published, inputRegisterNets, scenes, &GraphicsScene::inputAddressItems);

    // Makes the constant or input address the item of the element that drives its net. The block
    // stays null, so such an element can stop on a change but not before its evaluation. If
    // several items share a net, the last one visited is kept.
    auto showSourceItem = [&](AbstractDbItem* item) {
        AbstractWire* wire = item->wire();
        if (!wire || !published->hasNet(wire))
            return;
        auto const found = netSourceElement.constFind(published->netIndexOfWire(wire));
        if (found != netSourceElement.constEnd())
            elementItems[static_cast<std::size_t>(found.value())].item = item;
    };
    for (GraphicsScene const* scene : scenes) {
        for (Constant* item : scene->constantItems())
            showSourceItem(item);
        for (InputAddress* item : scene->inputAddressItems())
            showSourceItem(item);
    }
}

// Finds where evaluation first enters and last leaves each scene, then derives the stops, depths
// and composite elements from it. Needs the scenes and blocks that init1 put into elementItems.
void SimulatorThread::initNesting()
{
    GraphicsScene* top = published->topScene();
    QMap<GraphicsScene*, int> first;
    QMap<GraphicsScene*, int> last;
    GraphicsScene* prev = top;
    int const count = static_cast<int>(elementItems.size());
    // Example: elements 0 and 3 lie in the top scene, 1 and 2 in composite C, all with blocks.
    // Element 1 records itself as first in C's scene, and element 3 records 2 as the last there.
    // So element 0 gets a stop on change and C is mapped to element 2.
    for (int i = 0; i < count; ++i) {
        SimLastEval const& entry = elementItems[static_cast<std::size_t>(i)];
        GraphicsScene* cur = entry.scene;
        // Cycle moves count as top-level for this bookkeeping only.
        if (stepper.elementKind(i).type == TableNodeType::CycleMove)
            cur = top;
        // Only elements with a block count as a scene's first, so boundary elements and sources
        // are passed over here.
        if (entry.block && !first.contains(cur))
            first.insert(cur, i);
        GraphicsScene* const lca = tableCommonAncestor(cur, prev);
        if (i != 0) {
            // Each scene left between the previous element and the common ancestor ends at i - 1.
            // A scene entered again later overwrites its value, so the final exit counts.
            for (GraphicsScene* s = prev; s && s != lca; s = s->parentScene())
                last.insert(s, i - 1);
        }
        // Entering a nested scene also marks the start of its parents, up to and including the
        // common ancestor, if they have no first element yet.
        for (GraphicsScene* s = cur; s && s != lca;) {
            s = s->parentScene();
            if (s && !first.contains(s))
                first.insert(s, i);
        }
        prev = cur;
    }

    for (auto it = first.constBegin(); it != first.constEnd(); ++it) {
        // The stop goes on the element before the scene's first one; element 0 has no predecessor.
        if (it.value() != 0)
            stepper.setStopOnChange(it.value() - 1);
    }
    for (auto it = last.constBegin(); it != last.constEnd(); ++it) {
        SimLastEval& entry = elementItems[static_cast<std::size_t>(it.value())];
        Composite* c = entry.scene ? entry.scene->ownerComposite() : nullptr;
        if (!c)
            continue;
        // The last element evaluated inside a composite stands for the composite.
        blockElements.insert(c, it.value());
        // A boundary element takes the composite as its block and item, and thereby gets both
        // kinds of stop in the loop below. A regular element keeps its own block.
        if (!entry.block)
            entry = SimLastEval{c->graphicsScene(), c, c};
    }
    // Has to follow the loop above, which may still add blocks and items and change an entry's
    // scene.
    for (int i = 0; i < count; ++i) {
        SimLastEval const& entry = elementItems[static_cast<std::size_t>(i)];
        stepper.setElementDepth(i, entry.scene ? entry.scene->depth() : 0);
        if (entry.block)
            stepper.setStopBefore(i);
        if (entry.item)
            stepper.setStopOnChange(i);
    }
}

// Lists the blocks in element order. A composite with a block evaluated inside it is left out in
// favour of those inner blocks; one with only boundary elements is listed itself. Needs the
// entries as initNesting leaves them.
QVector<AbstractBlock const*> SimulatorThread::simOrderBlocks() const
{
    QSet<AbstractBlock const*> owners;
    for (SimLastEval const& entry : elementItems) {
        if (entry.block && entry.scene)
            owners.insert(entry.scene->ownerComposite());
    }
    QVector<AbstractBlock const*> blocks;
    for (SimLastEval const& entry : elementItems) {
        if (entry.block && !owners.contains(entry.block))
            blocks.append(entry.block);
    }
    return blocks;
}
