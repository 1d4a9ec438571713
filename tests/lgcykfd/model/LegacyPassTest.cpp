/*
 * Checks removePassThroughElements, which takes elements of type 43 off a sheet and joins the
 * wires on their two sides, and joinPinWires, which makes one such join. The fixture builds small
 * sheets in one diagram; the tests then run the pass or a single join and look at the elements
 * left, the nets reached and the undo stack. A join leaves a wiring command there and a removal a
 * deleting one, so the stack also shows their order. The last test starts from a built body and
 * goes through load and write as well.
 */
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/EditorNetData.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/commands/DeletingCommand.h"
#include "lgcykfd/model/commands/WiringCommand.h"

#include "V9BodyBuilder.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

using namespace LegacyKfd;

// A sheet built through the factories: a constant drives a wire, transfer elements pass it on,
// and a sink element takes it at the end.
class LegacyPass : public testing::Test {
protected:
    Composite* sheet() const { return diagram.composite(); }

    HorWire* wire(int y, char const* label = nullptr)
    {
        HorWire* const w = sheet()->newHorWire();
        w->setY(y);
        w->addToComposite();
        if (label) {
            HorWireLabel* const l = sheet()->newHorWireLabel();
            l->setText(QString::fromUtf8(label));
            l->setPos(0, y);
            // The link is set from both ends: setWire gives the label its wire, addLabel puts the
            // label in the wire's list.
            l->setWire(w);
            w->addLabel(l);
            l->addToComposite();
        }
        return w;
    }
    Constant* source(HorWire* w, int x = 39)
    {
        Constant* const c = sheet()->newConstant();
        c->setPos(x, w->y());
        c->addToComposite();
        c->connect(w);
        return c;
    }
    // An element whose first pins stand on the row of `in`, its left edge at x.
    Element* element(unsigned short type, int x, HorWire* in, HorWire* out, int inputs = 1, int outputs = 1)
    {
        // 26 is the width. With it the inputs stand 13 to the left of x and the outputs 39 to the
        // right, so an element at 104 has its pins at 91 and 143.
        Element* const e = sheet()->newElement(type, inputs, outputs, 26);
        // The first pins lie 39 below the element's top, so a wire on row 52 gives y = 13. With
        // both wires given the input's row decides: for rows 52 and 104 the output pin stands on
        // row 52, though its wire lies on 104. With neither, row 52 is assumed.
        e->setPos(x, (in ? in->y() : out ? out->y() : 52) - 39);
        e->addToComposite();
        if (in)
            e->inputs().first()->connect(in);
        if (out)
            e->outputs().first()->connect(out);
        return e;
    }
    Element* transfer(int x, HorWire* in, HorWire* out) { return element(43, x, in, out); }
    bool sameNet(HorWire* a, HorWire* b) const
    {
        // Nets are compared, not wires: after a join the two pins may sit on different horizontal
        // wires with a vertical one between them.
        return diagram.editorNetData()->netData(a) == diagram.editorNetData()->netData(b);
    }
    int transferCount() const
    {
        int count = 0;
        for (Element* e : sheet()->elements())
            count += e->type() == 43 ? 1 : 0;
        return count;
    }
    // The kinds of the commands on the undo stack, the first pushed first.
    std::vector<char> commandKinds()
    {
        std::vector<char> kinds;
        UndoStack* const stack = diagram.undoStack();
        // The commands below the top one are reached by undoing, so this takes the diagram back to
        // its start and the loop after it redoes everything. A test can therefore go on looking at
        // the wires afterwards. Commands already waiting for redo on entry would be redone as
        // well.
        while (stack->canUndo()) {
            AbstractUndoableCommand const* const top = stack->topCommand();
            // Inserted at the front because the last command comes off first: D and then W are met
            // here, and W, D is returned.
            kinds.insert(kinds.begin(), dynamic_cast<DeletingCommand const*>(top) ? 'D'
                    : dynamic_cast<WiringCommand const*>(top)                    ? 'W'
                                                                                 : '?');
            stack->undo();
        }
        while (stack->canRedo())
            stack->redo();
        return kinds;
    }

    Diagram diagram;
};

TEST_F(LegacyPass, DiagramWithoutTransferElementsIsUnchanged)
{
    HorWire* const a = wire(52);
    source(a);
    element(3, 104, a, wire(52));
    QByteArray const before = diagram.toByteArray();
    diagram.removePassThroughElements();
    EXPECT_EQ(diagram.toByteArray(), before);
    EXPECT_FALSE(diagram.undoStack()->canUndo());
}

