/*
 * Checks single items and the sheet that holds them, without a diagram: defaults, positions, pins,
 * constant kinds, change notifications and ownership. Items are either built in place with a
 * pointer to their sheet or made by the sheet's factories, and the sheet lists and deletes them
 * only once addToComposite() has been called. Probes are set up after the starting values, so they
 * count just the changes that follow.
 */
#include "CellProbe.h"

#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace LegacyKfd;

namespace {

// The index is not checked and must be below the size of the list.
template <class T>
T at(List<T> const& list, int index)
{
    return *std::next(list.begin(), index);
}

TEST(LegacyItems, NewCommentLabelHasTheDefaults)
{
    Composite sheet(nullptr);
    CommentLabel comment(&sheet);
    EXPECT_EQ(comment.x(), 0);
    EXPECT_EQ(comment.y(), 0);
    EXPECT_EQ(comment.width(), 260u);
    EXPECT_EQ(comment.height(), 195u);
    EXPECT_FALSE(comment.isSelected());
    CommentLabelProperties const p = comment.properties();
    EXPECT_EQ(p.text, QString::fromUtf8("Текст"));
    EXPECT_TRUE(p.fontFamily.isNull());
    EXPECT_EQ(p.fontPixelSize, 16);
    EXPECT_EQ(p.textColor, 0xff3f3f3fu);
    EXPECT_EQ(p.outlineColor, 0xffff5500u);
    EXPECT_EQ(p.fillColor, 0xffffffdfu);
    EXPECT_TRUE(p.outline);
    EXPECT_TRUE(p.fill);
    EXPECT_EQ(p.alignment, 0);
}

TEST(LegacyItems, CommentPropertiesNotifyOnlyOnADifference)
{
    Composite sheet(nullptr);
    CommentLabel comment(&sheet);
    CellProbe probe([&] { comment.properties(); });
    // Writing back equal values must stay silent, while a change of one field below gives one
    // notification for the whole set.
    comment.setProperties(comment.properties());
    EXPECT_EQ(probe.notifications(), 0);
    CommentLabelProperties changed = comment.properties();
    changed.fill = false;
    comment.setProperties(changed);
    EXPECT_EQ(probe.notifications(), 1);
    EXPECT_FALSE(comment.properties().fill);
}

// The coordinates notify separately: x is set to 5 again and stays silent, while y goes from 6 to
// 9.
TEST(LegacyItems, SetPosNotifiesOnlyTheChangedCoordinate)
{
    Composite sheet(nullptr);
    Constant constant(&sheet);
    constant.setPos(5, 6);
    CellProbe xProbe([&] { constant.x(); });
    CellProbe yProbe([&] { constant.y(); });
    constant.setPos(5, 9);
    EXPECT_EQ(xProbe.notifications(), 0);
    EXPECT_EQ(yProbe.notifications(), 1);
}

struct ConstantKindCase {
    unsigned int dbId;
    int kind;
    bool fromDatabase;
};

class LegacyConstantKind : public testing::TestWithParam<ConstantKindCase> {};

TEST_P(LegacyConstantKind, FollowsTheDatabaseId)
{
    Composite sheet(nullptr);
    Constant constant(&sheet);
    constant.setDbId(GetParam().dbId);
    EXPECT_EQ(constant.kind(), GetParam().kind);
    EXPECT_EQ(constant.isFromDatabase(), GetParam().fromDatabase);
}

// The four highest ids count down through the kinds 0 to 3, as in 0xFFFFFFFF - 0xFFFFFFFD = 2. Ids
// from 0xFFFFFFFB down to 0 belong to the database and also read as kind 0, so the kind alone does
// not tell the two apart.
INSTANTIATE_TEST_SUITE_P(Ids, LegacyConstantKind,
    testing::Values(ConstantKindCase{0xFFFFFFFFu, 0, false}, ConstantKindCase{0xFFFFFFFEu, 1, false},
        ConstantKindCase{0xFFFFFFFDu, 2, false}, ConstantKindCase{0xFFFFFFFCu, 3, false},
        ConstantKindCase{0xFFFFFFFBu, 0, true}, ConstantKindCase{5, 0, true}, ConstantKindCase{0, 0, true}));

TEST(LegacyItems, TerminalDefaultsAndKindIds)
{
    Composite sheet(nullptr);
    EXPECT_EQ(Constant(&sheet).dbId(), 0xFFFFFFFFu);
    EXPECT_EQ(InputAddress(&sheet).dbId(), 0u);
    EXPECT_EQ(OutputAddress(&sheet).dbId(), 0u);
    for (int kind = 0; kind <= 3; ++kind)
        EXPECT_EQ(Constant::kindFromDbId(Constant::dbIdFromKind(kind)), kind);
    // A kind outside 0 to 3 gives -1, which has the same bits as a new constant's id, 0xFFFFFFFF.
    EXPECT_EQ(Constant::dbIdFromKind(7), -1);
}

// Pin rows start 39 below the element's top and are 26 apart, so input 2 is at 200 + 39 + 2 * 26 =
// 291. Inputs stand 13 left of the element, at 87, and outputs 13 right of its width, at 100 + 60
// + 13 = 173.
TEST(LegacyItems, PinPositionsFollowTheElement)
{
    Composite sheet(nullptr);
    Element element(12, 3, 2, 60, &sheet);
    element.setPos(100, 200);
    ElementIn* const input0 = at(element.inputs(), 0);
    ElementIn* const input2 = at(element.inputs(), 2);
    ElementOut* const output1 = at(element.outputs(), 1);
    EXPECT_EQ(input0->x(), 87);
    EXPECT_EQ(input0->y(), 239);
    EXPECT_EQ(input2->x(), 87);
    EXPECT_EQ(input2->y(), 291);
    EXPECT_EQ(input2->index(), 2);
    EXPECT_EQ(output1->x(), 173);
    EXPECT_EQ(output1->y(), 265);
    EXPECT_EQ(output1->xOffset(), 73);
    EXPECT_EQ(ElementIn::xOffset(), -13);
    EXPECT_EQ(input2->element(), &element);

    // A pin's position derives from its element, so moving the element has to reach a reader of
    // the pin's x: 120 + 60 + 13 = 193.
    CellProbe probe([&] { output1->x(); });
    element.setPos(120, 200);
    EXPECT_EQ(probe.notifications(), 1);
    EXPECT_EQ(output1->x(), 193);
}

TEST(LegacyItems, ElementOwnsItsPins)
{
    Composite sheet(nullptr);
    Element element(3, 3, 1, 40, &sheet);
    EXPECT_EQ(element.inputCount(), 3);
    EXPECT_EQ(element.outputCount(), 1);
    // The larger of the two counts, which is 0 for an element without pins.
    EXPECT_EQ(element.maxPinCount(), 3);
    EXPECT_EQ(Element(43, 0, 0, 40, &sheet).maxPinCount(), 0);
}

TEST(LegacySheet, ListsAppendWithoutDuplicateCheckAndRemoveEveryOccurrence)
{
    Composite sheet(nullptr);
    Constant* const constant = sheet.newConstant();
    Constant* const other = sheet.newConstant();
    CellProbe probe([&] { sheet.constants(); });
    constant->addToComposite();
    constant->addToComposite();
    EXPECT_EQ(sheet.constants().size(), 2);
    // Two additions with no reading of the probe between them count as one notification.
    EXPECT_EQ(probe.notifications(), 1);

    // A list taken from the sheet is a value of its own, so the later addition does not show in
    // it.
    List<Constant*> const before = sheet.constants();
    other->addToComposite();
    EXPECT_EQ(before.size(), 2);
    EXPECT_EQ(sheet.constants().size(), 3);

    // One call takes out both entries of the pointer.
    constant->removeFromComposite();
    EXPECT_EQ(sheet.constants(), (List<Constant*>{other}));
    // Drops what the changes above have left in the probe, so that the next count belongs to the
    // second removal alone. That removal finds nothing to take out and notifies all the same.
    probe.notifications();
    constant->removeFromComposite();
    EXPECT_EQ(probe.notifications(), 1);
    EXPECT_EQ(sheet.constants().size(), 1);
    // Not listed any more, so the sheet does not delete it.
    delete constant;
}

TEST(LegacySheet, SizeNotifiesOnlyOnAChange)
{
    Composite sheet(nullptr);
    // Fixes the starting width, so the test does not depend on the default of a sheet without a
    // diagram.
    sheet.setWidth(3000);
    CellProbe probe([&] { sheet.width(); });
    sheet.setWidth(3000);
    EXPECT_EQ(probe.notifications(), 0);
    sheet.setWidth(2000);
    EXPECT_EQ(probe.notifications(), 1);
}

TEST(LegacySheet, ClearSelectionDeselectsEveryKind)
{
    Composite sheet(nullptr);
    Element* const element = sheet.newElement(3, 2, 1, 40);
    CommentLabel* const comment = sheet.newCommentLabel();
    element->addToComposite();
    comment->addToComposite();
    element->setSelected(true);
    comment->setSelected(true);
    sheet.clearSelection();
    EXPECT_FALSE(element->isSelected());
    EXPECT_FALSE(comment->isSelected());
}

// The inner block ends the sheet's life before the orphan is read and deleted, so neither dbId()
// nor the destructor of an unlisted item may use the sheet.
TEST(LegacySheet, ItemNeverAddedIsNotDeletedBySheet)
{
    Constant* orphan = nullptr;
    {
        Composite sheet(nullptr);
        orphan = sheet.newConstant();
        sheet.newElement(3, 2, 1, 40)->addToComposite();
    }
    // The sheet is gone; the item it made but never listed is still the caller's.
    EXPECT_EQ(orphan->dbId(), 0xFFFFFFFFu);
    delete orphan;
}

} // namespace
