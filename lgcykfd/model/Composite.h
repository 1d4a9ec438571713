#pragma once

#include "lgcykfd/model/List.h"
#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

class CommentLabel;
class Constant;
class Diagram;
class Element;
class HorWire;
class HorWireLabel;
class InputAddress;
class OutputAddress;
class VerWire;
class VerWireLabel;

// The one sheet of a legacy diagram: its size and one list per item kind. It owns every item in
// its lists; an item taken out of a list belongs to whoever took it out.
class Composite {
public:
    explicit Composite(Diagram* diagram);
    ~Composite();
    Composite(Composite const&) = delete;
    Composite& operator=(Composite const&) = delete;

    Diagram* diagram() const { return _diagram; }

    unsigned short width() const { return _width.get(); }
    unsigned short height() const { return _height.get(); }
    void setWidth(unsigned short width) { _width.set(width); }
    void setHeight(unsigned short height) { _height.set(height); }

    List<Element*> elements() const { return _elements.get(); }
    List<Constant*> constants() const { return _constants.get(); }
    List<HorWire*> horWires() const { return _horWires.get(); }
    List<VerWire*> verWires() const { return _verWires.get(); }
    List<HorWireLabel*> horWireLabels() const { return _horWireLabels.get(); }
    List<VerWireLabel*> verWireLabels() const { return _verWireLabels.get(); }
    List<InputAddress*> inputAddresses() const { return _inputAddresses.get(); }
    List<OutputAddress*> outputAddresses() const { return _outputAddresses.get(); }
    List<CommentLabel*> commentLabels() const { return _commentLabels.get(); }

    // The factories: a new item of this sheet, in none of its lists; the caller owns it until it
    // is added.
    Element* newElement(unsigned short type, int inputCount, int outputCount, int width);
    Constant* newConstant();
    HorWire* newHorWire();
    VerWire* newVerWire();
    HorWireLabel* newHorWireLabel();
    VerWireLabel* newVerWireLabel();
    InputAddress* newInputAddress();
    OutputAddress* newOutputAddress();
    CommentLabel* newCommentLabel();

    // `add` appends without looking for a duplicate; `remove` takes out every occurrence. Both
    // notify the list's readers, also when nothing changed.
    void add(Element* item);
    void remove(Element* item);
    void add(Constant* item);
    void remove(Constant* item);
    void add(HorWire* item);
    void remove(HorWire* item);
    void add(VerWire* item);
    void remove(VerWire* item);
    void add(HorWireLabel* item);
    void remove(HorWireLabel* item);
    void add(VerWireLabel* item);
    void remove(VerWireLabel* item);
    void add(InputAddress* item);
    void remove(InputAddress* item);
    void add(OutputAddress* item);
    void remove(OutputAddress* item);
    void add(CommentLabel* item);
    void remove(CommentLabel* item);

    void clearSelection();

private:
    Diagram* const _diagram;
    Cells::ValueCell<unsigned short> _width{0};
    Cells::ValueCell<unsigned short> _height{0};
    Cells::ValueCell<List<Element*>> _elements;
    Cells::ValueCell<List<Constant*>> _constants;
    Cells::ValueCell<List<HorWire*>> _horWires;
    Cells::ValueCell<List<VerWire*>> _verWires;
    Cells::ValueCell<List<HorWireLabel*>> _horWireLabels;
    Cells::ValueCell<List<VerWireLabel*>> _verWireLabels;
    Cells::ValueCell<List<InputAddress*>> _inputAddresses;
    Cells::ValueCell<List<OutputAddress*>> _outputAddresses;
    Cells::ValueCell<List<CommentLabel*>> _commentLabels;
};

} // namespace LegacyKfd
