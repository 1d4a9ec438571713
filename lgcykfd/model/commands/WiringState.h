#pragma once

#include "lgcykfd/model/cells/ValueCell.h"
#include "lgcykfd/model/commands/WiringCommand.h"

namespace LegacyKfd {

class Diagram;
class HorWire;
class VerWire;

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
    Diagram* diagram() const { return _diagram; }

    // Only while idle: starts drawing with the wiring command made from the same arguments, a free
    // pin or terminal, or the two wires of a junction.
    template <class... Start>
    void start(Start*... from)
    {
        _command.set(new WiringCommand(from...));
    }

    // Only while drawing; forwarded to the wiring command. The targets are those of its
    // `canConnectTo` and `connectTo`: a pin or terminal, a wire, or the two wires of a junction.
    void moveTo(int x, int y);
    void addCorner();
    template <class... Target>
    bool canConnect(Target*... target) const
    {
        return _command.get()->canConnectTo(target...);
    }
    template <class... Target>
    bool connect(Target*... target)
    {
        return _command.get()->connectTo(target...);
    }
    // Pushes the drawing on the diagram's undo stack, which finishes it.
    void finish();
    // Takes the whole drawing back and drops it; the diagram's undo stack is left as it was.
    void cancel();

    // Whether the junction is the moving corner of a drawing going on.
    bool isWiringJunction(HorWire* horWire, VerWire* verWire) const;

private:
    Diagram* const _diagram;
    Cells::ValueCell<WiringCommand*> _command{nullptr};
};

} // namespace LegacyKfd
