/*
 * Tests the horizontal wire: the extent it derives from its pins and vertical wires, the ends and
 * joints it forms, how links are made and undone, and how it is cloned, hashed, labelled and
 * drawn. Parameterised fixtures run tables of link layouts, while HorWireTest and CornerStub build
 * single scenes by hand. A link has two sides: linkWire and connect set both, whereas addWire, add
 * and addLabel change the wire's own list alone. In a PinAt the first value is the x and the
 * second is true for a source.
 */
#include "WireTest.h"

#include "commands/UndoCommands.h"
#include "items/CloningMap.h"
#include "items/GraphicsNode.h"

#include "cells/FormulaCell.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

class HorWireTest : public WireTest {};

struct ExtentCase {
    char const* name;
    QVector<PinAt> pins;
    QVector<int> verWireXs;
    int start;
    int end;
};

class HorWireExtent : public WireTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(HorWireExtent, RunsFromTheLeftmostToTheRightmostLink)
{
    HorWire* h = wireWithPins(65, GetParam().pins);
    for (int x : GetParam().verWireXs)
        addVerWire(scene(), x, {h});
    EXPECT_EQ(h->startCoordinate(), GetParam().start);
    EXPECT_EQ(h->endCoordinate(), GetParam().end);
    EXPECT_EQ(QPoint(h->positionX(), h->positionY()), QPoint(GetParam().start, 65));
}

