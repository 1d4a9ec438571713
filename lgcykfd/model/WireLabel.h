#pragma once

#include "lgcykfd/model/cells/ValueCell.h"

#include <QString>

namespace LegacyKfd {

class Composite;

// What the two net-name labels share: a text on the sheet, attached to at most one wire of the
// label's direction. `Label` is the label's own class, under which the composite lists it.
template <class Label, class Wire>
class WireLabel {
public:
    explicit WireLabel(Composite* composite)
        : _composite(composite)
    {
    }

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();

    int x() const { return _x.get(); }
    int y() const { return _y.get(); }
    QString text() const { return _text.get(); }
    bool isSelected() const { return _selected.get(); }
    Wire* wire() const { return _wire.get(); }

    void setPos(int x, int y);
    void setText(QString const& text) { _text.set(text); }
    void setSelected(bool selected) { _selected.set(selected); }
    void setWire(Wire* wire) { _wire.set(wire); }

    // The text's width in the label font plus the frame: at least 4.
    int width() const;

private:
    Label* self() { return static_cast<Label*>(this); }

    Composite* const _composite;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<QString> _text;
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<Wire*> _wire{nullptr};
};

} // namespace LegacyKfd
