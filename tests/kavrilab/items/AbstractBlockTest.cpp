/*
 * Checks a block as a whole: the rectangles and paths that follow from its width and pin rows, the
 * colours and order label that follow from the simulation, the width and number dialogs with their
 * undo steps, and what is painted at different scales. Geometry is compared with literal numbers
 * in block coordinates. Dialog tests queue their answer before opening the dialog, since a modal
 * dialog holds up the caller until it is closed. Painting tests pass the image from render to
 * darkBlockPixels, which must be given the same block, scale and margin to find the right pixels.
 */
#include "BlockTest.h"

#include "items/AbstractBlockPin.h"

#include "cells/FormulaCell.h"

#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QInputDialog>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

using AbstractBlockTest = BlockTest;

TEST_F(AbstractBlockTest, WorkedExampleOfTheGeometry)
{
    // The side with more pins sets the row count, here 3 inputs against 1 output. The height is 32
    // for the header and frame plus 26 for each row: 32 + 3 * 26 = 110.
    Element* e = addElement(0, 0, BlockIdNumber(1), 3, 1, 260);
    EXPECT_EQ(e->pinRowCount(), 3);
    EXPECT_EQ(e->bodyTop(), -2);
    EXPECT_EQ(e->bodyHeight(), 110);
    EXPECT_EQ(e->bodyRect(), QRectF(0, -2, 260, 110));
    EXPECT_EQ(e->titleCellWidth(), 205);
    EXPECT_EQ(e->titleTextRect(), QRectF(12, 2, 197, 23));
    // The cells lie inside a frame 4 wide and are parted by gaps of 1: the title ends at 4 + 205 =
    // 209 and the number starts at 210, the header ends at 25 and the body starts at 26. At low
    // detail the gap is gone, and title and number meet at 208.5.
    EXPECT_EQ(e->numberTextRect(), QRectF(210, 2, 46, 23));
    EXPECT_EQ(e->innerPath().boundingRect(), QRectF(4, 2, 252, 102));
    EXPECT_EQ(e->titleCellPath().boundingRect(), QRectF(4, 2, 205, 23));
    EXPECT_EQ(e->numberCellPath().boundingRect(), QRectF(210, 2, 46, 23));
    EXPECT_EQ(e->bodyCellPath().boundingRect(), QRectF(4, 26, 252, 78));
    EXPECT_EQ(e->lowDetailRect(), QRectF(1.5, -0.5, 256, 106));
    EXPECT_EQ(e->lowDetailTitleRect(), QRectF(1.5, -0.5, 207, 25));
    EXPECT_EQ(e->lowDetailNumberRect(), QRectF(208.5, -0.5, 49, 25));
}

TEST_F(AbstractBlockTest, FrameFillLeavesTheCellsOut)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 3, 1, 260);
    QPainterPath const frame = e->framePath();
    // The first point is in the outer frame and the second in the gap between header and body,
    // from y 25 to 26. The other three are inside the title, number and body cells, which the fill
    // must spare.
    EXPECT_TRUE(frame.contains(QPointF(1, 50)));
    EXPECT_TRUE(frame.contains(QPointF(100, 25.5)));
    EXPECT_FALSE(frame.contains(QPointF(100, 10)));
    EXPECT_FALSE(frame.contains(QPointF(230, 10)));
    EXPECT_FALSE(frame.contains(QPointF(100, 60)));
}

TEST_F(AbstractBlockTest, BlockWithoutPinsShowsOnlyItsHeader)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 0, 0, 260);
    EXPECT_EQ(e->pinRowCount(), 0);
    // With no rows only the fixed 32 remain, and with no pins no unconnected mark widens the
    // shape.
    EXPECT_EQ(e->bodyRect(), QRectF(0, -2, 260, 32));
    EXPECT_TRUE(e->bodyCellPath().isEmpty());
    EXPECT_EQ(e->shape().boundingRect(), QRectF(0, -2, 260, 32));
}

TEST_F(AbstractBlockTest, WideningMovesTheNumberCell)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    // The extra 13 goes to the title cell, 205 to 218, and pushes the number cell from 210 to 223;
    // the title's left edge stays.
    e->setWidth(273);
    EXPECT_EQ(e->numberTextRect().left(), 223);
    EXPECT_EQ(e->numberCellPath().boundingRect().left(), 223);
    EXPECT_EQ(e->titleCellWidth(), 218);
    EXPECT_EQ(e->titleTextRect().left(), 12);
}

