#include "lgcykfd/model/commands/CommandMergeTwoWires.h"

#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <algorithm>
#include <utility>

namespace LegacyKfd {

namespace {

template <class T>
bool listHolds(List<T> const& list, T const& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The pins of one kind go from `merged` to `kept`, or back from `kept` to `merged`.
template <class Pin>
void movePinsOfKind(List<Pin*> const& pins, HorWire* kept, HorWire* merged, bool forward)
{
    for (Pin* pin : pins) {
        if (forward) {
            pin->connect(kept);
        } else {
            kept->remove(pin);
            pin->setWire(merged);
        }
    }
}

List<VerWire*> joinedOf(HorWire* wire)
{
    return wire->verWires();
}

List<HorWire*> joinedOf(VerWire* wire)
{
    return wire->horWires();
}

// The index of the `occurrence`-th entry equal to `value` (counted from 0), or -1.
template <class T>
int indexOfOccurrence(List<T> const& list, T const& value, int occurrence)
{
    int index = 0;
    for (T const& entry : list) {
        if (entry == value && occurrence-- == 0)
            return index;
        ++index;
    }
    return -1;
}

} // namespace

template <>
void CommandMergeTwoWires<HorWire>::movePins()
{
    bool const forward = _mergedInDiagram;
    movePinsOfKind(_merged->elementIns(), _kept, _merged, forward);
    movePinsOfKind(_merged->elementOuts(), _kept, _merged, forward);
    movePinsOfKind(_merged->constants(), _kept, _merged, forward);
    movePinsOfKind(_merged->inputAddresses(), _kept, _merged, forward);
    movePinsOfKind(_merged->outputAddresses(), _kept, _merged, forward);
}

// Vertical wires carry no pins.
template <>
void CommandMergeTwoWires<VerWire>::movePins()
{
}

template <class Wire>
CommandMergeTwoWires<Wire>::CommandMergeTwoWires(Wire* kept, Wire* merged, List<Joined*> keptJoints)
    : _kept(kept)
    , _merged(merged)
    , _keptJoints(std::move(keptJoints))
{
}

template <class Wire>
CommandMergeTwoWires<Wire>::~CommandMergeTwoWires()
{
    if (!_mergedInDiagram)
        delete _merged;
}

// A wire listed twice in the merged wire's list lists the merged wire twice too: its k-th entry
// there goes with the k-th place. Undo inserts in this order, so every earlier place is filled
// again by the time a later one is.
template <class Wire>
void CommandMergeTwoWires<Wire>::rememberPlacesInJoinedWires()
{
    List<Joined*> const joints = joinedOf(_merged);
    _placesInJoined.clear();
    std::vector<Joined*> seen;
    for (Joined* joined : joints) {
        int const occurrence = int(std::count(seen.begin(), seen.end(), joined));
        seen.push_back(joined);
        _placesInJoined.push_back(indexOfOccurrence(joinedOf(joined), _merged, occurrence));
    }
}

template <class Wire>
void CommandMergeTwoWires<Wire>::redo()
{
    rememberPlacesInJoinedWires();
    _merged->removeFromComposite();
    for (auto* label : _merged->labels()) {
        label->setWire(_kept);
        _kept->addLabel(label);
    }
    for (Joined* joined : joinedOf(_merged)) {
        joined->removeWire(_merged);
        if (!listHolds(_keptJoints, joined))
            joined->connectWire(_kept);
    }
    movePins();
    _mergedInDiagram = false;
}

template <class Wire>
void CommandMergeTwoWires<Wire>::undo()
{
    movePins();
    auto place = _placesInJoined.begin();
    for (Joined* joined : joinedOf(_merged)) {
        if (!listHolds(_keptJoints, joined))
            joined->disconnectWire(_kept);
        int const index = *place++;
        if (index < 0)
            joined->addWire(_merged);
        else
            joined->addWireAt(index, _merged);
    }
    for (auto* label : _merged->labels()) {
        _kept->removeLabel(label);
        label->setWire(_merged);
    }
    _merged->addToComposite();
    _mergedInDiagram = true;
}

template class CommandMergeTwoWires<HorWire>;
template class CommandMergeTwoWires<VerWire>;

} // namespace LegacyKfd
