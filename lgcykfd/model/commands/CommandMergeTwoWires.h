#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"
#include "lgcykfd/model/List.h"
#include "lgcykfd/model/commands/WireKinds.h"

#include <vector>

namespace LegacyKfd {

// Folds a wire into another on the same line that shares a joint with it: the merged wire's
// labels, joints (and pins, for horizontal wires) go to the kept one. Undo gives them back from
// the merged wire's own lists, which are never changed, each joint at its old place in the joined
// wire's list. The merged wire belongs to the command while it is out of the diagram.
template <class Wire>
class CommandMergeTwoWires : public AbstractUndoableCommand {
public:
    using Joined = typename Perpendicular<Wire>::type;

    // `keptJoints` is the kept wire's list of joined wires before the merge.
    CommandMergeTwoWires(Wire* kept, Wire* merged, List<Joined*> keptJoints);
    ~CommandMergeTwoWires() override;

    void redo() override;
    void undo() override;

private:
    void movePins();
    void rememberPlacesInJoinedWires();

    Wire* const _kept;
    Wire* const _merged;
    List<Joined*> const _keptJoints;
    // Per entry of the merged wire's joint list, in its order: where the merged wire stood in that
    // joined wire's list before the merge (-1: not found, undo appends).
    std::vector<int> _placesInJoined;
    bool _mergedInDiagram = true;
};

template <>
void CommandMergeTwoWires<HorWire>::movePins();
template <>
void CommandMergeTwoWires<VerWire>::movePins();

extern template class CommandMergeTwoWires<HorWire>;
extern template class CommandMergeTwoWires<VerWire>;

} // namespace LegacyKfd
