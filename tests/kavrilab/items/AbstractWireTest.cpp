/*
 * Checks how a wire finds the wires and labels of its net. A group is what links between
 * horizontal and vertical wires join, walked from the wire asked; a net is wider and takes in the
 * groups that carry the same label text. The fixture WireNetQueries builds three groups with one
 * name, so that tests can tell queries on the group from queries on the net, and both from those
 * that look at horizontal wires alone.
 */
#include "EditorTest.h"

#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"
#include "settings/ItemCounter.h"

#include <memory>

namespace {

class AbstractWireTest : public EditorTest {};

TEST_F(AbstractWireTest, LonelyWireIsItsOwnGroup)
{
    auto* h = addHorWire(scene(), 0);
    auto* label = addHorWireLabel(scene(), h, 0, 0);
    EXPECT_EQ(AbstractWire::collectNetWires(h), QVector<AbstractWire*>{h});
    EXPECT_EQ(AbstractWire::collectNetLabels(h), (QVector<AbstractComponent*>{h, label}));
}

TEST_F(AbstractWireTest, GroupIsWalkedBreadthFirstInLinkOrder)
{
    auto* h1 = addHorWire(scene(), 0);
    auto* h2 = addHorWire(scene(), 0);
    auto* h3 = addHorWire(scene(), 0);
    auto* v1 = addVerWire(scene(), 0);
    auto* v2 = addVerWire(scene(), 0);
    v1->linkWire(h1);
    v1->linkWire(h2);
    v2->linkWire(h2);
    v2->linkWire(h3);
    // From h1 the walk goes through v1 to h2 and through v2 to h3; from v2 it gives h2 and h3
    // before v1 and h1, which lie further out.
    EXPECT_EQ(AbstractWire::collectNetWires(h1), (QVector<AbstractWire*>{h1, v1, h2, v2, h3}));
    EXPECT_EQ(AbstractWire::collectNetWires(v2), (QVector<AbstractWire*>{v2, h2, h3, v1, h1}));
}

TEST_F(AbstractWireTest, ClosedLoopListsEveryWireOnce)
{
    auto* h1 = addHorWire(scene(), 0);
    auto* h2 = addHorWire(scene(), 0);
    auto* v1 = addVerWire(scene(), 0);
    auto* v2 = addVerWire(scene(), 0);
    v1->linkWire(h1);
    v1->linkWire(h2);
    v2->linkWire(h1);
    v2->linkWire(h2);
    // h2 can be reached through v1 and v2, and the loop leads back to h1, so wires already found
    // have to be skipped, or the walk would not end.
    EXPECT_EQ(AbstractWire::collectNetWires(h1), (QVector<AbstractWire*>{h1, v1, v2, h2}));
}

TEST_F(AbstractWireTest, LabelsFollowTheirOwnWire)
{
    auto* h = addHorWire(scene(), 0);
    auto* v = addVerWire(scene(), 0);
    v->linkWire(h);
    auto* onH = addHorWireLabel(scene(), h, 0, 0);
    auto* onV1 = addVerWireLabel(scene(), v, 0, 0);
    auto* onV2 = addVerWireLabel(scene(), v, 0, 0);
    // Each wire is followed directly by its own labels, in the order they were added, while
    // netLabels() lists the wires first and the labels after them.
    EXPECT_EQ(AbstractWire::collectNetLabels(v), (QVector<AbstractComponent*>{v, onV1, onV2, h, onH}));
}

// Two groups named "n": a horizontal wire with a label joined to a vertical wire, and a second
// horizontal wire labelled alone; a third group carries "n" only on a vertical wire.
class WireNetQueries : public AbstractWireTest {
protected:
    void SetUp() override
    {
        AbstractWireTest::SetUp();
        first = addHorWire(scene(), 13);
        // Joined to first, so the two form one group; second and verticalOnly are linked to
        // nothing and share just the name.
        joint = addVerWire(scene(), 26, {first});
        firstLabel = addHorWireLabel(scene(), first, 39, 13, "n");
        jointLabel = addVerWireLabel(scene(), joint, 26, 0, "n");
        second = addHorWire(scene(), 65);
        secondLabel = addHorWireLabel(scene(), second, 39, 65, "n");
        verticalOnly = addVerWire(scene(), 390);
        addVerWireLabel(scene(), verticalOnly, 390, 0, "n");
    }

