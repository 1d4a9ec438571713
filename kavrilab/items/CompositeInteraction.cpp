// The composite block's answers to the mouse: its context menus, the double click, the Ctrl-press
// drag of a pin along its side, and the dialogs behind the menu entries.

#include "Composite.h"

#include "CompositeSideInfo.h"
#include "MousePress.h"

#include "commands/CommandMove.h"
#include "commands/CommandSwapC.h"
#include "commands/MoveState.h"
#include "editor/Diagram.h"
#include "editor/DiagramView.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

// The main window is cast to its widget side; when that yields null, the dialogs open without a
// parent.
QWidget* parentWindowOf(QGraphicsSceneEvent const* event)
{
    return dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event));
}

} // namespace

// Sorts the click by diagram state first, then by place. During simulation a click in the body
// shows no menu, while one outside it offers the breakpoint and the way inside; in any other busy
// state the base class ignores the event.
void Composite::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    bool const inBody = bodyPath().contains(event->pos());
    if (isSimulating()) {
        if (inBody)
            return;
        QMenu menu;
        appendSimulationActions(&menu, event);
        menu.exec(event->screenPos());
        return;
    }
    if (!isDiagramIdle()) {
        QGraphicsItem::contextMenuEvent(event);
        return;
    }
    QMenu menu;
    AbstractBlockPin* pin = pinAt(event->pos());
    if (!inBody) {
        if (pin)
            pin->appendActions(&menu, event);
        appendEditingActions(&menu, event);
        appendEditActions(&menu, event);
    } else {
        // Side entries start one grid step above the first pin, the same limit by which the double
        // click tells the header from the pins.
        if (event->pos().y() + gridStep() >= firstPinOffsetY()) {
            appendSideActions(&menu, event);
            menu.addSeparator();
        }
        if (pin)
            pin->appendActions(&menu, event);
        appendEditActions(&menu, event);
    }
    menu.exec(event->screenPos());
}

void Composite::appendSideActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    QPointF const sp = event->scenePos();
    bool output = false;
    if (auto* pin = dynamic_cast<AbstractCompositePin*>(pinAt(event->pos()))) {
        output = pin->isSource();
        pin->appendCompositeEditingActions(menu, event);
    } else {
        // Without a composite pin under the cursor the half of the block decides: with a width of
        // 100, a click at 60 gives 120 > 100 and means the output side.
        output = 2 * (sp.x() - positionX()) > width();
    }
    if (!isSceneEditable() || isLocked())
        return;
    CompositeSide* side = output ? static_cast<CompositeSide*>(outputSide()) : inputSide();
    CompositeSideInfo const& info = side->staticInfo();
    // The new pin goes before an existing one when the click is above that pin's offset, else
    // after it. With the first pin at 40 and a pitch of 20, local y 39 gives 19 / 20 = 0 and 61
    // gives 41 / 20 = 2.
    int const boundary = static_cast<int>((sp.y() - positionY() - firstPinOffsetY() + pinPitch()) / pinPitch());
    // A click far below the last pin would pass the end of the list; clamped, it appends.
    int const index = std::clamp(boundary, 0, side->compositePinCount());
    addMenuAction(event, menu, info.addOneActionText(),
                  [this, side, index] { pushUndoCommand(CommandMove::insertPin(side, index)); });
    QString const title = info.addSeveralDialogTitle();
    addMenuAction(event, menu, info.addSeveralActionText(), [this, side, index, title, event] {
        bool accepted = false;
        // On cancel getInt returns the starting value 3, so the flag has to decide, not the count.
        int const count = QInputDialog::getInt(parentWindowOf(event), title, QString(), 3, 1, 1000, 1, &accepted,
                                               Qt::WindowCloseButtonHint);
        if (accepted)
            pushUndoCommand(CommandMove::insertPins(side, index, count));
    });
}

void Composite::appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    if (!menu->isEmpty())
        menu->addSeparator();
    appendActionOpenBlock(menu, event);
    bool const editable = isSceneEditable();
    if (editable) {
        addMenuAction(event, menu, GraphicsScene::tr("Переименовать блок"), [this, event] { dialogHeaderText(event); });
        addMenuAction(event, menu, GraphicsScene::tr("Изменить номер"), [this, event] { dialogChangeIdNumber(event); });
    }
    if (editable && !isLocked()) {
        addMenuAction(event, menu, GraphicsScene::tr("Изменить ширину"), [this, event] { dialogChangeWidth(event); });
        // EN has a side of its own, so adding and removing it is an undoable change of that side's
        // pin count between 1 and 0.
        CompositeSide* en = inputSide()->enSide();
        if (hasPinEn())
            addMenuAction(event, menu, GraphicsScene::tr("Убрать вход EN"), [this, en] { undoableSetPinCount(en, 0); });
        else
            addMenuAction(event, menu, GraphicsScene::tr("Добавить вход EN"),
                          [this, en] { undoableSetPinCount(en, 1); });
    }
    // Offered on a locked block too, since this entry is also the way to unlock it. The lambda
    // keeps the state read while the menu was built and applies its opposite.
    bool const locked = isLocked();
    QAction* lock = addMenuAction(event, menu, GraphicsScene::tr("Запрет изменений"),
                                  [this, locked] { undoableSetLocked(!locked); });
    if (!lock)
        return;
    lock->setIcon(QIcon(QStringLiteral(":/images/actions/scene/lock.ico")));
    lock->setCheckable(true);
    lock->setChecked(locked);
}

