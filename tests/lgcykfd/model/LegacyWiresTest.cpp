/*
 * Checks how the items on a sheet keep their joints and how a wire gets its shape from them. The
 * fixture's helpers place wires, constants and elements on one sheet; the tests then join them and
 * read back what is derived from the attachments, such as ends, corners, sources and direct links.
 * Other tests follow the lists on both sides of a joint through connecting, disconnecting, removal
 * and restoration. Horizontal wires are given only a row and vertical wires only a column, so a
 * wire has no extent until something is attached.
 */
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/LabelFont.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace LegacyKfd;

namespace {

// A sheet that owns whatever the test makes on it.
class LegacyWires : public testing::Test {
protected:
    // The sheet keeps ownership, so callers use the returned pointer but must not delete it.
    HorWire* horWire(int y)
    {
        HorWire* const wire = sheet.newHorWire();
        wire->setY(y);
        wire->addToComposite();
        return wire;
    }
    VerWire* verWire(int x)
    {
        VerWire* const wire = sheet.newVerWire();
        wire->setX(x);
        wire->addToComposite();
        return wire;
    }
    // A constant standing at x, attached to the wire.
    Constant* pinAt(int x, HorWire* wire)
    {
        Constant* const constant = sheet.newConstant();
        // The row is read from the wire here, so the wire must already have its y.
        constant->setPos(x, wire->y());
        constant->addToComposite();
        constant->connect(wire);
        return constant;
    }
    // An element whose first input stands at x.
    Element* elementWithInputAt(int x, HorWire* wire)
    {
        Element* const element = sheet.newElement(3, 1, 1, 40);
        // The first input lies 13 left of the element's position and 39 below it: for x 300 on row
        // 100 the element goes to (313, 61). Only the input is attached; tests that need the
        // output connect it themselves.
        element->setPos(x + 13, wire->y() - 39);
        element->addToComposite();
        element->inputs().first()->connect(wire);
        return element;
    }

