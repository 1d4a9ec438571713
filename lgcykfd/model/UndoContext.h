#pragma once

namespace LegacyKfd {

class AbstractUndoableCommand;
class Diagram;

// The diagram's member that pushes commands on the undo stack of its current file.
class UndoContext {
public:
    explicit UndoContext(Diagram* diagram);

    void push(AbstractUndoableCommand* command);

private:
    Diagram* const _diagram;
};

} // namespace LegacyKfd
