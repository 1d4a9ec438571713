#pragma once

#include "AbstractSceneCommand.h"
#include "UndoCommands.h"

#include <functional>

class HorWire;
class VerWire;

// Breaks a wire in two at a position along it: a new wire of the same kind on the same line takes
// everything attached strictly beyond the position (pins, joined wires, labels), then the groups of
// both parts are repaired. Every step is recorded by the first redo, so undo joins the wire again
// exactly as it was and a later redo replays the same steps. Made for `HorWire` and `VerWire`.
template <class T>
class WireSplittingCommand : public AbstractSceneCommand {
public:
    // `at` is an x for a horizontal wire, a y for a vertical one.
    WireSplittingCommand(T* wire, int at);
    // While undone the new wire is out of the scene and belongs to the command.
    ~WireSplittingCommand() override;

    void redo() override;
    void undo() override;
    GraphicsScene* scene() const override;
    // The wire's, then, while the split is applied, the new wire's.
    QVector<QRectF> changedRects() const override;
    // The wire while undone, so that undo selects it; nothing while applied, so that the split
    // leaves no selection.
    QVector<AbstractComponent*> components() const override;

private:
    void split();
    void addToParent(T* part);
    // Records a step that moves one item from the wire to the new wire; the step exchanges its two
    // wires after each run, so running it again moves the item back.
    void move(std::function<void(T* from, T* to)> const& step);
    // Records the move of one joined wire or one label to the new wire.
    template <class Partner>
    void movePartner(Partner* partner);
    template <class Label>
    void moveLabel(Label* label);

    T* const wire;
    int const at;
    bool undone = true;
    T* newWire = nullptr;
    UndoCommands commands;
};

extern template class WireSplittingCommand<HorWire>;
extern template class WireSplittingCommand<VerWire>;
