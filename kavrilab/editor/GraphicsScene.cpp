/*
 * Holds the items of one diagram level in cells and mirrors each change of a collection into the
 * Qt scene. The id maps are formulas over the collections, and registered actions keep the rubber
 * band and the scene rectangle in step with the cells they read. Levels are linked through the
 * owning composite: walks upward give depth and locking, walks downward collect nested scenes. An
 * edit comes in as a command through `pushCommand`, which stores it, tests the level's size and
 * takes it back when the level is too large. A running bound, shared by the push and the `add`
 * overloads, can spare a push the full measurement.
 */
#include "GraphicsScene.h"
#include "GraphicsView.h"

#include "Diagram.h"
#include "DiagramView.h"
#include "EditorNetData.h"
#include "UniqueName.h"

#include "commands/AbstractSceneCommand.h"
#include "commands/UndoStack.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/GraphicsNode.h"
#include "items/GridHelpers.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/ItemRects.h"
#include "items/ListPlace.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"
#include "settings/Settings.h"
#include "simulator/SimManager.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <QSet>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

QColor const rubberBandColor(42, 127, 213);

template <class T>
void addT(GraphicsScene* scene, Cells::ValueCell<QVector<T*>>& collection, T* item, int place)
{
    collection.modify([item, place](QVector<T*>& items) { putIntoList(items, place, item); });
    scene->addItem(item);
}

// Qt's `removeItem` hands ownership back to the caller, so the item lives on and can be added
// again later at the returned place.
template <class T>
int removeT(GraphicsScene* scene, Cells::ValueCell<QVector<T*>>& collection, T* item)
{
    scene->removeItem(item);
    int place = -1;
    collection.modify([item, &place](QVector<T*>& items) { place = takeOutOfList(items, item); });
    return place;
}

// The serial number of the newest command, 0 for an empty history.
std::uint64_t topSerial(UndoStack const* stack)
{
    AbstractSceneCommand const* top = stack->topCommand();
    return top ? top->serialNumber() : 0;
}

// Assigning through `operator[]` lets a later block overwrite an earlier one with the same number.
// The result points to a const map, so those who share it cannot alter it.
template <class Map, class T>
Map idMapOf(Cells::ValueCell<QVector<T*>> const& collection)
{
    auto map = std::make_shared<std::remove_const_t<typename Map::element_type>>();
    for (T* block : collection.get())
        (*map)[block->idNumber()] = block;
    return map;
}

} // namespace

// Each `what()` here returns a string literal, so it cannot throw and its text outlives the
// exception.
char const* GraphicsScene::Exception::what() const noexcept
{
    return "graphics scene error";
}

GraphicsScene::ExceptionSavePngFile::ExceptionSavePngFile(FileFailure failure)
    : FileFailureCarrier(std::move(failure))
{
}

char const* GraphicsScene::ExceptionSavePngFile::what() const noexcept
{
    return "failed to write png export file";
}

char const* GraphicsScene::ExceptionGeometriesOutOfLimits::what() const noexcept
{
    return "scene contents geometries are out of limits";
}

char const* GraphicsScene::ExceptionNestingTooDeep::what() const noexcept
{
    return "composite blocks are nested too deeply";
}

// The zoom setting is a percentage: 150 becomes the factor 1.5.
GraphicsScene::GraphicsScene(Diagram* diagram)
    : owner(diagram)
    , rubberBand(std::make_unique<QGraphicsRectItem>())
    , nets(std::make_unique<EditorNetData>(this))
    , zoomFactor(Settings::instance()->Diagram.InitialZoom.get() * 0.01)
    , mousePosition(QPointF(0, 0))
    , owningComposite(nullptr)
    , frameWidthCell(clampToUInt16(Settings::instance()->Diagram.InitialWidth.get()))
    , frameHeightCell(clampToUInt16(Settings::instance()->Diagram.InitialHeight.get()))
    , selectionRect(QRectF())
    , compositeIdMap([this] { return idMapOf<CompositeIdMap>(composites); })
    , elementIdMap([this] { return idMapOf<ElementIdMap>(elements); })
{
    // A high Z value draws the band above all items with a lower one.
    rubberBand->setZValue(2000);
    addItem(rubberBand.get());
    registerActions();
}

