/*
 * Keeps the two halves of a pin-to-wire link in step, the pin's pointer and the wire's pin list,
 * and turns clicks on the mark of a free pin into the start or end of a wire. The wire being drawn
 * is held by the diagram's WiringState, so the press that starts it and the press that ends it can
 * reach different pins. The remaining methods build terminals for a pin and wrap each in a
 * CommandCreatePinComponent.
 */
#include "AbstractPin.h"

#include "AbstractComponent.h"
#include "Composite.h"
#include "CompositeSide.h"
#include "Constant.h"
#include "HorWire.h"
#include "InputAddress.h"
#include "InternalInput.h"
#include "InternalOutput.h"
#include "MousePress.h"
#include "OutputAddress.h"

#include "commands/CommandCreatePinComponent.h"
#include "commands/WiringState.h"
#include "dialogs/RegisterConstantChooser.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPoint>

void AbstractPin::connect(HorWire* wire)
{
    setWire(wire);
    wire->add(this);
}

void AbstractPin::disconnect(HorWire* wire)
{
    // Pass the pin's current wire: with another one, the wire it really hangs on would go on
    // listing the pin after the pointer is cleared.
    if (wire)
        wire->remove(this);
    setWire(nullptr);
}

int AbstractPin::detachFromWire()
{
    // The pointer stays set because reattachToWire finds the wire through it; the pin must not get
    // another wire between the two calls.
    HorWire* w = this->wire();
    return w ? w->remove(this) : -1;
}

void AbstractPin::reattachToWire(int place)
{
    if (HorWire* w = this->wire())
        w->addAt(place, this);
}

QRectF AbstractPin::unconnectedMarkRect() const
{
    // A rectangle of zero size contains no point, so a pin with a wire fails the hit test in
    // isOnUnconnectedMark.
    if (wire())
        return QRectF(0, 0, 0, 0);
    return QRectF(-6, -6, 12, 12);
}

void AbstractPin::paintUnconnectedMark(QPainter* painter) const
{
    if (wire())
        return;
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    painter->setPen(QPen(QBrush(QColor(64, 255, 64, 255)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // Half a pixel inside, so that the one-pixel outline lies within the square used for hits.
    painter->drawRect(unconnectedMarkRect().adjusted(0.5, 0.5, -0.5, -0.5));
}

bool AbstractPin::isOnUnconnectedMark(QPointF const& scenePos) const
{
    // For a pin at (100, 40) the square runs from (94, 34) to (106, 46).
    return unconnectedMarkRect().translated(pinX(), pinY()).contains(scenePos);
}

bool AbstractPin::isPressOnUnconnectedMark(QGraphicsSceneMouseEvent const* event) const
{
    return isOnUnconnectedMark(event->scenePos());
}

namespace {

WiringState* wiringOf(AbstractPin const* pin)
{
    return pin->component()->diagram()->wiringCommandHolder();
}

} // namespace

bool AbstractPin::handleWiringPress(QGraphicsSceneMouseEvent* event)
{
    if (!isPressOnUnconnectedMark(event))
        return false;
    AbstractComponent* owner = component();
    if (owner->isDiagramIdle()) {
        if (!owner->isSceneEditable() || !isPlainLeftPress(event))
            return false;
        QPointF const p = event->scenePos();
        // Scene positions are fractional: 10.6 is rounded to 11, where a plain cast would give 10.
        beginWiring(QPoint(qRound(p.x()), qRound(p.y())));
        return true;
    }
    // A diagram that is not idle need not be drawing a wire, it may be simulating, hence the
    // separate test of the wiring state.
    if (wiringOf(this)->isActive() && isPlainLeftPress(event))
        return finishWiring();
    return false;
}

bool AbstractPin::handleWiringDoubleClick(QGraphicsSceneMouseEvent* event)
{
    if (!isPressOnUnconnectedMark(event))
        return false;
    if (wiringOf(this)->isActive() && isPlainLeftPress(event))
        return finishWiring();
    return false;
}

void AbstractPin::beginWiring(QPoint const& scenePos)
{
    component()->graphicsScene()->unselectAll();
    WiringState* state = wiringOf(this);
    state->start(this);
    state->moveTo(scenePos.x(), scenePos.y());
}

bool AbstractPin::finishWiring()
{
    WiringState* state = wiringOf(this);
    // On a refusal neither connect nor finish runs, and the caller treats the click as unused.
    if (!state->canConnect(this))
        return false;
    state->connect(this);
    state->finish();
    return true;
}

namespace {

void pushJoinedTerminal(AbstractPin* pin, std::unique_ptr<AbstractPinComponent> terminal)
{
    pin->component()->pushUndoCommand(std::make_unique<CommandCreatePinComponent>(pin, std::move(terminal)));
}

// The member pointer decides which of the chooser's dialogs opens. The id travels both ways: in as
// the preselected record, out as the chosen one when the call returns true.
template <class Terminal>
void createChosenRegister(AbstractPin* pin, QGraphicsSceneEvent const* event,
                          bool (RegisterConstantChooser::*choose)(unsigned int&))
{
    RegisterConstantChooser* chooser = GraphicsScene::registerConstantChooserOf(event);
    if (!chooser)
        return;
    // No record: the chooser preselects nothing.
    unsigned int id = 0xFFFFFFFF;
    if (!(chooser->*choose)(id))
        return;
    auto terminal = std::make_unique<Terminal>(pin->component()->graphicsScene());
    terminal->fillFromDb(id);
    pushJoinedTerminal(pin, std::move(terminal));
}

template <class Terminal>
void createChosenInnerTerminal(AbstractPin* pin, QGraphicsSceneEvent const* event, CompositeSide* side,
                               QString const& title)
{
    GraphicsScene* scene = pin->component()->graphicsScene();
    // Only builds the command for a given name; nothing is pushed here. The name set on the
    // terminal is what ties it to the composite's pin.
    auto makeCommand = [pin, scene](QString const& name) -> std::unique_ptr<AbstractSceneCommand> {
        auto terminal = std::make_unique<Terminal>(scene);
        terminal->setName(name);
        return std::make_unique<CommandCreatePinComponent>(pin, std::move(terminal));
    };
    side->dialogSelectPin(makeCommand, pin->component(), event, title, QString());
}

} // namespace

void AbstractPin::undoableCreateConstant()
{
    pushJoinedTerminal(this, std::make_unique<Constant>(component()->graphicsScene()));
}

void AbstractPin::dialogCreateInputAddress(QGraphicsSceneEvent const* event)
{
    createChosenRegister<InputAddress>(this, event, &RegisterConstantChooser::chooseInputRegister);
}

void AbstractPin::dialogCreateOutputAddress(QGraphicsSceneEvent const* event)
{
    createChosenRegister<OutputAddress>(this, event, &RegisterConstantChooser::chooseOutputRegister);
}

void AbstractPin::dialogCreateIntInput(QGraphicsSceneEvent const* event)
{
    // Call this only for a pin inside a composite: in the top-level scene ownerComposite() is
    // null, and the next statement dereferences it.
    Composite* composite = component()->graphicsScene()->ownerComposite();
    createChosenInnerTerminal<InternalInput>(this, event, composite->inputSide(),
                                             GraphicsScene::tr("Задать внешний вход"));
}

void AbstractPin::dialogCreateIntOutput(QGraphicsSceneEvent const* event)
{
    Composite* composite = component()->graphicsScene()->ownerComposite();
    createChosenInnerTerminal<InternalOutput>(this, event, composite->outputSide(),
                                              GraphicsScene::tr("Задать внешний выход"));
}
