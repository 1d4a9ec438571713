#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/cells/ValueCell.h"

#include <QString>

namespace LegacyKfd {

class Composite;
class HorWire;
class VerWire;

// One wire drawn on a legacy sheet, started at a free pin or at a junction of an existing wire and
// ended on a free pin or on an existing wire. Every change is a small command on the command's own
// stack, so the whole drawing is undone and redone as one step; its first execution repairs the
// new wire's subnet.
//
// The pin forms take an element pin or a terminal: `ElementIn`, `ElementOut`, `Constant`,
// `InputAddress` or `OutputAddress`.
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

    // From a pin without a wire: the drawing leaves the pin horizontally, then turns.
    template <class Pin>
    explicit WiringCommand(Pin* pin);
    // From the junction of the two wires.
    WiringCommand(HorWire* horWire, VerWire* verWire);
    // A command destroyed while still drawing takes its drawing back first.
    ~WiringCommand() override;

    // Moves the point to the grid point nearest (x, y).
    void moveTo(int x, int y);
    // Fixes the current direction and goes on perpendicularly.
    void addCorner();

    // Whether the drawing may end there: on a pin without a wire, on a wire outside the drawn
    // wire's own subnet, or on a junction whose horizontal wire is outside it.
    template <class Pin>
    bool canConnectTo(Pin* pin) const;
    bool canConnectTo(HorWire* wire) const;
    bool canConnectTo(VerWire* wire) const;
    bool canConnectTo(HorWire* horWire, VerWire* verWire) const;
    // Ends the wire there; false, with no change, where `canConnectTo` is false. Ending on a wire
    // or a junction gives the target's net the drawn wire's name, when it has one; ending at a pin
    // renames nothing.
    template <class Pin>
    bool connectTo(Pin* pin);
    bool connectTo(HorWire* wire);
    bool connectTo(VerWire* wire);
    bool connectTo(HorWire* horWire, VerWire* verWire);
    // Whether the junction is the moving corner of the drawing; false once the drawing is done.
    bool isWiringJunction(HorWire* horWire, VerWire* verWire) const;

    // The first run repairs the subnet and ends the drawing; later runs replay it.
    void redo() override;
    void undo() override;

private:
    AbstractWire* end() const { return _end.get(); }
    HorWire* newHorWireEnd();
    VerWire* newVerWireEnd();
    template <class Pin>
    void startFromPin(Pin* pin);
    // Joins a pin or a vertical wire to the horizontal wire through a command.
    template <class T>
    void connect(HorWire* horWire, T* item);
    template <class Wire>
    void savePos(Wire* wire, int (Wire::*coordinate)() const, void (Wire::*setCoordinate)(int));
    template <class Wire>
    void renameNet(Wire* target);
    void finalize();

    Composite* const _composite;
    UndoStack _stack;
    Cells::ValueCell<AbstractWire*> _end{nullptr};
};

} // namespace LegacyKfd
