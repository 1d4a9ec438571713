/*
 * Exercises a vertical wire on its own and together with the horizontal wires and labels it meets.
 * Joins come in two strengths: adding a wire changes only the vertical wire's list and its
 * junction nodes, while linking also enters the vertical wire in the horizontal wire's list.
 * Several tests depend on this difference, because taking a wire out of the scene or unlinking by
 * a filter clears the far side and keeps the near one, so that the same joins can be restored. The
 * rest covers extent, cloning, hashing, labels and the shortening of the drawn line at corners.
 */
#include "WireTest.h"

#include "items/CloningMap.h"
#include "items/GraphicsNode.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

class VerWireTest : public WireTest {};

TEST_F(VerWireTest, NewWireHasNoExtentAndNoJunctions)
{
    VerWire v(scene());
    // QGraphicsItem::UserType is 65536, so this is UserType + 6.
    EXPECT_EQ(v.type(), 65542);
    EXPECT_EQ(v.zValue(), 870);
    EXPECT_EQ(v.startCoordinate(), 0);
    EXPECT_EQ(v.endCoordinate(), 0);
    EXPECT_EQ(v.cornerInset(), 0.0);
    EXPECT_FALSE(v.hasStartInset());
    EXPECT_FALSE(v.hasEndInset());
    // A wire without joins does not count as dangling; the next test shows that exactly one join
    // does.
    EXPECT_FALSE(v.isDangling());
    EXPECT_TRUE(v.nodes().isEmpty());
}

TEST_F(VerWireTest, ExtentRunsFromTheTopToTheBottomWire)
{
    // The lower wire is joined first, so top and bottom have to come from the heights and not from
    // the list order.
    HorWire* low = addHorWire(scene(), 52);
    HorWire* high = addHorWire(scene(), 13);
    VerWire* v = addVerWire(scene(), 39, {low, high});
    EXPECT_EQ(v->startCoordinate(), 13);
    EXPECT_EQ(v->endCoordinate(), 52);
    EXPECT_EQ(QPoint(v->positionX(), v->positionY()), QPoint(39, 13));
    EXPECT_TRUE(v->isTopWire(high));
    EXPECT_TRUE(v->isBottomWire(low));
    EXPECT_FALSE(v->isDangling());
    v->unlinkWire(low);
    EXPECT_TRUE(v->isDangling());
    // The extent follows a joined wire that moves, with no call on the vertical wire.
    high->setCoordinate(26);
    EXPECT_EQ(v->endCoordinate(), 26);
}

// With equal heights the join order decides, so the two ends still get different wires.
TEST_F(VerWireTest, AtEqualHeightsTheFirstIsTopAndTheLastIsBottom)
{
    HorWire* first = addHorWire(scene(), 26);
    HorWire* last = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 39, {first, last});
    EXPECT_TRUE(v->isTopWire(first));
    EXPECT_FALSE(v->isTopWire(last));
    EXPECT_TRUE(v->isBottomWire(last));
    EXPECT_FALSE(v->isBottomWire(first));
}

TEST_F(VerWireTest, JoiningTwiceMakesTwoJunctionsAndOneRemovalTakesOne)
{
    HorWire* h = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 39);
    v->addWire(h);
    v->addWire(h);
    EXPECT_EQ(v->horWires(), (QVector<HorWire*>{h, h}));
    QVector<GraphicsNode*> const nodes = v->nodes();
    ASSERT_EQ(nodes.size(), 2);
    // Adding is one-sided: the horizontal wire does not learn of the join.
    EXPECT_TRUE(h->verWires().isEmpty());
    v->removeWire(h);
    EXPECT_EQ(v->horWires(), QVector<HorWire*>{h});
    // The first of the equal entries goes together with its own junction, so list and junctions
    // stay in step and the second node survives.
    EXPECT_EQ(v->nodes(), QVector<GraphicsNode*>{nodes[1]});
    v->removeWire(h);
    EXPECT_TRUE(v->nodes().isEmpty());
}

// In the order of joining, not of height, and unchanged by later joins.
TEST_F(VerWireTest, JoinedWiresComeAsASnapshotInJoinOrder)
{
    HorWire* lower = addHorWire(scene(), 91);
    HorWire* upper = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 39);
    v->linkWire(lower);
    v->linkWire(upper);
    // The returned list is a copy, so a caller can unlink wires while walking through it.
    QVector<HorWire*> const joined = v->joinedHorWires();
    EXPECT_EQ(joined, (QVector<HorWire*>{lower, upper}));
    v->unlinkWire(lower);
    EXPECT_EQ(joined, (QVector<HorWire*>{lower, upper}));
    EXPECT_EQ(v->joinedHorWires(), QVector<HorWire*>{upper});
}

