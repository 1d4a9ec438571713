/*
 * Sends mouse events through the scene to real blocks and checks when a pin's mark starts a wire
 * and when it ends one. The tests watch the diagram's wiring state through the fixture: a plain
 * press on a free mark or beginWiring() makes it active, and a plain press or double click on the
 * mark of another pin closes it and leaves the wire connected there. While no wire is drawn, a
 * press that starts none selects the block instead.
 */
#include "BlockTest.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "items/HorWire.h"
#include "items/VerWire.h"

#include <QGraphicsSceneMouseEvent>

#include <QStringList>

#include <ostream>

namespace {

// Presses at the unconnected marks of real blocks, delivered through the block's own handlers.
// Block 1 at (0, 0) has its output at (273, 39); block 2 at (520, 130) its inputs at (507, 169)
// and (507, 195).
class PinWiringTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        wiring = diagram->wiringCommandHolder();
    }

    void TearDown() override
    {
        // A test may stop with a wire half drawn or a move begun, so both are cancelled before the
        // base fixture takes the rest down.
        wiring->cancel();
        diagram->moveCommandHolder()->cancel();
        BlockTest::TearDown();
    }

    static void send(AbstractComponent* target, QEvent::Type type, QPointF const& at,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        event.setScenePos(at);
        event.setPos(target->mapFromScene(at));
        target->graphicsScene()->sendEvent(target, &event);
    }

    static void press(AbstractComponent* target, QPointF const& at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(target, QEvent::GraphicsSceneMousePress, at, modifiers);
    }

    static AbstractPin* output(Element* e) { return e->outputs().typedPins().first(); }
    static AbstractPin* input(Element* e, int i) { return e->inputs().typedPins()[i]; }
    static QPointF pinPoint(AbstractPin* pin) { return QPointF(pin->pinX(), pin->pinY()); }

    // "H <y>" and "V <x>" of every wire of the scene, in the scene's order.
    QStringList wireCoordinates() const
    {
        QStringList result;
        for (AbstractWire* w : scene()->wires())
            result << QString("%1 %2").arg(w->type() == HorWire::Type ? "H" : "V").arg(w->coordinate());
        return result;
    }

    WiringState* wiring = nullptr;
};

// offset is counted from the pin's point: with the output at (273, 39), an offset of (6, 6)
// presses at (279, 45). drawing and blockSelected are the expected outcome.
struct IdlePressCase {
    char const* name;
    QPointF offset;
    Qt::KeyboardModifiers modifiers;
    bool inLockedComposite;
    bool drawing;
    bool blockSelected;
};

void PrintTo(IdlePressCase const& c, std::ostream* os)
{
    *os << c.name;
}

class IdlePinPress : public PinWiringTest, public ::testing::WithParamInterface<IdlePressCase> {};

TEST_P(IdlePinPress, StartsAWireOnlyOnTheMarkWithAPlainPressInAnEditableScene)
{
    IdlePressCase const c = GetParam();
    GraphicsScene* target = scene();
    if (c.inLockedComposite) {
        auto* block = addComposite(scene(), 0, 0, QString("Block"));
        block->setLocked(true);
        target = block->innerScene();
    }
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1, 260, target);
    Element* other = addElement(520, 130, BlockIdNumber(2), 2, 1, 260, target);
    // Selected beforehand so that the press shows whether it clears the selection or adds to it.
    other->setSelectionState(true);

    press(e, pinPoint(output(e)) + c.offset, c.modifiers);

    EXPECT_EQ(wiring->isActive(), c.drawing);
    // The wire hangs on the pin as soon as drawing starts, not only when it ends.
    EXPECT_EQ(output(e)->wire() != nullptr, c.drawing);
    EXPECT_EQ(e->selectionState(), c.blockSelected);
    // A wire begins with a cleared selection; a Ctrl press adds to it.
    EXPECT_EQ(other->selectionState(), !c.drawing && c.modifiers == Qt::ControlModifier);
}

// The mark reaches 6 to each side, the edge included: a press 6 away on both axes still counts,
// 6.5 on one axis does not.
INSTANTIATE_TEST_SUITE_P(
    Presses, IdlePinPress,
    ::testing::Values(
        IdlePressCase{"MarkCornerBelowRight", QPointF(6, 6), Qt::NoModifier, false, true, false},
        IdlePressCase{"MarkCornerAboveLeft", QPointF(-6, -6), Qt::NoModifier, false, true, false},
        IdlePressCase{"HalfAPixelOutsideTheMark", QPointF(6.5, 0), Qt::NoModifier, false, false, true},
        IdlePressCase{"CtrlOnTheMark", QPointF(0, 0), Qt::ControlModifier, false, false, true},
        IdlePressCase{"LockedCompositeScene", QPointF(0, 0), Qt::NoModifier, true, false, true}),
    [](::testing::TestParamInfo<IdlePressCase> const& info) { return std::string(info.param.name); });

