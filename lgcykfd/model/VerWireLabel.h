#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

#include <QString>

namespace LegacyKfd {

class Composite;
class VerWire;

// A net-name label on a vertical wire (VerWire).
class VerWireLabel {
public:
    explicit VerWireLabel(Composite* composite);

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();

    int x() const { return _x.get(); }
    int y() const { return _y.get(); }
    QString text() const { return _text.get(); }
    bool isSelected() const { return _selected.get(); }
    VerWire* wire() const { return _wire.get(); }

    void setPos(int x, int y);
    void setText(QString const& text) { _text.set(text); }
    void setSelected(bool selected) { _selected.set(selected); }
    void setWire(VerWire* wire) { _wire.set(wire); }

    // The text's width in the label font plus the frame: at least 4.
    int width() const;
    // The middle of the label: it extends upwards from its y.
    int centerY() const { return y() - width() / 2; }

private:
    Composite* const _composite;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<QString> _text;
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<VerWire*> _wire{nullptr};
};

} // namespace LegacyKfd
