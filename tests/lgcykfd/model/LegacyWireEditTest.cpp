#include "CellProbe.h"
#include "LegacySheetItems.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/commands/CommandAddWireEnd.h"
#include "lgcykfd/model/commands/CommandMergeTwoWires.h"
#include "lgcykfd/model/commands/CommandRemoveWire.h"
#include "lgcykfd/model/commands/CommandRemoveWireLabel.h"
#include "lgcykfd/model/commands/SubnetRepairer.h"
#include "lgcykfd/model/commands/WiringCommand.h"
#include "lgcykfd/model/commands/WiringState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using namespace LegacyKfd;

template <class T>
int wireEditCount(List<T> const& list, T const& value)
{
    return int(std::count(list.begin(), list.end(), value));
}

// The wire edit commands, the subnet repairer and the wiring state on items built through a
// diagram's sheet. Commands pushed on the diagram's stack go with the diagram, and so do the items
// they hold; the sanitizers' leak check and use-after-free checks watch over ownership.
class LegacyWireEdit : public testing::Test {
protected:
    Composite* sheet() const { return diagram.composite(); }
    UndoStack* stack() const { return diagram.undoStack(); }

    HorWire* wire(int y) { return LegacySheetItems::addHorWire(sheet(), y); }
    VerWire* verWire(int x, std::initializer_list<HorWire*> joined = {})
    {
        return LegacySheetItems::addVerWire(sheet(), x, joined);
    }
    HorWireLabel* label(HorWire* w, char const* text)
    {
        HorWireLabel* const l = sheet()->newHorWireLabel();
        l->setText(QString::fromLatin1(text));
        l->setPos(0, w->y());
        l->setWire(w);
        w->addLabel(l);
        l->addToComposite();
        return l;
    }
    // An element of width 26 with one input and one output on the rows of the wires given; its
    // input stands at x - 13, its output at x + 39.
    Element* element(int x, int y, HorWire* in, HorWire* out)
    {
        Element* const e = sheet()->newElement(3, 1, 1, 26);
        e->setPos(x, y - 39);
        e->addToComposite();
        if (in)
            e->inputs().first()->connect(in);
        if (out)
            e->outputs().first()->connect(out);
        return e;
    }
    template <class Terminal>
    Terminal* terminal(Terminal* made, int x, HorWire* w)
    {
        made->setPos(x, w->y());
        made->addToComposite();
        made->connect(w);
        return made;
    }
    bool inSheet(HorWire* w) const { return wireEditCount(sheet()->horWires(), w) == 1; }
    bool inSheet(VerWire* v) const { return wireEditCount(sheet()->verWires(), v) == 1; }

    Diagram diagram;
};

TEST_F(LegacyWireEdit, MergingVerticalWiresJoinsASharedWireToTheKeptOneOnce)
{
    HorWire* const shared = wire(52);
    HorWire* const top = wire(0);
    HorWire* const bottom = wire(156);
    VerWire* const kept = verWire(100, {shared, top});
    VerWire* const merged = verWire(100, {shared, bottom});
    stack()->push(new CommandMergeTwoWires<VerWire>(kept, merged, kept->horWires()));
    EXPECT_EQ(wireEditCount(shared->verWires(), kept), 1);
    EXPECT_EQ(wireEditCount(shared->verWires(), merged), 0);
    EXPECT_TRUE(bottom->verWires() == List<VerWire*>{kept});
    EXPECT_FALSE(inSheet(merged));
    stack()->undo();
    EXPECT_EQ(wireEditCount(shared->verWires(), kept), 1);
    EXPECT_EQ(wireEditCount(shared->verWires(), merged), 1);
    EXPECT_TRUE(bottom->verWires() == List<VerWire*>{merged});
    EXPECT_TRUE(kept->horWires() == (List<HorWire*>{shared, top}));
    EXPECT_TRUE(inSheet(merged));
}