TEST_F(PinWiringTest, TheFreeEndStartsAtThePressPoint)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    // The snapped coordinates are multiples of 13: 100 is nearest to 104 (8 * 13) and 400 to 403
    // (31 * 13).
    output(e)->beginWiring(QPoint(400, 100));
    // The pin's wire, the end stub snapped to the grid at y 104 and the vertical wire at x 403.
    EXPECT_EQ(wireCoordinates(), (QStringList{"H 39", "H 104", "V 403"}));
}

TEST_F(PinWiringTest, APinWithAWireTakesNoWiringPress)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    auto wire = std::make_unique<HorWire>(scene());
    wire->setCoordinate(39);
    output(e)->connect(wire.get());
    // release() gives the wire up just before it joins the scene, so the unique_ptr does not
    // delete it at the end of the test.
    wire.release()->addToScene();

    press(e, pinPoint(output(e)));

    EXPECT_FALSE(wiring->isActive());
    EXPECT_TRUE(e->selectionState());
}

TEST_F(PinWiringTest, CtrlPressOnAnotherMarkDoesNotEndTheWire)
{
    Element* source = addElement(0, 0, BlockIdNumber(1));
    Element* sink = addElement(520, 130, BlockIdNumber(2));
    output(source)->beginWiring(QPoint(390, 169));

    press(sink, pinPoint(input(sink, 0)), Qt::ControlModifier);

    EXPECT_TRUE(wiring->isActive());
    EXPECT_EQ(input(sink, 0)->wire(), nullptr);
    // The command is pushed when a wire is finished, so an unfinished one leaves nothing to undo.
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(PinWiringTest, PlainPressOnAnotherMarkEndsTheWireThere)
{
    Element* source = addElement(0, 0, BlockIdNumber(1));
    Element* sink = addElement(520, 130, BlockIdNumber(2));
    output(source)->beginWiring(QPoint(390, 169));

    // This hits the corner of the mark at (501, 175), yet the wire has to run at the pin's own y,
    // 169.
    press(sink, pinPoint(input(sink, 0)) + QPointF(-6, 6));

    EXPECT_FALSE(wiring->isActive());
    ASSERT_NE(input(sink, 0)->wire(), nullptr);
    EXPECT_EQ(input(sink, 0)->wire()->coordinate(), 169);
    EXPECT_TRUE(undoStack()->canUndo());
}

TEST_F(PinWiringTest, PressOnTheStartPinDoesNotEndTheWire)
{
    Element* source = addElement(0, 0, BlockIdNumber(1));
    output(source)->beginWiring(QPoint(390, 169));
    // The pin has the drawn wire now, so its mark is gone.
    press(source, pinPoint(output(source)));
    EXPECT_TRUE(wiring->isActive());
}

TEST_F(PinWiringTest, DoubleClickOnlyEndsAWire)
{
    Element* source = addElement(0, 0, BlockIdNumber(1));
    Element* sink = addElement(520, 130, BlockIdNumber(2));
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    click.setScenePos(pinPoint(input(sink, 1)));

    // Asked directly on the pin: with no wire being drawn the double click is not taken and must
    // not start one.
    EXPECT_FALSE(input(sink, 1)->handleWiringDoubleClick(&click));
    EXPECT_FALSE(wiring->isActive());

    output(source)->beginWiring(QPoint(390, 169));
    // Ctrl keeps the wire open here too; only the plain double click that follows connects it, at
    // y 195.
    send(sink, QEvent::GraphicsSceneMouseDoubleClick, pinPoint(input(sink, 1)), Qt::ControlModifier);
    EXPECT_TRUE(wiring->isActive());
    send(sink, QEvent::GraphicsSceneMouseDoubleClick, pinPoint(input(sink, 1)));
    EXPECT_FALSE(wiring->isActive());
    ASSERT_NE(input(sink, 1)->wire(), nullptr);
    EXPECT_EQ(input(sink, 1)->wire()->coordinate(), 195);
}

} // namespace
