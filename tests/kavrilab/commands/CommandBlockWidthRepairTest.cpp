#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/CommandBlockWidth.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InternalOutput.h"
#include "items/VerWire.h"

#include <memory>

namespace {

class CommandBlockWidthRepairTest : public EditorTest {
protected:
    // An element of width 52 at the origin with `outputs` outputs, whose tips are at x 65.
    Element* addElement(int outputs)
    {
        auto* element = new Element(3, 0, outputs, 52, scene());
        element->setIdNumber(BlockIdNumber(100));
        element->addToScene();
        return element;
    }
};

// The output grows onto the free end of its wire: the wire has no length left and goes with its
// end stub, on every output.
TEST_F(CommandBlockWidthRepairTest, WireWhoseFreeEndTheOutputReachesIsRemoved)
{
    NetBuilder net(scene());
    Element* element = addElement(2);
    for (int i = 0; i < 2; ++i) {
        QString const n = QString::number(i + 1);
        HorWire* h = net.hor("h" + n, 39 + 26 * i);
        net.attach("o" + n, element->outputs().typedPins()[i], h);
        net.link(h, {net.ver("v" + n, 78)});
    }
    std::string const before = net.describe();

    undoStack()->push(std::make_unique<CommandBlockWidth>(element, 65));
    EXPECT_EQ(element->width(), 65);
    EXPECT_EQ(net.describe(), "o1>-; o2>-");
    undoStack()->undo();
    EXPECT_EQ(element->width(), 52);
    EXPECT_EQ(net.describe(), before);
    undoStack()->redo();
    EXPECT_EQ(net.describe(), "o1>-; o2>-");
    pumpUpdatePass();
}

TEST_F(CommandBlockWidthRepairTest, WireThatStillReachesPastTheOutputIsKept)
{
    NetBuilder net(scene());
    Element* element = addElement(1);
    HorWire* h = net.hor("h1", 39);
    net.attach("o", element->outputs().typedPins()[0], h);
    net.link(h, {net.ver("vs", 78)});

    undoStack()->push(std::make_unique<CommandBlockWidth>(element, 78));
    // The tip passed the stub, which now marks the left end.
    EXPECT_EQ(net.describe(), "h1 y39 78..91 v[vs] p[o] l[]; vs x78 39..39 h[h1] l[]; o>h1");
    undoStack()->undo();
    EXPECT_EQ(net.describe(), "h1 y39 65..78 v[vs] p[o] l[]; vs x78 39..39 h[h1] l[]; o>h1");
}

struct TerminalCase {
    int terminalX;
    int width;
    int terminalXAfter;
};

class CommandBlockWidthTerminalTest : public CommandBlockWidthRepairTest,
                                      public ::testing::WithParamInterface<TerminalCase> {};

// A terminal joined straight to the output moves with it; one joined by a wire of some length
// stays, also when the new width brings the output right onto it, and the undo leaves it there.
TEST_P(CommandBlockWidthTerminalTest, TerminalFollowsOnlyADirectJoint)
{
    NetBuilder net(scene());
    Element* element = addElement(1);
    HorWire* h = net.hor("h1", 39);
    net.attach("o", element->outputs().typedPins()[0], h);
    auto* terminal = new InternalOutput(scene());
    terminal->setPosition(GetParam().terminalX, 39);
    terminal->addToScene();
    net.attach("t", terminal, h);

    undoStack()->push(std::make_unique<CommandBlockWidth>(element, GetParam().width));
    EXPECT_EQ(terminal->positionX(), GetParam().terminalXAfter);
    EXPECT_EQ(terminal->positionY(), 39);
    EXPECT_EQ(h->pins().size(), 2);
    undoStack()->undo();
    EXPECT_EQ(element->width(), 52);
    EXPECT_EQ(terminal->positionX(), GetParam().terminalX);
    undoStack()->redo();
    EXPECT_EQ(terminal->positionX(), GetParam().terminalXAfter);
    undoStack()->undo();
    EXPECT_EQ(terminal->positionX(), GetParam().terminalX);
    pumpUpdatePass();
}

INSTANTIATE_TEST_SUITE_P(Joints, CommandBlockWidthTerminalTest,
                         ::testing::Values(TerminalCase{65, 78, 91}, TerminalCase{65, 39, 52},
                                           TerminalCase{104, 91, 104}, TerminalCase{130, 78, 130}));

} // namespace
