/*
 * Runs the editing commands of the legacy model against a real diagram: rounding to a grid step,
 * deleting elements, renaming wire labels, repairing a subnet and drawing a wire. The command
 * tests share one fixture, which builds wires, labels, elements and constants on the sheet and
 * pushes commands on the diagram's undo stack. A push carries the command out at once, so a test
 * arranges the sheet, pushes, and then reads the result from the sheet. Several go on to undo and
 * redo, comparing pointers to show that the same objects come back and not copies.
 */
#include "LegacySheetItems.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"
#include "lgcykfd/model/commands/DeletingCommand.h"
#include "lgcykfd/model/commands/GridRounding.h"
#include "lgcykfd/model/commands/SubnetQueries.h"
#include "lgcykfd/model/commands/SubnetRepairer.h"
#include "lgcykfd/model/commands/WireLabelRenamingCommand.h"
#include "lgcykfd/model/commands/WiringCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace LegacyKfd;

// One value and step with the expected result of all three roundings; the results are multiples of
// the step.
struct RoundingCase {
    int value;
    int step;
    int nearest;
    int up;
    int down;
};

class LegacyGridRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(LegacyGridRounding, RoundsToTheStep)
{
    RoundingCase const& c = GetParam();
    EXPECT_EQ(roundToStep(c.value, c.step), c.nearest);
    EXPECT_EQ(roundUpToStep(c.value, c.step), c.up);
    EXPECT_EQ(roundDownToStep(c.value, c.step), c.down);
}

// Up and down go toward plus and minus infinity, not away from or toward zero: -7 with step 13
// gives 0 up and -13 down. A tie in the nearest rounding goes away from zero, so 5 with step 10
// gives 10 and -5 gives -10. A value already on the step, such as 26, stays put in all three.
INSTANTIATE_TEST_SUITE_P(Values, LegacyGridRounding,
    testing::Values(RoundingCase{6, 13, 0, 13, 0}, RoundingCase{7, 13, 13, 13, 0}, RoundingCase{-7, 13, -13, 0, -13},
        RoundingCase{5, 10, 10, 10, 0}, RoundingCase{-5, 10, -10, 0, -10}, RoundingCase{-5, 13, 0, 0, -13},
        RoundingCase{26, 13, 26, 26, 26}, RoundingCase{27, 13, 26, 39, 26}, RoundingCase{200, 13, 195, 208, 195}));

// Items made through the factories of a diagram's sheet.
class LegacyCommands : public testing::Test {
protected:
    Composite* sheet() const { return diagram.composite(); }
    HorWire* wire(int y) { return LegacySheetItems::addHorWire(sheet(), y); }
    VerWire* verWire(int x) { return LegacySheetItems::addVerWire(sheet(), x); }
    HorWireLabel* label(HorWire* w, char const* text) { return LegacySheetItems::addLabel(w, text); }
    VerWireLabel* label(VerWire* w, char const* text) { return LegacySheetItems::addLabel(w, text); }
    // An element of width 26 whose pins stand on the row of the wires given.
    Element* element(int x, int y, HorWire* in, HorWire* out)
    {
        Element* const e = sheet()->newElement(3, 1, 1, 26);
        // The first pin row lies 39 below the element's top. For a wire at 52 the top goes to 13,
        // and the pin is back at 13 + 39 = 52.
        e->setPos(x, y - 39);
        e->addToComposite();
        // Either wire may be null, which leaves that pin unconnected.
        if (in)
            e->inputs().first()->connect(in);
        if (out)
            e->outputs().first()->connect(out);
        return e;
    }
    // A constant at x whose pin stands on the wire given.
    Constant* constant(int x, HorWire* w)
    {
        Constant* const c = sheet()->newConstant();
        c->setPos(x, w->y());
        c->addToComposite();
        c->connect(w);
        return c;
    }
    // The stack executes the command here and takes ownership of it, so callers pass a fresh heap
    // object and do not delete it.
    void push(AbstractUndoableCommand* command) { diagram.undoStack()->push(command); }
    // Names just this element; wires and labels that have to go with it are for the command to
    // find.
    static ItemLists only(Element* element)
    {
        ItemLists items;
        items.elements.append(element);
        return items;
    }

    Diagram diagram;
};