TEST_F(AbstractBlockTest, BoundingRectAndShapeFollowThePins)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    QRectF expected = e->bodyRect();
    for (AbstractBlockPin* pin : e->blockPins())
        expected |= pin->pinRect();
    EXPECT_EQ(e->boundingRect(), expected);
    // This point lies in the unconnected mark of input 0, which reaches from -19 to -7. A wire on
    // the pin removes the mark, and the shape shrinks to the body.
    EXPECT_TRUE(e->shape().contains(QPointF(-18, 39)));
    HorWire wire(scene());
    for (AbstractBlockPin* pin : e->blockPins())
        pin->setWire(&wire);
    EXPECT_FALSE(e->shape().contains(QPointF(-18, 39)));
    EXPECT_EQ(e->shape().boundingRect(), e->bodyRect());
    for (AbstractBlockPin* pin : e->blockPins())
        pin->setWire(nullptr);
}

TEST_F(AbstractBlockTest, BlockPinsComeInputsFirst)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1);
    QVector<AbstractBlockPin*> const pins = e->blockPins();
    ASSERT_EQ(pins.size(), 3);
    EXPECT_EQ(pins[0], e->inputs().typedPins()[0]);
    EXPECT_EQ(pins[1], e->inputs().typedPins()[1]);
    EXPECT_EQ(pins[2], e->outputs().typedPins()[0]);
    // The first two points are the tips of input 1, at 39 + 26 = 65, and of the output. The third
    // is below the body, which ends at -2 + 32 + 2 * 26 = 82.
    EXPECT_EQ(e->pinAt(QPointF(-13, 65)), pins[1]);
    EXPECT_EQ(e->pinAt(QPointF(273, 39)), pins[2]);
    EXPECT_EQ(e->pinAt(QPointF(130, 100)), nullptr);
}

TEST_F(AbstractBlockTest, InputWinsWhereRectanglesOverlap)
{
    // At width 26 the input's rectangle is cut at 27 and the output's at -1, so x 13 lies in both.
    Element* e = addElement(0, 0, BlockIdNumber(1), 1, 1, 26);
    EXPECT_EQ(e->pinAt(QPointF(13, 39)), e->inputs().typedPins()[0]);
}

// The states that decide the colours, and the colours expected. Outside a simulation selection
// turns the body yellow and a breakpoint does not show; during one selection is ignored, yellow
// marks the stop block while execution is halted, and a breakpoint turns the title red.
struct FillCase {
    char const* name;
    bool sim;
    bool executing;
    bool selected;
    bool stoppedHere;
    bool breakpoint;
    QColor body;
    QColor title;
};

class FillColourTest : public BlockTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillColourTest, ColoursFollowTheSimulationState)
{
    FillCase const& c = GetParam();
    Element* e = addElement(0, 0, BlockIdNumber(1));
    e->setSelectionState(c.selected);
    e->setBreakpoint(c.breakpoint);
    simulation->running.set(c.sim);
    simulation->executing.set(c.executing);
    // A null stop block stands for a halt at some other block, as in HaltedElsewhere.
    simulation->stopBlock.set(c.stoppedHere ? e : nullptr);
    EXPECT_EQ(e->bodyFillColor(), c.body);
    EXPECT_EQ(e->titleFillColor(), c.title);
    simulation->running.set(false);
}

QColor const white(255, 255, 255, 192);
QColor const yellow(255, 255, 0, 192);
QColor const green(102, 196, 169);

