// The queries of a scene over its collections: combined lists, selection, lookups by block number,
// geometry and copies.
#include "GraphicsScene.h"

#include "items/CloningMap.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/GridHelpers.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/ItemRects.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Relies on the implicit conversion from T* to Base*, so it compiles only for item classes derived
// from Base. This lets collections of different classes run into one list.
template <class Base, class T>
void appendAll(QVector<Base*>& result, Cells::ValueCell<QVector<T*>> const& collection)
{
    for (T* item : collection.get())
        result.append(item);
}

// Takes the list by value and filters that copy, so passing a collection's own content leaves the
// collection as it is. The order of the remaining items is kept.
template <class T>
QVector<T*> withoutUnselected(QVector<T*> items)
{
    // remove_if moves the selected items to the front and returns their end; erase then cuts off
    // the rest.
    items.erase(std::remove_if(items.begin(), items.end(), [](T* item) { return !item->selectionState(); }),
                items.end());
    return items;
}

} // namespace

// The result is ordered by kind, composites first and comment labels last, and within a kind as in
// its collection. A new kind of component must be added both to the sum and to the calls below;
// selection, contents rectangle and cloning all build on this list.
QVector<AbstractComponent*> GraphicsScene::components() const
{
    QVector<AbstractComponent*> result;
    // Large levels hold many thousand components; one allocation for all of them.
    result.reserve(composites.get().size() + elements.get().size() + constants.get().size()
                   + inputAddresses.get().size() + outputAddresses.get().size() + internalInputs.get().size()
                   + internalOutputs.get().size() + horWires.get().size() + verWires.get().size()
                   + horWireLabels.get().size() + verWireLabels.get().size() + commentLabels.get().size());
    appendAll(result, composites);
    appendAll(result, elements);
    appendAll(result, constants);
    appendAll(result, inputAddresses);
    appendAll(result, outputAddresses);
    appendAll(result, internalInputs);
    appendAll(result, internalOutputs);
    appendAll(result, horWires);
    appendAll(result, verWires);
    appendAll(result, horWireLabels);
    appendAll(result, verWireLabels);
    appendAll(result, commentLabels);
    return result;
}

// The returned vector shares its data with the collection until one of them changes, so the call
// is cheap, and a caller's loop over it is not disturbed when items are added or removed
// meanwhile. The same holds for the single-kind lists below.
QVector<Composite*> GraphicsScene::compositeItems() const
{
    return composites.get();
}

QVector<Element*> GraphicsScene::elementItems() const
{
    return elements.get();
}

QVector<Constant*> GraphicsScene::constantItems() const
{
    return constants.get();
}

QVector<InputAddress*> GraphicsScene::inputAddressItems() const
{
    return inputAddresses.get();
}

QVector<OutputAddress*> GraphicsScene::outputAddressItems() const
{
    return outputAddresses.get();
}

QVector<HorWire*> GraphicsScene::horWireItems() const
{
    return horWires.get();
}

QVector<VerWire*> GraphicsScene::verWireItems() const
{
    return verWires.get();
}

QVector<InternalInput*> GraphicsScene::internalInputItems() const
{
    return internalInputs.get();
}

QVector<InternalOutput*> GraphicsScene::internalOutputItems() const
{
    return internalOutputs.get();
}

QVector<CommentLabel*> GraphicsScene::commentLabelItems() const
{
    return commentLabels.get();
}

// The kinds with pins are those other than wires, wire labels and comment labels.
QVector<AbstractComponentWithPins*> GraphicsScene::componentsWithPins() const
{
    QVector<AbstractComponentWithPins*> result;
    appendAll(result, composites);
    appendAll(result, elements);
    appendAll(result, constants);
    appendAll(result, inputAddresses);
    appendAll(result, outputAddresses);
    appendAll(result, internalInputs);
    appendAll(result, internalOutputs);
    return result;
}

// Composites and elements are the two kinds that carry a block number, see blockById().
QVector<AbstractBlock*> GraphicsScene::blocks() const
{
    QVector<AbstractBlock*> result;
    appendAll(result, composites);
    appendAll(result, elements);
    return result;
}

QVector<AbstractWire*> GraphicsScene::wires() const
{
    QVector<AbstractWire*> result;
    appendAll(result, horWires);
    appendAll(result, verWires);
    return result;
}

QVector<AbstractWireLabel*> GraphicsScene::wireLabels() const
{
    QVector<AbstractWireLabel*> result;
    appendAll(result, horWireLabels);
    appendAll(result, verWireLabels);
    return result;
}

QVector<AddressItem*> GraphicsScene::addressItems() const
{
    QVector<AddressItem*> result;
    appendAll(result, inputAddresses);
    appendAll(result, outputAddresses);
    return result;
}