GraphicsScene::~GraphicsScene()
{
    // A view still showing this level lets go of it first: its scroll bars would otherwise store
    // their positions into the level while it is torn down.
    for (QGraphicsView* shownIn : views()) {
        if (auto* view = qobject_cast<GraphicsView*>(shownIn))
            view->forgetScene(this);
    }
    // Every link is taken off before either of its ends is deleted, so that no item holds a pointer
    // to a deleted one at any moment: the labels leave their wires, the horizontal wires leave
    // their pins and the vertical wires. Then the items go in the order in which they entered the
    // scene, which is the one order in which the scene takes each out in constant time; any other
    // order makes tearing down a large diagram quadratic.
    for (AbstractWireLabel* label : wireLabels())
        label->detach();
    // The predicate accepts every component, so the wire drops all its links.
    for (HorWire* wire : horWires.get())
        wire->unlinkIf([](AbstractComponent*) { return true; });
    // The band belongs to a `unique_ptr` member, so it must leave the scene before `clear()`
    // deletes the scene's items; otherwise it would be deleted twice.
    removeItem(rubberBand.get());
    clear();
}

// An action runs again when a cell it read changes; the pen and brush actions read none. `actions`
// is declared after the cells, so it is destroyed before them.
void GraphicsScene::registerActions()
{
    actions.registerAction([this] {
        QRectF const r = selectionRect.get();
        // The raw numbers are compared because a band dragged up or left has a negative size,
        // which `isEmpty()` would take for no band at all.
        rubberBand->setVisible(r.x() != 0 || r.y() != 0 || r.width() != 0 || r.height() != 0);
    });
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    actions.registerAction([this] {
        rubberBand->setPen(QPen(QBrush(rubberBandColor), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    });
    actions.registerAction([this] {
        QColor fill = rubberBandColor;
        fill.setAlpha(64);
        rubberBand->setBrush(QBrush(fill));
    });
    // A band at (100, 100) sized -40 by -20 is drawn at (60, 80) sized 40 by 20.
    actions.registerAction([this] { rubberBand->setRect(selectionRect.get().normalized()); });
    actions.registerAction([this] { setSceneRect(marginRect()); });
}

Diagram* GraphicsScene::diagram() const
{
    return owner;
}

EditorNetData* GraphicsScene::netData() const
{
    return nets.get();
}

// Like every `add` overload, this widens the contents bound by the new item. An item left out of
// the bound could let a later push pass the size test unmeasured.
void GraphicsScene::add(Composite* item, int place)
{
    addT(this, composites, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(Element* item, int place)
{
    addT(this, elements, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(Constant* item, int place)
{
    addT(this, constants, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(InputAddress* item, int place)
{
    addT(this, inputAddresses, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(OutputAddress* item, int place)
{
    addT(this, outputAddresses, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(InternalInput* item, int place)
{
    addT(this, internalInputs, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(InternalOutput* item, int place)
{
    addT(this, internalOutputs, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(HorWire* item, int place)
{
    addT(this, horWires, item, place);
    includeInContentsBound(item);
}

// The wire's nodes enter the Qt scene as items of their own and belong to no collection here, so
// `remove` has to take them out again.
void GraphicsScene::add(VerWire* item, int place)
{
    addT(this, verWires, item, place);
    includeInContentsBound(item);
    for (GraphicsNode* node : item->nodes())
        addItem(node);
}

void GraphicsScene::add(HorWireLabel* item, int place)
{
    addT(this, horWireLabels, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(VerWireLabel* item, int place)
{
    addT(this, verWireLabels, item, place);
    includeInContentsBound(item);
}

void GraphicsScene::add(CommentLabel* item, int place)
{
    addT(this, commentLabels, item, place);
    includeInContentsBound(item);
}

// Removing leaves the contents bound as it is. A bound that is too large costs at worst a fresh
// measurement, never a wrong pass.
int GraphicsScene::remove(Composite* item)
{
    return removeT(this, composites, item);
}

int GraphicsScene::remove(Element* item)
{
    return removeT(this, elements, item);
}

int GraphicsScene::remove(Constant* item)
{
    return removeT(this, constants, item);
}

int GraphicsScene::remove(InputAddress* item)
{
    return removeT(this, inputAddresses, item);
}

int GraphicsScene::remove(OutputAddress* item)
{
    return removeT(this, outputAddresses, item);
}

int GraphicsScene::remove(InternalInput* item)
{
    return removeT(this, internalInputs, item);
}

int GraphicsScene::remove(InternalOutput* item)
{
    return removeT(this, internalOutputs, item);
}

int GraphicsScene::remove(HorWire* item)
{
    return removeT(this, horWires, item);
}

int GraphicsScene::remove(VerWire* item)
{
    int const place = removeT(this, verWires, item);
    for (GraphicsNode* node : item->nodes())
        removeItem(node);
    return place;
}

int GraphicsScene::remove(HorWireLabel* item)
{
    return removeT(this, horWireLabels, item);
}

int GraphicsScene::remove(VerWireLabel* item)
{
    return removeT(this, verWireLabels, item);
}

int GraphicsScene::remove(CommentLabel* item)
{
    return removeT(this, commentLabels, item);
}

// Records only the upward link. `mutableSceneTree` goes down through the composite's
// `innerScene()`, so both directions must agree.
void GraphicsScene::setOwnerComposite(Composite* composite)
{
    owningComposite.set(composite);
}

Composite* GraphicsScene::ownerComposite() const
{
    return owningComposite.get();
}

GraphicsScene* GraphicsScene::parentScene() const
{
    Composite* composite = ownerComposite();
    return composite ? composite->graphicsScene() : nullptr;
}

GraphicsScene* GraphicsScene::rootScene() const
{
    GraphicsScene* scene = const_cast<GraphicsScene*>(this);
    while (GraphicsScene* parent = scene->parentScene())
        scene = parent;
    return scene;
}

int GraphicsScene::depth() const
{
    int steps = 0;
    for (GraphicsScene* parent = parentScene(); parent; parent = parent->parentScene())
        ++steps;
    return steps;
}

bool GraphicsScene::isEditable() const
{
    // A lock freezes everything nested in the composite, also below a composite whose own lock is
    // clear, which a file can hold.
    for (Composite* composite = ownerComposite(); composite;
         composite = composite->graphicsScene()->ownerComposite()) {
        if (composite->isLocked())
            return false;
    }
    return true;
}

// With `deepestLevel` 256, a scene at depth 255 has room for one more level (256) but not for two
// (257).
void GraphicsScene::requireNestingRoom(int levels) const
{
    if (depth() + levels > deepestLevel)
        throw ExceptionNestingTooDeep();
}

QVector<GraphicsScene const*> GraphicsScene::sceneTree() const
{
    QVector<GraphicsScene const*> tree;
    for (GraphicsScene* scene : const_cast<GraphicsScene*>(this)->mutableSceneTree())
        tree.append(scene);
    return tree;
}

QVector<GraphicsScene*> GraphicsScene::mutableSceneTree()
{
    QVector<GraphicsScene*> tree{this};
    // The result doubles as the queue of scenes still to expand. The loop goes by index because
    // appending may reallocate the vector. A root holding A and B, with C inside A, gives root, A,
    // B, C.
    for (int i = 0; i < tree.size(); ++i) {
        for (Composite* composite : tree[i]->composites.get())
            tree.append(composite->innerScene());
    }
    return tree;
}

// Writes the cell directly: no undo step and no size test.
void GraphicsScene::setFrameWidth(unsigned short width)
{
    frameWidthCell.set(width);
}

void GraphicsScene::setFrameHeight(unsigned short height)
{
    frameHeightCell.set(height);
}

unsigned short GraphicsScene::frameWidth() const
{
    return frameWidthCell.get();
}

unsigned short GraphicsScene::frameHeight() const
{
    return frameHeightCell.get();
}

// `QRect` edges are inclusive: a width of 200 gives a right edge of 199.
QRect GraphicsScene::frameRect() const
{
    return QRect(0, 0, frameWidth(), frameHeight());
}

// A frame of 200 by 100 gives a rectangle at (-10, -10) sized 220 by 120.
QRect GraphicsScene::marginRect() const
{
    return frameRect().adjusted(-10, -10, 10, 10);
}

double GraphicsScene::zoom() const
{
    return zoomFactor;
}

// Zoom and scroll positions are plain members, not cells, so changing them runs no action.
void GraphicsScene::setZoom(double zoom)
{
    zoomFactor = zoom;
}

int GraphicsScene::horizontalScroll() const
{
    return horizontalScrollValue;
}

void GraphicsScene::setHorizontalScroll(int value)
{
    horizontalScrollValue = value;
}

int GraphicsScene::verticalScroll() const
{
    return verticalScrollValue;
}

void GraphicsScene::setVerticalScroll(int value)
{
    verticalScrollValue = value;
}

QPointF GraphicsScene::mousePos() const
{
    return mousePosition.get();
}

QString GraphicsScene::generateUniqueCompositeName() const
{
    // Starts at the root so that the name is unique in the whole diagram, not just on this level,
    // and is gathered once for all candidates.
    QVector<GraphicsScene*> const tree = rootScene()->mutableSceneTree();
    return makeUniqueName(tr("Составной блок"), [&tree](QString const& candidate) {
        for (GraphicsScene const* scene : tree) {
            for (Composite const* composite : scene->composites.get()) {
                if (composite->titleText() == candidate)
                    return true;
            }
        }
        return false;
    });
}

bool GraphicsScene::noDragInProgress() const
{
    if (owner->isIdle())
        return true;
    return owner->simManager()->isActive();
}

void GraphicsScene::pushCommand(std::unique_ptr<AbstractSceneCommand>&& command)
{
    UndoStack* stack = owner->undoStack();
    // The bound covers the contents only while no edit but the pushes that kept it up has been
    // made since: an undo, a redo or a push on another level changes the newest command.
    if (contentsBound && contentsBound->serial != topSerial(stack))
        contentsBound.reset();
    // Taken now because a successful push empties `command`. It is used below only when the stack
    // has kept the command.
    AbstractSceneCommand const* pushed = command.get();
    stack->push(std::move(command));
    // The stack left the command with the caller: it changed nothing, and taking back the newest
    // stored command would undo an unrelated earlier edit.
    if (command)
        return;
    if (fitsAfterPush(*pushed))
        return;
    // `fitsAfterPush` has just stored a bound that includes the refused edit, so it is discarded.
    // After the undo the command could still be redone, hence `dropRedo`.
    contentsBound.reset();
    stack->undo();
    stack->dropRedo();
    throw ExceptionGeometriesOutOfLimits();
}

// Tries the cheap test first: if the grown bound fits, the contents inside it fit too. A bound
// that fails proves nothing, since it still covers places items have left. An item moved from x
// 40000 to x -30000 stretches it to 70000, yet the measured contents may fit.
bool GraphicsScene::fitsAfterPush(AbstractSceneCommand const& pushed)
{
    std::uint64_t const serial = pushed.serialNumber();
    if (contentsBound) {
        if (std::optional<QVector<QRectF>> const reached = pushed.reachedRects()) {
            QRectF bound = contentsBound->rect;
            for (QRectF const& r : *reached)
                bound |= r;
            if (fitsGeometryLimits(bound)) {
                // The pushed command's number marks the bound as current; before the next push
                // `pushCommand` compares it with the newest command on the stack.
                contentsBound = ContentsBound{bound, serial};
                return true;
            }
        }
    }
    QRectF const exact = itemsRect(components());
    // Stored even when the test fails; `pushCommand` then discards it.
    contentsBound = ContentsBound{exact, serial};
    return fitsGeometryLimits(exact);
}

// Does nothing while no bound is known, as the next push then measures everything.
void GraphicsScene::includeInContentsBound(AbstractComponent const* item)
{
    if (contentsBound)
        contentsBound->rect |= boundingRectWithChildren(item);
}

// Measures every component afresh and neither uses nor changes the bound.
bool GraphicsScene::isWithinGeometryLimits() const
{
    return fitsGeometryLimits(itemsRect(components()));
}

bool GraphicsScene::fitsGeometryLimits(QRectF const& contents) const
{
    // Contents anywhere, even beyond the range of int, are measured exactly; then united with the
    // frame as QRect does.
    auto [left, top, right, bottom] = alignedEdges(contents);
    QRect const frame = frameRect();
    // Inclusive edges one below their opposites mean no contents, so the frame alone is measured.
    // A frame of 0 by 0 is null and is left out of the union below.
    if (right == left - 1 && bottom == top - 1) {
        left = frame.left();
        top = frame.top();
        right = frame.right();
        bottom = frame.bottom();
    } else if (!frame.isNull()) {
        left = std::min<qint64>(left, frame.left());
        top = std::min<qint64>(top, frame.top());
        right = std::max<qint64>(right, frame.right());
        bottom = std::max<qint64>(bottom, frame.bottom());
    }
    // The edges are inclusive, so 0 to 65534 is 65535 units and just fits, while 0 to 65535 does
    // not. Contents from -500 to 64999 with a frame from 0 to 999 span 65500 and fit.
    return right - left < largestLevelSize && bottom - top < largestLevelSize;
}

void GraphicsScene::updateView(QVector<QRectF> const& changedRects)
{
    owner->view()->ensureVisible(this, changedRects);
}