TEST_F(LegacyPass, PlainTransferIsJoinedThenDeleted)
{
    HorWire* const a = wire(52);
    Constant* const k = source(a);
    HorWire* const b = wire(104);
    transfer(104, a, b);
    Element* const sink = element(3, 260, b, wire(104));
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 0);
    EXPECT_TRUE(sameNet(k->wire(), sink->inputs().first()->wire()));
    // The join comes first, while the transfer's pins still lead to the wires to be joined.
    EXPECT_EQ(commandKinds(), (std::vector<char>{'W', 'D'}));
}

TEST_F(LegacyPass, TransferOnOneRowJoinsIntoOneWire)
{
    HorWire* const a = wire(52);
    Constant* const k = source(a);
    HorWire* const b = wire(52);
    transfer(104, a, b);
    Element* const sink = element(3, 260, b, wire(52));
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 0);
    EXPECT_TRUE(sameNet(k->wire(), sink->inputs().first()->wire()));
    // Written and read again, the joined diagram stays the same.
    QByteArray const written = diagram.toByteArray();
    Diagram again;
    again.load(written);
    EXPECT_EQ(again.toByteArray(), written);
}

TEST_F(LegacyPass, InvertedPinsKeepTheTransfer)
{
    HorWire* const a = wire(52);
    source(a);
    Element* const invertedIn = transfer(104, a, wire(104));
    invertedIn->inputs().first()->setInverted(true);
    HorWire* const c = wire(208);
    source(c);
    Element* const invertedOut = transfer(104, c, wire(260));
    invertedOut->outputs().first()->setInverted(true);
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 2);
    EXPECT_FALSE(diagram.undoStack()->canUndo());
}

TEST_F(LegacyPass, LoopAnywhereInTheGroupKeepsTheTransfer)
{
    HorWire* const a = wire(52);
    source(a);
    HorWire* const b = wire(104);
    transfer(104, a, b);
    // b feeds an element whose output feeds a second element that feeds the first back.
    HorWire* const c = wire(156);
    HorWire* const d = wire(208);
    // The first input takes b; the last one is connected to d below, which closes the loop over c
    // and d. The transfer only feeds that loop and is not on it, yet it is kept.
    Element* const first = element(3, 260, b, c, 2, 1);
    element(3, 390, c, d);
    first->inputs().last()->connect(d);
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 1);
}

TEST_F(LegacyPass, TransferFeedingItsOwnInputStays)
{
    HorWire* const a = wire(52);
    transfer(104, a, a);
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 1);
}

TEST_F(LegacyPass, DifferentNamesOnBothSidesKeepTheTransfer)
{
    HorWire* const a = wire(52, "A");
    source(a);
    transfer(104, a, wire(104, "B"));
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 1);
}

TEST_F(LegacyPass, ANameOnOneSideOnlyIsCarriedOver)
{
    HorWire* const a = wire(52, "A");
    source(a);
    HorWire* const b = wire(104);
    transfer(104, a, b);
    Element* const sink = element(3, 260, b, wire(104));
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 0);
    EXPECT_TRUE(sameNet(a, sink->inputs().first()->wire()));
}

TEST_F(LegacyPass, EqualNamesMakeALoopAndKeepTheTransfer)
{
    HorWire* const a = wire(52, "N");
    source(a);
    // The shared label already makes both wires one net, so the transfer feeds its own input just
    // as it does with a single wire.
    transfer(104, a, wire(104, "N"));
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 1);
}

TEST_F(LegacyPass, MissingWireDeletesWithoutDrawing)
{
    HorWire* const a = wire(52);
    source(a);
    transfer(104, a, nullptr);
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 0);
    EXPECT_EQ(commandKinds(), (std::vector<char>{'D'}));
    // The input's wire keeps reaching the deleted input's x through a stub.
    ASSERT_EQ(a->verWires().size(), 1);
    EXPECT_EQ(a->verWires().first()->x(), 91);
    EXPECT_EQ(a->x2(), 91);
}

// A transfer element without an input wire whose output touches an element's input on a labelled
// point: the input stays on the point, and with it in the net that the label names.
TEST_F(LegacyPass, LabelledPointKeepsTheRemainingInputInItsNamedNet)
{
    HorWire* const named = wire(260, "N");
    Constant* const k = source(named);
    HorWire* const point = wire(52, "N");
    transfer(104, nullptr, point);
    Element* const sink = element(3, 156, point, wire(52));
    // The transfer's output at 104 + 39 and the sink's input at 156 - 13 both stand at 143, so the
    // wire between them has no length and only its label ties it to the constant's net.
    ASSERT_EQ(sink->inputs().first()->x(), 143);
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 0);
    ASSERT_EQ(sink->inputs().first()->wire(), point);
    EXPECT_TRUE(sameNet(k->wire(), point));
}

