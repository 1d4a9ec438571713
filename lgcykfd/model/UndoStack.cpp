/*
 * Keeps the history as two lists with the latest command at the front. `push` performs a command
 * and files it as applied; `undo` and `redo` move the front entry across. With C, B, A applied, an
 * undo leaves B, A and puts C at the front of the redo list.
 */
#include "lgcykfd/model/UndoStack.h"

#include "lgcykfd/model/AbstractUndoableCommand.h"

#include <memory>

namespace LegacyKfd {

namespace {

// The cells hold pointers that stay the same while the lists change, so `set` would notify nobody;
// `modify` with this empty function does.
void noChange(std::list<AbstractUndoableCommand*>*&) {}

} // namespace

UndoStack::UndoStack()
{
    std::unique_ptr<Commands> undoList(new Commands);
    std::unique_ptr<Commands> redoList(new Commands);
    _undoList.set(undoList.release());
    _redoList.set(redoList.release());
}

UndoStack::~UndoStack()
{
    deleteAll(_redoList.get());
    deleteAll(_undoList.get());
    delete _redoList.get();
    delete _undoList.get();
}

void UndoStack::deleteAll(Commands* commands)
{
    for (AbstractUndoableCommand* command : *commands)
        delete command;
    commands->clear();
}

void UndoStack::push(AbstractUndoableCommand* command)
{
    dropRedo();
    command->redo();
    _undoList.get()->push_front(command);
    _undoList.modify(noChange);
}

void UndoStack::undo()
{
    Commands* const undoList = _undoList.get();
    Commands* const redoList = _redoList.get();
    // Reverted before it moves: if this throws, both lists are as they were.
    undoList->front()->undo();
    // Splicing relinks the node without allocating, so the move cannot fail halfway.
    redoList->splice(redoList->begin(), *undoList, undoList->begin());
    _redoList.modify(noChange);
    _undoList.modify(noChange);
}

void UndoStack::redo()
{
    Commands* const undoList = _undoList.get();
    Commands* const redoList = _redoList.get();
    redoList->front()->redo();
    undoList->splice(undoList->begin(), *redoList, redoList->begin());
    _redoList.modify(noChange);
    _undoList.modify(noChange);
}

void UndoStack::dropRedo()
{
    deleteAll(_redoList.get());
    _redoList.modify(noChange);
}

AbstractUndoableCommand const* UndoStack::topCommand() const
{
    Commands const* const undoList = _undoList.get();
    return undoList->empty() ? nullptr : undoList->front();
}

} // namespace LegacyKfd
