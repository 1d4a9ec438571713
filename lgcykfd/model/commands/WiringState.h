#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Diagram;
class HorWire;
class VerWire;
class WiringCommand;

// The diagram's holder of the wire being drawn: it owns the wiring command while the drawing goes
// on and hands it to the diagram's undo stack at the end.
class WiringState {
public:
    explicit WiringState(Diagram* diagram);
    // A drawing still held is taken back.
    ~WiringState();
    WiringState(WiringState const&) = delete;
    WiringState& operator=(WiringState const&) = delete;

    bool isActive() const { return _command.get() != nullptr; }

    // Only while idle: starts drawing from the junction of the two wires.
    void start(HorWire* horWire, VerWire* verWire);
    // Only while drawing.
    void moveTo(int x, int y);
    bool connect(HorWire* wire);
    // Pushes the drawing on the diagram's undo stack, which finishes it.
    void finish();

private:
    Diagram* const _diagram;
    Cells::ValueCell<WiringCommand*> _command{nullptr};
};

} // namespace LegacyKfd
