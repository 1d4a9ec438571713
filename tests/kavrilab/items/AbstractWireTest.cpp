#include "EditorTest.h"

namespace {

class AbstractWireTest : public EditorTest {};

TEST_F(AbstractWireTest, LonelyWireIsItsOwnGroup)
{
    auto* h = addFake<FakeHorWire>(scene(), 0, 0);
    auto* label = addFake<FakeHorWireLabel>(scene(), 0, 0);
    h->labelList.set({label});
    EXPECT_EQ(AbstractWire::collectNetWires(h), QVector<AbstractWire*>{h});
    EXPECT_EQ(AbstractWire::collectNetLabels(h), (QVector<AbstractComponent*>{h, label}));
}

TEST_F(AbstractWireTest, GroupIsWalkedBreadthFirstInLinkOrder)
{
    auto* h1 = addFake<FakeHorWire>(scene(), 0, 0);
    auto* h2 = addFake<FakeHorWire>(scene(), 0, 0);
    auto* h3 = addFake<FakeHorWire>(scene(), 0, 0);
    auto* v1 = addFake<FakeVerWire>(scene(), 0, 0);
    auto* v2 = addFake<FakeVerWire>(scene(), 0, 0);
    v1->join(h1);
    v1->join(h2);
    v2->join(h2);
    v2->join(h3);
    EXPECT_EQ(AbstractWire::collectNetWires(h1), (QVector<AbstractWire*>{h1, v1, h2, v2, h3}));
    EXPECT_EQ(AbstractWire::collectNetWires(v2), (QVector<AbstractWire*>{v2, h2, h3, v1, h1}));
}

TEST_F(AbstractWireTest, ClosedLoopListsEveryWireOnce)
{
    auto* h1 = addFake<FakeHorWire>(scene(), 0, 0);
    auto* h2 = addFake<FakeHorWire>(scene(), 0, 0);
    auto* v1 = addFake<FakeVerWire>(scene(), 0, 0);
    auto* v2 = addFake<FakeVerWire>(scene(), 0, 0);
    v1->join(h1);
    v1->join(h2);
    v2->join(h1);
    v2->join(h2);
    EXPECT_EQ(AbstractWire::collectNetWires(h1), (QVector<AbstractWire*>{h1, v1, v2, h2}));
}

TEST_F(AbstractWireTest, LabelsFollowTheirOwnWire)
{
    auto* h = addFake<FakeHorWire>(scene(), 0, 0);
    auto* v = addFake<FakeVerWire>(scene(), 0, 0);
    auto* onH = addFake<FakeHorWireLabel>(scene(), 0, 0);
    auto* onV1 = addFake<FakeVerWireLabel>(scene(), 0, 0);
    auto* onV2 = addFake<FakeVerWireLabel>(scene(), 0, 0);
    v->join(h);
    h->labelList.set({onH});
    v->labelList.set({onV1, onV2});
    EXPECT_EQ(AbstractWire::collectNetLabels(v), (QVector<AbstractComponent*>{v, onV1, onV2, h, onH}));
}

} // namespace
