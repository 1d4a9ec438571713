/*
 * Checks the items that mark where a horizontal and a vertical wire meet: which shape they take,
 * where they lie, what they paint at each level of detail and how they answer the mouse. A Layout
 * value goes through build(), which lays wires into the fixture's scene and hands back the node
 * that nodeOf() finds on the asked wire; the tables then compare that node's kind, or its image
 * from renderNode(), with the row. The mouse tests send scene events straight to a node and read
 * the outcome from the selection state and the diagram's shared wiring state. The tests that start
 * a drawing cancel it again themselves.
 */
#include "WireTest.h"

#include "commands/WiringState.h"
#include "items/GraphicsNode.h"
#include "items/TriangleShape.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTransform>

namespace {

// Every layout has its vertical wire at x 52 and pins at x 0 and 104; `asked` is the horizontal
// wire whose junction the row looks at.
enum class Layout {
    Crossing,
    TeeAtTheTop,
    HorizontalEndOnTheVerticalMiddle,
    CornerAtTheTop,
    CornerAtTheBottom,
    VerticalStubAtLeftEndWithoutSource,
    VerticalStubAtLeftEndWithSource,
    VerticalStubAtRightEndWithoutSource,
    VerticalStubAtRightEndWithSource,
    HorizontalStubAtTopWithSource,
    HorizontalStubAtTopWithoutSource,
    HorizontalStubAtBottomWithSource,
    HorizontalStubAtBottomWithoutSource,
    SourceReachedOverAnotherVerticalWire,
    VerticalStubInTheMiddle,
    HorizontalStubInTheMiddle,
    BothStubs,
};

class NodeTest : public WireTest {
protected:
    // Lays the wires of one layout into the fixture's scene and returns the node on the asked
    // wire. A horizontal wire reaches over its pins and its vertical wires, and a vertical wire
    // reaches over the horizontal wires handed to addVerWire. So the choice of pins and of joined
    // wires decides which arms leave the junction.
    GraphicsNode* build(Layout layout)
    {
        // The first value is the pin's x, the second tells whether the pin is a source.
        PinAt const leftSource{0, true};
        PinAt const leftSink{0, false};
        PinAt const rightSource{104, true};
        PinAt const rightSink{104, false};
        switch (layout) {
        case Layout::Crossing: {
            // The asked wire runs from 0 to 104 and the vertical wire from 0 to 104, so both pass
            // through (52, 52) and four arms meet there.
            HorWire* h = wireWithPins(52, {leftSource, rightSink});
            addVerWire(scene(), 52,
                       {wireWithPins(0, {leftSink, rightSink}), h, wireWithPins(104, {leftSink, rightSink})});
            return nodeOf(h);
        }
        case Layout::TeeAtTheTop: {
            // The vertical wire begins at this wire and only runs down, which leaves three arms.
            HorWire* h = wireWithPins(0, {leftSource, rightSink});
            addVerWire(scene(), 52, {h, wireWithPins(52, {leftSink, rightSink})});
            return nodeOf(h);
        }
        case Layout::HorizontalEndOnTheVerticalMiddle: {
            // With a pin at 104 alone the wire starts on the vertical wire at x 52, while the
            // vertical wire carries on above and below it.
            HorWire* h = wireWithPins(52, {rightSink});
            addVerWire(
                scene(), 52,
                {wireWithPins(0, {leftSource, rightSink}), h, wireWithPins(104, {leftSink, rightSink})});
            return nodeOf(h);
        }
        case Layout::CornerAtTheTop:
        case Layout::CornerAtTheBottom: {
            // The top wire covers x 0 to 52 and the bottom one 52 to 104, so at both ends of the
            // vertical wire exactly two arms meet.
            HorWire* top = wireWithPins(0, {leftSource});
            HorWire* bottom = wireWithPins(52, {rightSink});
            addVerWire(scene(), 52, {top, bottom});
            return nodeOf(layout == Layout::CornerAtTheTop ? top : bottom);
        }
        case Layout::VerticalStubAtLeftEndWithoutSource:
        case Layout::VerticalStubAtLeftEndWithSource: {
            // The vertical wire joins a single horizontal wire and therefore has no length: it is
            // a stub. The one pin lies to the right, so the stub sits on the left end, and the
            // pin's flag alone separates the two layouts.
            HorWire* h = wireWithPins(
                52, {layout == Layout::VerticalStubAtLeftEndWithSource ? rightSource : rightSink});
            addVerWire(scene(), 52, {h});
            return nodeOf(h);
        }
        case Layout::VerticalStubAtRightEndWithoutSource:
        case Layout::VerticalStubAtRightEndWithSource: {
            // Mirror image of the previous pair: the pin lies to the left, so the stub sits on the
            // right end at x 52.
            HorWire* h = wireWithPins(
                52, {layout == Layout::VerticalStubAtRightEndWithSource ? leftSource : leftSink});
            addVerWire(scene(), 52, {h});
            return nodeOf(h);
        }
        case Layout::HorizontalStubAtTopWithSource:
        case Layout::HorizontalStubAtTopWithoutSource: {
            // Here the horizontal wire is the stub, since it has no pins and a single vertical
            // wire. The source, when there is one, is reached down the vertical wire on the wire
            // at y 52.
            HorWire* stub = addHorWire(scene(), 0);
            bool const source = layout == Layout::HorizontalStubAtTopWithSource;
            addVerWire(scene(), 52, {stub, wireWithPins(52, {source ? leftSource : leftSink, rightSink})});
            return nodeOf(stub);
        }
        case Layout::HorizontalStubAtBottomWithSource:
        case Layout::HorizontalStubAtBottomWithoutSource: {
            // The same with the ends swapped: the stub lies at y 52 and the vertical wire leads up
            // to the pins at y 0.
            HorWire* stub = addHorWire(scene(), 52);
            bool const source = layout == Layout::HorizontalStubAtBottomWithSource;
            addVerWire(scene(), 52, {wireWithPins(0, {source ? leftSource : leftSink, rightSink}), stub});
            return nodeOf(stub);
        }
        case Layout::SourceReachedOverAnotherVerticalWire: {
            // The stub's own group holds no source; one more junction away there is one.
            HorWire* stub = addHorWire(scene(), 0);
            // The path to the source is the stub, the vertical wire at x 52, this wire with its
            // sink, the vertical wire at x 26 and then the wire at y 104.
            HorWire* middle = wireWithPins(52, {leftSink});
            addVerWire(scene(), 52, {stub, middle});
            addVerWire(scene(), 26, {middle, wireWithPins(104, {leftSource})});
            return nodeOf(stub);
        }
        case Layout::VerticalStubInTheMiddle: {
            // A vertical wire without length lies in the middle of a wire that goes on to both
            // sides, so it marks no end.
            HorWire* h = wireWithPins(52, {leftSource, rightSink});
            addVerWire(scene(), 52, {h});
            return nodeOf(h);
        }
        case Layout::HorizontalStubInTheMiddle: {
            // The stub at y 26 lies between the ends of the vertical wire, 0 and 52.
            HorWire* stub = addHorWire(scene(), 26);
            addVerWire(
                scene(), 52,
                {wireWithPins(0, {leftSource, rightSink}), stub, wireWithPins(52, {leftSink, rightSink})});
            return nodeOf(stub);
        }
        case Layout::BothStubs: {
            // Neither wire has a length, so there is no arm to give a direction.
            HorWire* h = addHorWire(scene(), 52);
            addVerWire(scene(), 52, {h});
            return nodeOf(h);
        }
        }
        // The enumerators all return above, so only a value outside the enumeration gets here.
        return nullptr;
    }

