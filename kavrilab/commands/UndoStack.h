#pragma once

#include "cells/ValueCell.h"

#include <list>
#include <memory>

class AbstractSceneCommand;

// Executes commands and keeps the undo and redo history of one diagram file. After every step it
// shows and selects what the step touched. It owns every command on either list; there is no
// depth limit and no merging.
class UndoStack {
public:
    UndoStack();
    UndoStack(UndoStack const&) = delete;
    UndoStack& operator=(UndoStack const&) = delete;
    ~UndoStack();

    // Executes the command; when it reports a change the stack takes it, empties the redo list
    // and stores it as the newest command. Otherwise the caller's pointer keeps it.
    void push(std::unique_ptr<AbstractSceneCommand>&& command);
    void undo();
    void redo();
    void dropRedo();
    // Deletes every command of both lists: for a history whose scene is gone.
    void clear();

    // Tracked reads, so that formulas follow every push, undo, redo and drop.
    bool canUndo() const;
    bool canRedo() const;
    // The newest command of the undo list, or null.
    AbstractSceneCommand const* topCommand() const;

private:
    using List = std::list<AbstractSceneCommand*>;

    static void notify(Cells::ValueCell<List*>& cell);
    static void deleteEvery(List& commands);

    // Newest first.
    Cells::ValueCell<List*> undoList;
    // The command undone last first.
    Cells::ValueCell<List*> redoList;
};
