/*
 * Gives horizontal and vertical wires their common geometry, painting, net operations and event
 * handling. The code is written as for a horizontal wire, and orient() turns points for the actual
 * direction. Formula cells derive the drawn line from the ends and insets, and both the bounding
 * rectangle and the picture read it. Values, watchpoints and forcing belong to the net and are
 * kept by the simulation manager, so the wire passes itself as the key. Event handlers branch on
 * whether the diagram is simulating, idle or wiring, and label changes made from menus and dialogs
 * are pushed as undo commands.
 */
#include "GraphicsWireShared.h"

#include "ItemRects.h"
#include "LevelOfDetail.h"
#include "LineWidths.h"
#include "MousePress.h"

#include "commands/CommandAddWireLabel.h"
#include "commands/WireLabelRenamingCommand.h"
#include "commands/WiringState.h"
#include "dialogs/NetNameDialog.h"
#include "editor/Diagram.h"
#include "editor/DiagramView.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"
#include "simulator/SimManager.h"

#include <QBrush>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// Half the thickness of the hit area across the line.
constexpr double hitMargin = 6.0;

// The tolerance takes up rounding left by the inset arithmetic when both ends fall on one point.
bool isNullLine(QLineF const& l)
{
    return std::abs(l.x1() - l.x2()) <= 1e-12 && std::abs(l.y1() - l.y2()) <= 1e-12;
}

} // namespace

GraphicsWireShared::GraphicsWireShared(GraphicsScene* scene)
{
    setGraphicsScene(scene);
    // Insets shorten the line at both ends to make room for rounded corners: a wire from 100 to
    // 200 with insets of 6 is drawn from 106 to 194.
    lineStart.setFormula([this] {
        double const start = startCoordinate();
        return hasStartInset() ? start + startInset() : start;
    });
    lineEnd.setFormula([this] {
        double const end = endCoordinate();
        return hasEndInset() ? end - endInset() : end;
    });
    line.setFormula(
        [this] { return QLineF(orient(QPointF(lineStart.get(), 0)), orient(QPointF(lineEnd.get(), 0))); });
}

GraphicsWireShared::~GraphicsWireShared() = default;

// The item's position carries the coordinate across the wire and stays 0 along it, so positions
// along the wire are scene coordinates, as the line formula assumes. Qt places the item by the
// position while formulas read the cell, so the two must change together.
void GraphicsWireShared::setCoordinate(int c)
{
    setPos(orient(QPointF(0, c)));
    coordinateCell.set(c);
}

int GraphicsWireShared::coordinate() const
{
    return coordinateCell.get();
}

// Uses just the coordinate across the wire, since the extent along it comes from its ends: a
// horizontal wire given (30, 80) takes 80, a vertical one 30. Here orient() converts from scene
// axes and elsewhere to them, so it must be its own inverse.
void GraphicsWireShared::setPosition(int x, int y)
{
    setCoordinate(static_cast<int>(orient(QPointF(x, y)).y()));
}

// Reports the wire's start without the inset, so it can differ from the start of drawnLine().
int GraphicsWireShared::positionX() const
{
    return static_cast<int>(orient(QPointF(startCoordinate(), coordinate())).x());
}

int GraphicsWireShared::positionY() const
{
    return static_cast<int>(orient(QPointF(startCoordinate(), coordinate())).y());
}

QLineF GraphicsWireShared::drawnLine() const
{
    return line.get();
}

double GraphicsWireShared::lineWidth() const
{
    return isSimulating() && netValue() != 0 ? activeLineWidth() : normalLineWidth();
}

QColor GraphicsWireShared::lineColor() const
{
    // During a simulation the selection shows no colour, and a forced net has none of its own.
    if (!isSimulating())
        return itemColor();
    // The first match wins: a watched net with a nonzero value is red, but while it counts as
    // changed this colour hides the red.
    if (hasNetChanged())
        return QColor(255, 192, 0);
    if (isWatchpoint())
        return QColor(Qt::red);
    if (netValue() != 0)
        return QColor(64, 64, 255);
    return drawingColor();
}

unsigned short GraphicsWireShared::netValue() const
{
    return simManager()->netValue(this);
}

bool GraphicsWireShared::hasNetChanged() const
{
    return simManager()->hasNetChanged(this);
}

bool GraphicsWireShared::isWatchpoint() const
{
    return simManager()->isWatchpoint(this);
}

void GraphicsWireShared::setWatchpoint(bool on)
{
    simManager()->setWatchpoint(this, on);
}

void GraphicsWireShared::toggleWatchpoint()
{
    setWatchpoint(!isWatchpoint());
}

bool GraphicsWireShared::isForced() const
{
    return simManager()->isNetForced(this);
}

void GraphicsWireShared::forceValue(unsigned short value)
{
    simManager()->forceNet(this, value);
}

void GraphicsWireShared::releaseValue()
{
    simManager()->unforceNet(this);
}