TEST_F(VerWireTest, LinkingChangesBothSides)
{
    HorWire* h = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 39);
    v->linkWire(h);
    EXPECT_EQ(h->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(v->horWires(), QVector<HorWire*>{h});
    EXPECT_EQ(v->nodes().size(), 1);
    v->unlinkWire(h);
    EXPECT_TRUE(h->verWires().isEmpty());
    EXPECT_TRUE(v->horWires().isEmpty());
    EXPECT_TRUE(v->nodes().isEmpty());
}

TEST_F(VerWireTest, JunctionsEnterTheGraphicsSceneWithTheWire)
{
    HorWire* h = addHorWire(scene(), 26);
    // Held by a smart pointer because the wire is not in the scene yet and nothing else would
    // delete it.
    auto owned = std::make_unique<VerWire>(scene());
    owned->addWire(h);
    GraphicsNode* node = owned->nodes()[0];
    EXPECT_EQ(node->scene(), nullptr);
    // Above the 870 of the wire, so a junction is drawn over it.
    EXPECT_EQ(node->zValue(), 920);
    // The scene takes over ownership of its items, so the pointer has to let go first or the wire
    // would be deleted twice.
    VerWire* v = owned.release();
    v->addToScene();
    EXPECT_EQ(node->scene(), scene());
    HorWire* other = addHorWire(scene(), 52);
    // Once the wire is in the scene, a new junction enters it at the moment of joining.
    v->addWire(other);
    EXPECT_EQ(v->nodes()[1]->scene(), scene());
}

