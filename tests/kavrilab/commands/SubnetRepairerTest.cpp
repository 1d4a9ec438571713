#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/SubnetRepairer.h"
#include "commands/UndoCommands.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Builds a configuration and returns the wire whose group is to be repaired.
using Build = std::function<AbstractWire*(NetBuilder&)>;

struct RepairCase {
    char const* name;
    Build build;
    std::string repaired;
};

std::ostream& operator<<(std::ostream& out, RepairCase const& c)
{
    return out << c.name;
}

void repair(UndoCommands& steps, AbstractWire* start)
{
    if (auto* h = dynamic_cast<HorWire*>(start))
        repairSubnet(steps, h);
    else
        repairSubnet(steps, static_cast<VerWire*>(start));
}

class SubnetRepairerTest : public EditorTest, public ::testing::WithParamInterface<RepairCase> {};

// The repair reaches the normal form; undoing it restores every link, coordinate and label
// exactly, and redoing the recorded steps gives the same result again.
TEST_P(SubnetRepairerTest, RepairsUndoesAndReplays)
{
    NetBuilder net(scene());
    AbstractWire* start = GetParam().build(net);
    std::string const before = net.describe();
    UndoCommands steps;
    repair(steps, start);
    EXPECT_EQ(net.describe(), GetParam().repaired);
    steps.undo();
    EXPECT_EQ(net.describe(), before);
    steps.redo();
    EXPECT_EQ(net.describe(), GetParam().repaired);
    pumpUpdatePass();
}

// h1 (from a source at x 0) and h2 (to a sink at x 104) both joined to v1 and v2 at x 52, h1
// listing v1 first and h2 listing v2 first; the wires made in that order or the other way round.
Build collinearPairOnTwoWires(bool startWireMadeFirst)
{
    return [startWireMadeFirst](NetBuilder& n) -> AbstractWire* {
        HorWire* h1 = nullptr;
        HorWire* h2 = nullptr;
        VerWire* v1 = nullptr;
        VerWire* v2 = nullptr;
        if (startWireMadeFirst) {
            h1 = n.hor("h1", 39);
            h2 = n.hor("h2", 91);
            v1 = n.ver("v1", 52);
            v2 = n.ver("v2", 52);
        } else {
            h2 = n.hor("h2", 91);
            h1 = n.hor("h1", 39);
            v2 = n.ver("v2", 52);
            v1 = n.ver("v1", 52);
        }
        n.source("a", 0, h1);
        n.sink("b", 104, h2);
        n.link(h1, {v1, v2});
        n.link(h2, {v2, v1});
        return h1;
    };
}

