/*
 * Keeps the history as two lists of raw pointers, each held in a cell that readers can track. A
 * command runs first, then its changes are shown and selected, and only then does it enter or
 * change lists. The lists are altered in place, so each alteration is followed by a notification
 * of the cell that holds the list.
 */
#include "UndoStack.h"

#include "AbstractSceneCommand.h"

UndoStack::UndoStack()
    : undoList(new List)
    , redoList(new List)
{
}

UndoStack::~UndoStack()
{
    List* redoCommands = redoList.get();
    List* undoCommands = undoList.get();
    for (AbstractSceneCommand* command : *redoCommands)
        delete command;
    for (AbstractSceneCommand* command : *undoCommands)
        delete command;
    delete redoCommands;
    delete undoCommands;
}

void UndoStack::notify(Cells::ValueCell<List*>& cell)
{
    // The cell's pointer stays the same when its list changes, so this empty modification is what
    // tells readers to look again.
    cell.modify([](List*&) {});
}

void UndoStack::push(std::unique_ptr<AbstractSceneCommand>&& command)
{
    if (!command->execute())
        return;
    command->ensureChangesVisible();
    command->selectComponents();
    dropRedo();
    // The pointer is released only after the list holds it, so a failing insertion leaves the
    // command with the caller's pointer.
    undoList.get()->push_front(command.get());
    command.release();
    notify(undoList);
}

void UndoStack::undo()
{
    List* from = undoList.get();
    if (from->empty())
        return;
    AbstractSceneCommand* command = from->front();
    command->undo();
    command->ensureChangesVisible();
    command->selectComponents();
    List* to = redoList.get();
    // The splice moves the node itself, without allocating. With C newest of A, B and C, two undos
    // leave A on the undo list and B, C on the redo list, so the next redo takes B.
    to->splice(to->begin(), *from, from->begin());
    notify(redoList);
    notify(undoList);
}

void UndoStack::redo()
{
    List* from = redoList.get();
    if (from->empty())
        return;
    AbstractSceneCommand* command = from->front();
    command->redo();
    command->ensureChangesVisible();
    command->selectComponents();
    List* to = undoList.get();
    to->splice(to->begin(), *from, from->begin());
    notify(undoList);
    notify(redoList);
}

void UndoStack::deleteEvery(List& commands)
{
    // Each command leaves the list before it is deleted, so the list never names a deleted one.
    while (!commands.empty()) {
        AbstractSceneCommand* command = commands.front();
        commands.pop_front();
        delete command;
    }
}

void UndoStack::dropRedo()
{
    deleteEvery(*redoList.get());
    notify(redoList);
}

void UndoStack::clear()
{
    dropRedo();
    deleteEvery(*undoList.get());
    notify(undoList);
}

bool UndoStack::canUndo() const
{
    return !undoList.get()->empty();
}

bool UndoStack::canRedo() const
{
    return !redoList.get()->empty();
}

AbstractSceneCommand const* UndoStack::topCommand() const
{
    List const* commands = undoList.get();
    return commands->empty() ? nullptr : commands->front();
}