TEST_F(VerWireTest, TakenOutAndPutBackKeepsItsJunctions)
{
    HorWire* top = addHorWire(scene(), 26);
    HorWire* bottom = addHorWire(scene(), 78);
    VerWire* v = addVerWire(scene(), 39, {top, bottom});
    VerWireLabel* label = addVerWireLabel(scene(), v, 39, 52);
    QVector<GraphicsNode*> const nodes = v->nodes();

    // Removal takes the wire, its label and its junctions out of the scene and clears the entries
    // in the horizontal wires. The wire's own list and the node objects stay, and they are what
    // the return below works from.
    v->takeOutOfScene();
    EXPECT_EQ(scene()->wires(), (QVector<AbstractWire*>{top, bottom}));
    EXPECT_TRUE(scene()->wireLabels().isEmpty());
    EXPECT_EQ(nodes[0]->scene(), nullptr);
    EXPECT_EQ(nodes[1]->scene(), nullptr);
    EXPECT_TRUE(top->verWires().isEmpty());
    EXPECT_TRUE(bottom->verWires().isEmpty());
    EXPECT_EQ(v->horWires(), (QVector<HorWire*>{top, bottom}));
    EXPECT_EQ(v->nodes(), nodes);

    v->insertIntoScene();
    EXPECT_EQ(scene()->wires(), (QVector<AbstractWire*>{top, bottom, v}));
    EXPECT_EQ(scene()->wireLabels(), QVector<AbstractWireLabel*>{label});
    // The same node objects come back, so pointers to them held from before the removal remain
    // usable.
    EXPECT_EQ(v->nodes(), nodes);
    EXPECT_EQ(nodes[0]->scene(), scene());
    EXPECT_EQ(top->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(bottom->verWires(), QVector<VerWire*>{v});
}

TEST_F(VerWireTest, UnlinkAndRelinkKeepTheOwnListAndJunctions)
{
    HorWire* kept = addHorWire(scene(), 26);
    HorWire* dropped = addHorWire(scene(), 78);
    VerWire* v = addVerWire(scene(), 39, {kept, dropped});
    auto const accepted = [dropped](AbstractComponent* c) { return c == dropped; };
    // The result records where this wire stood in the list of each unlinked partner. Here that is
    // 0, its place in the dropped wire's list, and not 1, the dropped wire's place in this wire's
    // list.
    AbstractComponent::LinkPlaces const places = v->unlinkIf(accepted);
    EXPECT_EQ(places, AbstractComponent::LinkPlaces{0});
    EXPECT_TRUE(dropped->verWires().isEmpty());
    EXPECT_EQ(kept->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(v->horWires(), (QVector<HorWire*>{kept, dropped}));
    EXPECT_EQ(v->nodes().size(), 2);
    // Relinking takes the same filter and the places from the unlinking, so that each place meets
    // the partner it was recorded for.
    v->relinkIf(accepted, places);
    EXPECT_EQ(dropped->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(kept->verWires(), QVector<VerWire*>{v});
}

TEST_F(VerWireTest, CloneGetsFreshJunctionsForTheMappedJoinsOnly)
{
    HorWire* copied = addHorWire(scene(), 26);
    HorWire* leftBehind = addHorWire(scene(), 78);
    VerWire* v = addVerWire(scene(), 39, {copied, leftBehind});
    VerWireLabel* label = addVerWireLabel(scene(), v, 39, 52);

    CloningMap map;
    // Each clone enters itself in the map under its original. The second horizontal wire is
    // deliberately not cloned, so the map has no entry for it.
    std::unique_ptr<AbstractComponent> hCopy = copied->clone(map, scene());
    std::unique_ptr<AbstractComponent> labelCopy = label->clone(map, scene());
    std::unique_ptr<AbstractComponent> copy = v->clone(map, scene());
    auto* vCopy = dynamic_cast<VerWire*>(copy.get());
    ASSERT_NE(vCopy, nullptr);
    EXPECT_EQ(map.lookup<AbstractComponent>(v), vCopy);
    EXPECT_EQ(vCopy->coordinate(), 39);
    // Right after cloning, the copy still points to the original wires and has no junctions; it is
    // not usable as a separate wire until its pointers are mapped.
    EXPECT_EQ(vCopy->horWires(), (QVector<HorWire*>{copied, leftBehind}));
    EXPECT_TRUE(vCopy->nodes().isEmpty());

    // Has to follow the cloning of all partners, since it replaces each pointer by its copy from
    // the map. A join whose partner has no copy is dropped, and junctions are made for the
    // remaining ones.
    vCopy->mapPointers(map);
    auto* h = static_cast<HorWire*>(hCopy.get());
    EXPECT_EQ(vCopy->horWires(), QVector<HorWire*>{h});
    ASSERT_EQ(vCopy->nodes().size(), 1);
    EXPECT_EQ(vCopy->nodes()[0]->horWire(), h);
    EXPECT_EQ(vCopy->nodes()[0]->verWire(), vCopy);
    EXPECT_EQ(vCopy->labels(), QVector<VerWireLabel*>{static_cast<VerWireLabel*>(labelCopy.get())});
    EXPECT_EQ(v->nodes().size(), 2);
}

TEST_F(VerWireTest, HashCoversTheXAndLabelsOnly)
{
    VerWire* a = addVerWire(scene(), 39);
    VerWire* b = addVerWire(scene(), 39);
    VerWireLabel* first = addVerWireLabel(scene(), a, 39, 52, "x");
    VerWireLabel* second = addVerWireLabel(scene(), a, 39, 78, "x");
    // Both wires list the same two labels, in opposite order, to show that the order does not
    // enter the hash.
    b->addLabel(second);
    b->addLabel(first);
    QVector<QByteArray> parts{first->hash(), second->hash()};
    std::sort(parts.begin(), parts.end());
    // The hashed bytes are the x coordinate as a little-endian 32-bit number, 39 = 0x27, followed
    // by the label hashes in sorted order. The explicit length 4 is needed because the literal
    // contains zero bytes, at which a plain C string would end.
    QByteArray const bytes = QByteArray("\x27\x00\x00\x00", 4) + parts[0] + parts[1];
    EXPECT_EQ(a->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    EXPECT_EQ(b->hash(), a->hash());
    QByteArray const before = a->hash();
    HorWire* h = addHorWire(scene(), 26);
    // Neither a new join nor the movement of a joined wire changes the hash, so equal hashes do
    // not mean equal connections.
    a->linkWire(h);
    h->setCoordinate(13);
    EXPECT_EQ(a->hash(), before);
    a->setCoordinate(52);
    EXPECT_NE(a->hash(), before);
}

TEST_F(VerWireTest, PerpendicularWireListsOnlyThisWireWithoutJunction)
{
    VerWire* v = addVerWire(scene(), 39);
    // The caller owns the new wire. It already names this wire in its list, but this wire has
    // neither an entry nor a junction for it, and the scene does not list it.
    std::unique_ptr<AbstractWire> made = v->makePerpendicularWire();
    auto* h = dynamic_cast<HorWire*>(made.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(h->coordinate(), 0);
    EXPECT_EQ(h->graphicsScene(), scene());
    EXPECT_TRUE(v->horWires().isEmpty());
    EXPECT_TRUE(v->nodes().isEmpty());
    EXPECT_FALSE(scene()->wires().contains(h));
}

TEST_F(VerWireTest, NewLabelSitsOnTheWireAtTheNearestGridPointAlongIt)
{
    VerWire* v = addVerWire(scene(), 39);
    // The x of the point is ignored in favour of the wire's 39. The y of 46 is 6 away from the
    // grid point 52 and 7 away from 39, so it becomes 52.
    std::unique_ptr<AbstractWireLabel> label = v->createLabel(QPoint(10, 46));
    auto* made = dynamic_cast<VerWireLabel*>(label.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->wire(), v);
    EXPECT_EQ(QPoint(made->positionX(), made->positionY()), QPoint(39, 52));
    EXPECT_TRUE(v->labels().isEmpty());
    EXPECT_TRUE(scene()->wireLabels().isEmpty());
}

TEST_F(VerWireTest, LabelListEditsAreOneSided)
{
    VerWire* v = addVerWire(scene(), 39);
    // Made without a wire, so the list edits below are the only thing that connects the two.
    VerWireLabel* label = addVerWireLabel(scene(), nullptr, 39, 52);
    v->addLabel(label);
    EXPECT_EQ(v->labels(), QVector<VerWireLabel*>{label});
    // The qualified call reaches the base class version, which gives the same labels under their
    // base type.
    EXPECT_EQ(v->AbstractWire::labels(), QVector<AbstractWireLabel*>{label});
    v->removeLabel(label);
    EXPECT_TRUE(v->labels().isEmpty());
}

// The inset is the expected length cut off at a corner end, and it is reported even when no end is
// a corner.
struct VerInsetCase {
    char const* name;
    int length;
    bool topCorner;
    bool bottomCorner;
    double inset;
};

// The parameter interface is added separately because the fixture is already a GoogleTest test
// class; TestWithParam would bring in that base a second time.
class VerWireInset : public WireTest, public ::testing::WithParamInterface<VerInsetCase> {};

// A corner end is a horizontal wire that goes on to a pin on the right; any other end is a stub.
TEST_P(VerWireInset, HalvedInFloatingPointWhenBothEndsAreCorners)
{
    int const top = 26;
    int const bottom = top + GetParam().length;
    // The pin at x = 104 lies to the right of the vertical wire at 39, so the horizontal wire
    // continues past the join and forms a corner.
    HorWire* h1 = GetParam().topCorner ? wireWithPins(top, {{104, false}}) : addHorWire(scene(), top);
    HorWire* h2 = GetParam().bottomCorner ? wireWithPins(bottom, {{104, true}}) : addHorWire(scene(), bottom);
    VerWire* v = addVerWire(scene(), 39, {h1, h2});
    EXPECT_EQ(v->hasStartInset(), GetParam().topCorner);
    EXPECT_EQ(v->hasEndInset(), GetParam().bottomCorner);
    EXPECT_EQ(v->cornerInset(), GetParam().inset);
    EXPECT_EQ(v->startInset(), GetParam().inset);
    EXPECT_EQ(v->endInset(), GetParam().inset);
    // Only a corner end is shortened, although both inset getters return the value in any case.
    // For length 13 with two corners the line runs from 26 + 6.5 to 39 - 6.5, so it shrinks to the
    // single point 32.5.
    double const start = GetParam().topCorner ? top + GetParam().inset : top;
    double const end = GetParam().bottomCorner ? bottom - GetParam().inset : bottom;
    EXPECT_EQ(v->drawnLine(), QLineF(0, start, 0, end));
}

INSTANTIATE_TEST_SUITE_P(Table, VerWireInset,
                         ::testing::Values(VerInsetCase{"ShortWithTwoCorners", 13, true, true, 6.5},
                                           VerInsetCase{"LongWithTwoCorners", 26, true, true, 7.0},
                                           VerInsetCase{"ShortWithTopCorner", 5, true, false, 5.0},
                                           VerInsetCase{"ShortWithBottomCorner", 5, false, true, 5.0},
                                           VerInsetCase{"LongWithoutCorner", 26, false, false, 7.0}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(VerWireTest, AStubEndIsNoCorner)
{
    // The top wire hangs from this wire alone; the bottom one runs on to a pin.
    HorWire* stub = addHorWire(scene(), 26);
    HorWire* bottom = wireWithPins(78, {{104, false}});
    VerWire* v = addVerWire(scene(), 39, {stub, bottom});
    // Each end is judged on its own, so a corner at the bottom does not make the top one.
    EXPECT_FALSE(v->hasStartInset());
    EXPECT_TRUE(v->hasEndInset());
}

} // namespace
