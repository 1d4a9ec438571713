#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Composite;
class HorWire;

// What the two register terminals share: a register address on the sheet, joined to at most one
// wire. `Terminal` is the terminal's own class, under which the composite and the wire list it.
template <class Terminal>
class AddressTerminal {
public:
    explicit AddressTerminal(Composite* composite)
        : _composite(composite)
    {
    }

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();

    int x() const { return _x.get(); }
    int y() const { return _y.get(); }
    unsigned short address() const { return _address.get(); }
    unsigned int dbId() const { return _dbId.get(); }
    bool isSelected() const { return _selected.get(); }
    HorWire* wire() const { return _wire.get(); }

    void setPos(int x, int y);
    void setAddress(unsigned short address) { _address.set(address); }
    void setDbId(unsigned int id) { _dbId.set(id); }
    void setSelected(bool selected) { _selected.set(selected); }
    // The terminal's side of its link to a wire only; the wire's list is left as it is.
    void setWire(HorWire* wire) { _wire.set(wire); }
    // Links the terminal and the wire from both sides; appends to the wire's list on every call.
    void connect(HorWire* wire);
    // Takes every entry of the terminal out of the wire's list and clears the terminal's wire.
    void disconnect(HorWire* wire);

    // A byte of the version-9 record carried unchanged from the reader to the writer.
    signed char extra = 0;

private:
    Terminal* self() { return static_cast<Terminal*>(this); }

    Composite* const _composite;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<unsigned short> _address{0};
    Cells::ValueCell<unsigned int> _dbId{0u};
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<HorWire*> _wire{nullptr};
};

} // namespace LegacyKfd
