#pragma once

#include "SubnetWires.h"

class AbstractWire;
class AbstractWireLabel;
class HorWire;
class UndoCommands;
class VerWire;

// Brings the connected group of a wire into its normal form after an edit: collinear wires that
// meet at a junction become one, stubs that no longer mark an end and wires that hold nothing go,
// and a labelled wire of no length is stretched past its label. Every change is a step added to
// the caller's list, which performs it at once, so that the caller can undo and redo the repair.
void repairSubnet(UndoCommands& commands, HorWire* wire);
void repairSubnet(UndoCommands& commands, VerWire* wire);

class SubnetRepairer {
public:
    static void run(UndoCommands& commands, SubnetWires& wires);

private:
    SubnetRepairer(UndoCommands& commands, SubnetWires const& wires);

    void mergePass();
    void cleanPass();

    // The member templates serve both wire kinds.
    template <class Wire>
    bool mergeJoinedWires(Wire* wire);
    template <class Wire>
    void mergeTwoWires(Wire* kept, Wire* absorbed);

    // Cleans every wire of the set that is still present when its turn comes.
    template <class Wire>
    void cleanRemaining(SubnetWires::Ordered<Wire> const& wires);
    void cleanWire(HorWire* wire);
    void cleanWire(VerWire* wire);
    // A dangling wire on a dangling partner goes with it; otherwise the partners that are free
    // end stubs and form no end of the wire go.
    template <class Wire>
    void removeStubs(Wire* wire);
    // True when the pass must end here: a pin wire of no length went with its stub.
    bool removeUnmovedPinWire(HorWire* wire);
    template <class Wire>
    void fixZeroLengthWire(Wire* wire);
    void placeLabel(HorWire* wire);
    void placeLabel(VerWire* wire);
    void moveLabelToPos(AbstractWireLabel* label, int x, int y);
    // Makes the wire end at the coordinate, through a free end stub when it has one.
    void fixWireEnd(AbstractWire* wire, int coordinate);

    template <class Wire>
    void removeWire(Wire* wire);
    void removeLabel(AbstractWireLabel* label);
    void forget(HorWire* wire);
    void forget(VerWire* wire);

    UndoCommands* commands;
    // The wires of the group still present; merged and removed wires leave them.
    SubnetWires::Ordered<HorWire> horWires;
    SubnetWires::Ordered<VerWire> verWires;
};