// With the output gone, the wire's one attachment is the kept element's input at 300 - 13 = 287,
// so the wire would shrink from 143..287 to a point. The vertical stub at 143 holds its left end
// in place.
TEST_F(LegacyCommands, DeletedOutputLeavesAStubWhereItStood)
{
    HorWire* const w = wire(52);
    Element* const deleted = element(104, 52, nullptr, w);
    Element* const kept = element(300, 52, w, nullptr);
    // An output pin stands 13 to the right of the element: 104 + 26 + 13 = 143.
    ASSERT_EQ(deleted->outputs().first()->x(), 143);
    push(new DeletingCommand(only(deleted)));
    EXPECT_TRUE(w->elementOuts().isEmpty());
    ASSERT_EQ(w->verWires().size(), 1);
    VerWire* const stub = w->verWires().first();
    EXPECT_EQ(stub->x(), 143);
    EXPECT_EQ(w->x1(), 143);
    EXPECT_EQ(w->x2(), kept->inputs().first()->x());
    EXPECT_TRUE(sheet()->elements() == List<Element*>{kept});
    diagram.undoStack()->undo();
    EXPECT_TRUE(w->verWires().isEmpty());
    EXPECT_EQ(w->elementOuts().size(), 1);
    // The stub has to leave the sheet's list as well as the wire's.
    EXPECT_EQ(sheet()->verWires().size(), 0);
    // The stub made once serves every later redo.
    diagram.undoStack()->redo();
    EXPECT_TRUE(w->verWires() == List<VerWire*>{stub});
    EXPECT_TRUE(sheet()->verWires() == List<VerWire*>{stub});
}

// The vertical wire at 100 and the kept input at 287 still span 143, where the deleted output
// stood, so no stub is added.
TEST_F(LegacyCommands, RemainingVerticalWireKeepsTheExtentWithoutStub)
{
    HorWire* const w = wire(52);
    VerWire* const v = verWire(100);
    v->connectWire(w);
    v->connectWire(wire(200));
    Element* const deleted = element(104, 52, nullptr, w);
    element(300, 52, w, nullptr);
    push(new DeletingCommand(only(deleted)));
    EXPECT_TRUE(w->verWires() == List<VerWire*>{v});
}

// One pin holds the wire, so it has no length. Without the element nothing is attached to it, and
// it goes together with its label although the lists name only the element.
TEST_F(LegacyCommands, PointWireGoesWithTheItemAndComesBack)
{
    HorWire* const w = wire(52);
    Element* const deleted = element(104, 52, w, nullptr);
    HorWireLabel* const l = label(w, "x");
    deleted->setSelected(true);
    push(new DeletingCommand(only(deleted)));
    EXPECT_TRUE(sheet()->horWires().isEmpty());
    EXPECT_TRUE(sheet()->horWireLabels().isEmpty());
    diagram.undoStack()->undo();
    EXPECT_TRUE(sheet()->horWires() == List<HorWire*>{w});
    EXPECT_TRUE(sheet()->horWireLabels() == List<HorWireLabel*>{l});
    // The element was selected when it was deleted, but undo brings it back deselected.
    EXPECT_FALSE(deleted->isSelected());
    diagram.undoStack()->redo();
    // The stack deletes the element, the wire and the label when the diagram goes.
}

// The input pin stands at 104 - 13 = 91, the same place as the constant, so the wire is a point
// between two pins. With one pin left it joins nothing: it goes, and the constant has no wire
// until the undo.
TEST_F(LegacyCommands, PointWireToOneRemainingPinGoesAndComesBack)
{
    HorWire* const w = wire(52);
    Element* const deleted = element(104, 52, w, nullptr);
    Constant* const remaining = constant(91, w);
    push(new DeletingCommand(only(deleted)));
    EXPECT_EQ(remaining->wire(), nullptr);
    diagram.undoStack()->undo();
    EXPECT_EQ(remaining->wire(), w);
}

