/*
 * Routes the scene's mouse events according to what its owner is doing. While the owner is idle, a
 * left press on empty ground starts a rubber band in selectionRect, moves stretch it, and the
 * release selects what it touches. While a move command is active, moves feed it and the left
 * release finishes it. While a wire is being drawn, moves pull it along, a press that no item
 * accepts adds a corner, and a double click finishes it. The remaining events go to
 * QGraphicsScene, which dispatches them to the items.
 */
#include "GraphicsScene.h"

#include "Diagram.h"

#include "commands/MoveState.h"
#include "commands/WiringState.h"
#include "items/AbstractComponent.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/MousePress.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <QGraphicsSceneMouseEvent>
#include <QSet>
#include <QTransform>

#include <cmath>

namespace {

// Every kind of component; the junction dots and the band's own item are never selected by it.
bool isRubberBandSelectable(int type)
{
    // Built on the first call and then reused, since the test runs for each item that the band
    // touches.
    static QSet<int> const types{Composite::Type,    Element::Type,        Constant::Type,
                                 InputAddress::Type, OutputAddress::Type,  InternalInput::Type,
                                 InternalOutput::Type, CommentLabel::Type, HorWire::Type,
                                 VerWire::Type,      HorWireLabel::Type,   VerWireLabel::Type};
    return types.contains(type);
}

bool isLeftButtonAlone(QGraphicsSceneMouseEvent const* event)
{
    // button() is the one that caused the event and buttons() holds all that are down, so a left
    // press while the right button is held does not count.
    return event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
}

// A wire drawing takes whole units, halves rounded upward also below zero.
int roundedHalfUp(double v)
{
    // 2.5 gives 3 and -2.5 gives -2, whereas std::lround would give -3, so the steps along an axis
    // stay even across zero.
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QPointF const p = event->scenePos();
    if (owner->isIdle()) {
        if (itemAt(p, QTransform())) {
            QGraphicsScene::mousePressEvent(event);
            return;
        }
        unselectAll();
        // The band starts with zero size at the press point. That corner stays its origin while
        // moves change the width and height.
        if (isLeftButtonAlone(event))
            selectionRect.set(QRectF(p, p));
        return;
    }
    WiringState* wiring = owner->wiringCommandHolder();
    if (wiring->isActive()) {
        // A pin or a wire under the pointer may take the drawing and end it.
        QGraphicsScene::mousePressEvent(event);
        // The activity is asked for again because the dispatch above may have ended the drawing; a
        // corner must not be added to a finished one.
        if (event->isAccepted() || !isPlainLeftPress(event) || !wiring->isActive())
            return;
        wiring->addCorner();
        wiring->moveTo(roundedHalfUp(p.x()), roundedHalfUp(p.y()));
        return;
    }
    QGraphicsScene::mousePressEvent(event);
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QPointF const p = event->scenePos();
    // Set before the branches below, so the position stays current during bands, moves and wire
    // drawings too.
    mousePosition.set(p);
    if (owner->isIdle()) {
        QRectF const band = selectionRect.get();
        if (band == QRectF()) {
            QGraphicsScene::mouseMoveEvent(event);
            return;
        }
        // Dragging left or up gives negative sizes: from (100, 50) to (70, 90) the band is 30 to
        // the left and 40 down, stored as width -30 and height 40. applyRubberBand normalizes it.
        selectionRect.set(QRectF(band.x(), band.y(), p.x() - band.x(), p.y() - band.y()));
        return;
    }
    MoveState* move = owner->moveCommandHolder();
    if (move->isActive()) {
        // A move truncates toward zero, 12.9 to 12 and -12.9 to -12, unlike the wire drawing
        // below, which rounds.
        move->moveTo(static_cast<int>(p.x()), static_cast<int>(p.y()));
        return;
    }
    WiringState* wiring = owner->wiringCommandHolder();
    if (wiring->isActive()) {
        wiring->moveTo(roundedHalfUp(p.x()), roundedHalfUp(p.y()));
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mainWindowOf(event)) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // Qt does not support exceptions that leave an event handler, so whatever the selection or the
    // end of the move throws is handled here.
    try {
        if (owner->isIdle()) {
            if (selectionRect.get() == QRectF()) {
                QGraphicsScene::mouseReleaseEvent(event);
                return;
            }
            applyRubberBand();
            return;
        }
        MoveState* move = owner->moveCommandHolder();
        if (move->isActive() && event->button() == Qt::LeftButton) {
            // Done before finish(), so that the grab is gone even when finish() throws.
            endImplicitGrab(event);
            move->finish();
            return;
        }
    } catch (...) {
        handleCurrentException(event, QString());
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // The items get the event first and may end the drawing, hence the isActive() test afterwards.
    // Qt sends a double click in place of the second press, so the first press has already passed
    // through mousePressEvent.
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (!mainWindowOf(event))
        return;
    try {
        WiringState* wiring = owner->wiringCommandHolder();
        if (wiring->isActive() && isPlainLeftPress(event)) {
            wiring->finish();
            event->accept();
        }
    } catch (...) {
        handleCurrentException(event, QString());
    }
}

void GraphicsScene::applyRubberBand()
{
    QRectF const band = selectionRect.get().normalized();
    // An item is selected as soon as its shape touches the band; it need not lie wholly inside.
    for (QGraphicsItem* item : items(band, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        if (!isRubberBandSelectable(item->type()))
            continue;
        if (auto* component = dynamic_cast<AbstractComponent*>(item))
            component->setSelectionState(true);
    }
    // The default rectangle stands for no band, so moves and releases go to the items again.
    selectionRect.set(QRectF());
}

void GraphicsScene::endImplicitGrab(QGraphicsSceneMouseEvent const* event)
{
    // The item that started the drag grabbed the mouse with its press. The release that ends the
    // drag is not dispatched to it, so the grab is ended here; otherwise later presses would go to
    // that item wherever they are.
    QGraphicsItem* grabber = mouseGrabberItem();
    // With another button still down, the grab is left in place until a later release.
    if (grabber && event->buttons() == Qt::NoButton)
        grabber->ungrabMouse();
}
