/*
 * Implements a block whose type number, looked up in ElementTypeInfo, gives its title and tooltip
 * and, unless the caller passes them, its pin counts and width. Copying takes two passes: clone
 * leaves the copied pins on the original wires and records old-to-new pairs, then mapPointers
 * exchanges those wires for their copies. Mouse events go to the pins first; after that the
 * scene's state decides, with editing on an idle diagram and breakpoints during simulation.
 */
#include "Element.h"

#include "CloningMap.h"
#include "HorWire.h"
#include "LittleEndian.h"
#include "MousePress.h"

#include "editor/ElementTypeInfo.h"
#include "editor/GraphicsScene.h"

#include <QAction>
#include <QCryptographicHash>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

#include <algorithm>

namespace {

template <class T>
void copyPins(CloningMap& map, Element::Side<T> const& source, Element::Side<T> const& copy)
{
    // The shorter side sets the limit, so sides of unequal length cannot be overrun; surplus pins
    // stay as they were made.
    int const n = std::min(source.typedPins().size(), copy.typedPins().size());
    for (int i = 0; i < n; ++i) {
        T* from = source.typedPins()[i];
        T* to = copy.typedPins()[i];
        to->setInverted(from->isInverted());
        // Still the original's wire, which serves as the lookup key in mapWires.
        to->setWire(from->wire());
        map.record<AbstractPin>(from, to);
    }
}

template <class T>
void mapWires(CloningMap const& map, Element::Side<T> const& side)
{
    for (T* pin : side.typedPins()) {
        // Unconnected pins are skipped. The cast is unchecked, so the map must hold a HorWire for
        // each wire.
        if (HorWire* w = pin->wire())
            pin->setWire(static_cast<HorWire*>(map.lookup<AbstractComponent>(w)));
    }
}

} // namespace

Element::Element(unsigned short type, int inputs, int outputs, int width, GraphicsScene* scene)
    : inputPins(std::make_unique<Side<ElementIn>>(this, inputs))
    , outputPins(std::make_unique<Side<ElementOut>>(this, outputs))
    , typeCell(type)
{
    setGraphicsScene(scene);
    setZValue(1000);
    setWidth(width);
    registerAction([this] { setToolTip(ElementTypeInfo::description(elementType())); });
    title.setFormula([this] { return ElementTypeInfo::shortName(elementType()); });
}

// Takes the type's default size; clone uses the other constructor, since an element's own pin
// counts and width may differ from the defaults.
Element::Element(unsigned short type, GraphicsScene* scene)
    : Element(type, ElementTypeInfo::inputCount(type), ElementTypeInfo::outputCount(type),
              ElementTypeInfo::width(type), scene)
{
}

Element::~Element() = default;

int Element::type() const
{
    return Type;
}

unsigned short Element::elementType() const
{
    return typeCell.get();
}

ElementSimOrderNumber Element::simOrderNumber() const
{
    return orderNumber.get();
}

void Element::setSimOrderNumber(ElementSimOrderNumber n)
{
    orderNumber.set(n);
}

void Element::appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    if (isSceneEditable()) {
        // The menu may already hold the actions of the pin under the cursor; the separator sets
        // them apart and is left out when there are none.
        if (!menu->isEmpty())
            menu->addSeparator();
        addMenuAction(event, menu, GraphicsScene::tr("Изменить номер"),
                      [this, event] { dialogChangeIdNumber(event); });
    }
    appendEditActions(menu, event);
}

void Element::appendSimulationActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* action =
        addMenuAction(event, menu, GraphicsScene::tr("Точка останова"), [this] { toggleBreakpoint(); });
    // With no action returned there is nothing to tick.
    if (!action)
        return;
    action->setCheckable(true);
    action->setChecked(isBreakpoint());
}

void Element::toggleBreakpoint()
{
    setBreakpoint(!isBreakpoint());
}

void Element::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int Element::removeFromScene()
{
    return graphicsScene()->remove(this);
}

