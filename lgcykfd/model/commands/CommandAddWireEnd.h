#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"
#include "lgcykfd/model/commands/WireKinds.h"

namespace LegacyKfd {

// Gives a wire a new free end: a perpendicular stub of zero length joined to it alone. The stub
// belongs to the command while it is out of the diagram.
template <class Wire>
class CommandAddWireEnd : public AbstractUndoableCommand {
public:
    using Stub = typename Perpendicular<Wire>::type;

    // The stub lists the wire in its own list only; the first redo joins the wire's side.
    explicit CommandAddWireEnd(Stub* stub)
        : _stub(stub)
    {
    }
    ~CommandAddWireEnd() override
    {
        if (_owned)
            delete _stub;
    }

    void redo() override
    {
        _stub->restoreToDiagram();
        _owned = false;
    }
    void undo() override
    {
        _stub->removeFromDiagram();
        _owned = true;
    }

private:
    Stub* const _stub;
    bool _owned = true;
};

// A stub for wire `wire` standing at `position` (the x of a vertical stub, the y of a horizontal one).
CommandAddWireEnd<HorWire>* newCommandAddWireEnd(HorWire* wire, int position);
CommandAddWireEnd<VerWire>* newCommandAddWireEnd(VerWire* wire, int position);

} // namespace LegacyKfd