// Pins and vertical wires count together, in whatever order they were linked: wires at 52 then 13
// give 13 to 52. A link between the extremes changes nothing, as the wire at 52 between pins at 39
// and 78 shows. With no links both ends are 0.
INSTANTIATE_TEST_SUITE_P(
    Links, HorWireExtent,
    ::testing::Values(ExtentCase{"Nothing", {}, {}, 0, 0},
                      ExtentCase{"VerticalWiresOnly", {}, {52, 13}, 13, 52},
                      ExtentCase{"PinsOnly", {{104, false}, {26, true}}, {}, 26, 104},
                      ExtentCase{"WireBeyondThePins", {{26, true}, {104, false}}, {130}, 26, 130},
                      ExtentCase{"WireBeforeThePin", {{26, true}}, {0}, 0, 26},
                      ExtentCase{"WireBetweenThePins", {{39, true}, {78, false}}, {52}, 39, 78}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(HorWireTest, ExtentFollowsPinsAndWiresThatMove)
{
    AbstractPin* right = sinkAt(104, 65);
    HorWire* h = wireWithPins(65, {{26, true}});
    right->connect(h);
    // The end is read through a formula cell, so the test fails if a moved pin, a new link or a
    // moved vertical wire does not make the cell recalculate.
    Cells::FormulaCell<int> end([h] { return h->endCoordinate(); });
    EXPECT_EQ(end.get(), 104);
    // The expected 130 is 143 - 13, as the pin lies 13 left of its component's x.
    right->component()->setPosition(143, 26);
    EXPECT_EQ(end.get(), 130);
    VerWire* v = addVerWire(scene(), 156, {h});
    EXPECT_EQ(end.get(), 156);
    v->setCoordinate(169);
    EXPECT_EQ(end.get(), 169);
}

TEST_F(HorWireTest, NewWireHasNoExtentNoCornerAndIsNoStub)
{
    HorWire h(scene());
    EXPECT_EQ(h.type(), 65541);
    // A higher z value is painted on top in Qt, so 880 puts the wire beneath its junction nodes,
    // which have 920.
    EXPECT_EQ(h.zValue(), 880);
    EXPECT_EQ(h.startCoordinate(), 0);
    EXPECT_EQ(h.endCoordinate(), 0);
    EXPECT_EQ(h.startInset(), 0.0);
    EXPECT_EQ(h.endInset(), 0.0);
    EXPECT_FALSE(h.hasStartInset());
    EXPECT_FALSE(h.hasEndInset());
    EXPECT_FALSE(h.isDangling());
    EXPECT_FALSE(h.isPinJoint());
    EXPECT_FALSE(h.isZeroLengthPinLink());
}

TEST_F(HorWireTest, AStubHangsFromOneVerticalWireAndTouchesNothingElse)
{
    // Dangling takes exactly one vertical wire and no pin. The changes below break or restore one
    // of these two conditions at a time, so the answer has to follow the current links.
    HorWire* h = addHorWire(scene(), 65);
    addVerWire(scene(), 26, {h});
    EXPECT_TRUE(h->isDangling());
    VerWire* second = addVerWire(scene(), 52, {h});
    EXPECT_FALSE(h->isDangling());
    h->unlinkWire(second);
    EXPECT_TRUE(h->isDangling());
    sinkAt(26, 65)->connect(h);
    EXPECT_FALSE(h->isDangling());
}

struct EndCase {
    char const* name;
    QVector<PinAt> pins;
    QVector<int> verWireXs;
    // The vertical wire asked about.
    int asked;
    bool leftEnd;
    bool rightEnd;
};

class HorWireEnds : public WireTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HorWireEnds, EndWireTests)
{
    HorWire* h = wireWithPins(65, GetParam().pins);
    QVector<VerWire*> wires;
    for (int x : GetParam().verWireXs)
        wires.append(addVerWire(scene(), x, {h}));
    VerWire* v = wires[GetParam().asked];
    EXPECT_EQ(h->isLeftEndWire(v), GetParam().leftEnd);
    EXPECT_EQ(h->isRightEndWire(v), GetParam().rightEnd);
}

// A vertical wire with nothing beyond it on a side is the end there, and a lone one is both ends.
// At equal x the first linked is the left end and the last linked the right end. A lone pin at the
// wire's x decides by its kind: a sink makes the wire the left end, a source the right end. Once a
// second pin or wire joins in, a pin at the same x takes that end away, so the wire at 26 with
// sinks at 26 and 39 is neither.
INSTANTIATE_TEST_SUITE_P(
    Table, HorWireEnds,
    ::testing::Values(EndCase{"OnlyWire", {}, {52}, 0, true, true},
                      EndCase{"LeftmostOfTwo", {}, {13, 52}, 0, true, false},
                      EndCase{"RightmostOfTwo", {}, {13, 52}, 1, false, true},
                      EndCase{"FirstOfEqualXIsLeft", {}, {26, 26}, 0, true, false},
                      EndCase{"LastOfEqualXIsRight", {}, {26, 26}, 1, false, true},
                      EndCase{"PinsRightOfTheWire", {{39, false}}, {26}, 0, true, false},
                      EndCase{"PinsLeftOfTheWire", {{13, true}}, {26}, 0, false, true},
                      EndCase{"LoneSinkAtTheWire", {{26, false}}, {26}, 0, true, false},
                      EndCase{"LoneSourceAtTheWire", {{26, true}}, {26}, 0, false, true},
                      EndCase{"SinkAtTheWireWithASecondWire", {{26, false}}, {26, 52}, 0, false, false},
                      EndCase{"SourceAtTheWireWithASecondWire", {{52, true}}, {26, 52}, 1, false, false},
                      EndCase{"TwoSinksOneAtTheWire", {{26, false}, {39, false}}, {26}, 0, false, false},
                      EndCase{"SourceAndSinkAtTheWire", {{26, true}, {26, false}}, {26}, 0, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

// A zero-length pin link is one source and one sink at the same point, while a pin joint is two or
// more pins of whatever kind there. Two sinks at 26 are therefore a joint but no link. A vertical
// wire or a label on the wire makes both false.
struct JointCase {
    char const* name;
    QVector<PinAt> pins;
    bool verWire;
    bool label;
    bool zeroLengthPinLink;
    bool pinJoint;
};

class HorWireJoints : public WireTest, public ::testing::WithParamInterface<JointCase> {};

TEST_P(HorWireJoints, DirectJointsOfPins)
{
    HorWire* h = wireWithPins(65, GetParam().pins);
    if (GetParam().verWire)
        addVerWire(scene(), 26, {h});
    if (GetParam().label)
        addHorWireLabel(scene(), h, 26, 65);
    EXPECT_EQ(h->isZeroLengthPinLink(), GetParam().zeroLengthPinLink);
    EXPECT_EQ(h->isPinJoint(), GetParam().pinJoint);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HorWireJoints,
    ::testing::Values(
        JointCase{"SourceAndSinkAtOnePoint", {{26, true}, {26, false}}, false, false, true, true},
        JointCase{"SourceAndSinkApart", {{26, true}, {52, false}}, false, false, false, false},
        JointCase{"TwoSinksAtOnePoint", {{26, false}, {26, false}}, false, false, false, true},
        JointCase{"SourceAndTwoSinks", {{26, true}, {26, false}, {26, false}}, false, false, false, true},
        JointCase{"TwoSources", {{26, true}, {26, true}}, false, false, false, true},
        JointCase{"OnePin", {{26, true}}, false, false, false, false},
        JointCase{"NoPins", {}, false, false, false, false},
        JointCase{"WithAVerticalWire", {{26, true}, {26, false}}, true, false, false, false},
        JointCase{"WithALabel", {{26, true}, {26, false}}, false, true, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(HorWireTest, PinJointWithCountsTheAcceptedPins)
{
    AbstractPin* a = sourceAt(26, 65);
    AbstractPin* b = sinkAt(26, 65);
    HorWire* h = addHorWire(scene(), 65);
    a->connect(h);
    b->connect(h);
    // Both pins meet at one point, but the predicate accepts a alone, and one pin makes no joint.
    EXPECT_FALSE(h->isPinJointWith([a](AbstractPin* p) { return p == a; }));
    EXPECT_TRUE(h->isPinJointWith([a, b](AbstractPin* p) { return p == a || p == b; }));
}

struct CountCase {
    char const* name;
    QVector<PinAt> pins;
    bool source;
    bool singleSource;
    bool sink;
    bool singleSink;
    bool singlePin;
    bool severalPins;
};

class HorWirePinCounts : public WireTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(HorWirePinCounts, SourcesAndSinks)
{
    HorWire* h = wireWithPins(65, GetParam().pins);
    EXPECT_EQ(h->hasPins(), !GetParam().pins.isEmpty());
    EXPECT_EQ(h->hasSource(), GetParam().source);
    EXPECT_EQ(h->hasSingleSource(), GetParam().singleSource);
    EXPECT_EQ(h->hasSink(), GetParam().sink);
    EXPECT_EQ(h->hasSingleSink(), GetParam().singleSink);
    EXPECT_EQ(h->hasSinglePin(), GetParam().singlePin);
    EXPECT_EQ(h->hasSeveralPins(), GetParam().severalPins);
}

// Single means exactly one of that kind, regardless of the others: with two sinks and a source,
// hasSingleSource is true while hasSingleSink and hasSinglePin are false.
INSTANTIATE_TEST_SUITE_P(
    Table, HorWirePinCounts,
    ::testing::Values(CountCase{"None", {}, false, false, false, false, false, false},
                      CountCase{"OneSource", {{26, true}}, true, true, false, false, true, false},
                      CountCase{
                          "TwoSources", {{26, true}, {52, true}}, true, false, false, false, false, true},
                      CountCase{"TwoSinksAndASource",
                                {{26, false}, {39, false}, {52, true}},
                                true,
                                true,
                                true,
                                false,
                                false,
                                true},
                      CountCase{"OneSink", {{26, false}}, false, false, true, true, true, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(HorWireTest, LinkingChangesBothSidesAndMakesOneJunction)
{
    HorWire* h = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 13);
    h->linkWire(v);
    EXPECT_EQ(h->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(v->horWires(), QVector<HorWire*>{h});
    ASSERT_EQ(v->nodes().size(), 1);
    GraphicsNode* node = v->nodes()[0];
    EXPECT_EQ(node->horWire(), h);
    EXPECT_EQ(node->verWire(), v);
    EXPECT_EQ(node->scene(), scene());
    EXPECT_EQ(node->zValue(), 920);
    // The junction, which the vertical wire holds in nodes(), has to go with the link, or a node
    // would remain where the wires are no longer joined.
    h->unlinkWire(v);
    EXPECT_TRUE(h->verWires().isEmpty());
    EXPECT_TRUE(v->horWires().isEmpty());
    EXPECT_TRUE(v->nodes().isEmpty());
}

TEST_F(HorWireTest, OneSidedEditsChangeOnlyTheWireCalled)
{
    HorWire* h = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 13);
    // addWire is half of linkWire: h lists v, but v knows nothing of h and gets no junction. A
    // caller has to bring the other side into line itself.
    h->addWire(v);
    EXPECT_EQ(h->verWires(), QVector<VerWire*>{v});
    EXPECT_TRUE(v->horWires().isEmpty());
    EXPECT_TRUE(v->nodes().isEmpty());
    h->removeWire(v);
    EXPECT_TRUE(h->verWires().isEmpty());

    AbstractPin* pin = sinkAt(52, 26);
    h->add(pin);
    EXPECT_EQ(h->pins(), QVector<AbstractPin*>{pin});
    EXPECT_EQ(pin->wire(), nullptr);
    h->remove(pin);
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 26, 26);
    h->addLabel(label);
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{label});
    EXPECT_EQ(h->AbstractWire::labels(), QVector<AbstractWireLabel*>{label});
    h->removeLabel(label);
    EXPECT_TRUE(h->labels().isEmpty());
}

TEST_F(HorWireTest, PinListEditsNotifyEvenWhenNothingChanged)
{
    HorWire* h = addHorWire(scene(), 39);
    AbstractPin* pin = sinkAt(26, 39);
    AbstractPin* stranger = sinkAt(52, 39);
    int evaluations = 0;
    Cells::FormulaCell<int> count([&] {
        ++evaluations;
        return h->pins().size();
    });
    h->add(pin);
    // A second add of the same pin is kept as a second entry, and remove takes out one entry at a
    // time, so 2 becomes 1 below.
    h->add(pin);
    EXPECT_EQ(count.get(), 2);
    h->remove(pin);
    EXPECT_EQ(h->pins(), QVector<AbstractPin*>{pin});
    EXPECT_EQ(count.get(), 1);
    // Taken right after get(), when the cell is up to date. Removing a pin that is not listed
    // leaves the count at 1 but still has to notify, which shows as exactly one more evaluation.
    int const before = evaluations;
    h->remove(stranger);
    EXPECT_EQ(count.get(), 1);
    EXPECT_EQ(evaluations, before + 1);
    h->remove(pin);
}

TEST_F(HorWireTest, UnlinkAndRelinkTouchOnlyTheAcceptedFarSides)
{
    AbstractPin* kept = sourceAt(26, 65);
    AbstractPin* dropped = sinkAt(104, 65);
    HorWire* h = addHorWire(scene(), 65);
    kept->connect(h);
    dropped->connect(h);
    HorWire* other = addHorWire(scene(), 130);
    VerWire* keptWire = addVerWire(scene(), 52, {h, other});
    VerWire* droppedWire = addVerWire(scene(), 78, {other, h});
    // Pins are judged by their component, so the predicate names dropped->component() and not the
    // pin itself.
    auto const accepted = [&](AbstractComponent* c) { return c == droppedWire || c == dropped->component(); };

    // unlinkIf clears h from the accepted far sides and leaves h's own lists whole, so they still
    // tell what to link again. The result records where h stood: index 1 in droppedWire's list of
    // other and h.
    AbstractComponent::LinkPlaces const places = h->unlinkIf(accepted);
    EXPECT_EQ(places, AbstractComponent::LinkPlaces{1});
    EXPECT_EQ(h->verWires(), (QVector<VerWire*>{keptWire, droppedWire}));
    EXPECT_EQ(h->pins(), (QVector<AbstractPin*>{kept, dropped}));
    EXPECT_EQ(droppedWire->horWires(), QVector<HorWire*>{other});
    EXPECT_EQ(droppedWire->nodes().size(), 1);
    EXPECT_EQ(keptWire->horWires(), (QVector<HorWire*>{h, other}));
    EXPECT_EQ(dropped->wire(), nullptr);
    EXPECT_EQ(kept->wire(), h);

    // The same predicate and the recorded places go back in, so h returns to index 1 and its
    // junction to the same index among the nodes. With another predicate the places need not fit
    // the wires it accepts.
    h->relinkIf(accepted, places);
    EXPECT_EQ(droppedWire->horWires(), (QVector<HorWire*>{other, h}));
    ASSERT_EQ(droppedWire->nodes().size(), 2);
    EXPECT_EQ(droppedWire->nodes()[1]->horWire(), h);
    EXPECT_EQ(droppedWire->nodes()[1]->scene(), scene());
    EXPECT_EQ(dropped->wire(), h);
    EXPECT_EQ(keptWire->horWires(), (QVector<HorWire*>{h, other}));
}

TEST_F(HorWireTest, TakenOutAndPutBackItIsRestoredExactly)
{
    AbstractPin* pin = sourceAt(26, 65);
    HorWire* h = addHorWire(scene(), 65);
    pin->connect(h);
    HorWire* other = addHorWire(scene(), 130);
    VerWire* v = addVerWire(scene(), 52, {h, other});
    HorWireLabel* label = addHorWireLabel(scene(), h, 26, 65);

    // Taking the wire out clears the far sides, its label's entry in the scene and its own scene
    // pointer, while h keeps its lists of pins, wires and labels. Those lists still say what has
    // to be linked again on return.
    h->takeOutOfScene();
    EXPECT_EQ(scene()->wires(), (QVector<AbstractWire*>{other, v}));
    EXPECT_TRUE(scene()->wireLabels().isEmpty());
    EXPECT_EQ(h->scene(), nullptr);
    EXPECT_EQ(pin->wire(), nullptr);
    EXPECT_EQ(v->horWires(), QVector<HorWire*>{other});
    EXPECT_EQ(v->nodes().size(), 1);
    EXPECT_EQ(h->pins(), QVector<AbstractPin*>{pin});
    EXPECT_EQ(h->verWires(), QVector<VerWire*>{v});
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{label});

    // On return h goes to the end of v's list: v was given h before other and now lists it after,
    // with the junction at index 1 to match. In the scene h comes after other but ahead of the
    // vertical wire.
    h->insertIntoScene();
    EXPECT_EQ(scene()->wires(), (QVector<AbstractWire*>{other, h, v}));
    EXPECT_EQ(scene()->wireLabels(), QVector<AbstractWireLabel*>{label});
    EXPECT_EQ(h->scene(), scene());
    EXPECT_EQ(pin->wire(), h);
    EXPECT_EQ(v->horWires(), (QVector<HorWire*>{other, h}));
    ASSERT_EQ(v->nodes().size(), 2);
    EXPECT_EQ(v->nodes()[1]->scene(), scene());
}

TEST_F(HorWireTest, CloneNamesTheSourcesUntilMappedThenDropsWhatWasNotCopied)
{
    Element* copiedBlock = addElement(26 - 273, 65 - 39, BlockIdNumber(nextId++));
    AbstractPin* copiedPin = copiedBlock->outputs().typedPins()[0];
    AbstractPin* leftBehind = sinkAt(104, 65);
    HorWire* h = addHorWire(scene(), 65);
    copiedPin->connect(h);
    leftBehind->connect(h);
    VerWire* copiedWire = addVerWire(scene(), 52, {h});
    VerWire* wireLeftBehind = addVerWire(scene(), 78, {h});
    HorWireLabel* label = addHorWireLabel(scene(), h, 26, 65);

    // clone enters the copy in the map and mapPointers looks counterparts up there, so the block,
    // wire and label have to be cloned before mapPointers runs. Until then the copy lists the
    // pins, wires and labels of the original, including those that were not copied.
    CloningMap map;
    std::unique_ptr<AbstractComponent> blockCopy = copiedBlock->clone(map, scene());
    std::unique_ptr<AbstractComponent> wireCopy = copiedWire->clone(map, scene());
    std::unique_ptr<AbstractComponent> labelCopy = label->clone(map, scene());
    std::unique_ptr<AbstractComponent> copy = h->clone(map, scene());
    auto* hCopy = dynamic_cast<HorWire*>(copy.get());
    ASSERT_NE(hCopy, nullptr);
    EXPECT_EQ(map.lookup<AbstractComponent>(h), hCopy);
    EXPECT_EQ(hCopy->graphicsScene(), scene());
    EXPECT_EQ(hCopy->coordinate(), 65);
    EXPECT_EQ(hCopy->pins(), (QVector<AbstractPin*>{copiedPin, leftBehind}));
    EXPECT_EQ(hCopy->verWires(), (QVector<VerWire*>{copiedWire, wireLeftBehind}));
    EXPECT_EQ(hCopy->labels(), QVector<HorWireLabel*>{label});

    // Listed items with a counterpart are replaced by it, and leftBehind and wireLeftBehind, which
    // have none, are dropped. The originals still point to h, so copying leaves their links as
    // they were.
    hCopy->mapPointers(map);
    EXPECT_EQ(hCopy->pins(), QVector<AbstractPin*>{copiedPin->counterpart(map)});
    EXPECT_EQ(hCopy->verWires(), QVector<VerWire*>{static_cast<VerWire*>(wireCopy.get())});
    EXPECT_EQ(hCopy->labels(), QVector<HorWireLabel*>{static_cast<HorWireLabel*>(labelCopy.get())});
    EXPECT_EQ(copiedWire->horWires(), QVector<HorWire*>{h});
    EXPECT_EQ(copiedPin->wire(), h);
}

TEST_F(HorWireTest, HashCoversTheYLabelsAndPinsWhateverTheirOrder)
{
    AbstractPin* p = sourceAt(26, 65);
    AbstractPin* q = sinkAt(104, 65);
    HorWire* a = addHorWire(scene(), 65);
    HorWire* b = addHorWire(scene(), 65);
    HorWireLabel* first = addHorWireLabel(scene(), a, 26, 65, "x");
    HorWireLabel* second = addHorWireLabel(scene(), a, 52, 65, "x");
    // connect would set the pin's single wire pointer; the one-sided add lets a and b list the
    // same two pins.
    a->add(p);
    a->add(q);
    b->add(q);
    b->add(p);
    b->addLabel(second);
    b->addLabel(first);

    // The hash is rebuilt by hand: the y as four little-endian bytes, then label hashes and pin
    // keys in byte order. Sorting them is what makes a and b agree though their lists run in
    // opposite orders.
    QVector<QByteArray> parts{first->hash(), second->hash(), p->pinKey(), q->pinKey()};
    std::sort(parts.begin(), parts.end());
    // 65 is 0x41. The length 4 is given because the constructor would otherwise stop at the first
    // zero byte.
    QByteArray bytes("\x41\x00\x00\x00", 4);
    for (QByteArray const& part : parts)
        bytes += part;
    EXPECT_EQ(a->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    EXPECT_EQ(b->hash(), a->hash());
    QByteArray const before = a->hash();
    // Vertical wires stay out of the hash, so wires that differ in those links alone hash alike.
    addVerWire(scene(), 13, {a});
    EXPECT_EQ(a->hash(), before);
    a->setCoordinate(78);
    EXPECT_NE(a->hash(), before);
    a->remove(p);
    a->remove(q);
    b->remove(p);
    b->remove(q);
}

TEST_F(HorWireTest, PerpendicularWireListsOnlyThisWire)
{
    HorWire* h = addHorWire(scene(), 65);
    // The new wire lists h and already has its junction, but h does not list it, and neither wire
    // nor junction is in the scene yet. The other half of the link is still open, and the
    // coordinate starts at 0.
    std::unique_ptr<AbstractWire> made = h->makePerpendicularWire();
    auto* v = dynamic_cast<VerWire*>(made.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->horWires(), QVector<HorWire*>{h});
    EXPECT_EQ(v->nodes().size(), 1);
    EXPECT_EQ(v->nodes()[0]->scene(), nullptr);
    EXPECT_EQ(v->graphicsScene(), scene());
    EXPECT_EQ(v->coordinate(), 0);
    EXPECT_TRUE(h->verWires().isEmpty());
    EXPECT_FALSE(scene()->wires().contains(v));
}

TEST_F(HorWireTest, NewLabelSitsOnTheWireAtTheNearestGridPointAlongIt)
{
    HorWire* h = addHorWire(scene(), 65);
    // On the grid of 13, 46 lies nearer to 52 than to 39, so x becomes 52; the y of 80 is replaced
    // by the wire's 65. The label points to the wire, yet neither wire nor scene lists it.
    std::unique_ptr<AbstractWireLabel> label = h->createLabel(QPoint(46, 80));
    auto* made = dynamic_cast<HorWireLabel*>(label.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->wire(), h);
    EXPECT_EQ(made->graphicsScene(), scene());
    EXPECT_EQ(QPoint(made->positionX(), made->positionY()), QPoint(52, 65));
    EXPECT_TRUE(h->labels().isEmpty());
    EXPECT_TRUE(scene()->wireLabels().isEmpty());
}

TEST_F(HorWireTest, RepairRemovesAStubThatMarksNoEnd)
{
    HorWire* h = wireWithPins(65, {{0, true}, {104, false}});
    VerWire* stub = addVerWire(scene(), 52, {h});
    UndoCommands steps;
    h->repairSubnet(steps);
    EXPECT_TRUE(h->verWires().isEmpty());
    EXPECT_FALSE(scene()->wires().contains(stub));
    // The same pointer is expected back, so the removed wire has to stay alive as long as the step
    // can be undone.
    steps.undo();
    EXPECT_EQ(h->verWires(), QVector<VerWire*>{stub});
    EXPECT_TRUE(scene()->wires().contains(stub));
}

TEST_F(HorWireTest, LinkCountsFollowThePredicate)
{
    AbstractPin* pin = sourceAt(26, 65);
    HorWire* h = addHorWire(scene(), 65);
    pin->connect(h);
    VerWire* v = addVerWire(scene(), 52, {h});
    VerWire* w = addVerWire(scene(), 78, {h});
    auto const all = [](AbstractComponent*) { return true; };
    auto const notV = [v](AbstractComponent* c) { return c != v; };
    // The pin counts through its component and the two vertical wires count once each, so 1 + 2 =
    // 3, and leaving out v gives 2. countPinsIf differs: its predicate sees the pin and can ask
    // isSource().
    EXPECT_EQ(h->linkCountIf(all), 3);
    EXPECT_EQ(h->linkCountIf(notV), 2);
    EXPECT_EQ(h->verWireCountIf(notV), 1);
    EXPECT_EQ(h->pinCountIf([pin](AbstractComponent* c) { return c == pin->component(); }), 1);
    EXPECT_EQ(h->countPinsIf([](AbstractPin* p) { return !p->isSource(); }), 0);
    h->unlinkWire(w);
    EXPECT_EQ(h->linkCountIf(all), 2);
}

struct HorInsetCase {
    char const* name;
    QVector<PinAt> pins;
    bool corner;
    double inset;
};

class HorWireStartInset : public WireTest, public ::testing::WithParamInterface<HorInsetCase> {};

// The wire starts at a vertical wire at x 0 that runs down to another wire.
TEST_P(HorWireStartInset, KeepsOffACornerByThePinDistanceUpToSeven)
{
    HorWire* h = wireWithPins(0, GetParam().pins);
    addVerWire(scene(), 0, {h, wireWithPins(52, {{104, false}})});
    EXPECT_EQ(h->hasStartInset(), GetParam().corner);
    EXPECT_EQ(h->startInset(), GetParam().inset);
    // The inset moves the drawn line and not the extent: with the pin at 20 the wire starts at 0
    // and is drawn from 7.
    EXPECT_EQ(h->drawnLine().x1(), h->startCoordinate() + (GetParam().corner ? GetParam().inset : 0.0));
}

// The inset is the smaller of 7 and the distance to the pin, so 20 gives 7 and 3 gives 3. A pin at
// the corner rules it out, and with a pin at -13 the wire starts there and passes x 0, so no
// corner lies at its start.
INSTANTIATE_TEST_SUITE_P(Table, HorWireStartInset,
                         ::testing::Values(HorInsetCase{"PinFarRight", {{20, false}}, true, 7.0},
                                           HorInsetCase{"PinNear", {{3, false}}, true, 3.0},
                                           HorInsetCase{"PinAtTheCorner", {{0, false}}, false, 0.0},
                                           HorInsetCase{"PinLeftOfTheCorner", {{-13, true}}, false, 0.0}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(HorWireTest, ShortWireBetweenTwoCornersHalvesInIntegers)
{
    // Both vertical wires run down to a wire with a pin, so both ends of the 13 units are corners.
    HorWire* h = addHorWire(scene(), 0);
    addVerWire(scene(), 0, {h, wireWithPins(52, {{-26, true}})});
    addVerWire(scene(), 13, {h, wireWithPins(52, {{104, false}})});
    EXPECT_TRUE(h->hasStartInset());
    EXPECT_TRUE(h->hasEndInset());
    // Two corners share the length: 13 / 2 is 6 in integers, less than the limit of 7. One unit
    // from 6 to 7 is left to draw, so the insets do not cross.
    EXPECT_EQ(h->startInset(), 6.0);
    EXPECT_EQ(h->endInset(), 6.0);
    EXPECT_EQ(h->drawnLine(), QLineF(6, 0, 7, 0));
}

TEST_F(HorWireTest, OneCornerWithoutPinsKeepsOffByTheLengthUpToSeven)
{
    HorWire* h = addHorWire(scene(), 0);
    addVerWire(scene(), 0, {h, wireWithPins(52, {{104, false}})});
    // This vertical wire joins nothing but h, so the right end is no corner and the line is drawn
    // up to 26. With no pin to measure to, the length of 26 is held against the limit of 7.
    addVerWire(scene(), 26, {h});
    EXPECT_TRUE(h->hasStartInset());
    EXPECT_FALSE(h->hasEndInset());
    EXPECT_EQ(h->startInset(), 7.0);
    EXPECT_EQ(h->drawnLine(), QLineF(7, 0, 26, 0));
}

// A wire of no length at the top of a vertical wire that also joins a wire below.
class CornerStub : public WireTest {
protected:
    void SetUp() override
    {
        WireTest::SetUp();
        stub = addHorWire(scene(), 26);
        below = wireWithPins(78, {{104, false}});
        // Both ends of the vertical wire are now taken, by stub at y 26 and below at y 78. The
        // stub starts and ends at x 52.
        v = addVerWire(scene(), 52, {stub, below});
    }

    HorWire* stub = nullptr;
    HorWire* below = nullptr;
    VerWire* v = nullptr;
};

TEST_F(CornerStub, IsTheEndOfTheOneSurvivingVerticalWire)
{
    EXPECT_TRUE(stub->isCornerStubIf([](AbstractComponent*) { return true; }));
    // The predicate says which components survive. Without v the stub has no vertical wire left to
    // be the end of.
    EXPECT_FALSE(stub->isCornerStubIf([this](AbstractComponent* c) { return c != v; }));
}

TEST_F(CornerStub, NotInTheMiddleOfTheVerticalWire)
{
    // A wire at y 0 makes the vertical one run from 0 to 78, with the stub at 26 inside it.
    addHorWire(scene(), 0)->linkWire(v);
    EXPECT_FALSE(stub->isCornerStubIf([](AbstractComponent*) { return true; }));
}

TEST_F(CornerStub, NotWithLengthOrWithAPin)
{
    // A second vertical wire at 65 gives the stub 13 units of length. After the unlink the length
    // is 0 again, so the pin alone is what rules it out.
    VerWire* second = addVerWire(scene(), 65, {stub});
    EXPECT_FALSE(stub->isCornerStubIf([](AbstractComponent*) { return true; }));
    stub->unlinkWire(second);
    sinkAt(52, 26)->connect(stub);
    EXPECT_FALSE(stub->isCornerStubIf([](AbstractComponent*) { return true; }));
}

} // namespace
