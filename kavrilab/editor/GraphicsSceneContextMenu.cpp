/*
 * Chooses what a right click in the scene leads to: the default Qt handling, a simulation menu or
 * an editing menu. The choice depends on whether an editor window is found, whether the simulation
 * is active, whether an item lies under the pointer and whether the diagram is idle. Menu entries
 * only carry closures; the chosen one runs while the menu is open and calls the scene's creation
 * or paste methods, or the simulation manager.
 */
#include "GraphicsScene.h"

#include "Diagram.h"
#include "EditorWindow.h"

#include "simulator/SimManager.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QIcon>
#include <QListWidgetItem>
#include <QMenu>
#include <QTransform>

#include <functional>

namespace {

// The kind becomes the file name in the resource path: "const" gives :/images/toolbox/const.ico.
QIcon paletteIcon(char const* kind)
{
    return QIcon(QStringLiteral(":/images/toolbox/%1.ico").arg(QLatin1String(kind)));
}

void appendCreationEntry(QMenu* menu, EditorWindow* window, QString const& text, QIcon const& icon,
                         std::function<void()> create)
{
    window->appendMenuAction(menu, text, std::move(create))->setIcon(icon);
}

} // namespace

void GraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    EditorWindow* window = mainWindowOf(event);
    if (!window) {
        QGraphicsScene::contextMenuEvent(event);
        return;
    }
    // Scene coordinates place what an entry creates; the menu itself opens at the event's screen
    // position.
    QPointF const p = event->scenePos();
    bool const onItem = itemAt(p, QTransform()) != nullptr;
    QMenu menu;
    if (owner->simManager()->isActive()) {
        // The base class passes the event on to the item under the pointer, so an item can answer
        // with its own menu.
        if (onItem) {
            QGraphicsScene::contextMenuEvent(event);
            return;
        }
        appendSimulationMenuActions(&menu, window);
        // Each simulation entry has its own condition, so with no breakpoints, watchpoints or
        // forced nets and no parent scene there is nothing to show.
        if (!menu.isEmpty())
            menu.exec(event->screenPos());
        return;
    }
    if (!owner->isIdle() || onItem) {
        QGraphicsScene::contextMenuEvent(event);
        return;
    }
    appendEditingMenuActions(&menu, window, p);
    menu.exec(event->screenPos());
}

void GraphicsScene::appendSimulationMenuActions(QMenu* menu, EditorWindow* window)
{
    SimManager* simulation = owner->simManager();
    if (simulation->hasBreakpoints()) {
        window->appendMenuAction(menu, tr("Убрать все точки останова"),
                                 [simulation] { simulation->removeAllBreakpoints(); });
    }
    if (simulation->hasWatchpoints()) {
        window->appendMenuAction(menu, tr("Убрать все контрольные точки"),
                                 [simulation] { simulation->removeAllWatchpoints(); });
    }
    if (simulation->hasForcedNets()) {
        window->appendMenuAction(menu, tr("Освободить все значения"),
                                 [simulation] { simulation->unforceAllNets(); });
    }
    addActionLeaveBlock(menu, window);
}

void GraphicsScene::appendEditingMenuActions(QMenu* menu, EditorWindow* window, QPointF const& position)
{
    if (isEditable()) {
        QListWidgetItem const* paletteItem = window->elementBoxCurrentItem();
        // Only the "element" kind needs the palette's current item, which supplies its type
        // number; a current "const" item, for example, adds nothing here, as constants have a
        // fixed entry below.
        if (paletteItem && paletteItem->data(Qt::UserRole).toString() == QLatin1String("element")) {
            // The element type is read when the entry runs, as the palette holds it then.
            appendCreationEntry(menu, window, tr("Добавить блок"),
                                qvariant_cast<QIcon>(paletteItem->data(Qt::DecorationRole)),
                                [this, paletteItem, position] {
                                    createElement(position, paletteItem->data(Qt::UserRole + 1));
                                });
        }
        appendCreationEntry(menu, window, tr("Добавить константу"), paletteIcon("const"),
                            [this, position] { createConstant(position); });
        // A scene owned by a composite block gets the block's external inputs and outputs; any
        // other scene gets registers in their place.
        if (ownerComposite()) {
            appendCreationEntry(menu, window, tr("Добавить внешний вход"), paletteIcon("comp-in"),
                                [this, position] { createInternalInput(position); });
            appendCreationEntry(menu, window, tr("Добавить внешний выход"), paletteIcon("comp-out"),
                                [this, position] { createInternalOutput(position); });
        } else {
            appendCreationEntry(menu, window, tr("Добавить регистр чтения"), paletteIcon("reg-in"),
                                [this, position] { createInputAddress(position); });
            appendCreationEntry(menu, window, tr("Добавить регистр записи"), paletteIcon("reg-out"),
                                [this, position] { createOutputAddress(position); });
        }
        appendCreationEntry(menu, window, tr("Добавить надпись"), paletteIcon("label"),
                            [this, position] { createCommentLabel(position); });
        appendCreationEntry(menu, window, tr("Добавить составной блок"), paletteIcon("composite"),
                            [this, position] { createComposite(position); });
    }
    menu->addSeparator();
    // Both calls add nothing when they don't apply: leaving needs a parent scene, pasting an
    // editable scene and a diagram on the clipboard. Paste cuts the position to whole units, so
    // (12.7, -3.4) becomes (12, -3).
    addActionLeaveBlock(menu, window);
    addActionPaste(menu, window, position);
}
