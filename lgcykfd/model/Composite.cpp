/*
 * Makes, lists, deselects and finally deletes the items of one sheet. A factory only ties the new
 * item to this sheet; the item enters a list through `add`, usually by way of its own
 * addToComposite. From then on the destructor deletes it, unless `remove` has handed it back to
 * the caller.
 */
#include "lgcykfd/model/Composite.h"

#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/ListCells.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

namespace LegacyKfd {

namespace {

// Item destructors change no list, so the copy and the cell's list stay the same during the walk.
template <class Item>
void deleteListed(List<Item*> const& items)
{
    for (Item* item : items)
        delete item;
}

template <class Item>
void deselect(List<Item*> const& items)
{
    // Only the items' own selection state is set; the list cells are not written, so their readers
    // see no list change.
    for (Item* item : items)
        item->setSelected(false);
}

} // namespace

Composite::Composite(Diagram* diagram)
    : _diagram(diagram)
{
}

// Deletes just what is listed at this moment: an item taken out earlier, for example by a command,
// stays with its holder. Each item must be listed once, because `add` accepts a duplicate and the
// walk would reach it twice. A new item kind needs its own line here and in clearSelection.
Composite::~Composite()
{
    deleteListed(elements());
    deleteListed(constants());
    deleteListed(inputAddresses());
    deleteListed(outputAddresses());
    deleteListed(horWires());
    deleteListed(verWires());
    deleteListed(horWireLabels());
    deleteListed(verWireLabels());
    deleteListed(commentLabels());
}

Element* Composite::newElement(unsigned short type, int inputCount, int outputCount, int width)
{
    // The sheet goes in as the last argument; the element is not listed yet, so a caller that
    // drops it must delete it.
    return new Element(type, inputCount, outputCount, width, this);
}

Constant* Composite::newConstant() { return new Constant(this); }
HorWire* Composite::newHorWire() { return new HorWire(this); }
VerWire* Composite::newVerWire() { return new VerWire(this); }
HorWireLabel* Composite::newHorWireLabel() { return new HorWireLabel(this); }
VerWireLabel* Composite::newVerWireLabel() { return new VerWireLabel(this); }
InputAddress* Composite::newInputAddress() { return new InputAddress(this); }
OutputAddress* Composite::newOutputAddress() { return new OutputAddress(this); }
CommentLabel* Composite::newCommentLabel() { return new CommentLabel(this); }

// The static type of the argument picks the overload and with it the list, so items pass their own
// concrete type.
void Composite::add(Element* item) { appendTo(_elements, item); }
void Composite::remove(Element* item) { removeFrom(_elements, item); }
void Composite::add(Constant* item) { appendTo(_constants, item); }
void Composite::remove(Constant* item) { removeFrom(_constants, item); }
void Composite::add(HorWire* item) { appendTo(_horWires, item); }
void Composite::remove(HorWire* item) { removeFrom(_horWires, item); }
void Composite::add(VerWire* item) { appendTo(_verWires, item); }
void Composite::remove(VerWire* item) { removeFrom(_verWires, item); }
void Composite::add(HorWireLabel* item) { appendTo(_horWireLabels, item); }
void Composite::remove(HorWireLabel* item) { removeFrom(_horWireLabels, item); }
void Composite::add(VerWireLabel* item) { appendTo(_verWireLabels, item); }
void Composite::remove(VerWireLabel* item) { removeFrom(_verWireLabels, item); }
void Composite::add(InputAddress* item) { appendTo(_inputAddresses, item); }
void Composite::remove(InputAddress* item) { removeFrom(_inputAddresses, item); }
void Composite::add(OutputAddress* item) { appendTo(_outputAddresses, item); }
void Composite::remove(OutputAddress* item) { removeFrom(_outputAddresses, item); }
void Composite::add(CommentLabel* item) { appendTo(_commentLabels, item); }
void Composite::remove(CommentLabel* item) { removeFrom(_commentLabels, item); }

// Covers the listed items of all nine kinds; an item that has been removed from the sheet keeps
// its selection state.
void Composite::clearSelection()
{
    deselect(elements());
    deselect(constants());
    deselect(inputAddresses());
    deselect(outputAddresses());
    deselect(horWires());
    deselect(verWires());
    deselect(horWireLabels());
    deselect(verWireLabels());
    deselect(commentLabels());
}

} // namespace LegacyKfd
