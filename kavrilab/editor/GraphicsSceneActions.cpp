#include "GraphicsScene.h"

#include "Diagram.h"
#include "DiagramView.h"
#include "EditorWindow.h"

#include "commands/MoveState.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QIcon>
#include <QMenu>
#include <QWidget>

namespace {

// A copy of a window action in a context menu: the copy triggers the window's action. Only the
// icon and the text are taken over, and only from an enabled action.
void appendMirroredAction(QMenu* menu, QAction* action)
{
    if (!action || !action->isEnabled())
        return;
    QAction* copy = menu->addAction(action->icon(), action->text());
    QObject::connect(copy, &QAction::triggered, action, &QAction::trigger);
}

} // namespace

EditorWindow* GraphicsScene::mainWindowOf(QGraphicsSceneEvent const* event)
{
    if (!event)
        return nullptr;
    for (QObject* o = event->widget(); o; o = o->parent()) {
        if (auto* window = dynamic_cast<EditorWindow*>(o))
            return window;
    }
    return nullptr;
}

RegisterConstantChooser* GraphicsScene::registerConstantChooserOf(QGraphicsSceneEvent const* event)
{
    EditorWindow* window = mainWindowOf(event);
    return window ? window->registerConstantChooser() : nullptr;
}

DiagramView* GraphicsScene::diagramViewOf(QGraphicsSceneEvent const* event)
{
    EditorWindow* window = mainWindowOf(event);
    return window ? window->diagramView() : nullptr;
}

void GraphicsScene::handleCurrentException(QGraphicsSceneEvent const* event, QString const& context)
{
    if (EditorWindow* window = mainWindowOf(event))
        window->handleCurrentException(context);
}

void GraphicsScene::addActionLeaveBlock(QMenu* menu, EditorWindow* window)
{
    if (!window || !parentScene())
        return;
    QAction* action = window->appendMenuAction(menu, tr("Выйти из блока"), [this, window] {
        // The level above is looked up when the entry runs, not when the menu was built.
        GraphicsScene* parent = parentScene();
        DiagramView* view = window->diagramView();
        if (parent && view)
            view->showScene(parent);
    });
    action->setIcon(QIcon(QStringLiteral(":/images/actions/scene/leave-block.ico")));
}

void GraphicsScene::appendClipboardActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    EditorWindow* window = mainWindowOf(event);
    if (!window)
        return;
    menu->addSeparator();
    appendMirroredAction(menu, window->actionCut());
    appendMirroredAction(menu, window->actionCopy());
    addActionPaste(menu, window, event->scenePos());
    appendMirroredAction(menu, window->actionDelete());
}

void GraphicsScene::addActionPaste(QMenu* menu, EditorWindow* window, QPointF const& position)
{
    if (!isEditable() || !window || !window->clipboardHasDiagram())
        return;
    QAction* action = window->appendMenuAction(menu, tr("Вставить"), [this, window, position] {
        // Truncated toward zero, as the command takes whole scene units.
        paste(window->clipboardData(), static_cast<int>(position.x()), static_cast<int>(position.y()),
              window->editorDialogs());
    });
    action->setIcon(QIcon(QStringLiteral(":/images/actions/edit/paste.ico")));
}

bool GraphicsScene::canDropFromElementBox(QGraphicsSceneDragDropEvent const* event) const
{
    if (!owner->isIdle() || !isEditable())
        return false;
    EditorWindow* window = mainWindowOf(event);
    return window && window->isElementBoxSource(event->source());
}

QCursor GraphicsScene::cursor() const
{
    // The position is read with tracking, so that whoever shows the cursor follows the mouse.
    return cursorAt(mousePos());
}

QCursor GraphicsScene::cursorAt(QPointF const&) const
{
    MoveState const* move = owner->moveCommandHolder();
    if (move->isActive())
        return move->cursor();
    return QCursor();
}