RepairCase const repairCases[] = {
    {"CollinearHorizontalWiresBecomeOneWithAllLabelsAndPins",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 39);
         HorWire* h3 = n.hor("h3", 91);
         VerWire* v1 = n.ver("v1", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h2);
         n.sink("c", 104, h3);
         n.link(h1, {v1});
         n.link(h2, {v1});
         n.link(h3, {v1});
         n.label("N", h2, 78);
         return h1;
     },
     "h1 y39 0..104 v[v1] p[a,b] l[N@78,39]; h3 y91 52..104 v[v1] p[c] l[]; "
     "v1 x52 39..91 h[h1,h3] l[]; a>h1; b>h1; c>h3"},
    {"CollinearVerticalWiresBecomeOne",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 91);
         HorWire* h3 = n.hor("h3", 143);
         VerWire* v1 = n.ver("v1", 52);
         VerWire* v2 = n.ver("v2", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h2);
         n.sink("c", 104, h3);
         n.link(h1, {v1, v2});
         n.link(h2, {v1});
         n.link(h3, {v2});
         n.label("N", v2, 130);
         return v2;
     },
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y91 52..104 v[v1] p[b] l[]; h3 y143 52..104 v[v1] p[c] l[]; "
     "v1 x52 39..143 h[h1,h2,h3] l[N@52,130]; a>h1; b>h2; c>h3"},
    // v1 and v2 lie on one line and both join h1 and h2, which list them in opposite orders: the
    // repair walks the group from its start wire h1, so v1, which h1 lists first, is kept, however
    // the wires lie in memory.
    {"CollinearVerticalWiresOnTwoWiresMergeIntoTheOneTheStartWireListsFirst", collinearPairOnTwoWires(false),
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y91 52..104 v[v1] p[b] l[]; v1 x52 39..91 h[h1,h2] l[]; a>h1; b>h2"},
    {"CollinearVerticalWiresOnTwoWiresMergeIntoTheOneTheStartWireListsFirstMadeFirst",
     collinearPairOnTwoWires(true),
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y91 52..104 v[v1] p[b] l[]; v1 x52 39..91 h[h1,h2] l[]; a>h1; b>h2"},
    // Merging h2 into h1 brings v2 and v3 onto h1 at one x, which the next round merges; the
    // T joint v1 of the two old wires is then a stub inside h1 and goes.
    {"MergesGoOnUntilNoJunctionHasTwoCollinearPartners",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 39);
         HorWire* h3 = n.hor("h3", 91);
         HorWire* h4 = n.hor("h4", 143);
         VerWire* v1 = n.ver("v1", 52);
         VerWire* v2 = n.ver("v2", 104);
         VerWire* v3 = n.ver("v3", 104);
         n.source("a", 0, h1);
         n.sink("b", 156, h3);
         n.sink("c", 156, h4);
         n.link(h1, {v1, v2});
         n.link(h2, {v1, v3});
         n.link(h3, {v2});
         n.link(h4, {v3});
         return h3;
     },
     "h1 y39 0..104 v[v2] p[a] l[]; h3 y91 104..156 v[v2] p[b] l[]; h4 y143 104..156 v[v2] p[c] l[]; "
     "v2 x104 39..143 h[h1,h3,h4] l[]; a>h1; b>h3; c>h4"},
    {"WireWithOnePinAndNothingElseGoes",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         n.source("a", 26, h1);
         return h1;
     },
     "a>-"},
    {"WireWithoutPinsAndLinksGoesWithItsLabel",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         n.label("N", h1, 26);
         return h1;
     },
     ""},
    {"VerticalWireWithoutHorizontalWiresGoes", [](NetBuilder& n) { return n.ver("v1", 52); }, ""},
    {"HorizontalStubInTheMiddleOfAVerticalWireGoes",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 143);
         HorWire* stub = n.hor("hs", 91);
         VerWire* v1 = n.ver("v1", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h2);
         n.link(h1, {v1});
         n.link(stub, {v1});
         n.link(h2, {v1});
         return h1;
     },
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y143 52..104 v[v1] p[b] l[]; v1 x52 39..143 h[h1,h2] l[]; "
     "a>h1; b>h2"},
    {"HorizontalStubAtTheBottomOfAVerticalWireStays",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 143);
         HorWire* stub = n.hor("hs", 195);
         VerWire* v1 = n.ver("v1", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h2);
         n.link(h1, {v1});
         n.link(stub, {v1});
         n.link(h2, {v1});
         return h1;
     },
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y143 52..104 v[v1] p[b] l[]; hs y195 52..52 v[v1] p[] l[]; "
     "v1 x52 39..195 h[h1,h2,hs] l[]; a>h1; b>h2"},
    {"LabelledHorizontalStubInTheMiddleStays",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 143);
         HorWire* stub = n.hor("hs", 91);
         VerWire* v1 = n.ver("v1", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h2);
         n.link(h1, {v1});
         n.link(stub, {v1});
         n.link(h2, {v1});
         n.label("", stub, 52);
         return v1;
     },
     // The stub keeps its label; with no length it is stretched past it through a new end.
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y143 52..104 v[v1] p[b] l[]; hs y91 52..65 v[new,v1] p[] l[@52,91]; "
     "new x65 91..91 h[hs] l[]; v1 x52 39..143 h[h1,h2,hs] l[]; a>h1; b>h2"},
    {"VerticalStubBetweenTwoPinsGoes",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         VerWire* stub = n.ver("vs", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h1);
         n.link(h1, {stub});
         return h1;
     },
     "h1 y39 0..104 v[] p[a,b] l[]; a>h1; b>h1"},
    {"VerticalStubBeyondTheOuterPinStays",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         VerWire* stub = n.ver("vs", 130);
         n.source("a", 0, h1);
         n.sink("b", 104, h1);
         n.link(h1, {stub});
         return h1;
     },
     "h1 y39 0..130 v[vs] p[a,b] l[]; vs x130 39..39 h[h1] l[]; a>h1; b>h1"},
    {"WireDrawnFromASourceAndFinishedWithoutMovingDisappears",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         VerWire* stub = n.ver("vs", 52);
         n.source("a", 52, h1);
         n.link(h1, {stub});
         return h1;
     },
     "a>-"},
    {"WireDrawnFromASinkAndFinishedWithoutMovingDisappears",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         VerWire* stub = n.ver("vs", 52);
         n.sink("a", 52, h1);
         n.link(h1, {stub});
         return stub;
     },
     "a>-"},
    {"IsolatedPairOfStubsGoesWithItsLabels",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         VerWire* v1 = n.ver("v1", 52);
         n.link(h1, {v1});
         n.label("N", h1, 52);
         n.label("M", v1, 39);
         return v1;
     },
     ""},
    {"NormalNetIsLeftAlone",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 91);
         VerWire* v1 = n.ver("v1", 52);
         n.source("a", 0, h1);
         n.sink("b", 104, h2);
         n.link(h1, {v1});
         n.link(h2, {v1});
         n.label("N", h2, 65);
         return h2;
     },
     "h1 y39 0..52 v[v1] p[a] l[]; h2 y91 52..104 v[v1] p[b] l[N@65,91]; v1 x52 39..91 h[h1,h2] l[]; "
     "a>h1; b>h2"},
};