QVector<InternalPinItem*> GraphicsScene::internalPinItems() const
{
    QVector<InternalPinItem*> result;
    appendAll(result, internalInputs);
    appendAll(result, internalOutputs);
    return result;
}

// Labels with the same text give one entry, so the size of the set is not the number of labels.
QSet<QString> GraphicsScene::wireLabelTexts() const
{
    QSet<QString> texts;
    for (AbstractWireLabel const* label : wireLabels())
        texts.insert(label->text());
    return texts;
}

// Compares addresses without reading the block, and looks in this scene alone, not in the inner
// scenes of its composites.
bool GraphicsScene::containsBlock(AbstractBlock* block) const
{
    return blocks().contains(block);
}

// Unlike containsBlock(), this searches each scene that mutableSceneTree() yields and stops at the
// first that holds the wire.
bool GraphicsScene::sceneTreeContainsWire(AbstractWire* wire)
{
    for (GraphicsScene const* scene : mutableSceneTree()) {
        if (scene->wires().contains(wire))
            return true;
    }
    return false;
}

void GraphicsScene::selectAll()
{
    for (AbstractComponent* c : components())
        c->setSelectionState(true);
}

void GraphicsScene::unselectAll()
{
    for (AbstractComponent* c : components())
        c->setSelectionState(false);
}

// True for a scene without components, where hasSelection() is false; a caller that needs
// something selected must ask both.
bool GraphicsScene::areAllSelected() const
{
    for (AbstractComponent const* c : components()) {
        if (!c->selectionState())
            return false;
    }
    return true;
}

bool GraphicsScene::hasSelection() const
{
    for (AbstractComponent const* c : components()) {
        if (c->selectionState())
            return true;
    }
    return false;
}

// The set loses the order of components(); the vector variants below keep the order of their
// lists.
QSet<AbstractComponent*> GraphicsScene::selectedComponents() const
{
    QSet<AbstractComponent*> selected;
    for (AbstractComponent* c : components()) {
        if (c->selectionState())
            selected.insert(c);
    }
    return selected;
}

QVector<AbstractComponentWithPins*> GraphicsScene::selectedComponentsWithPins() const
{
    return withoutUnselected(componentsWithPins());
}

QVector<AbstractWire*> GraphicsScene::selectedWires() const
{
    return withoutUnselected(wires());
}

QVector<HorWire*> GraphicsScene::selectedHorWires() const
{
    return withoutUnselected(horWires.get());
}

// Tells whether the selection consists of more than one group, where a selected wire and what
// collectNetLabels() returns for it count as one. Suppose that call returns wires A and B and
// label L for A, and all three are selected: they are removed, A is put back, and B is then
// skipped, which leaves one group and the result false. A selected element besides them would make
// it two and the result true.
bool GraphicsScene::selectionForMove() const
{
    QSet<AbstractComponent*> groups = selectedComponents();
    for (AbstractWire* wire : wires()) {
        // Either not selected, or already merged into the group of an earlier wire.
        if (!groups.contains(wire))
            continue;
        for (AbstractComponent* member : AbstractWire::collectNetLabels(wire))
            groups.remove(member);
        // Put back after the removal, because the wire may be among its own net's members; it now
        // stands for the whole group.
        groups.insert(wire);
    }
    return groups.size() > 1;
}

