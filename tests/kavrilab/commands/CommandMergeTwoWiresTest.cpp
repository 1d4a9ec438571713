/*
 * Merges two wires of the same direction into one and compares text descriptions of the net before
 * and after. The first wire given survives and takes over the pins, links and labels of the
 * second, which leaves the scene but stays alive for undo. The command runs inside a bare list of
 * steps, without the editor's undo stack, and the template is tested for both directions.
 */
#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/CommandMergeTwoWires.h"
#include "commands/UndoCommands.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

namespace {

class CommandMergeTwoWiresTest : public EditorTest {};

// h1 and h2 meet v1 at one point; h2 brings a pin, a label and a junction of its own.
TEST_F(CommandMergeTwoWiresTest, HorizontalWireTakesOverEverythingOfTheAbsorbedOne)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    HorWire* h2 = net.hor("h2", 39);
    HorWire* h3 = net.hor("h3", 91);
    VerWire* v1 = net.ver("v1", 52);
    VerWire* v2 = net.ver("v2", 104);
    net.source("a", 0, h1);
    AbstractPin* b = net.sink("b", 156, h2);
    net.sink("c", 156, h3);
    net.link(h1, {v1});
    net.link(h2, {v1, v2});
    net.link(h3, {v2});
    HorWireLabel* label = net.label("N", h2, 130);
    std::string const before = net.describe();

    UndoCommands steps;
    // Adding a step also executes it, so the net is already merged when it is described below.
    steps.add(std::make_unique<CommandMergeTwoWires<HorWire>>(h1, h2));
    // h1 reached from 0 to 52 and now runs to b at 156. v1 met both wires and lists h1 once, which
    // leaves it a single point at y 39, while v2 has h1 in the place of h2.
    std::string const merged = "h1 y39 0..156 v[v1,v2] p[a,b] l[N@130,39]; h3 y91 104..156 v[v2] p[c] l[]; "
                               "v1 x52 39..39 h[h1] l[]; v2 x104 39..91 h[h1,h3] l[]; a>h1; b>h1; c>h3";
    EXPECT_EQ(net.describe(), merged);
    EXPECT_EQ(label->horWire(), h1);
    EXPECT_EQ(v1->nodes().size(), 1);
    EXPECT_FALSE(scene()->wires().contains(h2));
    // The absorbed wire keeps its lists for the undo.
    EXPECT_EQ(h2->pins(), QVector<AbstractPin*>{b});
    EXPECT_EQ(h2->labels(), QVector<HorWireLabel*>{label});

    steps.undo();
    EXPECT_EQ(net.describe(), before);
    EXPECT_EQ(label->horWire(), h2);
    EXPECT_EQ(b->wire(), h2);
    steps.redo();
    EXPECT_EQ(net.describe(), merged);
    pumpUpdatePass();
}

TEST_F(CommandMergeTwoWiresTest, VerticalWireTakesOverTheLinksAndLabelsOfTheAbsorbedOne)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    HorWire* h2 = net.hor("h2", 91);
    HorWire* h3 = net.hor("h3", 143);
    VerWire* v1 = net.ver("v1", 52);
    VerWire* v2 = net.ver("v2", 52);
    net.source("a", 0, h1);
    net.sink("b", 104, h2);
    net.sink("c", 104, h3);
    // v1 and v2 share h1 and h2, and only v2 reaches h3. The merge must not link the shared wires
    // twice, yet has to add h3, which stretches v1 from 39..91 to 39..143.
    net.link(h1, {v1, v2});
    net.link(h2, {v1, v2});
    net.link(h3, {v2});
    VerWireLabel* label = net.label("N", v2, 120);
    std::string const before = net.describe();

    UndoCommands steps;
    steps.add(std::make_unique<CommandMergeTwoWires<VerWire>>(v1, v2));
    std::string const merged = "h1 y39 0..52 v[v1] p[a] l[]; h2 y91 52..104 v[v1] p[b] l[]; "
                               "h3 y143 52..104 v[v1] p[c] l[]; v1 x52 39..143 h[h1,h2,h3] l[N@52,120]; "
                               "a>h1; b>h2; c>h3";
    EXPECT_EQ(net.describe(), merged);
    EXPECT_EQ(label->verWire(), v1);
    steps.undo();
    EXPECT_EQ(net.describe(), before);
    EXPECT_EQ(label->verWire(), v2);
    steps.redo();
    EXPECT_EQ(net.describe(), merged);
    // Ends in the undone state, whereas the horizontal test ends in the done state, so the steps
    // are destroyed once in each.
    steps.undo();
    pumpUpdatePass();
}

} // namespace
