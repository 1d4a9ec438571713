#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"

namespace LegacyKfd {

// Takes a wire out of the diagram with its labels, pins and joints, and puts it back from its own
// lists. The wire belongs to the command while it is out.
template <class Wire>
class CommandRemoveWire : public AbstractUndoableCommand {
public:
    explicit CommandRemoveWire(Wire* wire)
        : _wire(wire)
    {
    }
    ~CommandRemoveWire() override
    {
        if (!_inDiagram)
            delete _wire;
    }

    void redo() override
    {
        _wire->removeFromDiagram();
        _inDiagram = false;
    }
    void undo() override
    {
        _wire->restoreToDiagram();
        _inDiagram = true;
    }

private:
    Wire* const _wire;
    bool _inDiagram = true;
};

} // namespace LegacyKfd