bool Element::matchesText(QString const& text, Qt::CaseSensitivity cs) const
{
    // An empty search text matches at once, since indexOf finds it at 0.
    if (titleText().indexOf(text, 0, cs) != -1)
        return true;
    if (idNumberText().indexOf(text, 0, cs) != -1)
        return true;
    for (AbstractBlockPin const* pin : blockPins()) {
        if (pin->matchesText(text, cs))
            return true;
    }
    return false;
}

std::unique_ptr<AbstractComponent> Element::clone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<Element>(elementType(), inputPins->pinCount(), outputPins->pinCount(),
                                          width(), scene);
    copy->setIdNumber(idNumber());
    copy->setPosition(positionX(), positionY());
    // Recorded so that other copied components can find the new element through the map. The
    // simulation order number is not carried over.
    map.record<AbstractComponent>(this, copy.get());
    copyPins(map, *inputPins, *copy->inputPins);
    copyPins(map, *outputPins, *copy->outputPins);
    return copy;
}

// Meant for a copy, once all wires it may refer to are in the map: its pins hold original wires
// until this has run.
void Element::mapPointers(CloningMap const& map)
{
    mapWires(map, *inputPins);
    mapWires(map, *outputPins);
}

QByteArray Element::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    // The order and width of the fields shape the digest, so changing either changes the hash of
    // an unchanged element.
    addLittleEndian<quint16>(md5, idNumber().value());
    addLittleEndian<quint16>(md5, elementType());
    addLittleEndian<qint32>(md5, positionX());
    addLittleEndian<qint32>(md5, positionY());
    addLittleEndian<qint32>(md5, width());
    md5.addData(inputPins->hash());
    md5.addData(outputPins->hash());
    return md5.result();
}

AbstractPinSide* Element::inputSide()
{
    return inputPins.get();
}

AbstractPinSide* Element::outputSide()
{
    return outputPins.get();
}

AbstractPinSide const* Element::inputSide() const
{
    return inputPins.get();
}

AbstractPinSide const* Element::outputSide() const
{
    return outputPins.get();
}

int Element::firstPinOffsetY() const
{
    return 39;
}

int Element::headerHeight() const
{
    return titleRowHeight();
}

int Element::titleCellHeight() const
{
    return titleRowHeight();
}

int Element::maxSidePinCount() const
{
    return std::max(inputPins->pinCount(), outputPins->pinCount());
}

QString Element::titleText() const
{
    return title.get();
}

QString Element::simOrderText() const
{
    return QString::number(simOrderNumber(), 10);
}

void Element::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (isSimulating()) {
        QMenu menu;
        appendSimulationActions(&menu, event);
        // The actions keep the event pointer; exec returns only after the menu has closed, so the
        // event is still alive when a chosen action runs.
        menu.exec(event->screenPos());
        return;
    }
    if (isDiagramIdle()) {
        QMenu menu;
        // The position is in item coordinates. A pin's own actions go first, above those of the
        // element.
        if (AbstractBlockPin* pin = pinAt(event->pos()))
            pin->appendActions(&menu, event);
        appendEditingActions(&menu, event);
        menu.exec(event->screenPos());
        return;
    }
    // Neither simulating nor idle: the base class decides what becomes of the event.
    QGraphicsItem::contextMenuEvent(event);
}

void Element::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt does not support exceptions passing through its event dispatch, so they are caught and
    // reported here.
    try {
        // A press the pin handling has used must not also start the element's own press handling.
        if (handlePinPress(event))
            return;
        if (isDiagramIdle())
            handleMousePress(event);
        else
            QGraphicsItem::mousePressEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void Element::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        if (handlePinDoubleClick(event))
            return;
        // Ctrl with a left double click is a shortcut for the breakpoint menu entry and, like it,
        // works only while simulating.
        if (isSimulating() && isCtrlLeftPress(event))
            toggleBreakpoint();
        else
            QGraphicsItem::mouseDoubleClickEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