void Composite::appendSimulationActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* breakpoint =
        addMenuAction(event, menu, GraphicsScene::tr("Точка останова"), [this] { toggleBreakpoint(); });
    if (breakpoint) {
        breakpoint->setCheckable(true);
        breakpoint->setChecked(isBreakpoint());
    }
    appendActionOpenBlock(menu, event);
}

void Composite::appendActionOpenBlock(QMenu* menu, QGraphicsSceneEvent const* event)
{
    DiagramView* view = GraphicsScene::diagramViewOf(event);
    if (!view)
        return;
    addMenuAction(event, menu, GraphicsScene::tr("Войти в блок"), [this, view] { view->showScene(innerScene()); });
}

void Composite::toggleBreakpoint()
{
    setBreakpoint(!isBreakpoint());
}

void Composite::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Caught here because Qt does not support exceptions passing through its event dispatch.
    try {
        if (handlePinDoubleClick(event))
            return;
        if (event->pos().y() + gridStep() < firstPinOffsetY()) {
            DiagramView* view = GraphicsScene::diagramViewOf(event);
            if (view && (isSimulating() || isDiagramIdle()) && isPlainLeftPress(event)) {
                view->showScene(innerScene());
                return;
            }
            if (isSimulating() && isCtrlLeftPress(event)) {
                toggleBreakpoint();
                return;
            }
            // The base implementation calls mousePressEvent, so a double click without a use here
            // goes on as a press of this block.
            QGraphicsItem::mouseDoubleClickEvent(event);
            return;
        }
        auto* pin = dynamic_cast<AbstractCompositePin*>(pinAt(event->pos()));
        if (pin && isDiagramIdle() && isSceneEditable() && !isLocked()) {
            pin->dialogText(event);
            return;
        }
        QGraphicsItem::mouseDoubleClickEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void Composite::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        if (handlePinPress(event))
            return;
        if (!isDiagramIdle()) {
            QGraphicsItem::mousePressEvent(event);
            return;
        }
        if (isCtrlLeftPress(event) && isSceneEditable() && startPinDrag(event))
            return;
        handleMousePress(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

// Returns false when no drag begins, so that the caller goes on with the ordinary press handling.
bool Composite::startPinDrag(QGraphicsSceneMouseEvent* event)
{
    // Rounded once, so that the hit test and the move command start from the same point.
    int const rx = qRound(event->scenePos().x());
    int const ry = qRound(event->scenePos().y());
    if (isLocked())
        return false;
    AbstractCompositePin* pin = compositePinAt(QPointF(rx - positionX(), ry - positionY()));
    if (!pin)
        return false;
    GraphicsScene* scene = graphicsScene();
    bool const busy = selectionState() ? scene->selectionForMove() : scene->hasSelection();
    if (busy)
        return false;
    selectOnPress(false);
    diagram()->moveCommandHolder()->start(rx, ry, pin);
    return true;
}

AbstractCompositePin* Composite::compositePinAt(QPointF const& p) const
{
    // Rows begin one grid step above the first pin. With the first pin at 40, a step of 10 and a
    // pitch of 20, y = 55 gives d = 25 and row 1.
    double const d = p.y() - (firstPinOffsetY() - gridStep());
    // Must come before the cast, which truncates toward zero and would turn a slightly negative
    // offset into row 0.
    if (d < 0)
        return nullptr;
    int const row = static_cast<int>(d / pinPitch());
    QVector<CompositeSide const*> sides{inputSide(), outputSide()};
    // The side in whose half the point lies is tried first, so it wins if pin rectangles of both
    // sides hold the point.
    if (2 * p.x() > width())
        std::swap(sides[0], sides[1]);
    for (CompositeSide const* side : sides) {
        QVector<AbstractCompositePin*> const pins = side->compositePins();
        if (row < pins.size() && pins[row]->pinRect().contains(p))
            return pins[row];
    }
    return nullptr;
}

void Composite::dialogHeaderText(QGraphicsSceneEvent const* event)
{
    QString const current = titleText();
    QString const typed =
        QInputDialog::getText(parentWindowOf(event), GraphicsScene::tr("Переименовать блок"), QString(),
                              QLineEdit::Normal, current, nullptr, Qt::WindowCloseButtonHint, Qt::ImhNone)
            .simplified();
    // getText returns a null string on cancel, so cancel and blank input both end here.
    if (typed.isEmpty() || typed == current)
        return;
    // Each run swaps the current title with the kept one, so one function serves execute, undo and
    // redo: renaming A to B keeps A, and undo sets A and keeps B.
    pushUndoCommand(std::make_unique<CommandSwapC>(this, [this, kept = typed]() mutable {
        QString const stored = titleText();
        setName(kept);
        kept = stored;
    }));
}