INSTANTIATE_TEST_SUITE_P(
    States, FillColourTest,
    ::testing::Values(FillCase{"Idle", false, false, false, false, false, white, green},
                      FillCase{"Selected", false, false, true, false, true, yellow, green},
                      FillCase{"Running", true, true, true, true, false, white, green},
                      FillCase{"HaltedHere", true, false, false, true, false, yellow, green},
                      FillCase{"HaltedElsewhere", true, false, true, false, false, white, green},
                      FillCase{"Breakpoint", true, true, false, false, true, white, QColor(Qt::red)}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(AbstractBlockTest, OrderLabelShowsOnlyDuringASimulation)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    e->setSimOrderNumber(17);
    // The label is brought up to date in an update pass, so one is run after each change before
    // the label is read. The text is set even while the label is hidden.
    pumpUpdatePass();
    EXPECT_FALSE(e->orderLabel()->isVisible());
    EXPECT_EQ(e->orderLabel()->text(), QString("17"));
    simulation->running.set(true);
    pumpUpdatePass();
    EXPECT_TRUE(e->orderLabel()->isVisible());
    QFontMetrics const metrics(AbstractBlock::labelFont());
    // The label ends flush with the block's right edge at 260 and rests on the body's top at -2,
    // so both coordinates depend on the font's metrics.
    EXPECT_EQ(e->orderLabel()->pos(), QPointF(260 - metrics.horizontalAdvance("17"), -2 - metrics.height()));
    simulation->running.set(false);
}

struct WidthCase {
    int entered;
    int width;
};

class WidthDialogTest : public BlockTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthDialogTest, EnteredWidthIsSnappedToTheGrid)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    int const entered = GetParam().entered;
    // The number is captured by value, as the lambda runs later, once the dialog is open.
    answerNextModal([entered](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The limits are whole grid steps of 13: one step at least and 255 * 13 = 3315 at most.
        EXPECT_EQ(dialog->intMinimum(), 13);
        EXPECT_EQ(dialog->intMaximum(), 3315);
        dialog->setIntValue(entered);
        dialog->accept();
    });
    e->dialogChangeWidth(nullptr);
    EXPECT_EQ(e->width(), GetParam().width);
    // A width that snaps back to the present 260 must not leave an empty undo step.
    EXPECT_EQ(undoStack()->canUndo(), GetParam().width != 260);
    if (undoStack()->canUndo()) {
        undoStack()->undo();
        EXPECT_EQ(e->width(), 260);
    }
}

// Rounding goes to the nearest step: 20 / 13 is 1.54 and gives 26, 19 / 13 is 1.46 and gives 13,
// 266 / 13 is 20.46 and gives 20 * 13 = 260, which changes nothing.
INSTANTIATE_TEST_SUITE_P(Values, WidthDialogTest,
                         ::testing::Values(WidthCase{20, 26}, WidthCase{19, 13}, WidthCase{3315, 3315},
                                           WidthCase{266, 260}));

TEST_F(AbstractBlockTest, CancelledNumberDialogPushesNothing)
{
    Element* e = addElement(0, 0, BlockIdNumber(4));
    rejectNextDialog();
    e->dialogChangeIdNumber(nullptr);
    EXPECT_EQ(e->idNumber(), BlockIdNumber(4));
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(AbstractBlockTest, NumberChangeSwapsWithTheHolderInTheSameScene)
{
    Element* a = addElement(0, 0, BlockIdNumber(1));
    Element* b = addElement(0, 200, BlockIdNumber(2));
    answerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setIntValue(2);
        dialog->accept();
    });
    a->dialogChangeIdNumber(nullptr);
    EXPECT_EQ(a->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(b->idNumber(), BlockIdNumber(1));
    // One undo brings both numbers back, so the swap is a single step; two steps would leave the
    // blocks sharing a number in between.
    undoStack()->undo();
    EXPECT_EQ(a->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(b->idNumber(), BlockIdNumber(2));
}

TEST_F(AbstractBlockTest, NumberUsedOnlyInsideACompositeIsNotSwapped)
{
    Element* a = addElement(0, 0, BlockIdNumber(1));
    auto* composite = addComposite(scene(), 0, 400, QString("c"), BlockIdNumber(9));
    // Numbers have to differ only within one scene. This holder of 2 is in the composite's inner
    // scene, so both blocks may carry it afterwards.
    Element* inner = addElement(0, 0, BlockIdNumber(2), 2, 1, 260, composite->innerScene());
    a->undoableSetIdNumber(BlockIdNumber(2));
    EXPECT_EQ(a->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(inner->idNumber(), BlockIdNumber(2));
}

TEST_F(AbstractBlockTest, SettingTheSameValuesNotifiesNothing)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    int runs = 0;
    // The formula reads the four values and counts its evaluations. Its first result is 260 + 1 +
    // 0 + 0 = 261; setting equal values must leave that result cached, so runs stays at 1 until
    // the move to x 13 makes it 274.
    Cells::FormulaCell<int> reader([&] {
        ++runs;
        return e->width() + e->idNumber().value() + e->positionX() + e->positionY();
    });
    EXPECT_EQ(reader.get(), 261);
    e->setWidth(260);
    e->setIdNumber(BlockIdNumber(1));
    e->setPosition(0, 0);
    EXPECT_EQ(reader.get(), 261);
    EXPECT_EQ(runs, 1);
    e->setPosition(13, 0);
    EXPECT_EQ(reader.get(), 274);
    EXPECT_EQ(runs, 2);
}

// Renders the block alone at a scale into a white image whose origin is the block position
// shifted by the margin, and returns the image.
QImage render(AbstractBlock* block, double scale, int margin = 40)
{
    QRectF const r = block->boundingRect();
    // The margin is in block units and is scaled with the block. The added 1 makes up for the
    // fraction that int() cuts off.
    QImage image(int((r.width() + 2 * margin) * scale) + 1, int((r.height() + 2 * margin) * scale) + 1,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    // Because the scaling comes first, this shift is in block units. It puts the top left corner
    // of the bounding rectangle, which may be negative, at (margin, margin).
    p.translate(-r.left() + margin, -r.top() + margin);
    QStyleOptionGraphicsItem option;
    block->paint(&p, &option, nullptr);
    return image;
}

// Dark pixels (text or outlines) inside the block rectangle `area`.
int darkBlockPixels(QImage const& image, AbstractBlock* block, QRectF const& area, double scale, int margin = 40)
{
    QRectF const r = block->boundingRect();
    // Repeats the mapping of render. toAlignedRect grows the area outwards to whole pixels, and
    // the intersection keeps pixelColor within the image; an area outside it counts 0.
    QRect const px =
        QRectF((area.left() - r.left() + margin) * scale, (area.top() - r.top() + margin) * scale,
               area.width() * scale, area.height() * scale)
            .toAlignedRect()
            .intersected(image.rect());
    int count = 0;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            QColor const c = image.pixelColor(x, y);
            // White sums to 765 and the title's green to 102 + 196 + 169 = 467, so neither counts.
            // The red title of a breakpoint sums to 255 and would.
            if (c.red() + c.green() + c.blue() < 350)
                ++count;
        }
    }
    return count;
}