    // GoogleTest builds a new fixture for each test, so no items carry over from one test to the
    // next.
    Composite sheet{nullptr};
};

TEST_F(LegacyWires, NewWireIsAPointAndOneJointMakesAStub)
{
    HorWire* const wire = horWire(0);
    EXPECT_EQ(wire->x1(), 0);
    EXPECT_EQ(wire->x2(), 0);
    EXPECT_EQ(wire->leftEndWire(), nullptr);
    EXPECT_EQ(wire->rightEndWire(), nullptr);
    EXPECT_FALSE(wire->isStub());
    wire->connectWire(verWire(30));
    EXPECT_TRUE(wire->isStub());
}

TEST_F(LegacyWires, EndWiresTakeTheFirstSmallestAndTheLastLargest)
{
    HorWire* const wire = horWire(100);
    VerWire* const a = verWire(50);
    VerWire* const b = verWire(50);
    VerWire* const c = verWire(80);
    // The joining order matters: a and b share column 50, and the tie goes to a because it was
    // joined first.
    for (VerWire* v : {a, b, c})
        wire->connectWire(v);
    EXPECT_EQ(wire->leftEndWire(), a);
    EXPECT_EQ(wire->rightEndWire(), c);
    // At the right end a tie goes the other way: d equals c's 80 but was joined later, so it takes
    // over.
    VerWire* const d = verWire(80);
    wire->connectWire(d);
    EXPECT_EQ(wire->rightEndWire(), d);
}

TEST_F(LegacyWires, EndsComeFromPinsAndVerticalWires)
{
    HorWire* const wire = horWire(100);
    pinAt(100, wire);
    pinAt(200, wire);
    EXPECT_EQ(wire->x1(), 100);
    EXPECT_EQ(wire->x2(), 200);
    wire->connectWire(verWire(50));
    wire->connectWire(verWire(250));
    EXPECT_EQ(wire->x1(), 50);
    EXPECT_EQ(wire->x2(), 250);
}

TEST_F(LegacyWires, SingleSinkAtTheVerticalWireIsItsLeftEnd)
{
    HorWire* const wire = horWire(100);
    VerWire* const v = verWire(100);
    wire->connectWire(v);
    Element* const sink = elementWithInputAt(100, wire);
    EXPECT_TRUE(wire->isLeftEndAt(v));
    // With the element's output on the wire as well, the input is no longer its single pin, and
    // the same vertical wire stops counting as the left end.
    sink->outputs().first()->connect(wire);
    EXPECT_FALSE(wire->isLeftEndAt(v));
}

TEST_F(LegacyWires, SingleSourceCountsEachKindWithExactlyOneEntry)
{
    HorWire* const wire = horWire(100);
    pinAt(10, wire);
    Element* const first = elementWithInputAt(300, wire);
    first->outputs().first()->connect(wire);
    // One constant and one element output make two kinds with exactly one entry each, so the
    // answer is false.
    EXPECT_FALSE(wire->hasSingleSource());
    Element* const second = elementWithInputAt(400, wire);
    second->outputs().first()->connect(wire);
    // Now there are two outputs, which no longer count, and the constant's kind is the only one
    // with a single entry. The answer is true although three sources are attached.
    EXPECT_TRUE(wire->hasSingleSource());
}

TEST_F(LegacyWires, JointsChangeBothSidesOnlyThroughConnectAndDisconnect)
{
    HorWire* const h = horWire(10);
    VerWire* const v = verWire(10);
    h->connectWire(v);
    v->disconnectWire(h);
    EXPECT_TRUE(h->verWires().isEmpty());
    EXPECT_TRUE(v->horWires().isEmpty());
    v->connectWire(h);
    h->disconnectWire(v);
    EXPECT_TRUE(h->verWires().isEmpty());
    EXPECT_TRUE(v->horWires().isEmpty());
    // Unlike connectWire, addWire fills only the list of the object it is called on; the vertical
    // wire does not learn of the joint.
    h->addWire(v);
    EXPECT_EQ(h->verWires().size(), 1);
    EXPECT_TRUE(v->horWires().isEmpty());
}

TEST_F(LegacyWires, ConnectTwiceListsTwiceAndOneDisconnectTakesBoth)
{
    HorWire* const wire = horWire(10);
    Constant* const constant = pinAt(20, wire);
    // pinAt has already connected the constant, so this is the second entry for the same pair.
    constant->connect(wire);
    EXPECT_EQ(wire->constants().size(), 2);
    constant->disconnect(wire);
    EXPECT_TRUE(wire->constants().isEmpty());
    EXPECT_EQ(constant->wire(), nullptr);
}

TEST_F(LegacyWires, RemovalAndRestorationKeepEveryLink)
{
    HorWire* const wire = horWire(100);
    Constant* const constant = pinAt(20, wire);
    VerWire* const v = verWire(60);
    HorWire* const other = horWire(200);
    v->connectWire(wire);
    v->connectWire(other);
    HorWireLabel* const label = sheet.newHorWireLabel();
    // The label's link is set by hand on both sides: setWire for the label, addLabel for the wire.
    label->setWire(wire);
    wire->addLabel(label);
    label->addToComposite();

    wire->removeFromDiagram();
    EXPECT_EQ(constant->wire(), nullptr);
    EXPECT_EQ(v->horWires(), (List<HorWire*>{other}));
    EXPECT_EQ(sheet.horWires(), (List<HorWire*>{other}));
    EXPECT_TRUE(sheet.horWireLabels().isEmpty());

    wire->restoreToDiagram();
    EXPECT_EQ(constant->wire(), wire);
    // Restoration appends: the wire was first in both lists before its removal and now stands
    // after the other one.
    EXPECT_EQ(v->horWires(), (List<HorWire*>{other, wire}));
    EXPECT_EQ(sheet.horWires(), (List<HorWire*>{other, wire}));
    EXPECT_EQ(sheet.horWireLabels(), (List<HorWireLabel*>{label}));
    EXPECT_EQ(label->wire(), wire);
}

// A bend at both ends: a horizontal wire between the bottom ends of two vertical wires of the
// given length, with nothing else on it.
struct CornerCase {
    int length;
    int horizontalLimit;
    double verticalRadius;
};

class LegacyWireCorners : public LegacyWires, public testing::WithParamInterface<CornerCase> {};

TEST_P(LegacyWireCorners, HorizontalHalvesInIntegersVerticalInFloatingPoint)
{
    int const length = GetParam().length;
    // A horizontal wire of `length` between two bends.
    HorWire* const bottom = horWire(500);
    VerWire* const left = verWire(100);
    VerWire* const right = verWire(100 + length);
    HorWire* const leftTop = horWire(300);
    HorWire* const rightTop = horWire(300);
    left->connectWire(leftTop);
    left->connectWire(bottom);
    right->connectWire(rightTop);
    right->connectWire(bottom);
    // Moves the element so that its input stands 200 to the right of the vertical wire, at x 300
    // for the left one. That keeps the pin far from the bend, where a near pin would shorten the
    // radius.
    elementWithInputAt(200, leftTop)->setPos(left->x() + 13 + 200, 300 - 39);
    elementWithInputAt(200, rightTop)->setPos(right->x() + 13 + 200, 300 - 39);
    EXPECT_TRUE(bottom->isLeftCorner());
    EXPECT_TRUE(bottom->isRightCorner());
    EXPECT_EQ(bottom->cornerLimit(), GetParam().horizontalLimit);
    EXPECT_EQ(bottom->drawnX1(), 100 + GetParam().horizontalLimit);
    EXPECT_EQ(bottom->drawnX2(), 100 + length - GetParam().horizontalLimit);

    // A vertical wire of `length` between two bends.
    VerWire* const column = verWire(1000);
    HorWire* const top = horWire(0);
    HorWire* const low = horWire(length);
    column->connectWire(top);
    column->connectWire(low);
    pinAt(1200, top);
    pinAt(1200, low);
    EXPECT_TRUE(column->isTopCorner());
    EXPECT_TRUE(column->isBottomCorner());
    EXPECT_DOUBLE_EQ(column->cornerRadius(), GetParam().verticalRadius);
    EXPECT_DOUBLE_EQ(column->drawnLength(), length - 2 * GetParam().verticalRadius);
}

// The radius is half the length, at most 7. Length 5 gives 2 in integers and 2.5 in floating
// point, 13 gives 6 and 6.5, and 20 would give 10 but is held at 7 for both.
INSTANTIATE_TEST_SUITE_P(Lengths, LegacyWireCorners,
    testing::Values(CornerCase{5, 2, 2.5}, CornerCase{20, 7, 7.0}, CornerCase{13, 6, 6.5}));

TEST_F(LegacyWires, CornerRadiusAtAPinSideIsTheDistanceToThePin)
{
    HorWire* const wire = horWire(100);
    VerWire* const v = verWire(50);
    HorWire* const upper = horWire(20);
    v->connectWire(upper);
    v->connectWire(wire);
    pinAt(54, wire);
    pinAt(300, upper);
    EXPECT_TRUE(wire->isLeftCorner());
    // The pin at 54 is 4 away from the bend at 50, less than the usual limit of 7, so the drawn
    // line starts right at the pin.
    EXPECT_EQ(wire->leftCornerRadius(), 4);
    EXPECT_EQ(wire->drawnX1(), 54);
    // Only one horizontal wire: no bend, no corner.
    VerWire* const lone = verWire(20);
    HorWire* const single = horWire(400);
    single->connectWire(lone);
    pinAt(80, single);
    EXPECT_FALSE(single->isLeftCorner());
    EXPECT_EQ(single->drawnX1(), 20);
}

TEST_F(LegacyWires, LabelWidthsInTheSixteenPixelFace)
{
    HorWireLabel* const label = sheet.newHorWireLabel();
    label->addToComposite();
    // An empty label still has the 4 pixels that are added to the text's width.
    EXPECT_EQ(label->width(), 4);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    QString const text = QStringLiteral("Net_1");
    label->setText(text);
    // The expected width is measured rather than written as a number, because it depends on the
    // fonts installed.
    EXPECT_EQ(label->width(), QFontMetrics(font).boundingRect(text).width() + 4);
    EXPECT_EQ(labelWidth(text), label->width());

    label->setPos(10, 50);
    EXPECT_EQ(label->centerX(), 10 + label->width() / 2);
    VerWireLabel* const vertical = sheet.newVerWireLabel();
    vertical->addToComposite();
    vertical->setText(text);
    vertical->setPos(0, 100);
    // The vertical label extends upwards from its position, so half its width is subtracted where
    // the horizontal label adds it.
    EXPECT_EQ(vertical->centerY(), 100 - vertical->width() / 2);
}

TEST_F(LegacyWires, DirectLinksOfOneSourceAndOneSink)
{
    HorWire* const wire = horWire(100);
    Constant* const constant = pinAt(100, wire);
    OutputAddress* const sink = sheet.newOutputAddress();
    sink->setPos(100, 100);
    sink->addToComposite();
    sink->connect(wire);
    EXPECT_TRUE(wire->isDirectLink());
    EXPECT_TRUE(wire->isDirectConstant());
    EXPECT_FALSE(wire->isDirectInputAddress());
    // Moving the constant 10 to the left gives the wire a length, and the link stops being direct
    // without any reconnecting.
    constant->setPos(90, 100);
    EXPECT_FALSE(wire->isDirectLink());
}

} // namespace
