#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"
#include "lgcykfd/model/ItemLists.h"

#include <memory>
#include <vector>

namespace LegacyKfd {

class Constant;
class ElementIn;
class ElementOut;
class HorWire;
class InputAddress;
class OutputAddress;
class VerWire;

// Removes a set of items from a legacy diagram as one step. When it is built it settles what
// becomes of the horizontal wires at the pins of the deleted items: a wire that would be left as a
// dangling point goes with the items, with its labels, unless a label on it ties a remaining pin
// or wire to its named net; a wire that stays keeps its extent through a stub where a deleted pin
// stood beyond its remaining attachments; any other wire only lets go of the deleted pins. Only
// the remaining side of a link between a deleted and a remaining item is cut, and undo restores
// exactly that side.
class DeletingCommand : public AbstractUndoableCommand {
public:
    explicit DeletingCommand(ItemLists items);
    // Deletes the stubs while the items are in the diagram, the items (with the wires and labels
    // that went with them) while they are out.
    ~DeletingCommand() override;

    void redo() override;
    void undo() override;

private:
    template <class Pin>
    void handlePinWire(Pin* pin);
    bool wireGoesWithItems(HorWire* wire) const;
    bool isEndOfOnlyRemainingVerWire(HorWire* wire) const;
    int remainingConnectionCount(HorWire* wire) const;
    int remainingVerWireCount(HorWire* wire) const;
    bool needsStub(HorWire* wire, int x) const;
    void clearSelection();
    // Links the deleted items to the remaining ones they touch, or takes those links back, on the
    // remaining items' side; the deleted items keep their own lists either way.
    void linkToRemaining(bool linked);

    // Not in the item set: a pin by its element or its terminal.
    bool isRemaining(ElementIn* pin) const;
    bool isRemaining(ElementOut* pin) const;
    bool isRemaining(Constant* pin) const;
    bool isRemaining(InputAddress* pin) const;
    bool isRemaining(OutputAddress* pin) const;
    bool isRemaining(VerWire* wire) const;
    bool isDeleted(HorWire* wire) const;

    bool _inDiagram = true;
    std::vector<VerWire*> _stubs;
    std::unique_ptr<ItemLists> _items;
};

} // namespace LegacyKfd