    // Finds the node through the first vertical wire of h, so h must already be joined to one. The
    // asked wires in build() have exactly one vertical wire, which makes the first one the right
    // one. Null means that this vertical wire has no node for h.
    static GraphicsNode* nodeOf(HorWire* h)
    {
        VerWire* v = h->verWires().first();
        for (GraphicsNode* node : v->nodes()) {
            if (node->horWire() == h)
                return node;
        }
        return nullptr;
    }

    // Gives the expected arrow path by mapping the triangle that points right, with its apex at
    // (3, 0). The three matrices send the apex to (-3, 0), (0, -3) and (0, 3); up is negative
    // because y grows downwards. Left and down are mirror images, not rotations, which matters
    // because comparing painter paths goes element by element and so depends on the order of the
    // points. Any other text gives the arrow to the right.
    static QPainterPath arrowTowards(std::string const& direction)
    {
        QPainterPath const right = TriangleShape(4, 2, 1.5).path();
        if (direction == "left")
            return QTransform(-1, 0, 0, 1, 0, 0).map(right);
        if (direction == "up")
            return QTransform(0, -1, 1, 0, 0, 0).map(right);
        if (direction == "down")
            return QTransform(0, 1, 1, 0, 0, 0).map(right);
        return right;
    }

    // The node's junction at pixel (20, 20), scaled by the level of detail.
    static QImage renderNode(GraphicsNode* node, double lod)
    {
        QPointF const p = node->junctionPoint();
        // Qt applies the call made last to a point first: the junction moves to the origin, is
        // scaled there and then lands on (20, 20). In another order the scale would shift the
        // junction away from the pixel that the tests sample.
        QTransform t;
        t.translate(20, 20);
        t.scale(lod, lod);
        t.translate(-p.x(), -p.y());
        return render(node, QSize(40, 40), t);
    }
};

struct NodeKindCase {
    char const* name;
    Layout layout;
    // One of "dot", "corner", "arrow" or "none"; for "none" the three predicates must all be
    // false.
    char const* kind;
    // For arrows.
    char const* pointing;
};

class NodeKind : public NodeTest, public ::testing::WithParamInterface<NodeKindCase> {};

TEST_P(NodeKind, FollowsHowTheWiresMeet)
{
    GraphicsNode* node = build(GetParam().layout);
    ASSERT_NE(node, nullptr);
    std::string const kind = GetParam().kind;
    // Each predicate is compared with the expected kind in both directions, so a node that claims
    // two kinds at once fails too.
    EXPECT_EQ(node->isDotJunction(), kind == "dot");
    EXPECT_EQ(node->isCornerJunction(), kind == "corner");
    EXPECT_EQ(node->isArrowJunction(), kind == "arrow");
    if (kind == "arrow") {
        EXPECT_EQ(node->arrowPath(), arrowTowards(GetParam().pointing));
    }
}

// The arrow rows follow one rule: with a source in the connected wires the arrow points out of
// them, past the open end, and without one it points back into them. For a stub at the left end,
// whose wire runs to the right, that means left with a source and right without.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeKind,
    ::testing::Values(
        NodeKindCase{"Crossing", Layout::Crossing, "dot", ""},
        NodeKindCase{"TeeAtTheTop", Layout::TeeAtTheTop, "dot", ""},
        NodeKindCase{"HorizontalEndOnTheVerticalMiddle", Layout::HorizontalEndOnTheVerticalMiddle, "dot", ""},
        NodeKindCase{"CornerAtTheTop", Layout::CornerAtTheTop, "corner", ""},
        NodeKindCase{"CornerAtTheBottom", Layout::CornerAtTheBottom, "corner", ""},
        NodeKindCase{"VerticalStubAtLeftEndWithoutSource", Layout::VerticalStubAtLeftEndWithoutSource, "arrow",
                 "right"},
        NodeKindCase{"VerticalStubAtLeftEndWithSource", Layout::VerticalStubAtLeftEndWithSource, "arrow", "left"},
        NodeKindCase{"VerticalStubAtRightEndWithoutSource", Layout::VerticalStubAtRightEndWithoutSource, "arrow",
                 "left"},
        NodeKindCase{"VerticalStubAtRightEndWithSource", Layout::VerticalStubAtRightEndWithSource, "arrow",
                 "right"},
        NodeKindCase{"HorizontalStubAtTopWithSource", Layout::HorizontalStubAtTopWithSource, "arrow", "up"},
        NodeKindCase{"HorizontalStubAtTopWithoutSource", Layout::HorizontalStubAtTopWithoutSource, "arrow",
                 "down"},
        NodeKindCase{"HorizontalStubAtBottomWithSource", Layout::HorizontalStubAtBottomWithSource, "arrow",
                 "down"},
        NodeKindCase{"HorizontalStubAtBottomWithoutSource", Layout::HorizontalStubAtBottomWithoutSource, "arrow",
                 "up"},
        NodeKindCase{"SourceReachedOverAnotherVerticalWire", Layout::SourceReachedOverAnotherVerticalWire,
                 "arrow", "up"},
        NodeKindCase{"VerticalStubInTheMiddle", Layout::VerticalStubInTheMiddle, "none", ""},
        NodeKindCase{"HorizontalStubInTheMiddle", Layout::HorizontalStubInTheMiddle, "none", ""},
        NodeKindCase{"BothStubs", Layout::BothStubs, "none", ""}),
    [](auto const& info) { return std::string(info.param.name); });