TEST_F(LegacyWireEdit, MergingHorizontalWiresMovesPinsOfEveryKindAndBack)
{
    HorWire* const kept = wire(52);
    HorWire* const merged = wire(52);
    VerWire* const joint = verWire(300, {kept, merged});
    Element* const sink = element(100, 52, merged, nullptr);
    Element* const source = element(200, 52, nullptr, merged);
    Constant* const constant = terminal(sheet()->newConstant(), 39, merged);
    InputAddress* const input = terminal(sheet()->newInputAddress(), 26, merged);
    OutputAddress* const output = terminal(sheet()->newOutputAddress(), 400, merged);
    HorWireLabel* const moved = label(merged, "M");
    CellProbe labelWire([moved] { moved->wire(); });
    ElementIn* const in = sink->inputs().first();
    ElementOut* const out = source->outputs().first();

    stack()->push(new CommandMergeTwoWires<HorWire>(kept, merged, kept->verWires()));
    EXPECT_EQ(in->wire(), kept);
    EXPECT_EQ(out->wire(), kept);
    EXPECT_EQ(constant->wire(), kept);
    EXPECT_EQ(input->wire(), kept);
    EXPECT_EQ(output->wire(), kept);
    EXPECT_TRUE(kept->elementIns() == List<ElementIn*>{in});
    EXPECT_TRUE(kept->elementOuts() == List<ElementOut*>{out});
    EXPECT_TRUE(kept->constants() == List<Constant*>{constant});
    EXPECT_TRUE(kept->inputAddresses() == List<InputAddress*>{input});
    EXPECT_TRUE(kept->outputAddresses() == List<OutputAddress*>{output});
    EXPECT_TRUE(kept->labels() == List<HorWireLabel*>{moved});
    EXPECT_EQ(moved->wire(), kept);
    EXPECT_EQ(labelWire.notifications(), 1);
    EXPECT_TRUE(joint->horWires() == List<HorWire*>{kept});

    stack()->undo();
    EXPECT_EQ(in->wire(), merged);
    EXPECT_EQ(out->wire(), merged);
    EXPECT_EQ(constant->wire(), merged);
    EXPECT_EQ(input->wire(), merged);
    EXPECT_EQ(output->wire(), merged);
    EXPECT_TRUE(kept->elementIns().isEmpty());
    EXPECT_TRUE(kept->outputAddresses().isEmpty());
    EXPECT_TRUE(kept->labels().isEmpty());
    EXPECT_EQ(moved->wire(), merged);
    EXPECT_EQ(labelWire.notifications(), 1);
    // The merged wire's own lists never changed.
    EXPECT_TRUE(merged->elementIns() == List<ElementIn*>{in});
    EXPECT_TRUE(merged->outputAddresses() == List<OutputAddress*>{output});
    EXPECT_TRUE(joint->horWires() == (List<HorWire*>{kept, merged}));
}

