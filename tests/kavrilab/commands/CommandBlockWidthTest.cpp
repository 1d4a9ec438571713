/*
 * Resizes a block through the undo stack and checks a terminal wired straight to its output: on a
 * wire of no length the terminal goes with the block's edge, on a longer one it stays put, and
 * undo and redo switch between the two states.
 */
#include "EditorTest.h"

#include "commands/CommandBlockWidth.h"
#include "items/Element.h"
#include "items/OutputAddress.h"

namespace {

struct WidthCase {
    int terminalX;
    int terminalXAfter;
};

class CommandBlockWidthTest : public EditorTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CommandBlockWidthTest, TerminalsJoinedStraightToAnOutputMoveWithTheEdge)
{
    auto* element = new Element(3, scene());
    element->setIdNumber(BlockIdNumber(1));
    element->addToScene();
    // At the output's tip the terminal makes the wire a direct joint of no length.
    auto* wire = addHorWire(scene(), 39);
    auto* terminal = new OutputAddress(scene());
    terminal->setPosition(GetParam().terminalX, 39);
    terminal->addToScene();
    AbstractBlockPin* out = element->outputs().typedPins()[0];
    out->connect(wire);
    terminal->connect(wire);

    undoStack()->push(std::make_unique<CommandBlockWidth>(element, 299));
    EXPECT_EQ(element->width(), 299);
    EXPECT_EQ(terminal->positionX(), GetParam().terminalXAfter);
    EXPECT_EQ(terminal->positionY(), 39);
    undoStack()->undo();
    EXPECT_EQ(element->width(), 260);
    EXPECT_EQ(terminal->positionX(), GetParam().terminalX);
    undoStack()->redo();
    EXPECT_EQ(terminal->positionX(), GetParam().terminalXAfter);
}

// The edge shifts by 299 - 260 = 39, so the terminal at 273 goes to 312, while the one at 325 has
// a length of wire before it and keeps its place.
INSTANTIATE_TEST_SUITE_P(Links, CommandBlockWidthTest,
                         ::testing::Values(WidthCase{273, 312}, WidthCase{325, 325}));

} // namespace