// Checks the helper that the NodeKind table takes its expected paths from.
TEST_F(NodeTest, ArrowheadsPointAlongTheirAxis)
{
    // The apex lies 3 units from the junction, the flat side 3 units the other way.
    EXPECT_TRUE(arrowTowards("right").contains(QPointF(2.5, 0)));
    EXPECT_TRUE(arrowTowards("up").contains(QPointF(0, -2.5)));
    EXPECT_TRUE(arrowTowards("down").contains(QPointF(0, 2.5)));
    // A quarter turn swaps the extents, so the width of one arrow is the height of the other.
    EXPECT_NEAR(arrowTowards("up").boundingRect().width(), arrowTowards("right").boundingRect().height(),
                1e-9);
    // At x 2.5 the right arrow is half a unit from its apex and very narrow. The left arrow has
    // its flat side there, so the same point lies inside it.
    EXPECT_FALSE(arrowTowards("right").contains(QPointF(2.5, 1.5)));
    EXPECT_TRUE(arrowTowards("left").contains(QPointF(2.5, 1.5)));
}

TEST_F(NodeTest, SitsOnTheJunctionAndFollowsBothWires)
{
    GraphicsNode* node = build(Layout::CornerAtTheTop);
    EXPECT_EQ(node->type(), 65553);
    // The item stays at the origin, so its own coordinates equal scene coordinates and the
    // junction point can be compared directly.
    EXPECT_EQ(node->pos(), QPointF(0, 0));
    EXPECT_EQ(node->junctionPoint(), QPointF(52, 0));
    // The area reaches 8 units from the junction to each side: 52 - 8 = 44 and 0 - 8 = -8.
    EXPECT_EQ(node->boundingRect(), QRectF(44, -8, 16, 16));
    // Only the wires are moved and the node is not told by the test. The vertical wire supplies x
    // and the horizontal one y, giving 65 - 8 = 57 and 13 - 8 = 5.
    node->verWire()->setCoordinate(65);
    node->horWire()->setCoordinate(13);
    EXPECT_EQ(node->boundingRect(), QRectF(57, 5, 16, 16));
}

