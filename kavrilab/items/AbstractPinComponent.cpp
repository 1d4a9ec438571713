/*
 * Makes a scene item serve as its own pin, with its position and wire kept in cells so that reads
 * of them are tracked. Cloning copies the wire pointer first and redirects it to the copied wire
 * in mapPointers; unlinkIf and relinkIf take the terminal out of a wire and put it back at the
 * same place. Mouse events are offered to wire drawing first, and only then to simulation,
 * selection or editing, so one click has one effect.
 */
#include "AbstractPinComponent.h"

#include "ConstantGeometry.h"
#include "HorWire.h"
#include "LevelOfDetail.h"
#include "LittleEndian.h"

#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

AbstractPinComponent::AbstractPinComponent()
{
    // The formula calls the pure virtual stubLine(), so it must not be evaluated before the
    // derived class is constructed. A stub at y = 0 is moved to y = -0.5.
    thinStub.setFormula([this] { return QLineF(stubLine()).translated(0, -0.5); });
}

void AbstractPinComponent::setPosition(int px, int py)
{
    // Qt places the item by setPos, while pinX, pinY and the digest read the cells; a move through
    // setPos alone would leave wires and digest at the old place.
    setPos(px, py);
    x.set(px);
    y.set(py);
}

int AbstractPinComponent::positionX() const
{
    return x.get();
}

int AbstractPinComponent::positionY() const
{
    return y.get();
}

void AbstractPinComponent::mapPointers(CloningMap const& map)
{
    // The pointer still names the original's wire here. The lookup replaces it by that wire's
    // copy, or by null when the map has none, so a terminal copied without its wire ends up free.
    if (HorWire* w = wire())
        setWire(static_cast<HorWire*>(map.lookup<AbstractComponent>(w)));
}

AbstractComponent::LinkPlaces
AbstractPinComponent::unlinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    HorWire* w = wire();
    // The result holds one place, or is empty when nothing was taken out; relinkIf needs it
    // unchanged.
    if (w && pred(w))
        return {detachFromWire()};
    return {};
}

void AbstractPinComponent::relinkIf(std::function<bool(AbstractComponent*)> const& pred,
                                    LinkPlaces const& places)
{
    HorWire* w = wire();
    // Without a recorded place the default -1 lies outside the list, so the pin is appended.
    if (w && pred(w))
        reattachToWire(places.value(0, -1));
}

QVector<AbstractPin*> AbstractPinComponent::pins() const
{
    return {const_cast<AbstractPinComponent*>(this)};
}

void AbstractPinComponent::setWire(HorWire* w)
{
    attachedWire.set(w);
}

HorWire* AbstractPinComponent::wire() const
{
    return attachedWire.get();
}

void AbstractPinComponent::disconnect(HorWire*)
{
    // Must come before the pointer is cleared, since detachFromWire finds the wire through it.
    detachFromWire();
    setWire(nullptr);
}

bool AbstractPinComponent::hasSimulatorLabel() const
{
    return wire() != nullptr;
}

AbstractPin* AbstractPinComponent::counterpart(CloningMap const& map) const
{
    // The map works with AbstractComponent pointers. The cast down to this class lets the compiler
    // adjust the address to the AbstractPin base; null stays null.
    return static_cast<AbstractPinComponent*>(map.lookup<AbstractComponent>(this));
}

int AbstractPinComponent::pinX() const
{
    return positionX();
}

int AbstractPinComponent::pinY() const
{
    return positionY();
}

AbstractComponent* AbstractPinComponent::component() const
{
    return const_cast<AbstractPinComponent*>(this);
}

bool AbstractPinComponent::isPinComponent() const
{
    return true;
}

QByteArray AbstractPinComponent::pinKey() const
{
    return hash();
}

QLineF AbstractPinComponent::thinStubLine() const
{
    return thinStub.get();
}

bool AbstractPinComponent::isEditDoubleClick(QGraphicsSceneMouseEvent const* event) const
{
    // button() is the button that caused the event, buttons() all that are held, so a left click
    // with the right button down is refused. Ctrl with Shift equals neither accepted value and is
    // refused too.
    Qt::KeyboardModifiers const m = event->modifiers();
    return isSceneEditable() && event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
           (m == Qt::NoModifier || m == Qt::ControlModifier);
}

