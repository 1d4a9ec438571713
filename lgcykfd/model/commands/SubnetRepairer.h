#pragma once

#include "lgcykfd/model/List.h"

#include <QSet>

#include <vector>

namespace LegacyKfd {

class HorWire;
class HorWireLabel;
class UndoStack;
class VerWire;
class VerWireLabel;

// Puts the subnet of a newly drawn wire back into a clean shape: wires on one line at one joint
// are merged, loose stubs and lone-pin points removed, and a labelled point gets one label and
// enough length to carry it. Every change is a command pushed on the given stack, so the repair
// is undone and redone with the edit that caused it.
void repairSubnet(UndoStack* stack, HorWire* wire);
void repairSubnet(UndoStack* stack, VerWire* wire);

class SubnetRepairer {
public:
    static void repair(UndoStack* stack, List<HorWire*> const& horWires, List<VerWire*> const& verWires);

private:
    // The wires still to be looked at, in the order of the subnet's walk; a wire removed or merged
    // away leaves at once.
    template <class Wire>
    class WireSet {
    public:
        void insert(Wire* wire);
        void erase(Wire* wire);
        bool contains(Wire* wire) const { return _members.contains(wire); }
        std::vector<Wire*> items() const { return _order; }

    private:
        std::vector<Wire*> _order;
        QSet<Wire*> _members;
    };

    SubnetRepairer(UndoStack* stack, List<HorWire*> const& horWires, List<VerWire*> const& verWires);

    void mergeOverlaps();
    void tidyUp();
    bool mergeDuplicates(HorWire* wire);
    bool mergeDuplicates(VerWire* wire);
    void removeLooseWires(HorWire* wire);
    void removeLooseWires(VerWire* wire);
    bool removeLonePinPoint();
    void fixLabelledPoint(HorWire* wire);
    void fixLabelledPoint(VerWire* wire);
    void stretchUnderLabel(HorWire* wire);
    void stretchUnderLabel(VerWire* wire);
    void fixWireEnd(HorWire* wire, int x);
    void fixWireEnd(VerWire* wire, int y);
    template <class Label>
    void moveLabelToPos(Label* label, int x, int y);
    void removeWire(HorWire* wire);
    void removeWire(VerWire* wire);

    UndoStack* const _stack;
    WireSet<HorWire> _horWires;
    WireSet<VerWire> _verWires;
};

} // namespace LegacyKfd
