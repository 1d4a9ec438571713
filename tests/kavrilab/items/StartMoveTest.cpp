/*
 * Sends mouse presses straight to elements and checks what they start: a plain left press begins a
 * drag of the selection through the diagram's MoveState, a press with Ctrl just selects. The drag
 * is then driven by hand with moveTo and finish, and undone as one step.
 */
#include "BlockTest.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"

#include <QGraphicsSceneMouseEvent>

namespace {

class StartMoveTest : public BlockTest {
protected:
    void press(Element* e, QPointF const& scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        // The element gets the point in its own coordinates and in the scene's; both must describe
        // the same spot.
        event.setPos(e->mapFromScene(scenePos));
        event.setScenePos(scenePos);
        scene()->sendEvent(e, &event);
    }

    // A press has no matching release here, so a drag may still be active; it is cancelled before
    // the base class takes the fixture down.
    void TearDown() override
    {
        diagram->moveCommandHolder()->cancel();
        BlockTest::TearDown();
    }
};

TEST_F(StartMoveTest, PressOnAnElementDragsTheSelectionFromTheRoundedPoint)
{
    Element* pressed = addElement(26, 26, BlockIdNumber(1));
    Element* other = addElement(390, 26, BlockIdNumber(2));
    Element* unselected = addElement(780, 26, BlockIdNumber(3));
    other->setSelectionState(true);
    pressed->setSelectionState(true);
    MoveState* holder = diagram->moveCommandHolder();

    press(pressed, QPointF(150.4, 60.6));
    ASSERT_TRUE(holder->isActive());
    EXPECT_FALSE(diagram->isIdle());
    // 7 and 20 from the rounded press point (150, 61) round to one and two grid steps.
    holder->moveTo(157, 81);
    holder->finish();
    EXPECT_TRUE(diagram->isIdle());
    // A grid step is 13 units: 26 + 13 = 39 and 26 + 2 * 13 = 52. Both distances lie just over a
    // half step (6.5 and 19.5), so a start point one unit further on would lose a step.
    EXPECT_EQ(pressed->positionX(), 39);
    EXPECT_EQ(pressed->positionY(), 52);
    EXPECT_EQ(other->positionX(), 403);
    EXPECT_EQ(other->positionY(), 52);
    EXPECT_EQ(unselected->positionX(), 780);
    undoStack()->undo();
    EXPECT_EQ(pressed->positionX(), 26);
    EXPECT_EQ(other->positionY(), 26);
}

TEST_F(StartMoveTest, CtrlPressSelectsWithoutDragging)
{
    Element* pressed = addElement(26, 26, BlockIdNumber(1));
    press(pressed, QPointF(150, 60), Qt::ControlModifier);
    EXPECT_TRUE(pressed->selectionState());
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
}

} // namespace