auto const caseName = [](auto const& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Nets, SubnetRepairerTest, ::testing::ValuesIn(repairCases), caseName);

// A wire at y 39 with a sink at x and an empty label anchored on it at labelX.
Build sinkWireWithLabel(int sinkX, int labelX)
{
    return [sinkX, labelX](NetBuilder& n) {
        HorWire* h1 = n.hor("h1", 39);
        n.sink("a", sinkX, h1);
        n.label("", h1, labelX);
        return h1;
    };
}

enum class Start { Horizontal, Vertical };

// A wire at y from a source at x 0 to a vertical stub at x 52 that carries an empty label
// anchored at labelY; the repair starts from the wire or from the stub.
Build labelledVerticalStub(int y, int labelY, Start start)
{
    return [y, labelY, start](NetBuilder& n) -> AbstractWire* {
        HorWire* h1 = n.hor("h1", y);
        VerWire* v1 = n.ver("v1", 52);
        n.source("a", 0, h1);
        n.link(h1, {v1});
        n.label("", v1, labelY);
        if (start == Start::Vertical)
            return v1;
        return h1;
    };
}

// A label with no text has a text box 4 wide, so its centre lies 2 along the wire from its anchor
// (upwards on a vertical wire).
RepairCase const placementCases[] = {
    {"LabelLeftOfThePointGoesLeftAndTheWireOneStepFurtherWhenItsEdgeIsClose",
     sinkWireWithLabel(103, 90),
     "h1 y39 78..103 v[new] p[a] l[@91,39]; new x78 39..39 h[h1] l[]; a>h1"},
    {"LabelLeftOfThePointTheWireEndsAtItsEdge",
     sinkWireWithLabel(104, 90),
     "h1 y39 91..104 v[new] p[a] l[@91,39]; new x91 39..39 h[h1] l[]; a>h1"},
    {"LabelRightOfThePointGoesToTheNextGridPoint",
     sinkWireWithLabel(92, 100),
     "h1 y39 92..117 v[new] p[a] l[@104,39]; new x117 39..39 h[h1] l[]; a>h1"},
    {"LabelCentredOnThePointCountsAsRight",
     sinkWireWithLabel(91, 89),
     "h1 y39 91..104 v[new] p[a] l[@91,39]; new x104 39..39 h[h1] l[]; a>h1"},
    {"FreeEndStubIsMovedRatherThanANewOneAdded",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         VerWire* stub = n.ver("vs", 52);
         n.source("a", 52, h1);
         n.link(h1, {stub});
         n.label("", h1, 60);
         return h1;
     },
     "h1 y39 52..65 v[vs] p[a] l[@52,39]; vs x65 39..39 h[h1] l[]; a>h1"},
    {"OnlyTheFirstLabelOfAPointLikeWireStays",
     [](NetBuilder& n) {
         HorWire* h1 = n.hor("h1", 39);
         n.sink("a", 91, h1);
         n.label("", h1, 95);
         n.label("X", h1, 200);
         return h1;
     },
     "h1 y39 91..104 v[new] p[a] l[@91,39]; new x104 39..39 h[h1] l[]; a>h1"},
    {"LabelBelowThePointOfAVerticalWireOneStepFurtherWhenItsEdgeIsClose",
     labelledVerticalStub(92, 100, Start::Vertical),
     "h1 y92 0..52 v[v1] p[a] l[]; new y117 52..52 v[v1] p[] l[]; v1 x52 92..117 h[h1,new] l[@52,104]; "
     "a>h1"},
    {"LabelBelowThePointOfAVerticalWireTheWireEndsAtItsEdge",
     labelledVerticalStub(91, 100, Start::Horizontal),
     "h1 y91 0..52 v[v1] p[a] l[]; new y104 52..52 v[v1] p[] l[]; v1 x52 91..104 h[h1,new] l[@52,104]; "
     "a>h1"},
    {"LabelAboveThePointOfAVerticalWire",
     labelledVerticalStub(91, 85, Start::Vertical),
     "h1 y91 0..52 v[v1] p[a] l[]; new y78 52..52 v[v1] p[] l[]; v1 x52 78..91 h[h1,new] l[@52,91]; a>h1"},
};