// The label is what ties the remaining pin, or the vertical wire passing through the point, to
// the rest of its named net: the point stays with it.
TEST_F(LegacyCommands, LabelledPointWireWithARemainingAttachmentStays)
{
    HorWire* const w = wire(52);
    HorWireLabel* const l = label(w, "N");
    Element* const deleted = element(104, 52, w, nullptr);
    Constant* const remaining = constant(91, w);
    push(new DeletingCommand(only(deleted)));
    EXPECT_EQ(remaining->wire(), w);
    EXPECT_TRUE(w->elementIns().isEmpty());
    EXPECT_TRUE(sheet()->horWires() == List<HorWire*>{w});
    EXPECT_TRUE(sheet()->horWireLabels() == List<HorWireLabel*>{l});
    diagram.undoStack()->undo();
    EXPECT_EQ(w->elementIns().size(), 1);

    HorWire* const crossed = wire(520);
    label(crossed, "M");
    // This wire runs from 400 to 650 in the column of the element's input, 104 - 13 = 91, so it
    // passes through the point at 520 and does not end there.
    VerWire* const through = verWire(91);
    through->connectWire(wire(400));
    through->connectWire(crossed);
    through->connectWire(wire(650));
    push(new DeletingCommand(only(element(104, 520, crossed, nullptr))));
    EXPECT_TRUE(crossed->verWires() == List<VerWire*>{through});
    EXPECT_EQ(through->horWires().size(), 3);
    EXPECT_EQ(sheet()->horWireLabels().size(), 2);
}

// Here no label is needed to keep the point: the vertical wire ends on it, and removing w would
// leave v with the wire at 200 alone.
TEST_F(LegacyCommands, PointWireAtTheEndOfARemainingVerticalWireStays)
{
    HorWire* const w = wire(52);
    VerWire* const v = verWire(91);
    v->connectWire(w);
    v->connectWire(wire(200));
    Element* const deleted = element(104, 52, w, nullptr);
    push(new DeletingCommand(only(deleted)));
    EXPECT_EQ(sheet()->horWires().size(), 2);
}

// The name is looked up across the whole subnet: a label on v names bottom, and one on bottom
// names top. Once a horizontal label exists it wins over the vertical one, which is still in
// place.
TEST_F(LegacyCommands, NetNameTakesHorizontalLabelsFirst)
{
    HorWire* const top = wire(0);
    HorWire* const bottom = wire(100);
    VerWire* const v = verWire(10);
    v->connectWire(top);
    v->connectWire(bottom);
    // A subnet without labels has a null name, which QString keeps distinct from an empty one.
    EXPECT_TRUE(netName(top).isNull());
    label(v, "vertical");
    EXPECT_EQ(netName(bottom), QStringLiteral("vertical"));
    label(bottom, "horizontal");
    EXPECT_EQ(netName(top), QStringLiteral("horizontal"));
    HorWire* const apart = wire(300);
    label(apart, "horizontal");
    // Equal texts do not join subnets.
    EXPECT_EQ(subnetHorWires(top).size(), 2);
}

// B and C both become A, so each label needs its own old text kept for the undo. The label that
// already reads A is in the list too and simply keeps its text.
TEST_F(LegacyCommands, RenamingExchangesTextsBothWays)
{
    HorWire* const w = wire(0);
    HorWireLabel* const b = label(w, "B");
    HorWireLabel* const c = label(w, "C");
    HorWireLabel* const a = label(w, "A");
    push(new WireLabelRenamingCommand(w->labels(), {}, QStringLiteral("A")));
    EXPECT_EQ(b->text(), QStringLiteral("A"));
    EXPECT_EQ(c->text(), QStringLiteral("A"));
    EXPECT_EQ(a->text(), QStringLiteral("A"));
    diagram.undoStack()->undo();
    EXPECT_EQ(b->text(), QStringLiteral("B"));
    EXPECT_EQ(c->text(), QStringLiteral("C"));
    diagram.undoStack()->redo();
    EXPECT_EQ(c->text(), QStringLiteral("A"));
}

// Three vertical wires share x 100 and start on w, with lower ends at 200, 213 and 226. The first
// takes over the ends of the others and so spans 52 to 226, which leaves it joined to w and the
// wire at 226.
TEST_F(LegacyCommands, RepairMergesVerticalWiresOnOneColumnIntoTheFirst)
{
    HorWire* const w = wire(52);
    std::vector<VerWire*> column;
    for (int i = 0; i < 3; ++i) {
        VerWire* const v = verWire(100);
        v->connectWire(w);
        v->connectWire(wire(200 + 13 * i));
        column.push_back(v);
    }
    // Shares w with the three but stands in another column, so the merge must not take it in.
    VerWire* const elsewhere = verWire(300);
    elsewhere->connectWire(w);
    elsewhere->connectWire(wire(400));
    repairSubnet(diagram.undoStack(), w);
    EXPECT_TRUE(sheet()->verWires() == (List<VerWire*>{column[0], elsewhere}));
    // The merged wires' stubs come to the kept wire; those inside its span lead nowhere and go.
    EXPECT_EQ(column[0]->horWires().size(), 2);
    EXPECT_EQ(column[0]->y1(), 52);
    EXPECT_EQ(column[0]->y2(), 226);
    UndoStack* const stack = diagram.undoStack();
    // The repair may have pushed more than one command, so undo runs until nothing is left.
    while (stack->canUndo())
        stack->undo();
    EXPECT_EQ(sheet()->verWires().size(), 4);
    // These are its own two again, w and the wire at 200.
    EXPECT_EQ(column[0]->horWires().size(), 2);
}