// The dialog starts from the present value. An accepted answer is forced even if it equals that
// value, because forcing also marks the net as held.
void GraphicsWireShared::dialogForceValue(QGraphicsSceneEvent const* event)
{
    quint16 value = netValue();
    if (dialogFixedValue(value, event))
        forceValue(value);
}

// Both button tests together require that the left button made the click and no other is held. The
// modifiers must match exactly: none toggles the watchpoint, Ctrl alone forces the net to 1 or
// releases it, and with others the result is false, so the caller leaves the event to Qt.
bool GraphicsWireShared::handleSimDoubleClick(QGraphicsSceneMouseEvent* event)
{
    if (!simManager()->hasNet(this) || event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return false;
    if (event->modifiers() == Qt::NoModifier) {
        toggleWatchpoint();
        return true;
    }
    if (event->modifiers() == Qt::ControlModifier) {
        if (isForced())
            releaseValue();
        else
            forceValue(1);
        return true;
    }
    return false;
}

void GraphicsWireShared::simContextMenu(QPoint const& screenPos, QGraphicsSceneEvent const* event)
{
    if (!simManager()->hasNet(this))
        return;
    QMenu menu;
    // The action pointer may be null, so the check mark is set under this test.
    if (QAction* watch = addMenuAction(event, &menu, GraphicsScene::tr("Контрольная точка"),
                                       [this] { toggleWatchpoint(); })) {
        watch->setCheckable(true);
        watch->setChecked(isWatchpoint());
    }
    // The action keeps the event pointer. That works because exec() below blocks until the menu
    // closes, while the event still exists; a menu shown without blocking would outlive it.
    addMenuAction(event, &menu, GraphicsScene::tr("Установить значение"), [this, event] { dialogForceValue(event); });
    if (isForced())
        addMenuAction(event, &menu, GraphicsScene::tr("Освободить значение"), [this] { releaseValue(); });
    menu.exec(screenPos);
}

WiringState* GraphicsWireShared::wiringState() const
{
    return diagram()->wiringCommandHolder();
}

bool GraphicsWireShared::canContinueWiring() const
{
    return wiringState()->canConnect(const_cast<GraphicsWireShared*>(this));
}

// The target is tested before anything changes, then the wire is joined to the drawing, and only
// then is the wiring finished. False means the press was not used, or failed and was reported, and
// the callers then give it to Qt's default handling.
bool GraphicsWireShared::handleWiringPress(QGraphicsSceneMouseEvent* event)
{
    if (!isPlainLeftPress(event))
        return false;
    try {
        if (!canContinueWiring())
            return false;
        continueWiring();
        wiringState()->finish();
        return true;
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
        return false;
    }
}

void GraphicsWireShared::wireEditingContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    QMenu menu;
    appendEditingActions(&menu, event);
    appendEditActions(&menu, event);
    menu.exec(event->screenPos());
}

void GraphicsWireShared::appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    if (!isSceneEditable())
        return;
    // Rounded to whole scene units and copied into the actions, so the cut or the new label goes
    // where the menu was opened, not where the mouse is when an entry is chosen.
    QPoint const pos = event->scenePos().toPoint();
    addMenuAction(event, menu, GraphicsScene::tr("Разорвать"), [this, pos] { split(pos); });
    addMenuAction(event, menu, GraphicsScene::tr("Переименовать"),
                  [this, pos, event] { dialogRenameOrName(pos, event); });
    if (hasNetName()) {
        addMenuAction(event, menu, GraphicsScene::tr("Отобразить имя сети"),
                      [this, pos] { addLabelUndoable(netName(), pos); });
    }
    if (hasOtherNetParts()) {
        addMenuAction(event, menu, GraphicsScene::tr("Переименовать всю сеть"),
                      [this, event] { dialogRenameNet(event); });
        addMenuAction(event, menu, GraphicsScene::tr("Выделить всю сеть"),
                      [this, event] { selectWholeNet(event); });
    }
}

void GraphicsWireShared::addLabelUndoable(QString const& text, QPoint const& scenePos)
{
    pushUndoCommand(std::make_unique<CommandAddWireLabel>(this, text, scenePos));
}

// Differs from renameSubnet() in the labels it hands to the command: those of the whole net rather
// than those of this wire's subnet. In both, an unchanged name returns early and so leaves no
// empty step to undo.
void GraphicsWireShared::renameNet(QString const& name)
{
    if (name == netName())
        return;
    pushUndoCommand(std::make_unique<WireLabelRenamingCommand>(netHorWireLabels(), name));
}

void GraphicsWireShared::renameSubnet(QString const& name)
{
    if (name == netName())
        return;
    pushUndoCommand(std::make_unique<WireLabelRenamingCommand>(subnetLabels(), name));
}

