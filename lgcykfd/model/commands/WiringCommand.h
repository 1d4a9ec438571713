#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/cells/ValueCell.h"

#include <QString>

namespace LegacyKfd {

class Composite;
class HorWire;
class VerWire;

// One wire drawn on a legacy sheet, started at a junction of an existing wire and ended on a
// horizontal wire. Every change is a small command on the command's own stack, so the whole
// drawing is undone and redone as one step; its first execution repairs the new wire's subnet.
class WiringCommand : public AbstractUndoableCommand {
public:
    // The last piece of the drawn wire, the one that follows the point. It has length zero; its
    // `horWire` and `verWire` are the two pieces that meet at the moving corner.
    class AbstractWire {
    public:
        virtual ~AbstractWire();
        virtual AbstractWire* previous() const = 0;
        // The end piece takes the coordinate across its direction, every piece joined to it the
        // other one.
        virtual void moveTo(int x, int y) = 0;
        // Whether the wire lies in the subnet of the end's piece.
        virtual bool inSubnet(HorWire* wire) const = 0;
        virtual bool inSubnet(VerWire* wire) const = 0;
        virtual QString netName() const = 0;
        // A new perpendicular end joined to this one.
        virtual AbstractWire* addCorner(UndoStack* stack) = 0;
        virtual HorWire* horWire() const = 0;
        virtual VerWire* verWire() const = 0;
    };

    template <class Piece>
    class WireT;

    // From the junction of the two wires.
    WiringCommand(HorWire* horWire, VerWire* verWire);
    // A command destroyed while still drawing takes its drawing back first.
    ~WiringCommand() override;

    // Moves the point to the grid point nearest (x, y).
    void moveTo(int x, int y);
    // Fixes the current direction and goes on perpendicularly.
    void addCorner();
    // Ends the wire on `wire`, which then carries the drawn wire's name; false, with no change,
    // when the wire belongs to the drawn wire's own subnet.
    bool connectTo(HorWire* wire);

    // The first run repairs the subnet and ends the drawing; later runs replay it.
    void redo() override;
    void undo() override;

private:
    AbstractWire* end() const { return _end.get(); }
    HorWire* newHorWireEnd();
    VerWire* newVerWireEnd();
    void connect(HorWire* horWire, VerWire* verWire);
    void savePos(HorWire* wire);
    void savePos(VerWire* wire);
    void renameNet(HorWire* target);
    void finalize();

    Composite* const _composite;
    UndoStack _stack;
    Cells::ValueCell<AbstractWire*> _end{nullptr};
};

} // namespace LegacyKfd