Composite* GraphicsScene::compositeById(BlockIdNumber id) const
{
    // Read once, so that find() and end() below refer to the same map.
    CompositeIdMap const map = compositeIdMap.get();
    auto const it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

Element* GraphicsScene::elementById(BlockIdNumber id) const
{
    ElementIdMap const map = elementIdMap.get();
    auto const it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

// Elements are looked up first; a composite is returned only where no element has the number.
AbstractBlock* GraphicsScene::blockById(BlockIdNumber id) const
{
    if (Element* element = elementById(id))
        return element;
    return compositeById(id);
}

bool GraphicsScene::isBlockIdUsed(BlockIdNumber id) const
{
    return blockById(id) != nullptr;
}

// Ignores composites, unlike isBlockIdUsed(): a number held by a composite counts as unused here.
bool GraphicsScene::isElementIdUsed(BlockIdNumber id) const
{
    return elementById(id) != nullptr;
}

// Returns the smallest free numbers in ascending order, starting at 1, so 0 is not handed out.
// With 1, 2 and 4 in use and n = 3 the result is 3, 5, 6. When the range runs out the list is
// shorter than n, so callers must check its size.
QVector<BlockIdNumber> GraphicsScene::unusedBlockIds(int n) const
{
    constexpr int largest = 0xFFFF;
    QVector<BlockIdNumber> ids;
    // An int, so that it can step past 0xFFFF to 0x10000 and end the search. The range is tested
    // before the cast, so no larger number is looked up.
    int candidate = 0;
    while (ids.size() < n) {
        do
            ++candidate;
        while (candidate <= largest && isBlockIdUsed(static_cast<BlockIdNumber>(candidate)));
        if (candidate > largest)
            break;
        ids.append(static_cast<BlockIdNumber>(candidate));
    }
    return ids;
}

// Null when no composite has the number, also when an element has it.
GraphicsScene* GraphicsScene::childScene(BlockIdNumber id) const
{
    Composite* composite = compositeById(id);
    return composite ? composite->innerScene() : nullptr;
}

// Descends one composite per entry: the path 3, 7 leads into composite 3 and there into composite
// 7. An empty path gives this scene, and a number without a composite ends the walk with null.
GraphicsScene* GraphicsScene::sceneByPath(QList<BlockIdNumber> const& path)
{
    GraphicsScene* scene = this;
    for (BlockIdNumber id : path) {
        scene = scene->childScene(id);
        if (!scene)
            return nullptr;
    }
    return scene;
}

GraphicsScene const* GraphicsScene::sceneByPath(QList<BlockIdNumber> const& path) const
{
    // The cast lets one walk serve both overloads. The walk calls nothing but the const
    // childScene(), and the result becomes const again on return.
    return const_cast<GraphicsScene*>(this)->sceneByPath(path);
}

// All entries but the last lead to a scene, and the last names an element in it. For the path 3,
// 7, 12 that is element 12 inside composite 7 of composite 3; a single entry is looked up in this
// scene.
Element* GraphicsScene::elementByPath(QList<BlockIdNumber> const& path)
{
    // takeLast() below needs a list that is not empty.
    if (path.isEmpty())
        return nullptr;
    QList<BlockIdNumber> outer = path;
    BlockIdNumber const last = outer.takeLast();
    GraphicsScene* scene = sceneByPath(outer);
    return scene ? scene->elementById(last) : nullptr;
}

QRect GraphicsScene::contentsRect() const
{
    return itemsAlignedRect(components());
}

QRect GraphicsScene::fullRect() const
{
    QRect const contents = contentsRect();
    // QRect's union skips a null rectangle but not every invalid one, which could stretch the
    // result.
    if (!contents.isValid())
        return marginRect();
    return marginRect() | contents;
}

QRect GraphicsScene::fittedFrameRect() const
{
    // In 64 bits: contents near the ends of int's range get a margin beyond it.
    AlignedEdges const c = alignedEdges(itemsRect(components()));
    qint64 const margin = 50;
    // Left and top go down to the grid, while right and bottom keep the plain margin. With a step
    // of 13, contents from 100 to 300 give 50 and then 39 on the left, and 350 on the right.
    qint64 const left = floorToStep(c.left - margin, gridStep());
    qint64 const top = floorToStep(c.top - margin, gridStep());
    qint64 const right = c.right + margin;
    qint64 const bottom = c.bottom + margin;
    // No frame is wider or higher than a level may be, and none lies beyond int's range; such
    // contents cannot be fitted.
    auto const outside = [](qint64 v) {
        return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max();
    };
    // Both edges belong to a QRect, so its width is right - left + 1. A difference equal to
    // largestLevelSize would already be one unit too wide, hence >= rather than >.
    if (right - left >= largestLevelSize || bottom - top >= largestLevelSize || outside(left) || outside(top)
        || outside(right) || outside(bottom))
        throw ExceptionGeometriesOutOfLimits();
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

// Copies in two passes: first all components are cloned, then their pointers are mapped. A
// component may refer to one that comes later in the list, whose copy exists only after the first
// pass. The list may be a part of the source; the frame size is taken over in either case.
std::unique_ptr<GraphicsScene> GraphicsScene::cloneComponents(GraphicsScene const* source, Diagram* diagram,
                                                              CloningMap& map,
                                                              QVector<AbstractComponent*> const& list)
{
    auto scene = std::make_unique<GraphicsScene>(diagram);
    scene->setFrameWidth(source->frameWidth());
    scene->setFrameHeight(source->frameHeight());
    // Declared after the scene, so that when something throws, the copies still held here are
    // deleted before the scene they were made for.
    std::vector<std::unique_ptr<AbstractComponent>> copies;
    copies.reserve(static_cast<std::size_t>(list.size()));
    for (AbstractComponent const* c : list)
        copies.push_back(c->clone(map, scene.get()));
    for (auto& copy : copies) {
        copy->mapPointers(map);
        copy->addToScene();
        // The scene has the copy now. Up to this point an exception leaves it to its unique_ptr.
        copy.release();
    }
    return scene;
}

std::unique_ptr<GraphicsScene> GraphicsScene::clone(Diagram* diagram) const
{
    // A fresh map for each clone, so that no entries from an earlier copy take part.
    CloningMap map;
    return cloneComponents(this, diagram, map, components());
}
