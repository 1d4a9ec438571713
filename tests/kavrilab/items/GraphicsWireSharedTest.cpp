/*
 * Checks what horizontal and vertical wires have in common: position, hit area, pen, colour and
 * the reaction to a press. The geometry tests read the wire directly, while the painting tests
 * render a single wire through renderWire() and look at pixel rows and colours. The mouse tests
 * send presses to an item and then inspect the diagram's shared move and wiring states, since the
 * same press selects and drags in an idle diagram but ends a drawing that is under way.
 */
#include "WireTest.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "commands/WiringState.h"

#include <QGraphicsSceneMouseEvent>
#include <QSet>

namespace {

class GraphicsWireSharedTest : public WireTest {
protected:
    // The painted rows of the image.
    static QSet<int> paintedRows(QImage const& image)
    {
        // A row counts as soon as one of its pixels is not fully transparent, so faint antialiased
        // rows are included.
        QSet<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() > 0)
                    rows.insert(y);
            }
        }
        return rows;
    }

    // A wire from x 0 to 52, its line at pixel row y0 and its start at pixel column 2.
    QImage renderWire(HorWire* h, double lod, double y0)
    {
        // The wire is scaled first and shifted afterwards, so y0 is a pixel row that does not
        // depend on the scale. In the wire's own coordinates the line lies at y 0.
        QTransform t;
        t.translate(2, y0);
        t.scale(lod, lod);
        return render(h, QSize(64, 24), t);
    }

    HorWire* wireFrom0To52() { return wireWithPins(20, {{0, true}, {52, false}}); }
};

// A horizontal wire takes only y from the position and a vertical one only x. The other value is
// dropped and the item stays at 0 along its line.
TEST_F(GraphicsWireSharedTest, PositionSetsOnlyTheAcrossCoordinate)
{
    HorWire h(scene());
    h.setPosition(40, 65);
    EXPECT_EQ(h.coordinate(), 65);
    EXPECT_EQ(h.pos(), QPointF(0, 65));
    VerWire v(scene());
    v.setPosition(40, 65);
    EXPECT_EQ(v.coordinate(), 40);
    EXPECT_EQ(v.pos(), QPointF(40, 0));
}

TEST_F(GraphicsWireSharedTest, HitAreaIsTwelveUnitsThickAcrossTheLine)
{
    HorWire* h = wireWithPins(65, {{26, true}, {104, false}});
    EXPECT_EQ(h->drawnLine(), QLineF(26, 0, 104, 0));
    EXPECT_EQ(h->boundingRect(), QRectF(26, -6, 78, 12));
    // The area reaches 6 units to each side of the line, so at y 65 it starts at 59.
    EXPECT_EQ(h->sceneBoundingRect(), QRectF(26, 59, 78, 12));
    VerWire* v = addVerWire(scene(), 39, {addHorWire(scene(), 13), addHorWire(scene(), 52)});
    EXPECT_EQ(v->drawnLine(), QLineF(0, 13, 0, 52));
    EXPECT_EQ(v->boundingRect(), QRectF(-6, 13, 12, 39));
}

TEST_F(GraphicsWireSharedTest, WireWithoutLengthHasNoAreaAndPaintsNothing)
{
    // With a single pin the wire starts and ends at x 26.
    HorWire* h = wireWithPins(65, {{26, true}});
    EXPECT_EQ(h->boundingRect(), QRectF(26, 0, 0, 0));
    EXPECT_FALSE(h->contains(QPointF(26, 0)));
    EXPECT_FALSE(isPainted(renderWire(h, 1.0, 10)));
}

TEST_F(GraphicsWireSharedTest, AreaFollowsTheExtent)
{
    AbstractPin* right = sinkAt(52, 20);
    HorWire* h = wireWithPins(20, {{0, true}});
    right->connect(h);
    EXPECT_EQ(h->boundingRect(), QRectF(0, -6, 52, 12));
    // The pin sits 13 left of and 39 below its component, so it moves to x 78 and stays at y 20.
    // The wire follows without a further call.
    right->component()->setPosition(91, -19);
    EXPECT_EQ(h->boundingRect(), QRectF(0, -6, 78, 12));
}

struct LineCase {
    char const* name;
    double lod;
    // The pixel row of the wire's line.
    double y0;
    QSet<int> rows;
    // Whether partly covered pixels are expected.
    bool antialiased;
};

// The level of detail comes from the painter's transform with some rounding, so the rows next to a
// threshold keep 0.0001 away from it.
class WirePainting : public GraphicsWireSharedTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(WirePainting, LevelOfDetailChoosesThePen)
{
    QImage const image = renderWire(wireFrom0To52(), GetParam().lod, GetParam().y0);
    EXPECT_EQ(paintedRows(image), GetParam().rows);
    EXPECT_EQ(hasPartialPixel(image), GetParam().antialiased);
}

