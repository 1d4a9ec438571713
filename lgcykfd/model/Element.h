/*
 * Keeps the state of one function block in value cells: type and size given at construction,
 * position, numbers and selection set later, and the lists of its pins. The pins point back to the
 * element and take their place and height from these lists, so the order of a list is also the
 * layout.
 */
#pragma once

#include "lgcykfd/model/ElementIdNumber.h"
#include "lgcykfd/model/List.h"
#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class Composite;
class ElementIn;
class ElementOut;

// A library function block with its input and output pins, which it owns.
class Element {
public:
    // Creates all pins at once but does not enter the element into `composite`; that takes
    // `addToComposite`.
    Element(unsigned short type, int inputCount, int outputCount, int width, Composite* composite);
    ~Element();
    Element(Element const&) = delete;
    Element& operator=(Element const&) = delete;

    Composite* composite() const { return _composite; }
    void addToComposite();
    void removeFromComposite();

    unsigned short type() const { return _type.get(); }
    int width() const { return _width.get(); }
    int x() const { return _x.get(); }
    int y() const { return _y.get(); }
    ElementIdNumber idNumber() const { return _idNumber.get(); }
    bool isSelected() const { return _selected.get(); }
    ElementSimOrderNumber simOrderNumber() const { return _simOrderNumber.get(); }
    // The pins, top to bottom.
    List<ElementIn*> inputs() const { return _inputs.get(); }
    List<ElementOut*> outputs() const { return _outputs.get(); }
    int inputCount() const { return inputs().size(); }
    int outputCount() const { return outputs().size(); }
    int maxPinCount() const;

    void setPos(int x, int y);
    // Stores the number as given; keeping it unique within the diagram is up to the caller.
    void setIdNumber(ElementIdNumber number) { _idNumber.set(number); }
    void setSelected(bool selected) { _selected.set(selected); }
    void setSimOrderNumber(ElementSimOrderNumber number) { _simOrderNumber.set(number); }

private:
    void deletePins();

    // Not owned, and fixed for the element's life. The destructor does not take the element out of
    // it, so `removeFromComposite` has to come before deletion if the element was added.
    Composite* const _composite;
    Cells::ValueCell<unsigned short> _type;
    Cells::ValueCell<int> _width;
    Cells::ValueCell<int> _x{0};
    Cells::ValueCell<int> _y{0};
    Cells::ValueCell<ElementIdNumber> _idNumber{0};
    Cells::ValueCell<bool> _selected{false};
    Cells::ValueCell<ElementSimOrderNumber> _simOrderNumber{0};
    // Set only in the constructor; the pins in both lists are deleted with the element.
    Cells::ValueCell<List<ElementIn*>> _inputs;
    Cells::ValueCell<List<ElementOut*>> _outputs;
};

} // namespace LegacyKfd
