/*
 * Puts a new block into the scene through an undoable command and checks where it lands, what is
 * selected and who deletes it. The command takes the block as a unique_ptr, so the tests keep a
 * raw pointer or the destruction flag to follow it afterwards. Done, undone, dropped and never
 * executed commands are each covered, since ownership moves between command and scene with these
 * states.
 */
#include "EditorTest.h"

#include "commands/CommandCreateComponent.h"
#include "commands/UndoStack.h"

#include <ostream>

namespace {

class CommandCreateComponentTest : public EditorTest {
protected:
    // A new block for the scene, not yet in it; `deleted` is set when it goes.
    std::unique_ptr<FakeElement> newBlock()
    {
        auto block = std::make_unique<FakeElement>(scene());
        block->onDestroy = [this] { deleted = true; };
        return block;
    }

    bool deleted = false;
};

struct PlaceCase {
    QPointF requested;
    QPoint placed;
};

void PrintTo(PlaceCase const& c, std::ostream* os)
{
    *os << "(" << c.requested.x() << ", " << c.requested.y() << ")";
}

class CreatePlacementTest : public CommandCreateComponentTest,
                            public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CreatePlacementTest, ComponentLandsOnTheGrid)
{
    auto block = newBlock();
    // Taken before the move below, which leaves the unique_ptr empty.
    FakeElement* item = block.get();
    undoStack()->push(std::make_unique<CommandCreateComponent>(std::move(block), GetParam().requested));
    EXPECT_EQ(QPoint(item->positionX(), item->positionY()), GetParam().placed);
    EXPECT_EQ(item->pos(), QPointF(GetParam().placed));
}

INSTANTIATE_TEST_SUITE_P(Points, CreatePlacementTest,
                         ::testing::Values(PlaceCase{QPointF(20.7, 33.2), QPoint(26, 39)},
                                           PlaceCase{QPointF(-20.7, -6.4), QPoint(-26, 0)},
                                           PlaceCase{QPointF(6.9, 19.9), QPoint(0, 13)},
                                           PlaceCase{QPointF(0, 0), QPoint(0, 0)}));

TEST_F(CommandCreateComponentTest, UndoAndRedoTakeTheComponentOutAndBack)
{
    FakeElement* old = addFake<FakeElement>(scene(), 0, 0);
    // Selected beforehand to show that creating a component replaces the selection rather than
    // adding to it.
    old->setSelectionState(true);
    auto block = newBlock();
    FakeElement* item = block.get();
    undoStack()->push(std::make_unique<CommandCreateComponent>(std::move(block), QPointF(130, 130)));
    EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{old, item}));
    EXPECT_EQ(item->scene(), scene());
    EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{item});

    undoStack()->undo();
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{old});
    EXPECT_EQ(item->scene(), nullptr);
    // Undo does not bring back the earlier selection of the old block.
    EXPECT_FALSE(scene()->hasSelection());
    EXPECT_FALSE(deleted);

    undoStack()->redo();
    EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{old, item}));
    EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{item});
}

TEST_F(CommandCreateComponentTest, UndoneCreationDeletesItsComponentWhenDropped)
{
    undoStack()->push(std::make_unique<CommandCreateComponent>(newBlock(), QPointF(0, 0)));
    undoStack()->undo();
    EXPECT_FALSE(deleted);
    // The undone command holds the only ownership of the block, so dropping it from the redo list
    // destroys the block.
    undoStack()->dropRedo();
    EXPECT_TRUE(deleted);
}

TEST_F(CommandCreateComponentTest, NeverExecutedCreationDeletesItsComponent)
{
    {
        // Constructing the command does not execute it; leaving the scope destroys it together
        // with the block it still owns.
        CommandCreateComponent command(newBlock(), QPointF(0, 0));
    }
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(scene()->components().isEmpty());
}

TEST_F(CommandCreateComponentTest, ComponentInTheSceneStaysWithTheScene)
{
    undoStack()->push(std::make_unique<CommandCreateComponent>(newBlock(), QPointF(0, 0)));
    diagram->newFile(1);
    EXPECT_TRUE(deleted);
}

} // namespace