// At scale 1 the line covers 9 to 11 and fills two rows exactly. At 0.5051 it is about 1.01 pixels
// wide and covers roughly 9.49 to 10.51, so both rows are partly filled.
INSTANTIATE_TEST_SUITE_P(Table, WirePainting,
                         ::testing::Values(
                             // Two units wide, on the row boundary.
                             LineCase{"FullWidth", 1.0, 10.0, {9, 10}, false},
                             LineCase{"JustAboveTheThreshold", 0.5051, 10.0, {9, 10}, true},
                             // One pixel, half a unit above the line: at 10.1 unshifted it would be row 10.
                             LineCase{"CosmeticJustBelowTheThreshold", 0.5049, 10.1, {9}, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(GraphicsWireSharedTest, ColourFollowsTheSelectionOutsideASimulation)
{
    HorWire* h = wireFrom0To52();
    // Row 9 is the upper of the two rows that the line fills, and column 20 lies well inside its
    // length.
    EXPECT_EQ(renderWire(h, 1.0, 10).pixelColor(20, 9), wireGreen);
    EXPECT_EQ(h->lineColor(), wireGreen);
    h->setSelectionState(true);
    EXPECT_EQ(renderWire(h, 1.0, 10).pixelColor(20, 9), selectedBlue);
    EXPECT_EQ(h->lineWidth(), 2.0);
}

TEST_F(GraphicsWireSharedTest, SelectionShowsNoColourDuringASimulation)
{
    HorWire* h = wireFrom0To52();
    h->setSelectionState(true);
    // The wire stays selected; the running simulation alone keeps the selection colour away.
    simulation->running.set(true);
    EXPECT_EQ(h->lineColor(), wireGreen);
}

class WireMouse : public GraphicsWireSharedTest {
protected:
    // Sends a left press straight to the item; the result is false when the item ignored it.
    bool press(QGraphicsItem* item, QPointF const& scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        event.setScenePos(scenePos);
        scene()->sendEvent(item, &event);
        return event.isAccepted();
    }
};

TEST_F(WireMouse, PressInAnIdleDiagramSelectsTheConnectedGroup)
{
    HorWire* h = wireFrom0To52();
    HorWire* other = wireWithPins(78, {{104, false}});
    VerWire* v = addVerWire(scene(), 52, {h, other});
    HorWire* lone = wireWithPins(130, {{0, true}, {52, false}});
    // Selected beforehand to show that a plain press replaces the old selection instead of adding
    // to it.
    lone->setSelectionState(true);
    EXPECT_TRUE(press(v, QPointF(52, 50)));
    EXPECT_TRUE(h->selectionState());
    EXPECT_TRUE(other->selectionState());
    EXPECT_TRUE(v->selectionState());
    EXPECT_FALSE(lone->selectionState());
    // The plain press began dragging the wire.
    MoveState* drag = diagram->moveCommandHolder();
    EXPECT_TRUE(drag->isActive());
    drag->cancel();
    // With Control the press takes the group out of the selection and starts no drag.
    press(v, QPointF(52, 50), Qt::ControlModifier);
    EXPECT_FALSE(h->selectionState());
    EXPECT_FALSE(drag->isActive());
}

TEST_F(WireMouse, PressDuringADrawingEndsItOnAWireOutsideTheDrawnNet)
{
    AbstractPin* pin = sourceAt(0, 20);
    HorWire* target = wireWithPins(78, {{26, false}, {104, false}});
    WiringState* drawing = diagram->wiringCommandHolder();
    drawing->start(pin);
    drawing->moveTo(52, 78);
    EXPECT_TRUE(press(target, QPointF(52, 78)));
    EXPECT_FALSE(drawing->isActive());
    // Ending the drawing on the target leaves a command that can be undone.
    EXPECT_TRUE(undoStack()->canUndo());
    ASSERT_NE(pin->wire(), nullptr);
    EXPECT_TRUE(AbstractWire::collectNetWires(target).contains(pin->wire()));
}

TEST_F(WireMouse, PressDuringADrawingOnTheDrawnNetIsNotTaken)
{
    HorWire* h = wireWithPins(20, {{0, true}, {104, false}});
    VerWire* v = addVerWire(scene(), 52, {h, wireWithPins(78, {{104, false}})});
    WiringState* drawing = diagram->wiringCommandHolder();
    // The drawing starts at the junction of h and v, so h already belongs to the drawn net and
    // cannot serve as its end.
    drawing->start(h, v);
    drawing->moveTo(52, 130);
    EXPECT_FALSE(press(h, QPointF(26, 20)));
    EXPECT_TRUE(drawing->isActive());
    drawing->cancel();
}

TEST_F(WireMouse, AWireAloneIsDraggedAcrossItsLine)
{
    HorWire* h = addHorWire(scene(), 26);
    // The two vertical wires give h its extent from 0 to 52, as it has no pins.
    addVerWire(scene(), 0, {h});
    addVerWire(scene(), 52, {h});
    h->startMove(QPoint(30, 26));
    MoveState* drag = diagram->moveCommandHolder();
    ASSERT_TRUE(drag->isActive());
    // The pointer moves by 15 in x and 26 in y. Only the y part counts for a horizontal wire, so
    // it goes from 26 to 52 and its ends stay at 0 and 52.
    drag->moveTo(45, 52);
    drag->finish();
    EXPECT_EQ(h->coordinate(), 52);
    EXPECT_EQ(QPoint(h->startCoordinate(), h->endCoordinate()), QPoint(0, 52));
    undoStack()->undo();
    EXPECT_EQ(h->coordinate(), 26);
}

TEST_F(WireMouse, PressDuringASimulationIsNotTaken)
{
    HorWire* h = wireFrom0To52();
    simulation->running.set(true);
    // An ignored press must leave the selection untouched as well.
    EXPECT_FALSE(press(h, QPointF(26, 20)));
    EXPECT_FALSE(h->selectionState());
}

} // namespace
