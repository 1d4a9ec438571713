/*
 * Applies one operation to a mixed set of items, list by list. Attaching, detaching, selecting and
 * deleting share one walk over the nine lists, while compositeOf() goes through them in an order
 * of its own. The set itself is not changed by any of them.
 */
#include "lgcykfd/model/ItemLists.h"

#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

namespace LegacyKfd {

namespace {

// Applies `f` to every list of the set in kind order.
template <class Lists, class F>
void forEachKind(Lists& items, F&& f)
{
    f(items.elements);
    f(items.constants);
    f(items.inputAddresses);
    f(items.outputAddresses);
    f(items.horWires);
    f(items.verWires);
    f(items.horWireLabels);
    f(items.verWireLabels);
    f(items.commentLabels);
}

} // namespace

void attachItems(ItemLists const& items)
{
    forEachKind(items, [](auto const& list) {
        for (auto* item : list)
            item->addToComposite();
    });
}

void detachItems(ItemLists const& items)
{
    // Removal may change a list of the composite that shares its nodes with this one; List then
    // copies the nodes before changing them, so this loop keeps walking the old contents.
    forEachKind(items, [](auto const& list) {
        for (auto* item : list)
            item->removeFromComposite();
    });
}

void setItemsSelected(ItemLists const& items, bool selected)
{
    forEachKind(items, [selected](auto const& list) {
        for (auto* item : list)
            item->setSelected(selected);
    });
}

void deleteItems(ItemLists& items)
{
    forEachKind(items, [](auto const& list) {
        for (auto* item : list)
            delete item;
    });
}

Composite* compositeOf(ItemLists const& items)
{
    Composite* composite = nullptr;
    // Later lists overwrite earlier ones: with one element and one comment in the set, the
    // comment's composite is returned.
    auto take = [&composite](auto const& list) {
        if (!list.isEmpty())
            composite = list.first()->composite();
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
    return composite;
}

} // namespace LegacyKfd
