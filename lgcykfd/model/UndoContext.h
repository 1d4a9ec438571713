#pragma once

namespace LegacyKfd {

class AbstractUndoableCommand;
class Composite;
class Diagram;
class UndoStack;

// The diagram's member that pushes commands on the undo stack of its current file.
class UndoContext {
public:
    explicit UndoContext(Diagram* diagram);

    void push(AbstractUndoableCommand* command);
    // The undo stack and the root sheet of the diagram's current file.
    UndoStack* undoStack() const;
    Composite* composite() const;
    Diagram* diagram() const { return _diagram; }

private:
    Diagram* const _diagram;
};

} // namespace LegacyKfd
