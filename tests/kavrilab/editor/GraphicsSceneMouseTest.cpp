/*
 * Drives the scene through mouse events to check selection, the rubber band, dragging and wire
 * drawing. Helpers take scene coordinates, turn them into viewport pixels and send Qt events, and
 * the tests then read the selection, the pins and the undo stack. A drag lives in the diagram's
 * MoveState and a drawing in its WiringState; both stay active across several events and should
 * end as one undo step. The last two tests start one while the other is held, partly by direct
 * calls.
 */
#include "EditorTest.h"

#include "commands/CommandAddWireLabel.h"
#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "items/Element.h"
#include "items/HorWire.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <ostream>

namespace {

// Mouse events as the user makes them: Qt mouse events on the viewport of the window's view,
// which turns them into scene events for the scene it shows.
class GraphicsSceneMouseTest : public EditorTest {
protected:
    // Some tests end with a drawing still active. Both holders are emptied while the diagram and
    // its scene still exist, before the base class takes them down.
    void TearDown() override
    {
        diagram->wiringCommandHolder()->cancel();
        diagram->moveCommandHolder()->cancel();
        EditorTest::TearDown();
    }

    // The event is delivered synchronously, so its effect can be checked right after the call.
    // Mapping to the viewport rounds to whole pixels, so the scene may see a point slightly off
    // the one given.
    void send(QEvent::Type type, QPointF const& at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* viewport = window->view()->viewport();
        QPoint const local = window->view()->mapFromScene(at);
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }
    // As in Qt, the pressed button appears both as the cause of the event and among the buttons
    // held.
    void press(QPointF const& at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    // A move has no causing button, only held ones. Passing Qt::NoButton makes it a hover, which
    // is how the pointer travels between the clicks of a wire drawing.
    void moveTo(QPointF const& at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    // The released button is no longer among the held ones; `held` names the others that are still
    // down.
    void release(QPointF const& at, Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons held = Qt::NoButton)
    {
        send(QEvent::MouseButtonRelease, at, button, held);
    }
    void click(QPointF const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, Qt::LeftButton, modifiers);
        release(at);
    }
    // Qt reports a double click as press, release, double click, release, so the scene handles an
    // ordinary click at the same point first.
    void doubleClick(QPointF const& at, Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, button);
        release(at, button);
        send(QEvent::MouseButtonDblClick, at, button, button);
        release(at, button);
    }

    // Presses on the free pin mark, turns a corner and clicks on the other pin's mark.
    void drawWire(AbstractPin const* from, QPointF const& corner, AbstractPin const* to)
    {
        click(pinPoint(from));
        moveTo(corner, Qt::NoButton);
        click(corner);
        moveTo(pinPoint(to), Qt::NoButton);
        click(pinPoint(to));
    }

    Element* addElement(int x, int y)
    {
        // createElement() is used here without a returned pointer, so the new element is taken
        // from the end of the list.
        scene()->createElement(3, QPointF(x, y));
        return scene()->elementItems().last();
    }
    static QPointF pinPoint(AbstractPin const* pin) { return QPointF(pin->pinX(), pin->pinY()); }
    static AbstractPin* output(Element const* e) { return e->outputs().typedPins().first(); }
    static AbstractPin* input(Element const* e) { return e->inputs().typedPins().first(); }
    static QPointF middleOf(Element const* e) { return e->sceneBoundingRect().center(); }

    QVector<bool> selection(QVector<Element*> const& elements) const
    {
        QVector<bool> flags;
        for (Element const* e : elements)
            flags << e->selectionState();
        return flags;
    }

    // Exactly one step was stored after `mark`: one undo goes back to it.
    bool isOneStepAfter(AbstractSceneCommand const* mark) const
    {
        // With an unchanged top there is nothing to count. Otherwise the last step is undone, the
        // top compared with the mark, and the step redone, so the diagram is left as it was. Two
        // stored steps give false, because one undo then stops at the step between.
        if (undoStack()->topCommand() == mark)
            return false;
        undoStack()->undo();
        bool const one = undoStack()->topCommand() == mark;
        undoStack()->redo();
        return one;
    }

