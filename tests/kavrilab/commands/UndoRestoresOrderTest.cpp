#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/CommandMergeTwoWires.h"
#include "commands/CommandRemoveWire.h"
#include "commands/CommandRemoveWireLabel.h"
#include "commands/UndoCommands.h"
#include "commands/WireSplittingCommand.h"
#include "items/GraphicsNode.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "kfd/KfdWriter.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Everything of a scene whose order an undo must give back: the scene's wire and label
// collections, the partner and pin lists of every wire, the junction dots of every vertical wire
// and the body the writer makes of the diagram.
struct Picture {
    std::string net;
    QVector<HorWire*> horWires;
    QVector<VerWire*> verWires;
    QVector<AbstractWireLabel*> labels;
    QVector<QVector<AbstractPin*>> pins;
    QVector<QVector<VerWire*>> horJoins;
    QVector<QVector<HorWire*>> verJoins;
    QVector<QVector<HorWire*>> dots;
    QByteArray body;
};

class UndoRestoresOrderTest : public EditorTest {
protected:
    Picture picture(NetBuilder const& net) const
    {
        Picture p{net.describe(),
                  scene()->horWireItems(),
                  scene()->verWireItems(),
                  scene()->wireLabels(),
                  {},
                  {},
                  {},
                  {},
                  KfdWriter::write(diagram.get())};
        for (HorWire* h : p.horWires) {
            p.pins.append(h->pins());
            p.horJoins.append(h->verWires());
        }
        for (VerWire* v : p.verWires) {
            p.verJoins.append(v->horWires());
            QVector<HorWire*> dotWires;
            for (GraphicsNode* node : v->nodes())
                dotWires.append(node->horWire());
            p.dots.append(dotWires);
        }
        return p;
    }

    void expectSame(Picture const& now, Picture const& before) const
    {
        EXPECT_EQ(now.net, before.net);
        EXPECT_EQ(now.horWires, before.horWires);
        EXPECT_EQ(now.verWires, before.verWires);
        EXPECT_EQ(now.labels, before.labels);
        EXPECT_EQ(now.pins, before.pins);
        EXPECT_EQ(now.horJoins, before.horJoins);
        EXPECT_EQ(now.verJoins, before.verJoins);
        EXPECT_EQ(now.dots, before.dots);
        EXPECT_EQ(now.body, before.body);
    }

    // Runs the step, undoes it and does it again twice: every undo gives back the first picture,
    // every redo the picture of the first execution.
    void expectUndoRestores(NetBuilder const& net, std::function<std::unique_ptr<AbstractUndoableCommand>()> make)
    {
        Picture const before = picture(net);
        UndoCommands steps;
        steps.add(make());
        Picture const done = picture(net);
        ASSERT_NE(done.net, before.net);
        for (int round = 0; round < 2; ++round) {
            steps.undo();
            expectSame(picture(net), before);
            steps.redo();
            expectSame(picture(net), done);
        }
        steps.undo();
        pumpUpdatePass();
    }
};

// h1 and h2 meet on v1; h2 stands between others in v1's list, in v2's list and in the scene.
TEST_F(UndoRestoresOrderTest, UndoneHorizontalMerge)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    HorWire* h2 = net.hor("h2", 39);
    HorWire* h3 = net.hor("h3", 91);
    HorWire* h0 = net.hor("h0", 13);
    VerWire* v1 = net.ver("v1", 52);
    VerWire* v2 = net.ver("v2", 104);
    net.link(h0, {v1, v2});
    net.link(h2, {v1, v2});
    net.link(h1, {v1});
    net.link(h3, {v1, v2});
    ASSERT_EQ(v1->horWires(), (QVector<HorWire*>{h0, h2, h1, h3}));

    expectUndoRestores(net, [&] { return std::make_unique<CommandMergeTwoWires<HorWire>>(h1, h2); });
}

// v1 and v2 meet on h1, where v2 comes first; on h2 v2 stands before v3.
TEST_F(UndoRestoresOrderTest, UndoneVerticalMerge)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    HorWire* h2 = net.hor("h2", 91);
    VerWire* v1 = net.ver("v1", 52);
    VerWire* v2 = net.ver("v2", 52);
    VerWire* v3 = net.ver("v3", 104);
    net.link(h1, {v2, v1});
    net.link(h2, {v2, v3});

    expectUndoRestores(net, [&] { return std::make_unique<CommandMergeTwoWires<VerWire>>(v1, v2); });
}

// Removing a wire out of the middle of its partners' lists and of the scene.
TEST_F(UndoRestoresOrderTest, UndoneWireRemoval)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 13);
    HorWire* h2 = net.hor("h2", 39);
    HorWire* h3 = net.hor("h3", 91);
    VerWire* v1 = net.ver("v1", 52);
    VerWire* v2 = net.ver("v2", 104);
    VerWire* v3 = net.ver("v3", 156);
    net.link(h1, {v1, v2});
    net.link(h2, {v1, v2, v3});
    net.link(h3, {v1, v2, v3});
    net.source("a", 0, h2);

    expectUndoRestores(net, [&] { return std::make_unique<CommandRemoveWire>(h2); });
    expectUndoRestores(net, [&] { return std::make_unique<CommandRemoveWire>(v2); });
}

// The labels of the removed wire stand between labels of other wires in the scene's collection.
TEST_F(UndoRestoresOrderTest, UndoneRemovalOfALabelledWire)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 13);
    HorWire* h2 = net.hor("h2", 39);
    VerWire* v1 = net.ver("v1", 52);
    net.link(h1, {v1});
    net.link(h2, {v1});
    net.source("a", 0, h1);
    net.label("A", h1, 13);
    net.label("B", h2, 26);
    net.label("C", h1, 26);
    net.label("D", h2, 39);
    net.label("E", h1, 39);

    expectUndoRestores(net, [&] { return std::make_unique<CommandRemoveWire>(h2); });
}

// The joins, labels and pins beyond the break stand before others in h1's lists.
TEST_F(UndoRestoresOrderTest, UndoneWireSplit)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    HorWire* h2 = net.hor("h2", 91);
    VerWire* v1 = net.ver("v1", 52);
    VerWire* v2 = net.ver("v2", 104);
    VerWire* v3 = net.ver("v3", 156);
    net.link(h1, {v3, v1, v2});
    net.link(h2, {v1, v2, v3});
    net.label("B", h1, 130);
    net.label("A", h1, 26);

    expectUndoRestores(net, [&] { return std::make_unique<WireSplittingCommand<HorWire>>(h1, 78); });
}

// A label out of the middle of its wire's list.
TEST_F(UndoRestoresOrderTest, UndoneLabelRemoval)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    VerWire* v1 = net.ver("v1", 52);
    net.link(h1, {v1});
    net.source("a", 0, h1);
    net.label("A", h1, 13);
    HorWireLabel* b = net.label("B", h1, 26);
    net.label("C", h1, 39);

    expectUndoRestores(net, [&] { return std::make_unique<CommandRemoveWireLabel>(b); });
}

} // namespace
