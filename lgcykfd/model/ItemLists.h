#pragma once

#include "lgcykfd/model/List.h"

namespace LegacyKfd {

class CommentLabel;
class Composite;
class Constant;
class Element;
class HorWire;
class HorWireLabel;
class InputAddress;
class OutputAddress;
class VerWire;
class VerWireLabel;

// A set of items of mixed kinds, one list per kind. It owns nothing by itself; copies share their
// lists until one side changes one.
struct ItemLists {
    List<Element*> elements;
    List<Constant*> constants;
    List<HorWire*> horWires;
    List<VerWire*> verWires;
    List<HorWireLabel*> horWireLabels;
    List<VerWireLabel*> verWireLabels;
    List<InputAddress*> inputAddresses;
    List<OutputAddress*> outputAddresses;
    List<CommentLabel*> commentLabels;
};

// The operations over a set visit the kinds in the order element, constant, input address, output
// address, horizontal wire, vertical wire, horizontal label, vertical label, comment; each list
// from front to back.

// Every item joins the list of its kind in its own composite.
void attachItems(ItemLists const& items);
// Every item leaves the list of its kind in its own composite.
void detachItems(ItemLists const& items);
void setItemsSelected(ItemLists const& items, bool selected);
// Destroys every non-null item; the lists then hold dangling pointers and are to be discarded.
// The items must be out of their composite, since a destructor does not take an item out.
void deleteItems(ItemLists& items);
// The composite of the first item of the last non-empty list, taking the lists element first and
// comment last; null for a set without items.
Composite* compositeOf(ItemLists const& items);

} // namespace LegacyKfd