    MoveState* move() const { return diagram->moveCommandHolder(); }
    WiringState* wiring() const { return diagram->wiringCommandHolder(); }
};

TEST_F(GraphicsSceneMouseTest, ClickSelectsTheItemAloneAndCtrlClickTogglesIt)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 130);
    // Creating the elements already filled the undo stack, so the test remembers its top instead
    // of expecting an empty stack.
    AbstractSceneCommand const* const created = undoStack()->topCommand();
    scene()->unselectAll();

    click(middleOf(a));
    EXPECT_EQ(selection({a, b}), (QVector<bool>{true, false}));
    click(middleOf(b));
    EXPECT_EQ(selection({a, b}), (QVector<bool>{false, true}));
    click(middleOf(a), Qt::ControlModifier);
    EXPECT_EQ(selection({a, b}), (QVector<bool>{true, true}));
    click(middleOf(b), Qt::ControlModifier);
    EXPECT_EQ(selection({a, b}), (QVector<bool>{true, false}));
    // A click that moved nothing leaves no step and no drag behind.
    EXPECT_FALSE(move()->isActive());
    EXPECT_EQ(undoStack()->topCommand(), created);
}

TEST_F(GraphicsSceneMouseTest, PressOnEmptySpaceClearsTheSelectionWithAnyButton)
{
    Element* a = addElement(130, 130);
    // The item is selected again in every round; otherwise only the first button would really be
    // tested.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        a->setSelectionState(true);
        press(QPointF(700, 400), button);
        release(QPointF(700, 400), button);
        EXPECT_FALSE(a->selectionState()) << button;
    }
}

TEST_F(GraphicsSceneMouseTest, DuringASimulationAPressOnEmptySpaceKeepsTheSelectionAndStartsNoBand)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 130);
    scene()->unselectAll();
    a->setSelectionState(true);
    simulation->running.set(true);

    // A band from (700, 400) to (50, 50) would cover both elements and select b as well, so the
    // unchanged flags show that none was drawn.
    press(QPointF(700, 400));
    moveTo(QPointF(50, 50));
    release(QPointF(50, 50));

    EXPECT_EQ(selection({a, b}), (QVector<bool>{true, false}));
}

struct RubberBandCase {
    char const* name;
    QPointF from;
    QPointF to;
    QVector<bool> selected;
};

void PrintTo(RubberBandCase const& c, std::ostream* os)
{
    *os << c.name;
}

class GraphicsSceneRubberBand : public GraphicsSceneMouseTest,
                                public ::testing::WithParamInterface<RubberBandCase> {};

// Element a stands at (130, 130), b at (520, 130) and c at (130, 520).
TEST_P(GraphicsSceneRubberBand, SelectsExactlyTheComponentsItTouches)
{
    RubberBandCase const& c = GetParam();
    QVector<Element*> const elements{addElement(130, 130), addElement(520, 130), addElement(130, 520)};
    // The third element is selected beforehand to show that a new band replaces the old selection:
    // it must end up unselected in the rows whose band does not reach it.
    elements[2]->setSelectionState(true);

    press(c.from);
    // The stop halfway makes the band grow in two moves, as in a real drag.
    moveTo((c.from + c.to) / 2);
    moveTo(c.to);
    release(c.to);

    EXPECT_EQ(selection(elements), c.selected);
    EXPECT_FALSE(move()->isActive());
}

// The first two bands cover y from 100 to 200 and so reach a and b but not c at y = 520. The third
// covers x from 100 to 150 and reaches a and c but not b. Dragging right to left or upwards gives
// a negative raw width or height and must select all the same. Without movement only the clearing
// by the press remains.
INSTANTIATE_TEST_SUITE_P(
    Directions, GraphicsSceneRubberBand,
    ::testing::Values(RubberBandCase{"LeftToRight", QPointF(100, 100), QPointF(700, 200), {true, true, false}},
                      RubberBandCase{"RightToLeft", QPointF(1000, 200), QPointF(100, 100), {true, true, false}},
                      RubberBandCase{"BottomToTop", QPointF(100, 700), QPointF(150, 100), {true, false, true}},
                      RubberBandCase{"NoMovement", QPointF(700, 400), QPointF(700, 400), {false, false, false}}),
    [](::testing::TestParamInfo<RubberBandCase> const& info) { return std::string(info.param.name); });

TEST_F(GraphicsSceneMouseTest, RightButtonDragDrawsNoBand)
{
    Element* a = addElement(130, 130);
    // The path runs across the element, so a band drawn with this button would have selected it.
    press(QPointF(100, 100), Qt::RightButton);
    moveTo(QPointF(700, 400), Qt::RightButton);
    release(QPointF(700, 400), Qt::RightButton);
    EXPECT_FALSE(a->selectionState());
}

