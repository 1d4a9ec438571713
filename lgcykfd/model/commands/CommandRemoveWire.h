#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"

namespace LegacyKfd {

// Takes a wire out of the diagram with its labels, pins and joints, and puts it back from its own
// lists. The wire and the labels that left with it belong to the command while they are out.
template <class Wire>
class CommandRemoveWire : public AbstractUndoableCommand {
public:
    explicit CommandRemoveWire(Wire* wire)
        : _wire(wire)
    {
    }
    ~CommandRemoveWire() override
    {
        if (_inDiagram)
            return;
        // No one else frees them: they are in no sheet, and a wire does not own its labels.
        for (auto* label : _wire->labels())
            delete label;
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
