#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

#include <list>

namespace LegacyKfd {

class AbstractUndoableCommand;

// The undo stack of one legacy diagram file, or the private stack of a compound command. It owns
// every command in its two lists. The lists change in place and their cells then notify, so a
// formula that asked `canUndo`, `canRedo` or `topCommand` follows every change.
class UndoStack {
public:
    UndoStack();
    // Deletes the reverted commands, then the applied ones, each list from the front.
    ~UndoStack();
    UndoStack(UndoStack const&) = delete;
    UndoStack& operator=(UndoStack const&) = delete;

    // Drops the redo list, performs the command and keeps it. When the command's `redo` throws,
    // the command is not kept and still belongs to the caller.
    void push(AbstractUndoableCommand* command);
    // Only when `canUndo` (`canRedo`) holds.
    void undo();
    void redo();
    void dropRedo();

    bool canUndo() const { return !_undoList.get()->empty(); }
    bool canRedo() const { return !_redoList.get()->empty(); }
    // The most recently applied command, or null.
    AbstractUndoableCommand const* topCommand() const;

private:
    using Commands = std::list<AbstractUndoableCommand*>;

    static void deleteAll(Commands* commands);

    // The most recently applied (reverted) command at the front.
    Cells::ValueCell<Commands*> _undoList;
    Cells::ValueCell<Commands*> _redoList;
};

} // namespace LegacyKfd