TEST_F(LegacyPass, ChainOfTwoIsJoinedInListOrder)
{
    HorWire* const a = wire(52);
    Constant* const k = source(a);
    HorWire* const b = wire(104);
    HorWire* const c = wire(156);
    transfer(104, a, b);
    transfer(208, b, c);
    Element* const sink = element(3, 390, c, wire(156));
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 0);
    EXPECT_TRUE(sameNet(k->wire(), sink->inputs().first()->wire()));
    // Each transfer is joined and deleted before the next one is taken, so the second join already
    // starts from the result of the first.
    EXPECT_EQ(commandKinds(), (std::vector<char>{'W', 'D', 'W', 'D'}));
}

// A file may hold a transfer element with no pins at all.
TEST_F(LegacyPass, TransferWithoutPinsStaysAsItIs)
{
    // The wires are null because element() would otherwise ask for a first pin that these elements
    // do not have.
    element(43, 104, nullptr, nullptr, 0, 0);
    element(43, 208, nullptr, nullptr, 1, 0);
    diagram.removePassThroughElements();
    EXPECT_EQ(transferCount(), 2);
    EXPECT_FALSE(diagram.undoStack()->canUndo());
}

TEST_F(LegacyPass, JoinDrawsAWireFromTheInputsRowToTheOutputPin)
{
    HorWire* const a = wire(52);
    Element* const reader = element(3, 104, a, nullptr);
    HorWire* const b = wire(104);
    Element* const driver = element(3, 221, nullptr, b);
    Element* const sink = element(3, 413, b, nullptr);
    ASSERT_EQ(driver->outputs().first()->x(), 260);
    diagram.joinPinWires(reader->inputs().first(), driver->outputs().first());

    EXPECT_EQ(commandKinds(), (std::vector<char>{'W'}));
    EXPECT_EQ(a->x1(), 91);
    EXPECT_EQ(a->x2(), 260);
    ASSERT_EQ(a->verWires().size(), 1);
    VerWire* const drawn = a->verWires().first();
    EXPECT_EQ(drawn->x(), 260);
    EXPECT_EQ(drawn->y1(), 52);
    EXPECT_EQ(drawn->y2(), 104);
    // The wire on the output's row is looked up from the drawn one and not taken to be b, because
    // the repair after wiring may keep the newly drawn end and fold b into it.
    HorWire* const lower = drawn->bottomEndWire();
    EXPECT_EQ(driver->outputs().first()->wire(), lower);
    EXPECT_EQ(sink->inputs().first()->wire(), lower);
    EXPECT_EQ(lower->x1(), 260);
    EXPECT_EQ(lower->x2(), 400);
    // Nothing is left over: two horizontal wires and the one drawn vertical wire.
    EXPECT_EQ(sheet()->horWires().size(), 2);
    EXPECT_EQ(sheet()->verWires().size(), 1);
}

// The road of the conversion: load, the pass, write.
TEST(LegacyPassBody, WrittenBodyHasNoPlainTransferLeft)
{
    // A pin is an inverted flag and a wire number. Constant 5 feeds wire 1, which the plain
    // transfer passes on to wire 2 and the type 3 element; constant 6 feeds wire 4 and the
    // inverted transfer. No wire here has the number 0.
    V9BodyBuilder body;
    body.header(1, 0, 0).sheet(3000, 2000);
    body.element(43, 26, 1, 104, 13, {{false, 1}}, {{false, 2}});
    body.element(3, 26, 2, 260, 13, {{false, 2}, {false, 0}}, {{false, 3}});
    body.element(43, 26, 3, 104, 117, {{true, 4}}, {{false, 5}});
    body.constant(-1, 5, 39, 52, 1).constant(-1, 6, 39, 156, 4);
    body.horWire(1, 52).horWire(2, 52).horWire(3, 52).horWire(4, 156).horWire(5, 156);
    Diagram diagram;
    diagram.load(body.end());
    diagram.removePassThroughElements();
    Diagram written;
    written.load(diagram.toByteArray());
    std::vector<unsigned short> types;
    for (Element* element : written.composite()->elements())
        types.push_back(element->type());
    // The inverted transfer stays; the plain one is gone and its two nets are one.
    EXPECT_EQ(types, (std::vector<unsigned short>{3, 43}));
    Element* const sink = written.composite()->elements().first();
    Constant* const source = written.composite()->constants().first();
    // The pins share one wire and not merely a net, since wires 1 and 2 both lie on row 52.
    EXPECT_EQ(source->wire(), sink->inputs().first()->wire());
}

} // namespace
