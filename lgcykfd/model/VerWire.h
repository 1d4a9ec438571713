#pragma once

#include "lgcykfd/model/List.h"
#include "lgcykfd/model/cells/FormulaCell.h"
#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Composite;
class HorWire;
class VerWireLabel;

// A vertical wire segment joining horizontal wires. It stores only its x; its ends are the heights
// of the horizontal wires joined to it.
class VerWire {
public:
    explicit VerWire(Composite* composite);

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();
    // As for `HorWire`: out of the sheet with its labels, its horizontal wires drop it, its own
    // lists stay for `restoreToDiagram`.
    void removeFromDiagram();
    void restoreToDiagram();

    int x() const { return _x.get(); }
    bool isSelected() const { return _selected.get(); }
    List<VerWireLabel*> labels() const { return _labels.get(); }
    List<HorWire*> horWires() const { return _horWires.get(); }

    void setX(int x) { _x.set(x); }
    void setSelected(bool selected) { _selected.set(selected); }

    void addLabel(VerWireLabel* label);
    void removeLabel(VerWireLabel* label);
    // One side of a joint only; `connectWire` and `disconnectWire` change both.
    void addWire(HorWire* wire);
    // As `addWire`, but at `index` in the list (an index past the end appends).
    void addWireAt(int index, HorWire* wire);
    void removeWire(HorWire* wire);
    void connectWire(HorWire* wire);
    void disconnectWire(HorWire* wire);

    bool hasSingleHorWire() const { return horWires().size() == 1; }
    // The joined horizontal wires with the smallest and the largest y, null when there is none.
    HorWire* topEndWire() const { return _topEndWire.get(); }
    HorWire* bottomEndWire() const { return _bottomEndWire.get(); }
    int y1() const;
    int y2() const;
    bool isTopEnd(HorWire* wire) const { return wire == topEndWire(); }
    bool isBottomEnd(HorWire* wire) const { return wire == bottomEndWire(); }

    bool isTopCorner() const;
    bool isBottomCorner() const;
    double cornerRadius() const { return _cornerRadius.get(); }
    double drawnY1() const { return _drawnY1.get(); }
    double drawnY2() const { return _drawnY2.get(); }
    double drawnLength() const { return drawnY2() - drawnY1(); }

private:
    bool isCornerAt(HorWire* end) const;

    Composite* const _composite;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<List<VerWireLabel*>> _labels;
    Cells::ValueCell<List<HorWire*>> _horWires;
    Cells::FormulaCell<double> _drawnY1;
    Cells::FormulaCell<double> _drawnY2;
    Cells::FormulaCell<double> _cornerRadius;
    Cells::FormulaCell<HorWire*> _topEndWire;
    Cells::FormulaCell<HorWire*> _bottomEndWire;
};

} // namespace LegacyKfd