TEST_F(GraphicsSceneMouseTest, DragMovesTheSelectionOnTheGridWithTheWireFollowingAsOneStep)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 130);
    drawWire(output(a), QPointF(400, 150), input(b));
    ASSERT_NE(output(a)->wire(), nullptr);
    // The two pins may hold different wire objects of one net, so the test looks for one among the
    // net wires of the other and does not compare pointers.
    ASSERT_TRUE(output(a)->wire()->netWires().contains(input(b)->wire()));
    AbstractSceneCommand const* const before = undoStack()->topCommand();

    QPointF const start = middleOf(b);
    press(start);
    moveTo(start + QPointF(20, 10));
    moveTo(start + QPointF(40, 25));
    // Another button does not end the drag.
    release(start + QPointF(40, 25), Qt::RightButton, Qt::LeftButton);
    EXPECT_TRUE(move()->isActive());
    release(start + QPointF(40, 25));

    EXPECT_FALSE(move()->isActive());
    // Positions go in steps of 13. The pointer moved by (40, 25), and the nearest multiples are 3
    // * 13 = 39 and 2 * 13 = 26.
    EXPECT_EQ(b->positionX(), 520 + 39);
    EXPECT_EQ(b->positionY(), 130 + 26);
    EXPECT_EQ(a->positionX(), 130);
    // The wire is asked for again after the drag and must still join the two pins, though only b
    // has moved.
    HorWire* wire = input(b)->wire();
    ASSERT_NE(wire, nullptr);
    EXPECT_TRUE(wire->netWires().contains(output(a)->wire()));
    EXPECT_TRUE(isOneStepAfter(before));

    undoStack()->undo();
    EXPECT_EQ(b->positionX(), 520);
    EXPECT_EQ(b->positionY(), 130);
}

TEST_F(GraphicsSceneMouseTest, AfterADragAPressElsewhereReachesTheItemThere)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 130);
    press(middleOf(a));
    moveTo(middleOf(a) + QPointF(26, 0));
    release(middleOf(a) + QPointF(26, 0));

    // Qt sends mouse events to the item that holds the mouse grab. If the dragged one kept it
    // after the release, this click would never reach b.
    click(middleOf(b));

    EXPECT_EQ(selection({a, b}), (QVector<bool>{false, true}));
}

TEST_F(GraphicsSceneMouseTest, WireDrawnFromPinToPinIsOneStepJoiningBoth)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 260);
    AbstractSceneCommand const* const before = undoStack()->topCommand();

    drawWire(output(a), QPointF(400, 150), input(b));

    EXPECT_FALSE(wiring()->isActive());
    ASSERT_NE(input(b)->wire(), nullptr);
    EXPECT_TRUE(input(b)->wire()->netWires().contains(output(a)->wire()));
    EXPECT_TRUE(isOneStepAfter(before));
    // The whole drawing goes with one undo, which must leave both pins free.
    undoStack()->undo();
    EXPECT_EQ(output(a)->wire(), nullptr);
    EXPECT_EQ(input(b)->wire(), nullptr);
}

TEST_F(GraphicsSceneMouseTest, WireDrawingEndedOnANamedNetJoinsThatNet)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(130, 390);
    press(pinPoint(output(a)));
    release(pinPoint(output(a)));
    // The double click lies in the same row as the pin, so the drawing ends as a straight wire
    // with a free end at x = 520.
    doubleClick(QPointF(520, pinPoint(output(a)).y()));
    ASSERT_FALSE(wiring()->isActive());
    HorWire* named = output(a)->wire();
    ASSERT_NE(named, nullptr);
    // The label gives the net its name. It sits on the wire itself: the y of a horizontal wire is
    // its coordinate().
    scene()->pushCommand(std::make_unique<CommandAddWireLabel>(named, "Насос", QPoint(390, named->coordinate())));
    ASSERT_EQ(named->netName(), "Насос");

    QPointF const end = pinPoint(output(b));
    press(end);
    release(end);
    // The second wire goes right to x = 455, turns there and goes up to the named wire, which
    // reaches as far as 520. The click on that wire ends the drawing, and the pin of b takes over
    // the name of the net.
    moveTo(QPointF(455, end.y()), Qt::NoButton);
    click(QPointF(455, end.y()));
    moveTo(QPointF(455, named->coordinate()), Qt::NoButton);
    click(QPointF(455, named->coordinate()));

    EXPECT_FALSE(wiring()->isActive());
    ASSERT_NE(output(b)->wire(), nullptr);
    EXPECT_EQ(output(b)->wire()->netName(), "Насос");
}

struct DrawingClickCase {
    char const* name;
    Qt::KeyboardModifiers modifiers;
    bool addsCorner;
};

void PrintTo(DrawingClickCase const& c, std::ostream* os)
{
    *os << c.name;
}