void GraphicsWireShared::selectWholeNet(QGraphicsSceneEvent const* event)
{
    setNetSelected(true);
    // The selection is made even if no view belongs to the event; just the zoom is left out then.
    // The zoom fits the rectangle of the net's labels, not of its wires.
    if (DiagramView* view = GraphicsScene::diagramViewOf(event))
        view->fitInView(QRectF(itemsAlignedRect(netLabels())));
}

QStringList GraphicsWireShared::netNameSuggestions() const
{
    // The texts come as a hash set, so each name is offered once and the order of the suggestions
    // is arbitrary.
    QSet<QString> const texts = graphicsScene()->wireLabelTexts();
    return QStringList(texts.begin(), texts.end());
}

// `name` supplies the initial text and receives the answer. Outer blanks are cut and inner runs
// reduced to one, so "  A   B " becomes "A B"; an answer of blanks alone returns false and leaves
// `name` as it was.
bool GraphicsWireShared::dialogNetName(QString& name, QString const& title,
                                       QGraphicsSceneEvent const* event) const
{
    QString const answer = NetNameDialog::getName(dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event)),
                                                  title, netNameSuggestions(), name)
                               .simplified();
    if (answer.isEmpty())
        return false;
    name = answer;
    return true;
}

void GraphicsWireShared::dialogRenameNet(QGraphicsSceneEvent const* event)
{
    QString name = netName();
    if (dialogNetName(name, GraphicsScene::tr("Переименовать всю сеть"), event))
        renameNet(name);
}

void GraphicsWireShared::dialogRenameSubnet(QGraphicsSceneEvent const* event)
{
    QString name = netName();
    if (dialogNetName(name, GraphicsScene::tr("Переименовать"), event))
        renameSubnet(name);
}

// A net that has a name gets the labels of this wire's subnet renamed; one without a name has no
// label to change, so the answer becomes a new label at the given point.
void GraphicsWireShared::dialogRenameOrName(QPoint const& scenePos, QGraphicsSceneEvent const* event)
{
    if (hasNetName()) {
        dialogRenameSubnet(event);
        return;
    }
    QString name;
    if (dialogNetName(name, GraphicsScene::tr("Переименовать"), event))
        addLabelUndoable(name, scenePos);
}

// Widens the line across its direction so that a thin wire is easy to hit: a horizontal line from
// 106 to 194 gives a rectangle from (106, -6) to (194, 6). A null line gets no margin and so
// cannot catch the mouse.
QRectF GraphicsWireShared::calcBoundingRect() const
{
    QLineF const l = line.get();
    if (isNullLine(l))
        return QRectF(l.p1(), l.p2());
    QPointF const m = orient(QPointF(0, hitMargin));
    return QRectF(l.p1() - m, l.p2() + m);
}

void GraphicsWireShared::paintContent(QPainter* painter)
{
    QLineF l = line.get();
    if (isNullLine(l))
        return;
    // Width 0 stands for a cosmetic pen, one pixel at any zoom, and is kept at low detail, where
    // an active net differs by colour but not by thickness.
    double width = 0;
    if (QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) > fullDetailLevel) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        width = lineWidth();
    } else {
        // A cosmetic pen on the pixel row the antialiased line would cover most.
        l.translate(orient(QPointF(0, -0.5)));
    }
    painter->setPen(
        QPen(QBrush(lineColor(), Qt::SolidPattern), width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter->drawLine(l);
}

void GraphicsWireShared::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Exceptions must not travel through Qt's event delivery, so this handler and the two below
    // catch them and report them for the event's window.
    try {
        // A wire whose net is not simulated shows nothing and leaves the event to others.
        if (isSimulating() && simManager()->hasNet(this)) {
            simContextMenu(event->screenPos(), event);
            return;
        }
        if (isDiagramIdle()) {
            wireEditingContextMenu(event);
            return;
        }
        QGraphicsItem::contextMenuEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void GraphicsWireShared::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        if (isDiagramIdle()) {
            handleMousePress(event);
            return;
        }
        // Reached when the diagram is not idle; during a simulation no wiring is active, so the
        // press falls through to Qt.
        if (wiringState()->isActive() && handleWiringPress(event))
            return;
        QGraphicsItem::mousePressEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void GraphicsWireShared::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        // Simulation is tested first, so a double click there cannot open the naming dialog.
        if (isSimulating()) {
            if (!handleSimDoubleClick(event))
                QGraphicsItem::mouseDoubleClickEvent(event);
            return;
        }
        if (isDiagramIdle()) {
            if (isSceneEditable())
                dialogRenameOrName(event->scenePos().toPoint(), event);
            else
                QGraphicsItem::mouseDoubleClickEvent(event);
            return;
        }
        // The second of two quick presses arrives as a double click, so a wiring must be able to
        // finish here as well as in mousePressEvent().
        if (wiringState()->isActive() && handleWiringPress(event))
            return;
        QGraphicsItem::mouseDoubleClickEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