struct NodePaintCase {
    char const* name;
    Layout layout;
    // Used as the scale of the painter's transform, from which the node works out its level of
    // detail.
    double lod;
    bool painted;
    // Whether the image has partly covered pixels; this tells the full drawing from the simplified
    // ones.
    bool antialiased;
};

// The level of detail comes from the painter's transform with some rounding, so the rows next to a
// threshold keep 0.0001 away from it.
class NodePainting : public NodeTest, public ::testing::WithParamInterface<NodePaintCase> {};

TEST_P(NodePainting, LevelOfDetailChoosesTheDrawing)
{
    QImage const image = renderNode(build(GetParam().layout), GetParam().lod);
    EXPECT_EQ(isPainted(image), GetParam().painted);
    EXPECT_EQ(hasPartialPixel(image), GetParam().antialiased);
}

// The rows enclose two thresholds. Between 0.5051 and 0.5049 the smooth drawing gives way to a
// plain one, and between 0.2551 and 0.2549 dots and arrows disappear. Corners have no second
// threshold and are still painted at 0.2, where they continue the lines of the wires.
INSTANTIATE_TEST_SUITE_P(
    Table, NodePainting,
    ::testing::Values(
        NodePaintCase{"DotInFull", Layout::Crossing, 1.0, true, true},
        NodePaintCase{"DotJustAboveTheMiddleLevel", Layout::Crossing, 0.5051, true, true},
        NodePaintCase{"DotAsSquare", Layout::Crossing, 0.5049, true, false},
        NodePaintCase{"DotAsSmallestSquare", Layout::Crossing, 0.2551, true, false},
        NodePaintCase{"DotLeftOut", Layout::Crossing, 0.2549, false, false},
        NodePaintCase{"ArrowInFull", Layout::VerticalStubAtLeftEndWithSource, 1.0, true, true},
        NodePaintCase{"ArrowAsSquare", Layout::VerticalStubAtLeftEndWithSource, 0.3, true, false},
        NodePaintCase{"ArrowLeftOut", Layout::VerticalStubAtLeftEndWithSource, 0.2549, false, false},
        NodePaintCase{"CornerInFull", Layout::CornerAtTheTop, 1.0, true, true},
        NodePaintCase{"CornerAsLine", Layout::CornerAtTheTop, 0.5049, true, false},
        NodePaintCase{"CornerAsLineFarOut", Layout::CornerAtTheTop, 0.2, true, false},
        NodePaintCase{"NothingForTwoStubs", Layout::BothStubs, 1.0, false, false},
        NodePaintCase{"NothingForAStubInTheMiddle", Layout::VerticalStubInTheMiddle, 1.0, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(NodeTest, DotTakesTheColourOfItsHorizontalWire)
{
    GraphicsNode* node = build(Layout::Crossing);
    EXPECT_EQ(renderNode(node, 4).pixelColor(20, 20), wireGreen);
    // Selects the horizontal wire directly, without a press that would select the whole group, so
    // the new colour is traced to that wire.
    node->horWire()->setSelectionState(true);
    EXPECT_EQ(renderNode(node, 4).pixelColor(20, 20), selectedBlue);
}

TEST_F(NodeTest, ArrowheadIsFilledWhite)
{
    GraphicsNode* node = build(Layout::VerticalStubAtLeftEndWithSource);
    EXPECT_EQ(renderNode(node, 4).pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(NodeTest, CornerArcReachesAlongBothWires)
{
    // Both wires keep 7 units off the corner; the arc joins their drawn ends.
    GraphicsNode* node = build(Layout::CornerAtTheTop);
    // At scale 2 the 7 units become 14 pixels, so the arc spans column 6 to 20 along the top wire
    // and row 20 to 34 along the vertical one.
    QImage const image = renderNode(node, 2);
    // The top wire runs left and the vertical wire down from the junction at (20, 20).
    EXPECT_GT(image.pixelColor(20 - 14, 20).alpha(), 0);
    EXPECT_GT(image.pixelColor(20, 20 + 13).alpha(), 0);
    // No wire leaves to the right or upwards, so two units beyond the corner on those sides must
    // stay empty.
    EXPECT_EQ(image.pixelColor(20 + 4, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(20, 20 - 4).alpha(), 0);
}

class NodeMouse : public NodeTest {
protected:
    // Hands the press to the node itself, without a search for the item under the cursor. A Qt
    // event starts out accepted, so false means that the node ignored it.
    bool press(GraphicsNode* node, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(button);
        event.setButtons(button);
        event.setModifiers(modifiers);
        event.setScenePos(node->junctionPoint());
        scene()->sendEvent(node, &event);
        return event.isAccepted();
    }
};

TEST_F(NodeMouse, PressSelectsTheHorizontalWireWithItsGroup)
{
    GraphicsNode* node = build(Layout::Crossing);
    // The right button selects without starting a drawing, which keeps the second press free to
    // test the Control key: it takes the selection back from the whole group.
    EXPECT_TRUE(press(node, Qt::RightButton, Qt::NoModifier));
    EXPECT_TRUE(node->horWire()->selectionState());
    EXPECT_TRUE(node->verWire()->selectionState());
    EXPECT_TRUE(press(node, Qt::RightButton, Qt::ControlModifier));
    EXPECT_FALSE(node->horWire()->selectionState());
    EXPECT_FALSE(node->verWire()->selectionState());
}

TEST_F(NodeMouse, PlainPressStartsADrawingAtTheJunction)
{
    GraphicsNode* node = build(Layout::Crossing);
    WiringState* drawing = diagram->wiringCommandHolder();
    EXPECT_TRUE(press(node, Qt::LeftButton, Qt::NoModifier));
    EXPECT_TRUE(node->horWire()->selectionState());
    EXPECT_TRUE(drawing->isActive());
    // The drawing starts from this junction, so ending it here is refused and the press goes on.
    EXPECT_FALSE(press(node, Qt::LeftButton, Qt::NoModifier));
    EXPECT_TRUE(drawing->isActive());
    drawing->cancel();
}

TEST_F(NodeMouse, PressInALockedCompositeOnlySelects)
{
    auto* block = addComposite(scene(), 0, 0, QString("A"));
    block->setLocked(true);
    GraphicsScene* inner = block->innerScene();
    HorWire* h = addHorWire(inner, 26);
    VerWire* v = addVerWire(inner, 52, {addHorWire(inner, 0), h, addHorWire(inner, 78)});
    // The nodes are expected in the order of the wires at 0, 26 and 78, which makes index 1 the
    // junction with h.
    GraphicsNode* node = v->nodes()[1];
    // Built by hand because press() sends through the outer scene, while this node lives in the
    // composite's inner scene.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setScenePos(node->junctionPoint());
    inner->sendEvent(node, &event);
    EXPECT_TRUE(h->selectionState());
    EXPECT_FALSE(diagram->wiringCommandHolder()->isActive());
}

TEST_F(NodeMouse, JunctionOfTheSegmentBeingDrawnIsNotPainted)
{
    GraphicsNode* node = build(Layout::CornerAtTheTop);
    WiringState* drawing = diagram->wiringCommandHolder();
    // Starts from the corner at (52, 0) and pulls the segment straight down to y 130.
    drawing->start(node->horWire(), node->verWire());
    drawing->moveTo(52, 130);
    // Counts the matching junctions; without the count the loop would pass even if no junction
    // belonged to the drawing.
    int hidden = 0;
    for (QGraphicsItem* item : scene()->items()) {
        auto* junction = qgraphicsitem_cast<GraphicsNode*>(item);
        if (!junction || !drawing->isWiringJunction(junction->horWire(), junction->verWire()))
            continue;
        ++hidden;
        EXPECT_FALSE(isPainted(renderNode(junction, 1.0)));
    }
    EXPECT_GE(hidden, 1);
    drawing->cancel();
    // Being hidden is tied to the running drawing: once it is cancelled the corner is painted
    // again.
    EXPECT_TRUE(isPainted(renderNode(node, 1.0)));
}

TEST_F(NodeMouse, DuringASimulationEventsGoToTheWiresBelow)
{
    GraphicsNode* node = build(Layout::Crossing);
    simulation->running.set(true);
    // Qt offers an ignored press or context menu event to the next item under the cursor, which is
    // how the wires below get it.
    EXPECT_FALSE(press(node, Qt::LeftButton, Qt::NoModifier));
    EXPECT_FALSE(node->horWire()->selectionState());
    QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
    menu.setScenePos(node->junctionPoint());
    scene()->sendEvent(node, &menu);
    EXPECT_FALSE(menu.isAccepted());
}

} // namespace
