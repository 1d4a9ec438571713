/*
 * Checks the functions that act on an ItemLists, a set holding one list for each of nine item
 * kinds. Helpers make one item of every kind, count what a sheet lists and read the selection
 * flags. The tests take the items out of the sheet and put them back, select and deselect them,
 * and ask compositeOf() which sheet a mixed set belongs to. An extra item outside the set shows
 * that only its members are touched.
 */
#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/ItemLists.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace LegacyKfd;

// One item of every kind made on `sheet`, in none of its lists.
ItemLists itemListsOfEveryKind(Composite* sheet)
{
    // New items belong to the sheet but are not listed until attachItems() or addToComposite() is
    // called.
    ItemLists items;
    items.elements.append(sheet->newElement(3, 1, 1, 26));
    items.constants.append(sheet->newConstant());
    items.horWires.append(sheet->newHorWire());
    items.verWires.append(sheet->newVerWire());
    items.horWireLabels.append(sheet->newHorWireLabel());
    items.verWireLabels.append(sheet->newVerWireLabel());
    items.inputAddresses.append(sheet->newInputAddress());
    items.outputAddresses.append(sheet->newOutputAddress());
    items.commentLabels.append(sheet->newCommentLabel());
    return items;
}

// The selection of every item of the set, in the set's tuple order.
std::vector<bool> itemListsSelection(ItemLists const& items)
{
    // One flag per item, so a set with one item of every kind gives nine.
    std::vector<bool> flags;
    auto take = [&flags](auto const& list) {
        for (auto* item : list)
            flags.push_back(item->isSelected());
    };
    take(items.elements);
    take(items.constants);
    take(items.horWires);
    take(items.verWires);
    take(items.horWireLabels);
    take(items.verWireLabels);
    take(items.inputAddresses);
    take(items.outputAddresses);
    take(items.commentLabels);
    return flags;
}

// The total over all nine lists of the sheet, which shows at once whether a kind was left out.
int itemListsListed(Composite const* sheet)
{
    return sheet->elements().size() + sheet->constants().size() + sheet->horWires().size() + sheet->verWires().size()
        + sheet->horWireLabels().size() + sheet->verWireLabels().size() + sheet->inputAddresses().size()
        + sheet->outputAddresses().size() + sheet->commentLabels().size();
}

TEST(LegacyItemListsKinds, DetachTakesEveryKindOutAndAttachPutsItBack)
{
    Diagram diagram;
    Composite* const sheet = diagram.composite();
    ItemLists const items = itemListsOfEveryKind(sheet);
    // Not part of the set: it makes the count 9 + 1 = 10 and must be the one item left after
    // detaching.
    HorWire* const other = sheet->newHorWire();
    other->addToComposite();
    attachItems(items);
    ASSERT_EQ(itemListsListed(sheet), 10);
    detachItems(items);
    EXPECT_EQ(itemListsListed(sheet), 1);
    EXPECT_TRUE(sheet->horWires() == List<HorWire*>{other});
    attachItems(items);
    EXPECT_EQ(itemListsListed(sheet), 10);
    // Attaching appends, so the returned wire follows the one that stayed. The extra parentheses
    // keep the comma inside the braces from splitting the macro argument.
    EXPECT_TRUE(sheet->horWires() == (List<HorWire*>{other, items.horWires.first()}));
}

TEST(LegacyItemListsKinds, SelectionReachesEveryKindAndNothingElse)
{
    Diagram diagram;
    Composite* const sheet = diagram.composite();
    ItemLists const items = itemListsOfEveryKind(sheet);
    attachItems(items);
    // Listed on the same sheet but not in the set, so it must stay unselected.
    Constant* const other = sheet->newConstant();
    other->addToComposite();
    setItemsSelected(items, true);
    EXPECT_EQ(itemListsSelection(items), std::vector<bool>(9, true));
    EXPECT_FALSE(other->isSelected());
    setItemsSelected(items, false);
    EXPECT_EQ(itemListsSelection(items), std::vector<bool>(9, false));
}

// A set with the item of kind `first` from one sheet and the item of kind `second` from another;
// the kinds are counted in the set's tuple order.
struct CompositeOfCase {
    // Kind numbers run from 0 for elements to 8 for comment labels, in the order of the cases in
    // itemListsAddKind().
    int first;
    int second;
    // Whether the answer is the second item's sheet; within one list the first item counts.
    bool second_wins;
};

class LegacyCompositeOf : public testing::TestWithParam<CompositeOfCase> {};

// Appends the item of kind `kind` (in tuple order) of `all` to its list in `into`.
void itemListsAddKind(ItemLists& into, ItemLists const& all, int kind)
{
    // The numbering must match the tuple order of ItemLists, since the expected winners depend on
    // it. Any number outside 0 to 7 counts as a comment label.
    switch (kind) {
    case 0: into.elements.append(all.elements.first()); break;
    case 1: into.constants.append(all.constants.first()); break;
    case 2: into.horWires.append(all.horWires.first()); break;
    case 3: into.verWires.append(all.verWires.first()); break;
    case 4: into.horWireLabels.append(all.horWireLabels.first()); break;
    case 5: into.verWireLabels.append(all.verWireLabels.first()); break;
    case 6: into.inputAddresses.append(all.inputAddresses.first()); break;
    case 7: into.outputAddresses.append(all.outputAddresses.first()); break;
    default: into.commentLabels.append(all.commentLabels.first()); break;
    }
}

TEST_P(LegacyCompositeOf, LastNonEmptyListOfTheTupleWins)
{
    Diagram diagram;
    Composite* const one = diagram.composite();
    // A second sheet on the same diagram; declared after it, so it is destroyed first.
    Composite other(&diagram);
    ItemLists const fromOne = itemListsOfEveryKind(one);
    ItemLists const fromOther = itemListsOfEveryKind(&other);
    // attachItems() takes no sheet: the items go to the sheet that made them.
    attachItems(fromOne);
    attachItems(fromOther);
    ItemLists items;
    // The item of the first sheet is added first, which matters when both kinds are equal, as it
    // then heads the shared list.
    itemListsAddKind(items, fromOne, GetParam().first);
    itemListsAddKind(items, fromOther, GetParam().second);
    EXPECT_EQ(compositeOf(items), GetParam().second_wins ? &other : one);
}

// With different kinds the higher number wins: {0, 8} gives the second sheet and {8, 0} the first.
// In {1, 1} both constants share a list and the first of them decides.
INSTANTIATE_TEST_SUITE_P(Kinds, LegacyCompositeOf,
    testing::Values(CompositeOfCase{0, 8, true}, CompositeOfCase{8, 0, false}, CompositeOfCase{0, 1, true},
        CompositeOfCase{6, 7, true}, CompositeOfCase{7, 6, false}, CompositeOfCase{2, 3, true},
        CompositeOfCase{5, 4, false}, CompositeOfCase{3, 6, true}, CompositeOfCase{1, 1, false}));

TEST(LegacyCompositeOfEmpty, SetWithoutItemsHasNoComposite)
{
    // With every list empty there is no item to ask for a sheet, and the answer is null.
    EXPECT_EQ(compositeOf(ItemLists()), nullptr);
}

} // namespace