    HorWire* first = nullptr;
    VerWire* joint = nullptr;
    HorWire* second = nullptr;
    VerWire* verticalOnly = nullptr;
    HorWireLabel* firstLabel = nullptr;
    VerWireLabel* jointLabel = nullptr;
    HorWireLabel* secondLabel = nullptr;
};

TEST_F(WireNetQueries, TheNetReachesEveryGroupOfTheName)
{
    EXPECT_EQ(first->netName(), QString("n"));
    EXPECT_TRUE(verticalOnly->hasNetName());
    // The wire asked is not put first, unlike in collectNetWires().
    EXPECT_EQ(first->netWires(), (QVector<AbstractWire*>{verticalOnly, first, joint, second}));
    EXPECT_EQ(first->netHorWires(), (QVector<HorWire*>{first, second}));
    EXPECT_EQ(first->netLabels(), (QVector<AbstractComponent*>{verticalOnly, first, joint, second,
                                                               verticalOnly->labels()[0], firstLabel,
                                                               jointLabel, secondLabel}));
    // Stops at the group of first; the next query spans the net but leaves out labels on vertical
    // wires, so jointLabel is missing there.
    EXPECT_EQ(first->subnetLabels(), (QVector<AbstractWireLabel*>{firstLabel, jointLabel}));
    EXPECT_EQ(first->netHorWireLabels(), (QVector<AbstractWireLabel*>{firstLabel, secondLabel}));
}

TEST_F(WireNetQueries, OtherPartsCountOnlyThroughHorizontalWires)
{
    EXPECT_TRUE(first->hasOtherNetParts());
    EXPECT_TRUE(second->hasOtherNetParts());
    // With second renamed, verticalOnly still carries n, but a group without a horizontal wire
    // does not count as another part.
    secondLabel->setText("m");
    EXPECT_FALSE(first->hasOtherNetParts());
    EXPECT_FALSE(verticalOnly->netWires().contains(second));
}

TEST_F(WireNetQueries, LabelsOnVerticalWiresDoNotNameTheNet)
{
    VerWire* v = addVerWire(scene(), 650);
    addVerWireLabel(scene(), v, 650, 0, "alone");
    // verticalOnly has a name because its n also stands on horizontal wires; the text used here
    // stands on none.
    EXPECT_EQ(v->netName(), QString());
    EXPECT_FALSE(v->hasNetName());
}

TEST_F(WireNetQueries, SelectingTheNetReachesEveryGroup)
{
    first->setNetSelected(true);
    EXPECT_TRUE(second->selectionState());
    EXPECT_TRUE(secondLabel->selectionState());
    EXPECT_TRUE(verticalOnly->selectionState());
    first->setNetSelected(false);
    // Selecting one wire takes its label along but not the other groups, unlike setNetSelected().
    second->setSelectionState(true);
    EXPECT_FALSE(first->selectionState());
    EXPECT_TRUE(secondLabel->selectionState());
}

TEST_F(AbstractWireTest, TheLiveWiresAreCountedPerKind)
{
    // Later counts are compared with these starting values, so wires that are already alive do not
    // disturb the test.
    int const horizontal = ItemCounter<HorWire>::liveCount();
    int const vertical = ItemCounter<VerWire>::liveCount();
    auto h = std::make_unique<HorWire>(scene());
    auto v = std::make_unique<VerWire>(scene());
    auto w = std::make_unique<VerWire>(scene());
    EXPECT_EQ(ItemCounter<HorWire>::liveCount(), horizontal + 1);
    EXPECT_EQ(ItemCounter<VerWire>::liveCount(), vertical + 2);
    v.reset();
    h.reset();
    EXPECT_EQ(ItemCounter<HorWire>::liveCount(), horizontal);
    EXPECT_EQ(ItemCounter<VerWire>::liveCount(), vertical + 1);
}

} // namespace
