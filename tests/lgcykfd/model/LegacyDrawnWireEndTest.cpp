/*
 * Exercises the ends of a wire being drawn, with an undo stack apart from the diagram's. Creating
 * an end puts a new wire piece on the sheet through that stack. Adding a corner yields the next
 * end, in the other direction and joined to the piece before it, so the ends form a chain. Undoing
 * takes a piece off the sheet again, and freeing it is then up to the stack.
 */
#include "LegacySheetItems.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/commands/DrawnWireEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace LegacyKfd;

// The ends of a drawn wire on a stack of their own, with pieces on a diagram's sheet.
class LegacyDrawnWireEnd : public testing::Test {
protected:
    Composite* sheet() const { return diagram.composite(); }

    Diagram diagram;
};

TEST_F(LegacyDrawnWireEnd, HorizontalEndTurnsIntoAVerticalEndJoinedToIt)
{
    HorWire* const existing = LegacySheetItems::addHorWire(sheet(), 0);
    VerWire* const joinedToExisting = LegacySheetItems::addVerWire(sheet(), 100, {existing});
    // Local to the test, so it is destroyed before the fixture's diagram, whose sheet holds the
    // pieces.
    UndoStack inner;
    auto* const horizontal = new WiringCommand::WireT<HorWire>(&inner, sheet(), nullptr);
    HorWire* const piece = horizontal->piece();
    EXPECT_TRUE(inner.canUndo());
    EXPECT_TRUE(piece->isSelected());
    EXPECT_EQ(sheet()->horWires().size(), 2);
    WiringCommand::AbstractWire* const vertical = horizontal->addCorner(&inner);
    EXPECT_EQ(vertical->previous(), horizontal);
    EXPECT_EQ(vertical->horWire(), piece);
    VerWire* const corner = vertical->verWire();
    EXPECT_TRUE(corner->horWires() == List<HorWire*>{piece});
    EXPECT_TRUE(piece->verWires() == List<VerWire*>{corner});
    EXPECT_EQ(horizontal->verWire(), corner);
    EXPECT_TRUE(corner->isSelected());

    // Moving the vertical end sets the corner's x and also the y of the horizontal piece before
    // it.
    vertical->moveTo(130, 65);
    EXPECT_EQ(corner->x(), 130);
    EXPECT_EQ(piece->y(), 65);
    // Either end tells the subnet of its pieces, for both wire kinds.
    for (WiringCommand::AbstractWire const* end : std::vector<WiringCommand::AbstractWire const*>{horizontal, vertical}) {
        EXPECT_TRUE(end->inSubnet(piece));
        EXPECT_TRUE(end->inSubnet(corner));
        EXPECT_FALSE(end->inSubnet(existing));
        EXPECT_FALSE(end->inSubnet(joinedToExisting));
    }
    // The later end goes first, since it refers to the earlier one as its previous().
    delete vertical;
    delete horizontal;
}

TEST_F(LegacyDrawnWireEnd, UndonePieceGoesWithItsCommand)
{
    auto inner = std::make_unique<UndoStack>();
    // This end outlives the stack and the piece, which are freed by the reset below, so its
    // destructor must not use either.
    auto const end = std::make_unique<WiringCommand::WireT<VerWire>>(inner.get(), sheet(), nullptr);
    EXPECT_TRUE(sheet()->verWires() == List<VerWire*>{end->piece()});
    inner->undo();
    EXPECT_TRUE(sheet()->verWires().isEmpty());
    // The sanitizers see the piece freed with the stack, once.
    inner.reset();
}

} // namespace