TEST_F(LegacyCommands, RepairGivesALabelledPointRoomForItsLabel)
{
    HorWire* const w = wire(52);
    element(300, 52, w, nullptr);
    // A zero-length wire at x 100 joined to the first by a vertical wire, with three labels.
    HorWire* const point = wire(104);
    VerWire* const v = verWire(100);
    v->connectWire(w);
    v->connectWire(point);
    HorWireLabel* const first = label(point, "");
    // The label starts away from the point at 100, so the repair has to move it as well as
    // lengthen the wire.
    first->setPos(120, 104);
    label(point, "second");
    label(point, "third");
    repairSubnet(diagram.undoStack(), point);
    // The first label is kept even though its text is empty; the other two leave both the wire and
    // the sheet.
    EXPECT_TRUE(point->labels() == List<HorWireLabel*>{first});
    EXPECT_EQ(sheet()->horWireLabels().size(), 1);
    // An empty label is 4 wide: placed at 104 right of the point, the wire reaches 117.
    EXPECT_EQ(first->x(), 104);
    // The label ends at 104 + 4 = 108, and 117 is the next multiple of 13.
    EXPECT_EQ(point->x2(), 117);
}

// The command is destroyed at the end of the inner block without a push. By then the wire counts,
// the column of v and the selection have to be what they were before the drawing began.
TEST_F(LegacyCommands, DrawingNeverExecutedLeavesTheSheetAsItWas)
{
    HorWire* const h = wire(52);
    element(104, 52, h, nullptr);
    VerWire* const v = verWire(200);
    v->connectWire(h);
    int const horWires = sheet()->horWires().size();
    int const verWires = sheet()->verWires().size();
    {
        WiringCommand drawing(h, v);
        drawing.moveTo(300, 150);
        // The start wire is in the drawn wire's own subnet.
        EXPECT_FALSE(drawing.connectTo(h));
    }
    EXPECT_EQ(sheet()->horWires().size(), horWires);
    EXPECT_EQ(sheet()->verWires().size(), verWires);
    EXPECT_EQ(v->x(), 200);
    EXPECT_FALSE(h->isSelected());
}

// The drawing leads from the net named A to one named B, and the start's name wins. The far wire
// has no junction with the target and belongs to its net only by the text B, so its label has to
// change too, or the two would part.
TEST_F(LegacyCommands, DrawnWireGivesItsNameToTheTargetNet)
{
    HorWire* const h = wire(52);
    label(h, "A");
    element(104, 52, h, nullptr);
    VerWire* const v = verWire(200);
    v->connectWire(h);
    HorWire* const target = wire(156);
    element(400, 156, target, nullptr);
    HorWireLabel* const b = label(target, "B");
    HorWire* const far = wire(300);
    element(400, 300, far, nullptr);
    HorWireLabel* const c = label(far, "B");
    // Allocated on the heap because the stack takes it over, but only at the push, after the
    // moving and connecting are done.
    auto* const drawing = new WiringCommand(h, v);
    // The end is brought to the target's row, 156, before it is connected.
    drawing->moveTo(260, 156);
    EXPECT_TRUE(drawing->connectTo(target));
    push(drawing);
    EXPECT_EQ(b->text(), QStringLiteral("A"));
    EXPECT_EQ(c->text(), QStringLiteral("A"));
    diagram.undoStack()->undo();
    EXPECT_EQ(b->text(), QStringLiteral("B"));
    EXPECT_EQ(c->text(), QStringLiteral("B"));
    EXPECT_EQ(v->x(), 200);
    diagram.undoStack()->redo();
    EXPECT_EQ(b->text(), QStringLiteral("A"));
    EXPECT_FALSE(target->isSelected());
}

} // namespace