INSTANTIATE_TEST_SUITE_P(LabelPlacement, SubnetRepairerTest, ::testing::ValuesIn(placementCases), caseName);

class SubnetRepairerLabelTest : public EditorTest {};

TEST_F(SubnetRepairerLabelTest, EmptyLabelTextBoxIsFourWide)
{
    NetBuilder net(scene());
    EXPECT_EQ(net.label("", net.hor("h1", 39), 0)->textWidth(), 4);
}

// A wide label left of the point: its left edge goes to the grid point at or left of the point
// minus the text width, and the wire reaches that edge.
TEST_F(SubnetRepairerLabelTest, WideLabelIsPlacedByItsTextWidth)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    net.sink("a", 260, h1);
    HorWireLabel* label = net.label("WIDE NET NAME", h1, 0);
    int const w = label->textWidth();
    ASSERT_GT(w, 26);
    label->setPosition(260 - w - 13, 39);
    int const edge = (260 - w) / 13 * 13;
    UndoCommands steps;
    repairSubnet(steps, h1);
    EXPECT_EQ(label->positionX(), edge);
    EXPECT_EQ(label->positionY(), 39);
    EXPECT_EQ(h1->startCoordinate(), edge);
    EXPECT_EQ(h1->endCoordinate(), 260);
    steps.undo();
    EXPECT_EQ(label->positionX(), 260 - w - 13);
    EXPECT_EQ(net.describe(),
              "h1 y39 260..260 v[] p[a] l[WIDE NET NAME@" + std::to_string(260 - w - 13) + ",39]; a>h1");
}

// Steps destroyed after their undo delete what the repair made; after their redo, what it took
// out of the scene. The leak checker of the test build sees both.
TEST_F(SubnetRepairerLabelTest, StepsOwnWhatIsOutOfTheScene)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    net.sink("a", 91, h1);
    net.label("", h1, 95);
    net.label("X", h1, 200);
    HorWire* h2 = net.hor("h2", 91);
    net.label("Y", h2, 13);
    {
        UndoCommands steps;
        repairSubnet(steps, h1);
        steps.undo();
    }
    {
        UndoCommands steps;
        repairSubnet(steps, h2);
    }
    EXPECT_EQ(net.describe(), "h1 y39 91..91 v[] p[a] l[@95,39,X@200,39]; a>h1");
}

} // namespace