// Undo puts the merged wire back where it stood in each joined wire's list, not at the end, and
// does so again after every redo.
TEST_F(LegacyWireEdit, UndoneHorizontalMergeKeepsTheOrderOfEveryJoinedList)
{
    HorWire* const kept = wire(52);
    HorWire* const merged = wire(52);
    HorWire* const stub = wire(104);
    HorWire* const other = wire(156);
    VerWire* const joint = verWire(300, {merged, kept});
    VerWire* const column = verWire(200, {merged, stub});
    VerWire* const middle = verWire(250, {other, merged, stub});
    stack()->push(new CommandMergeTwoWires<HorWire>(kept, merged, kept->verWires()));
    EXPECT_TRUE(joint->horWires() == List<HorWire*>{kept});
    EXPECT_TRUE(column->horWires() == (List<HorWire*>{stub, kept}));
    EXPECT_TRUE(middle->horWires() == (List<HorWire*>{other, stub, kept}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stack()->undo();
        EXPECT_TRUE(joint->horWires() == (List<HorWire*>{merged, kept}));
        EXPECT_TRUE(column->horWires() == (List<HorWire*>{merged, stub}));
        EXPECT_TRUE(middle->horWires() == (List<HorWire*>{other, merged, stub}));
        EXPECT_TRUE(merged->verWires() == (List<VerWire*>{joint, column, middle}));
        EXPECT_TRUE(kept->verWires() == List<VerWire*>{joint});
        stack()->redo();
        EXPECT_TRUE(column->horWires() == (List<HorWire*>{stub, kept}));
        EXPECT_TRUE(middle->horWires() == (List<HorWire*>{other, stub, kept}));
    }
}

TEST_F(LegacyWireEdit, UndoneVerticalMergeKeepsTheOrderOfEveryJoinedList)
{
    HorWire* const shared = wire(52);
    HorWire* const row = wire(156);
    VerWire* const before = verWire(40, {shared, row});
    VerWire* const merged = verWire(100, {row, shared});
    VerWire* const after = verWire(160, {shared, row});
    VerWire* const kept = verWire(100, {shared});
    EXPECT_TRUE(shared->verWires() == (List<VerWire*>{before, merged, after, kept}));
    EXPECT_TRUE(row->verWires() == (List<VerWire*>{before, merged, after}));
    stack()->push(new CommandMergeTwoWires<VerWire>(kept, merged, kept->horWires()));
    EXPECT_TRUE(shared->verWires() == (List<VerWire*>{before, after, kept}));
    EXPECT_TRUE(row->verWires() == (List<VerWire*>{before, after, kept}));
    stack()->undo();
    EXPECT_TRUE(shared->verWires() == (List<VerWire*>{before, merged, after, kept}));
    EXPECT_TRUE(row->verWires() == (List<VerWire*>{before, merged, after}));
    EXPECT_TRUE(kept->horWires() == List<HorWire*>{shared});
}

TEST_F(LegacyWireEdit, RemovedWireBelongsToTheCommandOnlyWhileOut)
{
    HorWire* const gone = wire(52);
    HorWire* const back = wire(104);
    auto* const removeGone = new CommandRemoveWire<HorWire>(gone);
    removeGone->redo();
    EXPECT_FALSE(inSheet(gone));
    // Destroyed while applied, it deletes its wire (the leak check would see it otherwise).
    delete removeGone;
    auto* const removeBack = new CommandRemoveWire<HorWire>(back);
    removeBack->redo();
    removeBack->undo();
    delete removeBack;
    // Destroyed while undone, the wire stays the sheet's.
    EXPECT_TRUE(inSheet(back));
    back->setY(117);
}

TEST_F(LegacyWireEdit, AddedWireEndStandsJoinedAndGoesWithItsCommandWhenUndone)
{
    HorWire* const w = wire(52);
    element(100, 52, w, nullptr);
    auto* const command = newCommandAddWireEnd(w, 52);
    stack()->push(command);
    ASSERT_EQ(sheet()->verWires().size(), 1);
    VerWire* const stub = sheet()->verWires().first();
    EXPECT_EQ(stub->x(), 52);
    EXPECT_TRUE(stub->horWires() == List<HorWire*>{w});
    EXPECT_TRUE(w->verWires() == List<VerWire*>{stub});
    EXPECT_EQ(w->x1(), 52);
    stack()->undo();
    EXPECT_TRUE(sheet()->verWires().isEmpty());
    EXPECT_TRUE(w->verWires().isEmpty());
    // A new push drops the undone command, which deletes its stub.
    stack()->push(new CommandRemoveWire<HorWire>(wire(300)));
    EXPECT_FALSE(stack()->canRedo());
}

TEST_F(LegacyWireEdit, RemovedLabelComesBackAfterTheWiresOtherLabels)
{
    HorWire* const w = wire(52);
    HorWireLabel* const first = label(w, "A");
    HorWireLabel* const second = label(w, "B");
    stack()->push(new CommandRemoveWireLabel<HorWireLabel>(first));
    EXPECT_TRUE(w->labels() == List<HorWireLabel*>{second});
    EXPECT_TRUE(sheet()->horWireLabels() == List<HorWireLabel*>{second});
    EXPECT_EQ(first->wire(), w);
    stack()->undo();
    EXPECT_TRUE(w->labels() == (List<HorWireLabel*>{second, first}));
    EXPECT_TRUE(sheet()->horWireLabels() == (List<HorWireLabel*>{second, first}));
}

// Two wires on one row of a vertical wire merge, and their vertical wires then share a column on
// the kept one: the next pass merges those.
TEST_F(LegacyWireEdit, RepairMergesWhatAFirstMergeMadeCoincide)
{
    HorWire* const kept = wire(52);
    HorWire* const merged = wire(52);
    HorWire* const low = wire(156);
    HorWire* const lower = wire(260);
    element(300, 156, low, nullptr);
    element(300, 260, lower, nullptr);
    VerWire* const joint = verWire(100, {kept, merged});
    VerWire* const keptColumn = verWire(200, {kept, low});
    VerWire* const mergedColumn = verWire(200, {merged, lower});
    repairSubnet(stack(), kept);
    EXPECT_FALSE(inSheet(merged));
    EXPECT_FALSE(inSheet(mergedColumn));
    EXPECT_TRUE(inSheet(joint));
    EXPECT_EQ(wireEditCount(kept->verWires(), keptColumn), 1);
    EXPECT_EQ(wireEditCount(kept->verWires(), mergedColumn), 0);
    EXPECT_TRUE(keptColumn->horWires() == (List<HorWire*>{kept, low, lower}));
}

// A vertical wire listed twice on one horizontal wire (two junctions of one pair) meets itself:
// nothing is merged, and both wires stay with their joints between a source and a sink.
TEST_F(LegacyWireEdit, RepairNeverMergesAWireWithItself)
{
    HorWire* const top = wire(52);
    HorWire* const bottom = wire(156);
    element(0, 52, nullptr, top);
    element(300, 156, bottom, nullptr);
    VerWire* const column = verWire(200, {top, bottom, bottom});
    repairSubnet(stack(), top);
    EXPECT_FALSE(stack()->canUndo());
    EXPECT_TRUE(inSheet(column));
    EXPECT_TRUE(inSheet(bottom));
    EXPECT_TRUE(column->horWires() == (List<HorWire*>{top, bottom, bottom}));
    EXPECT_TRUE(bottom->verWires() == (List<VerWire*>{column, column}));
}

// A wire that coincides with another and is listed twice is merged once; undoing the repair gives
// both back as they stood.
TEST_F(LegacyWireEdit, RepairMergesATwiceListedWireOnce)
{
    HorWire* const shared = wire(52);
    HorWire* const low = wire(156);
    HorWire* const lower = wire(260);
    element(300, 156, low, nullptr);
    element(300, 260, lower, nullptr);
    VerWire* const kept = verWire(100, {shared, low});
    VerWire* const merged = verWire(100, {shared, lower, shared});
    repairSubnet(stack(), shared);
    EXPECT_TRUE(inSheet(kept));
    EXPECT_FALSE(inSheet(merged));
    EXPECT_TRUE(kept->horWires() == (List<HorWire*>{shared, low, lower}));
    EXPECT_TRUE(shared->verWires() == List<VerWire*>{kept});
    while (stack()->canUndo())
        stack()->undo();
    EXPECT_TRUE(inSheet(merged));
    EXPECT_TRUE(kept->horWires() == (List<HorWire*>{shared, low}));
    EXPECT_TRUE(shared->verWires() == (List<VerWire*>{kept, merged, merged}));
    EXPECT_TRUE(lower->verWires() == List<VerWire*>{merged});
}

struct LooseWireCase {
    char const* name;
    bool pin;
    bool labelled;
    bool stays;
};

class LegacyLooseWire : public LegacyWireEdit, public testing::WithParamInterface<LooseWireCase> {};

// A wire without vertical wires stays only as a named point of one pin.
TEST_P(LegacyLooseWire, WireWithoutJointsStaysOnlyWithOnePinAndALabel)
{
    HorWire* const w = wire(52);
    if (GetParam().pin)
        element(100, 52, w, nullptr);
    if (GetParam().labelled)
        label(w, "N");
    repairSubnet(stack(), w);
    EXPECT_EQ(inSheet(w), GetParam().stays);
    EXPECT_EQ(sheet()->horWireLabels().size(), GetParam().stays && GetParam().labelled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LegacyLooseWire,
    testing::Values(LooseWireCase{"PinAndLabel", true, true, true}, LooseWireCase{"PinOnly", true, false, false},
        LooseWireCase{"LabelOnly", false, true, false}, LooseWireCase{"Nothing", false, false, false}),
    [](testing::TestParamInfo<LooseWireCase> const& info) { return std::string(info.param.name); });

// The labels of a removed wire left the sheet with it; destroying the applied command frees them
// with the wire (the leak check sees them otherwise).
TEST_F(LegacyWireEdit, StubPairLeadingNowhereGoesWithItsLabels)
{
    HorWire* const w = wire(52);
    label(w, "N");
    VerWire* const v = verWire(100, {w});
    repairSubnet(stack(), w);
    EXPECT_FALSE(inSheet(w));
    EXPECT_FALSE(inSheet(v));
    EXPECT_TRUE(sheet()->horWireLabels().isEmpty());
    stack()->undo();
    stack()->undo();
    EXPECT_TRUE(inSheet(w));
    EXPECT_TRUE(inSheet(v));
    EXPECT_EQ(sheet()->horWireLabels().size(), 1);
}

// Taking a lone-pin point away ends the repair: a labelled point among the wires is not fixed.
TEST_F(LegacyWireEdit, LonePinPointIsRemovedAndEndsTheRepair)
{
    HorWire* const point = wire(52);
    terminal(sheet()->newConstant(), 100, point);
    VerWire* const stub = verWire(100, {point});
    HorWire* const labelled = wire(156);
    VerWire* const other = verWire(200, {labelled, wire(260)});
    element(300, 260, other->horWires().last(), nullptr);
    label(labelled, "A");
    label(labelled, "B");
    SubnetRepairer::repair(stack(), {point, labelled}, {stub});
    EXPECT_FALSE(inSheet(point));
    EXPECT_FALSE(inSheet(stub));
    EXPECT_EQ(labelled->labels().size(), 2);
}

// The wiring state as the conversion drives it: a wire drawn from the free end of a vertical wire
// joined to an input's wire, moved to an output pin and connected to its wire.
TEST_F(LegacyWireEdit, WiringStateDrawsTheJoiningWireOfTheConversion)
{
    HorWire* const inputWire = wire(52);
    element(104, 52, inputWire, nullptr);
    HorWire* const outputWire = wire(104);
    Element* const source = element(221, 104, nullptr, outputWire);
    terminal(sheet()->newOutputAddress(), 400, outputWire);
    ASSERT_EQ(inputWire->x1(), 91);
    ASSERT_EQ(source->outputs().first()->x(), 260);
    VerWire* const start = verWire(0, {inputWire});

    WiringState state(&diagram);
    CellProbe active([&state] { state.isActive(); });
    EXPECT_FALSE(state.isActive());
    state.start(inputWire, start);
    EXPECT_TRUE(state.isActive());
    EXPECT_EQ(active.notifications(), 1);
    state.moveTo(source->outputs().first()->x(), source->outputs().first()->y());
    EXPECT_TRUE(state.connect(outputWire));
    // Before the repair: the input's wire reaches the output's column, the vertical wire runs down
    // it to the output's row, joined to both wires, and the drawn end is a point there.
    EXPECT_EQ(inputWire->x1(), 91);
    EXPECT_EQ(inputWire->x2(), 260);
    EXPECT_EQ(start->x(), 260);
    EXPECT_EQ(start->y1(), 52);
    EXPECT_EQ(start->y2(), 104);
    EXPECT_EQ(wireEditCount(start->horWires(), inputWire), 1);
    EXPECT_EQ(wireEditCount(start->horWires(), outputWire), 1);
    List<HorWire*> const joined = start->horWires();
    ASSERT_EQ(joined.size(), 3);
    HorWire* const end = *std::next(joined.begin());
    EXPECT_EQ(end->y(), 104);
    EXPECT_EQ(end->x1(), 260);
    EXPECT_EQ(end->x2(), 260);

    state.finish();
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(active.notifications(), 1);
    EXPECT_NE(dynamic_cast<WiringCommand const*>(stack()->topCommand()), nullptr);
    EXPECT_FALSE(stack()->canRedo());
    // The repair folded the output's wire, the later of the two on that row, into the drawn end,
    // which stays selected with the pins it took over.
    EXPECT_TRUE(inSheet(end));
    EXPECT_FALSE(inSheet(outputWire));
    EXPECT_EQ(source->outputs().first()->wire(), end);
    EXPECT_TRUE(start->horWires() == (List<HorWire*>{inputWire, end}));
    EXPECT_TRUE(end->isSelected());
    stack()->undo();
    EXPECT_EQ(start->x(), 0);
    EXPECT_TRUE(start->horWires() == List<HorWire*>{inputWire});
    EXPECT_TRUE(inSheet(outputWire));
    EXPECT_EQ(source->outputs().first()->wire(), outputWire);
    EXPECT_FALSE(inSheet(end));
    EXPECT_FALSE(outputWire->isSelected());
    stack()->redo();
    EXPECT_EQ(source->outputs().first()->wire(), end);
    EXPECT_FALSE(end->isSelected());
}

} // namespace
