#include "EditorTest.h"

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
    EXPECT_EQ(AbstractWire::collectNetLabels(v), (QVector<AbstractComponent*>{v, onV1, onV2, h, onH}));
}

} // namespace