class GraphicsSceneDrawingClick : public GraphicsSceneMouseTest,
                                  public ::testing::WithParamInterface<DrawingClickCase> {};

TEST_P(GraphicsSceneDrawingClick, OnlyAPlainLeftClickOnEmptySpaceTurnsACorner)
{
    DrawingClickCase const& c = GetParam();
    Element* a = addElement(130, 130);
    press(pinPoint(output(a)));
    release(pinPoint(output(a)));
    // Counted after the drawing has begun, so that wires made by its start are not taken for the
    // corner.
    int const wires = scene()->wires().size();

    moveTo(QPointF(400, 220), Qt::NoButton);
    click(QPointF(400, 220), c.modifiers);

    // A click with a modifier adds nothing, but it does not end the drawing either.
    EXPECT_TRUE(wiring()->isActive());
    EXPECT_EQ(scene()->wires().size() > wires, c.addsCorner);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, GraphicsSceneDrawingClick,
    ::testing::Values(DrawingClickCase{"Plain", Qt::NoModifier, true},
                      DrawingClickCase{"Shift", Qt::ShiftModifier, false},
                      DrawingClickCase{"Ctrl", Qt::ControlModifier, false}),
    [](::testing::TestParamInfo<DrawingClickCase> const& info) { return std::string(info.param.name); });

TEST_F(GraphicsSceneMouseTest, LeftDoubleClickOnEmptySpaceEndsTheDrawingWhereItIs)
{
    Element* a = addElement(130, 130);
    AbstractSceneCommand const* const before = undoStack()->topCommand();
    press(pinPoint(output(a)));
    release(pinPoint(output(a)));
    moveTo(QPointF(520, 300), Qt::NoButton);

    // A right double click leaves the drawing active; the left one then ends it at the same point.
    // The wire keeps its free end and is stored as one step.
    doubleClick(QPointF(520, 300), Qt::RightButton);
    EXPECT_TRUE(wiring()->isActive());
    doubleClick(QPointF(520, 300));

    EXPECT_FALSE(wiring()->isActive());
    EXPECT_NE(output(a)->wire(), nullptr);
    EXPECT_TRUE(isOneStepAfter(before));
}

// A drag and a wire drawing both change the diagram while they are held; starting one while the
// other is held must first put the other to rest.
TEST_F(GraphicsSceneMouseTest, DragStartedDuringADrawingCancelsTheDrawing)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 130);
    press(pinPoint(output(a)));
    release(pinPoint(output(a)));
    moveTo(QPointF(400, 300), Qt::NoButton);
    click(QPointF(400, 300));
    ASSERT_TRUE(wiring()->isActive());
    // Taken while the drawing is still held. The check at the end then shows that the cancelled
    // drawing stored nothing and that the drag alone made the one step.
    AbstractSceneCommand const* const before = undoStack()->topCommand();

    b->setSelectionState(true);
    b->startMove(QPoint(530, 150));

    EXPECT_FALSE(wiring()->isActive());
    EXPECT_TRUE(move()->isActive());
    // Cancelling must take the unfinished wires out of the scene and free the pin they started
    // from.
    EXPECT_EQ(output(a)->wire(), nullptr);
    EXPECT_TRUE(scene()->wires().isEmpty());
    // The pointer goes from x = 530 to 556, which is 26 or two grid steps, so b moves from 520 to
    // 546.
    move()->moveTo(556, 150);
    move()->finish();
    EXPECT_EQ(b->positionX(), 546);
    EXPECT_TRUE(isOneStepAfter(before));
}

TEST_F(GraphicsSceneMouseTest, DrawingStartedDuringADragFinishesTheDrag)
{
    Element* a = addElement(130, 130);
    Element* b = addElement(520, 130);
    AbstractSceneCommand const* const before = undoStack()->topCommand();
    press(middleOf(b));
    moveTo(middleOf(b) + QPointF(26, 0));
    ASSERT_TRUE(move()->isActive());

    // Here the held operation is completed and not dropped: the drag becomes a step of its own
    // before the drawing begins.
    output(a)->beginWiring(QPoint(output(a)->pinX(), output(a)->pinY()));

    EXPECT_FALSE(move()->isActive());
    EXPECT_TRUE(wiring()->isActive());
    EXPECT_EQ(b->positionX(), 546);
    EXPECT_TRUE(isOneStepAfter(before));
    // Cancelling the drawing frees the pin but must not take back the finished drag, so b stays at
    // 546.
    wiring()->cancel();
    EXPECT_EQ(output(a)->wire(), nullptr);
    EXPECT_EQ(b->positionX(), 546);
}

} // namespace
