#pragma once

#include "AbstractUndoableCommand.h"

#include <QVector>

class HorWire;
class VerWire;

template <class T>
struct PerpendicularWire;

template <>
struct PerpendicularWire<HorWire> {
    using Type = VerWire;
};

template <>
struct PerpendicularWire<VerWire> {
    using Type = HorWire;
};

// Joins two wires of one orientation that meet on one line at a junction: the kept wire takes
// over the labels, links and pins of the absorbed one, which leaves the scene with its own lists
// intact, so that the undo can give everything back. Made for `HorWire` and `VerWire`.
template <class T>
class CommandMergeTwoWires : public AbstractUndoableCommand {
public:
    CommandMergeTwoWires(T* kept, T* absorbed);
    // Out of the scene, the absorbed wire belongs to the command.
    ~CommandMergeTwoWires() override;

    void redo() override;
    void undo() override;

private:
    using Perpendicular = typename PerpendicularWire<T>::Type;

    void movePinsToKept();
    void movePinsBack();

    T* kept;
    T* absorbed;
    // The kept wire's partners before the merge: those joined to both wires keep one junction.
    QVector<Perpendicular*> keptLinks;
    bool absorbedInScene = true;
    // Where the absorbed wire stood in each of its partners' lists (per entry of its own list)
    // and in the scene's collection, so that the undo puts it back there and not at the ends.
    QVector<int> placesInPartners;
    int placeInScene = -1;
};

extern template class CommandMergeTwoWires<HorWire>;
extern template class CommandMergeTwoWires<VerWire>;
