#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Composite;
class HorWire;

// A source terminal that drives its wire with a fixed 16-bit value. A typed-in value has one of four
// reserved database ids, which record the base it was typed in (0 decimal, 1 hexadecimal, 2 binary,
// 3 character).
class Constant {
public:
    explicit Constant(Composite* composite);

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();

    int x() const { return _x.get(); }
    int y() const { return _y.get(); }
    unsigned short value() const { return _value.get(); }
    unsigned int dbId() const { return _dbId.get(); }
    bool isSelected() const { return _selected.get(); }
    HorWire* wire() const { return _wire.get(); }

    // The base of a typed-in value recorded by a reserved id; 0 for every other id.
    static int kindFromDbId(int id);
    // The reserved id of a base; the id of a decimal value for any other kind.
    static int dbIdFromKind(int kind);
    int kind() const { return kindFromDbId(static_cast<int>(dbId())); }
    // False for the four reserved ids of a typed-in value.
    bool isFromDatabase() const;

    void setPos(int x, int y);
    void setValue(unsigned short value) { _value.set(value); }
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
    Composite* const _composite;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<unsigned short> _value{0};
    Cells::ValueCell<unsigned int> _dbId{0xFFFFFFFFu};
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<HorWire*> _wire{nullptr};
};

} // namespace LegacyKfd
