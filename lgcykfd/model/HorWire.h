#pragma once

#include "lgcykfd/model/List.h"
#include "lgcykfd/model/cells/FormulaCell.h"
#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Composite;
class Constant;
class ElementIn;
class ElementOut;
class HorWireLabel;
class InputAddress;
class OutputAddress;
class VerWire;

// A horizontal wire segment. It stores only its height; its ends follow from the pins attached to
// it and the vertical wires joined to it. Only a horizontal wire takes pins and terminals.
class HorWire {
public:
    explicit HorWire(Composite* composite);

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();
    // Takes the wire, with its labels, out of the sheet and cuts the other side of its links to
    // pins and vertical wires; the wire's own lists stay, so that `restoreToDiagram` puts it back.
    void removeFromDiagram();
    void restoreToDiagram();

    int y() const { return _y.get(); }
    bool isSelected() const { return _selected.get(); }
    List<HorWireLabel*> labels() const { return _labels.get(); }
    List<VerWire*> verWires() const { return _verWires.get(); }
    List<ElementIn*> elementIns() const { return _elementIns.get(); }
    List<ElementOut*> elementOuts() const { return _elementOuts.get(); }
    List<Constant*> constants() const { return _constants.get(); }
    List<InputAddress*> inputAddresses() const { return _inputAddresses.get(); }
    List<OutputAddress*> outputAddresses() const { return _outputAddresses.get(); }

    void setY(int y) { _y.set(y); }
    void setSelected(bool selected) { _selected.set(selected); }

    void addLabel(HorWireLabel* label);
    void removeLabel(HorWireLabel* label);
    // One side of a joint only; `connectWire` and `disconnectWire` change both.
    void addWire(VerWire* wire);
    // As `addWire`, but at `index` in the list (an index past the end appends).
    void addWireAt(int index, VerWire* wire);
    void removeWire(VerWire* wire);
    void connectWire(VerWire* wire);
    void disconnectWire(VerWire* wire);
    void add(ElementIn* pin);
    void remove(ElementIn* pin);
    void add(ElementOut* pin);
    void remove(ElementOut* pin);
    void add(Constant* pin);
    void remove(Constant* pin);
    void add(InputAddress* pin);
    void remove(InputAddress* pin);
    void add(OutputAddress* pin);
    void remove(OutputAddress* pin);

    bool hasSource() const;
    bool hasSink() const;
    bool hasPins() const { return hasSource() || hasSink(); }
    bool hasSingleVerWire() const { return verWires().size() == 1; }
    bool isStub() const { return hasSingleVerWire() && !hasPins(); }
    bool hasSingleSource() const;
    bool hasSingleSink() const;
    bool hasSingleSourceXorSink() const { return hasSingleSource() != hasSingleSink(); }
    bool isDirectLink() const;
    bool isDirectConstant() const;
    bool isDirectInputAddress() const;
    bool isDirectOutputAddress() const;

    // The x of every attached pin: element inputs, element outputs, constants, input and output
    // addresses, each kind in its list order.
    List<int> pinXs() const { return _pinXs.get(); }
    // The joined vertical wires with the smallest and the largest x, null when there is none.
    VerWire* leftEndWire() const { return _leftEndWire.get(); }
    VerWire* rightEndWire() const { return _rightEndWire.get(); }
    int x1() const;
    int x2() const;
    bool isLeftEndAt(VerWire* wire) const;
    bool isRightEndAt(VerWire* wire) const;

    // A drawn end is pulled back from a bend by its corner radius.
    bool isLeftCorner() const;
    bool isRightCorner() const;
    int cornerLimit() const;
    int leftCornerRadius() const;
    int rightCornerRadius() const;
    double drawnX1() const { return _drawnX1.get(); }
    double drawnX2() const { return _drawnX2.get(); }

private:
    int minPinX() const { return _minPinX.get(); }
    int maxPinX() const { return _maxPinX.get(); }
    bool isCornerOf(VerWire* wire) const;

    Composite* const _composite;
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<List<HorWireLabel*>> _labels;
    Cells::ValueCell<List<VerWire*>> _verWires;
    Cells::ValueCell<List<ElementIn*>> _elementIns;
    Cells::ValueCell<List<ElementOut*>> _elementOuts;
    Cells::ValueCell<List<Constant*>> _constants;
    Cells::ValueCell<List<InputAddress*>> _inputAddresses;
    Cells::ValueCell<List<OutputAddress*>> _outputAddresses;
    Cells::FormulaCell<double> _drawnX1;
    Cells::FormulaCell<double> _drawnX2;
    Cells::FormulaCell<List<int>> _pinXs;
    Cells::FormulaCell<VerWire*> _leftEndWire;
    Cells::FormulaCell<VerWire*> _rightEndWire;
    Cells::FormulaCell<int> _minPinX;
    Cells::FormulaCell<int> _maxPinX;
};

} // namespace LegacyKfd
