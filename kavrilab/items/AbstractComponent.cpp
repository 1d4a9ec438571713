/*
 * Supplies what diagram items share: selection, mouse presses, context menus and access to the
 * scene's services. The scene cell starts null, and the diagram, the simulator, the command push
 * and the editable test are all reached through it, so setGraphicsScene has to come before any of
 * them. A press on an idle diagram first settles the selection and then, if the scene can be
 * edited, starts a move held by the diagram.
 */
#include "AbstractComponent.h"

#include "MousePress.h"

#include "dialogs/ValueInputDialog.h"
#include "editor/Diagram.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"
#include "simulator/SimManager.h"
#include "settings/Settings.h"

#include "commands/AbstractSceneCommand.h"
#include "commands/MoveState.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

AbstractComponent::AbstractComponent()
    : sceneCell(nullptr)
    , selectionCell(false)
{
}

AbstractComponent::~AbstractComponent() = default;

void AbstractComponent::setSelectionState(bool on)
{
    selectionCell.set(on);
}

bool AbstractComponent::selectionState() const
{
    return selectionCell.get();
}

void AbstractComponent::addToScene()
{
    addToSceneAt(-1);
}

// The default suits an item without links: it takes nothing off and reports no places, and the
// empty relinkIf matches it. An item with links has to override both together.
AbstractComponent::LinkPlaces AbstractComponent::unlinkIf(std::function<bool(AbstractComponent*)> const&)
{
    return {};
}

void AbstractComponent::relinkIf(std::function<bool(AbstractComponent*)> const&, LinkPlaces const&) {}

void AbstractComponent::startMove(QPoint const& scenePos)
{
    diagram()->moveCommandHolder()->start(graphicsScene(), scenePos.x(), scenePos.y());
}

void AbstractComponent::setGraphicsScene(GraphicsScene* s)
{
    sceneCell.set(s);
}

GraphicsScene* AbstractComponent::graphicsScene() const
{
    return sceneCell.get();
}

Diagram* AbstractComponent::diagram() const
{
    return graphicsScene()->diagram();
}

void AbstractComponent::pushUndoCommand(std::unique_ptr<AbstractSceneCommand>&& command)
{
    graphicsScene()->pushCommand(std::move(command));
}

bool AbstractComponent::isSceneEditable() const
{
    return graphicsScene()->isEditable();
}

SimManager* AbstractComponent::simManager() const
{
    return diagram()->simManager();
}

bool AbstractComponent::isSimulating() const
{
    return simManager()->isActive();
}

bool AbstractComponent::isDiagramIdle() const
{
    return diagram()->isIdle();
}

QAction* AbstractComponent::addMenuAction(QGraphicsSceneEvent const* event, QMenu* menu, QString const& text,
                                          std::function<void()> const& action)
{
    EditorWindow* window = GraphicsScene::mainWindowOf(event);
    if (!window)
        return nullptr;
    return window->appendMenuAction(menu, text, action);
}

void AbstractComponent::appendEditActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    graphicsScene()->appendClipboardActions(menu, event);
}

void AbstractComponent::selectOnPress(bool ctrl)
{
    if (ctrl) {
        setSelectionState(!selectionState());
        return;
    }
    if (selectionState())
        return;
    // Clearing comes first; in the other order it would also take away the selection just given to
    // this item.
    graphicsScene()->unselectAll();
    setSelectionState(true);
}

void AbstractComponent::handleMousePress(QGraphicsSceneMouseEvent* event)
{
    // The modifiers must be exactly Ctrl: with Ctrl and Shift held, the press counts as a plain
    // one. Selection comes before the tests below, so items can be selected in a scene that cannot
    // be edited, but not dragged.
    selectOnPress(event->modifiers() == Qt::ControlModifier);
    if (!isPlainLeftPress(event))
        return;
    if (!isSceneEditable())
        return;
    QPointF const p = event->scenePos();
    startMove(QPoint(qRound(p.x()), qRound(p.y())));
}

void AbstractComponent::handlePressWhileIdle(QGraphicsSceneMouseEvent* event)
{
    if (!isDiagramIdle()) {
        QGraphicsItem::mousePressEvent(event);
        return;
    }
    // Qt does not support exceptions that leave an event handler, so everything is caught here and
    // handed on.
    try {
        handleMousePress(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void AbstractComponent::showMenuWhileIdle(QGraphicsSceneContextMenuEvent* event,
                                          std::function<void(QMenu*)> const& fill)
{
    if (!isDiagramIdle()) {
        QGraphicsItem::contextMenuEvent(event);
        return;
    }
    // exec returns only after the menu has closed, so the menu can be a local object and its
    // actions can use the event while they run.
    QMenu menu;
    fill(&menu);
    menu.exec(event->screenPos());
}

QColor AbstractComponent::itemColor() const
{
    // An unselected item gets its colour without asking the scene; only a selected one needs a
    // diagram for the settings.
    if (!selectionState())
        return drawingColor();
    return diagram()->settings()->Diagram.LineSelectedColor.get();
}

bool AbstractComponent::dialogFixedValue(quint16& value, QGraphicsSceneEvent const* event) const
{
    // Without a window the cast yields null and the dialog simply has no parent.
    ValueInputDialog dialog(dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event)));
    dialog.setWindowTitle(GraphicsScene::tr("Фиксированное значение"));
    dialog.setNumeralSystem(diagram()->simulatedValueSystem());
    dialog.setValue(value);
    if (!dialog.exec())
        return false;
    // OK is offered only for a 16-bit value, but an accepted dialog is checked again rather than
    // have a larger value cut to 16 bits.
    bool read = false;
    quint64 const entered = dialog.value(&read);
    // The range is tested on the 64-bit value, before the cast: 65536 would otherwise become 0.
    // `value` is written only after both tests.
    if (!read || entered > 0xFFFF)
        return false;
    value = static_cast<quint16>(entered);
    return true;
}