bool AbstractPinComponent::isInTopLevelScene() const
{
    return !graphicsScene()->ownerComposite();
}

void AbstractPinComponent::addPosition(QCryptographicHash& digest) const
{
    addLittleEndian<qint32>(digest, positionX());
    addLittleEndian<qint32>(digest, positionY());
}

void AbstractPinComponent::appendAddConstantAction(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (isSceneEditable() && !wire())
        addMenuAction(event, menu, GraphicsScene::tr("Добавить константу"),
                      [this] { undoableCreateConstant(); });
}

void AbstractPinComponent::copyPlaceAndWireTo(AbstractPinComponent& copy) const
{
    copy.setPosition(positionX(), positionY());
    copy.setWire(wire());
}

void AbstractPinComponent::paintTerminal(QPainter* painter, ConstantGeometry const& box, QRectF const& body,
                                         int textLeft, QColor const& textColor,
                                         std::function<void()> const& drawOutline)
{
    // The two thresholds are independent: at scale 0.4 the stub is already a hairline while the
    // box still has its outline and text.
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    QPen pen(QBrush(itemColor(), Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    if (lod > fullDetailLevel) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(pen);
        painter->drawLine(stubLine());
    } else {
        QPen thin(pen);
        thin.setWidth(0);
        painter->setPen(thin);
        painter->drawLine(thinStubLine());
    }
    if (lod > textDetailLevel) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Set again because the branch above may have left the hairline pen, which would thin the
        // outline.
        painter->setPen(pen);
        painter->setBrush(QBrush(fillColor(), Qt::SolidPattern));
        drawOutline();
        QFont const f = box.font();
        painter->setFont(f);
        painter->setPen(textColor);
        // drawText takes the baseline, so the ascent is added to bring the top of the text to the
        // box top: a top of -8 and an ascent of 11 give 3.
        painter->drawText(QPoint(textLeft, box.boxTop() + QFontMetrics(f).ascent()), box.text());
    } else {
        painter->fillRect(body, fillColor());
    }
    // Last, so that the body does not cover it; the painter's origin is the item position, which
    // is the connection point.
    paintUnconnectedMark(painter);
}

void AbstractPinComponent::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        // Comes first, or a press on the mark would select or drag the terminal instead of
        // starting a wire.
        if (handleWiringPress(event))
            return;
        if (isDiagramIdle())
            handleMousePress(event);
        else
            QGraphicsItem::mousePressEvent(event);
    } catch (...) {
        // Qt does not support exceptions leaving an event handler, so they are all stopped here.
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void AbstractPinComponent::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    try {
        if (isSimulating()) {
            if (HorWire* w = wire())
                w->simContextMenu(event->screenPos(), event);
            return;
        }
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
        return;
    }
    showEditingMenu(event);
}

void AbstractPinComponent::showEditingMenu(QGraphicsSceneContextMenuEvent* event)
{
    // The lambda keeps the raw event pointer and may run only while this handler is active.
    showMenuWhileIdle(event, [this, event](QMenu* menu) { fillEditingMenu(menu, event); });
}

void AbstractPinComponent::handleEditDoubleClick(QGraphicsSceneMouseEvent* event,
                                                 std::function<bool()> const& mayEdit,
                                                 std::function<void()> const& edit)
{
    handleDoubleClick(event, false, mayEdit, edit);
}

void AbstractPinComponent::handleTerminalDoubleClick(QGraphicsSceneMouseEvent* event,
                                                     std::function<bool()> const& mayEdit,
                                                     std::function<void()> const& edit)
{
    handleDoubleClick(event, true, mayEdit, edit);
}

void AbstractPinComponent::handleDoubleClick(QGraphicsSceneMouseEvent* event, bool simulationOnWire,
                                             std::function<bool()> const& mayEdit,
                                             std::function<void()> const& edit)
{
    try {
        // Returning here keeps the double click that ends a wire from also opening the editor.
        if (handleWiringDoubleClick(event))
            return;
        if (simulationOnWire && isSimulating()) {
            HorWire* w = wire();
            if (!w || !w->handleSimDoubleClick(event))
                QGraphicsItem::mouseDoubleClickEvent(event);
            return;
        }
        // A simulating diagram is not idle.
        if (isDiagramIdle() && isEditDoubleClick(event) && mayEdit()) {
            edit();
            return;
        }
        QGraphicsItem::mouseDoubleClickEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
