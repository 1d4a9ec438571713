#include "CaseName.h"
#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/UndoStack.h"
#include "commands/WireSplittingCommand.h"
#include "items/GraphicsNode.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/ItemRects.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Builds a net and returns the wire to break.
using SplitBuild = std::function<GraphicsWireShared*(NetBuilder&)>;

struct SplitCase {
    char const* name;
    SplitBuild build;
    // Where the menu was opened; only the coordinate along the wire counts.
    QPoint at;
    std::string split;
};

void PrintTo(SplitCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Junction dots that are not in the graphics scene, as "dot h/v" entries in the describe style.
QStringList dotsOutsideTheScene(GraphicsScene* scene)
{
    QStringList faults;
    for (AbstractWire* wire : scene->wires()) {
        auto* v = dynamic_cast<VerWire*>(wire);
        if (!v)
            continue;
        for (GraphicsNode* node : v->nodes()) {
            if (node->scene() != scene)
                faults << QString("dot at %1,%2").arg(v->coordinate()).arg(node->horWire()->coordinate());
        }
    }
    return faults;
}

class WireSplittingTest : public EditorTest, public ::testing::WithParamInterface<SplitCase> {};

// The split moves what lies beyond the break to a new wire and repairs both parts; undo gives the
// net back exactly, and redo replays the same split.
TEST_P(WireSplittingTest, SplitsUndoesAndRedoes)
{
    NetBuilder net(scene());
    GraphicsWireShared* wire = GetParam().build(net);
    std::string const before = net.describe();
    wire->split(GetParam().at);
    EXPECT_EQ(net.describe(), GetParam().split);
    EXPECT_EQ(dotsOutsideTheScene(scene()), QStringList());
    undoStack()->undo();
    EXPECT_EQ(net.describe(), before);
    EXPECT_EQ(dotsOutsideTheScene(scene()), QStringList());
    undoStack()->redo();
    EXPECT_EQ(net.describe(), GetParam().split);
    EXPECT_EQ(dotsOutsideTheScene(scene()), QStringList());
    pumpUpdatePass();
}

// h at y 39 from a source at 0 to a sink at 156, joined at x 52 to h1 (sink at 104, y 91) and at
// x 104 to h2 (sink at 156, y 143), with the label "N" at 26 and at 117.
HorWire* branchedWire(NetBuilder& n)
{
    HorWire* h = n.hor("h", 39);
    HorWire* h1 = n.hor("h1", 91);
    HorWire* h2 = n.hor("h2", 143);
    VerWire* v1 = n.ver("v1", 52);
    VerWire* v2 = n.ver("v2", 104);
    n.source("a", 0, h);
    n.sink("b", 156, h);
    n.sink("c", 104, h1);
    n.sink("d", 156, h2);
    n.link(h, {v1, v2});
    n.link(h1, {v1});
    n.link(h2, {v2});
    n.label("N", h, 26);
    n.label("N", h, 117);
    return h;
}

// v at x 52 from h1 (y 39, source at 0) down to h4 (y 195), joined to h2 (y 91) and h3 (y 143);
// h2 to h4 each end in a sink at 104. Labels "N" at y 65 and 169.
VerWire* verticalWire(NetBuilder& n)
{
    HorWire* h1 = n.hor("h1", 39);
    HorWire* h2 = n.hor("h2", 91);
    HorWire* h3 = n.hor("h3", 143);
    HorWire* h4 = n.hor("h4", 195);
    VerWire* v = n.ver("v", 52);
    n.source("a", 0, h1);
    n.sink("b", 104, h2);
    n.sink("c", 104, h3);
    n.sink("d", 104, h4);
    for (HorWire* h : {h1, h2, h3, h4})
        n.link(h, {v});
    n.label("N", v, 65);
    n.label("N", v, 169);
    return v;
}

SplitCase const splitCases[] = {
    {"PinsBeyondTheBreakGoToTheNewWire",
     [](NetBuilder& n) {
         HorWire* h = n.hor("h", 39);
         n.source("a", 0, h);
         n.sink("b", 26, h);
         n.sink("c", 104, h);
         n.sink("d", 130, h);
         return h;
     },
     QPoint(65, 500), "h y39 0..26 v[] p[a,b] l[]; new y39 104..130 v[] p[c,d] l[]; a>h; b>h; c>new; d>new"},
    {"APinAtTheBreakStays",
     [](NetBuilder& n) {
         HorWire* h = n.hor("h", 39);
         n.source("a", 0, h);
         n.sink("b", 65, h);
         n.sink("c", 104, h);
         n.sink("d", 130, h);
         return h;
     },
     QPoint(65, 39), "h y39 0..65 v[] p[a,b] l[]; new y39 104..130 v[] p[c,d] l[]; a>h; b>h; c>new; d>new"},
    // A part left with one pin and nothing else is no wire any more, so a wire between two pins
    // breaks into nothing.
    {"TwoPinWireBreaksIntoNothing",
     [](NetBuilder& n) {
         HorWire* h = n.hor("h", 39);
         n.source("a", 0, h);
         n.sink("b", 130, h);
         return h;
     },
     QPoint(65, 39), "a>-; b>-"},
    {"APartWithOnePinGoes",
     [](NetBuilder& n) {
         HorWire* h = n.hor("h", 39);
         n.source("a", 0, h);
         n.sink("b", 26, h);
         n.sink("c", 130, h);
         return h;
     },
     QPoint(65, 39), "h y39 0..26 v[] p[a,b] l[]; a>h; b>h; c>-"},
    {"JointsAndLabelsBeyondTheBreakGoToTheNewWire", branchedWire, QPoint(78, 0),
     "h y39 0..52 v[v1] p[a] l[N@26,39]; h1 y91 52..104 v[v1] p[c] l[]; h2 y143 104..156 v[v2] p[d] l[]; "
     "new y39 104..156 v[v2] p[b] l[N@117,39]; v1 x52 39..91 h[h,h1] l[]; v2 x104 39..143 h[h2,new] l[]; "
     "a>h; b>new; c>h1; d>h2"},
    // The part beyond is one pin with the label, a wire of no length: the repair puts the label on
    // the grid left of the pin and stretches the part to it through a new end stub.
    {"AJointAtTheBreakStays", branchedWire, QPoint(104, 0),
     "h y39 0..104 v[v1,v2] p[a] l[N@26,39]; h1 y91 52..104 v[v1] p[c] l[]; h2 y143 104..156 v[v2] p[d] l[]; "
     "new x130 39..39 h[new] l[]; new y39 130..156 v[new] p[b] l[N@130,39]; v1 x52 39..91 h[h,h1] l[]; "
     "v2 x104 39..143 h[h,h2] l[]; a>h; b>new; c>h1; d>h2"},
    {"ALabelAtTheBreakStays", branchedWire, QPoint(117, 0),
     "h y39 0..104 v[v1,v2] p[a] l[N@26,39,N@117,39]; h1 y91 52..104 v[v1] p[c] l[]; "
     "h2 y143 104..156 v[v2] p[d] l[]; v1 x52 39..91 h[h,h1] l[]; v2 x104 39..143 h[h,h2] l[]; "
     "a>h; b>-; c>h1; d>h2"},
    {"NothingBeyondTheBreakMovesAndTheEmptyPartGoes", branchedWire, QPoint(200, 0),
     "h y39 0..156 v[v1,v2] p[a,b] l[N@26,39,N@117,39]; h1 y91 52..104 v[v1] p[c] l[]; "
     "h2 y143 104..156 v[v2] p[d] l[]; v1 x52 39..91 h[h,h1] l[]; v2 x104 39..143 h[h,h2] l[]; "
     "a>h; b>h; c>h1; d>h2"},
    {"VerticalWireBreaksAlongY", verticalWire, QPoint(500, 117),
     "h1 y39 0..52 v[v] p[a] l[]; h2 y91 52..104 v[v] p[b] l[]; h3 y143 52..104 v[new] p[c] l[]; "
     "h4 y195 52..104 v[new] p[d] l[]; new x52 143..195 h[h3,h4] l[N@52,169]; "
     "v x52 39..91 h[h1,h2] l[N@52,65]; a>h1; b>h2; c>h3; d>h4"},
    // The part beyond the break only hangs in the middle of v2, so the repair takes it away.
    {"AStubLeftInTheMiddleOfAVerticalWireGoes",
     [](NetBuilder& n) {
         HorWire* top = n.hor("top", 39);
         HorWire* h = n.hor("h", 91);
         HorWire* bottom = n.hor("bottom", 143);
         VerWire* v1 = n.ver("v1", 52);
         VerWire* v2 = n.ver("v2", 130);
         n.source("a", 0, h);
         n.sink("b", 156, top);
         n.sink("c", 156, bottom);
         n.link(h, {v1, v2});
         n.link(top, {v2});
         n.link(bottom, {v2});
         return h;
     },
     QPoint(91, 0),
     "bottom y143 130..156 v[v2] p[c] l[]; h y91 0..52 v[v1] p[a] l[]; top y39 130..156 v[v2] p[b] l[]; "
     "v1 x52 91..91 h[h] l[]; v2 x130 39..143 h[bottom,top] l[]; a>h; b>top; c>bottom"},
};

INSTANTIATE_TEST_SUITE_P(Nets, WireSplittingTest, ::testing::ValuesIn(splitCases), ByCaseName());

class WireSplittingCommandTest : public EditorTest {};

TEST_F(WireSplittingCommandTest, SplitClearsTheSelectionAndUndoSelectsTheWire)
{
    NetBuilder net(scene());
    HorWire* h = branchedWire(net);
    h->setSelectionState(true);
    h->split(QPoint(78, 39));
    EXPECT_TRUE(scene()->selectedComponents().isEmpty());
    undoStack()->undo();
    EXPECT_TRUE(h->selectionState());
    EXPECT_EQ(scene()->selectedComponents().size(), 7);
}

// The new wire belongs to the command while the split is undone (a leak or a second deletion
// would fail the sanitized run) and to the scene while it is applied.
TEST_F(WireSplittingCommandTest, TheNewWireBelongsToTheCommandOnlyWhileUndone)
{
    NetBuilder net(scene());
    HorWire* h = branchedWire(net);
    h->split(QPoint(78, 39));
    undoStack()->undo();
    undoStack()->dropRedo();
    EXPECT_EQ(scene()->wires().size(), 5);

    h->split(QPoint(78, 39));
    undoStack()->clear();
    EXPECT_EQ(scene()->wires().size(), 6);
    EXPECT_EQ(net.describe(),
              "h y39 0..52 v[v1] p[a] l[N@26,39]; h1 y91 52..104 v[v1] p[c] l[]; "
              "h2 y143 104..156 v[v2] p[d] l[]; new y39 104..156 v[v2] p[b] l[N@117,39]; "
              "v1 x52 39..91 h[h,h1] l[]; v2 x104 39..143 h[h2,new] l[]; a>h; b>new; c>h1; d>h2");
}

TEST_F(WireSplittingCommandTest, ChangedRectsNameTheNewWireOnlyWhileApplied)
{
    NetBuilder net(scene());
    HorWire* h = branchedWire(net);
    WireSplittingCommand<HorWire> command(h, 78);
    EXPECT_EQ(command.changedRects(), QVector<QRectF>{boundingRectWithChildren(h)});
    command.redo();
    QVector<HorWire*> const parts = scene()->horWireItems();
    auto const newWire =
        std::find_if(parts.begin(), parts.end(), [h](HorWire* w) { return w != h && w->coordinate() == 39; });
    ASSERT_NE(newWire, parts.end());
    EXPECT_EQ(command.changedRects(),
              (QVector<QRectF>{boundingRectWithChildren(h), boundingRectWithChildren(*newWire)}));
    EXPECT_TRUE(command.components().isEmpty());
    command.undo();
    EXPECT_EQ(command.changedRects().size(), 1);
    EXPECT_EQ(command.components(), QVector<AbstractComponent*>{h});
    EXPECT_EQ(command.scene(), scene());
}

} // namespace