TEST_F(AbstractBlockTest, TextsAppearAboveTheBlockThreshold)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1, 3315);
    // Drawn in by 4 units, about one pixel at this scale, so that rounding outwards does not bring
    // the outline into the count.
    QRectF const titleInside = e->titleTextRect().adjusted(4, 4, -4, -4);
    EXPECT_GT(darkBlockPixels(render(e, 0.2551), e, titleInside, 0.2551), 0);
    // The render's translation makes the measured level of detail of a scale of exactly 0.255
    // differ from it in the last bits, so the simplified side is checked just below.
    EXPECT_EQ(darkBlockPixels(render(e, 0.2549), e, titleInside, 0.2549), 0);
}

// A scale and whether the pin's triangle and its name are still drawn there.
struct PinLodCase {
    double scale;
    bool triangle;
    bool text;
};

class PinDetailTest : public BlockTest, public ::testing::WithParamInterface<PinLodCase> {};

TEST_P(PinDetailTest, TriangleAndTextFollowTheLevelOfDetail)
{
    PinLodCase const& c = GetParam();
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1, 3315);
    QImage const image = render(e, c.scale);
    // In block coordinates: the triangle of input 0 spans x 19..25 around its tip at -13.
    QRectF const triangle(-13 + 26, 39 - 5, 12, 10);
    AbstractBlockPin* pin = e->inputs().typedPins()[0];
    // textRect counts from the tip, so it is moved to the tip of input 0 at (-13, 39) before it is
    // used as an area of the block.
    QRectF const text = pin->textRect().translated(-13, 39).adjusted(2, 3, -2, -3);
    EXPECT_EQ(darkBlockPixels(image, e, triangle, c.scale) > 0, c.triangle);
    EXPECT_EQ(darkBlockPixels(image, e, text, c.scale) > 0, c.text);
}

// The pairs sit on both sides of the two limits: the triangle is gone at 0.4 and the name at 0.3.
// The block's title lasts longer, down to about 0.255.
INSTANTIATE_TEST_SUITE_P(Scales, PinDetailTest,
                         ::testing::Values(PinLodCase{1.0, true, true}, PinLodCase{0.41, true, true},
                                           PinLodCase{0.4, false, true}, PinLodCase{0.31, false, true},
                                           PinLodCase{0.3, false, false}));

} // namespace
