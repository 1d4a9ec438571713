/*
 * Represents the end of a wire being drawn by one horizontal or vertical piece, so that the
 * drawing can be steered without knowing the direction of that piece. Each end points back to the
 * end before it, and a corner extends this chain with a piece of the other direction joined to the
 * current one. The template body holds what both directions share; what depends on direction is
 * specialised below it. Creating a piece goes through the undo stack, while moves and joints are
 * applied straight to the pieces.
 */
#pragma once

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/commands/SubnetQueries.h"
#include "lgcykfd/model/commands/WiringCommand.h"

#include <algorithm>
#include <memory>

namespace LegacyKfd {

// A new piece of the drawn wire as the end of the drawing. Constructing it creates the piece and
// pushes the command that puts the piece into the sheet; the piece belongs to the sheet while that
// command is done and to the command while it is undone. The end never owns its piece.
template <class Piece>
class WiringCommand::WireT : public WiringCommand::AbstractWire {
public:
    WireT(UndoStack* stack, Composite* composite, AbstractWire* previous)
        : _piece(newPiece(composite))
        , _previous(previous)
    {
        // The unique_ptr guards the command until push returns. A command that has not run yet
        // owns its piece, so a failure before that point frees both.
        auto command = std::make_unique<Command>(_piece);
        stack->push(command.get());
        command.release();
        _piece->setSelected(true);
    }

    AbstractWire* previous() const override { return _previous; }
    void moveTo(int x, int y) override;
    bool inSubnet(HorWire* wire) const override { return holds(subnetHorWires(_piece), wire); }
    bool inSubnet(VerWire* wire) const override { return holds(subnetVerWires(_piece), wire); }
    // The qualified name is needed, since the member netName hides the free function.
    QString netName() const override { return LegacyKfd::netName(_piece); }
    AbstractWire* addCorner(UndoStack* stack) override;
    HorWire* horWire() const override;
    VerWire* verWire() const override;

    Piece* piece() const { return _piece; }

private:
    class Command : public AbstractUndoableCommand {
    public:
        explicit Command(Piece* piece)
            : _piece(piece)
        {
        }
        ~Command() override
        {
            if (_owned)
                delete _piece;
        }
        void redo() override
        {
            _piece->addToComposite();
            _owned = false;
        }
        void undo() override
        {
            _piece->removeFromComposite();
            _owned = true;
        }

    private:
        Piece* const _piece;
        // True from the start, because the piece is in no sheet before the first redo.
        bool _owned = true;
    };

    template <class Wire>
    static bool holds(List<Wire*> const& wires, Wire* wire)
    {
        return std::find(wires.begin(), wires.end(), wire) != wires.end();
    }

    // Until its command has been pushed, the piece is freed by whoever fails.
    static Piece* newPiece(Composite* composite);

    Piece* const _piece;
    AbstractWire* const _previous;
};

// A full specialisation is an ordinary function, so inline is what lets several source files
// include this header without duplicate definitions.
template <>
inline HorWire* WiringCommand::WireT<HorWire>::newPiece(Composite* composite)
{
    return composite->newHorWire();
}

template <>
inline VerWire* WiringCommand::WireT<VerWire>::newPiece(Composite* composite)
{
    return composite->newVerWire();
}

// Brings the joint to the given point: for (26, 39) the horizontal piece goes to y 39 and each
// vertical wire joined to it goes to x 26. Without a joint, x has no effect.
template <>
inline void WiringCommand::WireT<HorWire>::moveTo(int x, int y)
{
    _piece->setY(y);
    for (VerWire* joined : _piece->verWires())
        joined->setX(x);
}

template <>
inline void WiringCommand::WireT<VerWire>::moveTo(int x, int y)
{
    _piece->setX(x);
    for (HorWire* joined : _piece->horWires())
        joined->setY(y);
}

// The new end has already put its piece into the sheet when connectWire joins the two. The caller
// receives the new end, whose previous end is this one.
template <>
inline WiringCommand::AbstractWire* WiringCommand::WireT<HorWire>::addCorner(UndoStack* stack)
{
    auto* const corner = new WireT<VerWire>(stack, _piece->composite(), this);
    corner->piece()->connectWire(_piece);
    return corner;
}

template <>
inline WiringCommand::AbstractWire* WiringCommand::WireT<VerWire>::addCorner(UndoStack* stack)
{
    auto* const corner = new WireT<HorWire>(stack, _piece->composite(), this);
    corner->piece()->connectWire(_piece);
    return corner;
}

template <>
inline HorWire* WiringCommand::WireT<HorWire>::horWire() const
{
    return _piece;
}

// A horizontal piece answers with the first vertical wire joined to it, or null while it has no
// joint.
template <>
inline VerWire* WiringCommand::WireT<HorWire>::verWire() const
{
    List<VerWire*> const joined = _piece->verWires();
    return joined.isEmpty() ? nullptr : joined.first();
}

template <>
inline HorWire* WiringCommand::WireT<VerWire>::horWire() const
{
    List<HorWire*> const joined = _piece->horWires();
    return joined.isEmpty() ? nullptr : joined.first();
}

template <>
inline VerWire* WiringCommand::WireT<VerWire>::verWire() const
{
    return _piece;
}

} // namespace LegacyKfd
