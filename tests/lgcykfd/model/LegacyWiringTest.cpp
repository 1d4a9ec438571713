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
#include "lgcykfd/model/UndoableCommand.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"
#include "lgcykfd/model/commands/DrawnWireEnd.h"
#include "lgcykfd/model/commands/SubnetQueries.h"
#include "lgcykfd/model/commands/WiringCommand.h"
#include "lgcykfd/model/commands/WiringState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace LegacyKfd;

enum class WiringPinKind { ElementIn, ElementOut, Constant, InputAddress, OutputAddress };
// Where a drawing ends: a pin of one of the five kinds, a horizontal wire, a vertical wire or a
// junction of the two.
enum class WiringEndKind { ElementIn, ElementOut, Constant, InputAddress, OutputAddress, HorWire, VerWire, Junction };

char const* pinKindName(WiringPinKind kind)
{
    static char const* const names[] = {"ElementIn", "ElementOut", "Constant", "InputAddress", "OutputAddress"};
    return names[int(kind)];
}

char const* endKindName(WiringEndKind kind)
{
    static char const* const names[] = {
        "ElementIn", "ElementOut", "Constant", "InputAddress", "OutputAddress", "HorWire", "VerWire", "Junction"};
    return names[int(kind)];
}

// Drawings on items built through a diagram's sheet. A pin of any kind is a pin object together with
// the calls that start, test and end a drawing on it, so that one table covers the five kinds.
class LegacyWiring : public testing::Test {
protected:
    struct Pin {
        std::function<HorWire*()> currentWire;
        std::function<void(WiringState&)> start;
        std::function<bool(WiringState&)> canConnect;
        std::function<bool(WiringState&)> connect;
        std::function<WiringCommand*()> newCommand;
        int x;
        int y;
    };

    Composite* sheet() const { return diagram.composite(); }
    UndoStack* stack() const { return diagram.undoStack(); }

    HorWire* wire(int y) { return LegacySheetItems::addHorWire(sheet(), y); }
    VerWire* verWire(int x, std::initializer_list<HorWire*> joined) { return LegacySheetItems::addVerWire(sheet(), x, joined); }
    template <class Item>
    static Pin pinOf(Item* item)
    {
        return Pin{[item] { return item->wire(); }, [item](WiringState& state) { state.start(item); },
            [item](WiringState& state) { return state.canConnect(item); },
            [item](WiringState& state) { return state.connect(item); }, [item] { return new WiringCommand(item); },
            item->x(), item->y()};
    }
    template <class Terminal>
    Terminal* terminal(Terminal* made, int x, int y)
    {
        made->setPos(x, y);
        made->addToComposite();
        return made;
    }
    // A pin of the kind whose point is (x, y); an element's pin belongs to an element of width 26.
    Pin pin(WiringPinKind kind, int x, int y)
    {
        switch (kind) {
        case WiringPinKind::ElementIn: return pinOf(element(x + 13, y - 39)->inputs().first());
        case WiringPinKind::ElementOut: return pinOf(element(x - 39, y - 39)->outputs().first());
        case WiringPinKind::Constant: return pinOf(terminal(sheet()->newConstant(), x, y));
        case WiringPinKind::InputAddress: return pinOf(terminal(sheet()->newInputAddress(), x, y));
        case WiringPinKind::OutputAddress: return pinOf(terminal(sheet()->newOutputAddress(), x, y));
        }
        return {};
    }
    Element* element(int x, int y)
    {
        Element* const e = sheet()->newElement(3, 1, 1, 26);
        e->setPos(x, y);
        e->addToComposite();
        return e;
    }
    // An element input at (400, y) on a new wire of row y: the wire reaches from its joints to x 400.
    HorWire* anchoredWire(int y, ElementIn** anchor)
    {
        HorWire* const w = wire(y);
        *anchor = element(413, y - 39)->inputs().first();
        (*anchor)->connect(w);
        return w;
    }

    // Every wire with its coordinate, joints, pins, labels and selection, and every other item's
    // selection, sorted so that the order of the sheet's lists does not count.
    std::string snapshot() const
    {
        std::vector<std::string> lines;
        for (HorWire* w : sheet()->horWires()) {
            std::ostringstream line;
            line << "h " << w << " y" << w->y() << " sel" << w->isSelected() << " v";
            for (VerWire* v : w->verWires())
                line << ' ' << v;
            line << " pins";
            for (auto* p : w->elementIns())
                line << ' ' << p;
            for (auto* p : w->elementOuts())
                line << ' ' << p;
            for (auto* p : w->constants())
                line << ' ' << p;
            for (auto* p : w->inputAddresses())
                line << ' ' << p;
            for (auto* p : w->outputAddresses())
                line << ' ' << p;
            for (HorWireLabel* l : w->labels())
                line << " label " << l->text().toStdString() << " sel" << l->isSelected();
            lines.push_back(line.str());
        }
        for (VerWire* v : sheet()->verWires()) {
            std::ostringstream line;
            line << "v " << v << " x" << v->x() << " sel" << v->isSelected() << " h";
            for (HorWire* w : v->horWires())
                line << ' ' << w;
            for (VerWireLabel* l : v->labels())
                line << " label " << l->text().toStdString() << " sel" << l->isSelected();
            lines.push_back(line.str());
        }
        for (Element* e : sheet()->elements()) {
            std::ostringstream line;
            line << "e " << e << " sel" << e->isSelected();
            for (ElementIn* p : e->inputs())
                line << " in " << p->wire();
            for (ElementOut* p : e->outputs())
                line << " out " << p->wire();
            lines.push_back(line.str());
        }
        auto terminals = [&lines](char const* kind, auto const& items) {
            for (auto* t : items) {
                std::ostringstream line;
                line << kind << ' ' << t << " sel" << t->isSelected() << " wire " << t->wire();
                lines.push_back(line.str());
            }
        };
        terminals("c", sheet()->constants());
        terminals("i", sheet()->inputAddresses());
        terminals("o", sheet()->outputAddresses());
        std::sort(lines.begin(), lines.end());
        std::string all;
        for (std::string const& line : lines)
            all += line + "\n";
        return all;
    }
    bool hasSelection() const { return snapshot().find("sel1") != std::string::npos; }
    static bool sameSubnet(HorWire* a, HorWire* b)
    {
        List<HorWire*> const subnet = subnetHorWires(a);
        return std::find(subnet.begin(), subnet.end(), b) != subnet.end();
    }

    Diagram diagram;
};

// A drawing from a pin of each kind at (104, 52) to each kind of end near (260, 156), through the
// wiring state, pushed on the diagram's stack, then undone and redone.
class LegacyWiringPinToEnd : public LegacyWiring, public testing::WithParamInterface<std::tuple<WiringPinKind, WiringEndKind>> {};

TEST_P(LegacyWiringPinToEnd, JoinsOneSubnetAndUndoesToTheSheetAsItWas)
{
    WiringPinKind const startKind = std::get<0>(GetParam());
    WiringEndKind const endKind = std::get<1>(GetParam());
    Pin const from = pin(startKind, 104, 52);
    // The target, and a pin that stays on the target's side whatever the repair merges.
    Pin target;
    ElementIn* anchor = nullptr;
    HorWire* targetWire = nullptr;
    VerWire* targetVerWire = nullptr;
    switch (endKind) {
    case WiringEndKind::HorWire:
        targetWire = anchoredWire(156, &anchor);
        break;
    case WiringEndKind::VerWire:
        targetVerWire = verWire(260, {anchoredWire(300, &anchor)});
        break;
    case WiringEndKind::Junction:
        targetWire = anchoredWire(156, &anchor);
        targetVerWire = verWire(260, {targetWire, wire(300)});
        break;
    default:
        target = pin(WiringPinKind(int(endKind)), 260, 156);
        break;
    }
    std::string const before = snapshot();

    WiringState state(&diagram);
    EXPECT_EQ(state.diagram(), &diagram);
    from.start(state);
    HorWire* const startWire = from.currentWire();
    ASSERT_NE(startWire, nullptr);
    state.moveTo(250, 150);
    // The pin is taken, and its wire lies in the drawn wire's own subnet.
    EXPECT_FALSE(from.canConnect(state));
    EXPECT_FALSE(state.canConnect(startWire));
    bool connected = false;
    switch (endKind) {
    case WiringEndKind::HorWire:
        EXPECT_TRUE(state.canConnect(targetWire));
        connected = state.connect(targetWire);
        break;
    case WiringEndKind::VerWire:
        EXPECT_TRUE(state.canConnect(targetVerWire));
        connected = state.connect(targetVerWire);
        break;
    case WiringEndKind::Junction:
        EXPECT_TRUE(state.canConnect(targetWire, targetVerWire));
        EXPECT_FALSE(state.canConnect(startWire, targetVerWire));
        connected = state.connect(targetWire, targetVerWire);
        break;
    default:
        EXPECT_TRUE(target.canConnect(state));
        connected = target.connect(state);
        EXPECT_FALSE(target.canConnect(state));
        break;
    }
    ASSERT_TRUE(connected);
    state.finish();
    EXPECT_FALSE(state.isActive());
    EXPECT_NE(dynamic_cast<WiringCommand const*>(stack()->topCommand()), nullptr);

    auto joined = [&] {
        HorWire* const drawn = from.currentWire();
        HorWire* const reached = anchor ? anchor->wire() : target.currentWire();
        return drawn && reached && sameSubnet(drawn, reached);
    };
    EXPECT_TRUE(joined());
    stack()->undo();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(from.currentWire(), nullptr);
    stack()->redo();
    EXPECT_TRUE(joined());
    EXPECT_FALSE(hasSelection());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LegacyWiringPinToEnd,
    testing::Combine(testing::Values(WiringPinKind::ElementIn, WiringPinKind::ElementOut, WiringPinKind::Constant, WiringPinKind::InputAddress,
                         WiringPinKind::OutputAddress),
        testing::Values(WiringEndKind::ElementIn, WiringEndKind::ElementOut, WiringEndKind::Constant, WiringEndKind::InputAddress,
            WiringEndKind::OutputAddress, WiringEndKind::HorWire, WiringEndKind::VerWire, WiringEndKind::Junction)),
    [](testing::TestParamInfo<std::tuple<WiringPinKind, WiringEndKind>> const& info) {
        return std::string(pinKindName(std::get<0>(info.param))) + "To" + endKindName(std::get<1>(info.param));
    });

class LegacyWiringFromPin : public LegacyWiring, public testing::WithParamInterface<WiringPinKind> {};

TEST_P(LegacyWiringFromPin, LaysThreePiecesFromThePinToThePoint)
{
    Pin const from = pin(GetParam(), 104, 52);
    std::string const before = snapshot();
    {
        std::unique_ptr<WiringCommand> const drawing(from.newCommand());
        HorWire* const along = from.currentWire();
        ASSERT_NE(along, nullptr);
        ASSERT_EQ(along->verWires().size(), 1);
        VerWire* const down = along->verWires().first();
        ASSERT_EQ(down->horWires().size(), 2);
        HorWire* const end = down->horWires().last();
        EXPECT_EQ(sheet()->horWires().size(), 2);
        EXPECT_EQ(sheet()->verWires().size(), 1);
        EXPECT_TRUE(drawing->isWiringJunction(end, down));
        EXPECT_FALSE(drawing->isWiringJunction(along, down));

        drawing->moveTo(200, 150);
        EXPECT_EQ(along->y(), 52);
        EXPECT_EQ(along->x1(), 104);
        EXPECT_EQ(along->x2(), 195);
        EXPECT_EQ(down->x(), 195);
        EXPECT_EQ(down->y1(), 52);
        EXPECT_EQ(down->y2(), 156);
        EXPECT_EQ(end->y(), 156);
        EXPECT_EQ(end->x1(), 195);
        EXPECT_EQ(end->x2(), 195);
        drawing->moveTo(6, 6);
        EXPECT_EQ(down->x(), 0);
        EXPECT_EQ(end->y(), 0);

        // Two corners without a move: two more pieces of length zero on the point.
        drawing->addCorner();
        drawing->addCorner();
        EXPECT_EQ(sheet()->horWires().size(), 3);
        EXPECT_EQ(sheet()->verWires().size(), 2);
        VerWire* const corner = sheet()->verWires().last();
        HorWire* const last = sheet()->horWires().last();
        EXPECT_EQ(corner->x(), 0);
        EXPECT_EQ(last->y(), 0);
        EXPECT_TRUE(drawing->isWiringJunction(last, corner));
        EXPECT_FALSE(drawing->isWiringJunction(end, down));
        EXPECT_TRUE(last->isSelected());
    }
    // Never executed: the sheet is as it was, nothing selected.
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(hasSelection());
    EXPECT_EQ(from.currentWire(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LegacyWiringFromPin,
    testing::Values(WiringPinKind::ElementIn, WiringPinKind::ElementOut, WiringPinKind::Constant,
        WiringPinKind::InputAddress, WiringPinKind::OutputAddress),
    [](testing::TestParamInfo<WiringPinKind> const& info) { return std::string(pinKindName(info.param)); });

// A drawing from the free end of a horizontal wire with an element input at (104, 52).
TEST_F(LegacyWiring, RefusedEndsChangeNothing)
{
    HorWire* const h = wire(52);
    element(117, 13)->inputs().first()->connect(h);
    VerWire* const v = verWire(200, {h});
    Constant* const taken = terminal(sheet()->newConstant(), 260, 156);
    HorWire* const takenWire = wire(156);
    taken->connect(takenWire);
    VerWire* const other = verWire(260, {takenWire, wire(300)});
    std::string const before = snapshot();
    {
        WiringCommand drawing(h, v);
        drawing.moveTo(260, 104);
        std::string const drawn = snapshot();
        EXPECT_FALSE(drawing.canConnectTo(taken));
        EXPECT_FALSE(drawing.connectTo(taken));
        ElementIn* const takenInput = h->elementIns().first();
        EXPECT_FALSE(drawing.canConnectTo(takenInput));
        EXPECT_FALSE(drawing.connectTo(takenInput));
        EXPECT_FALSE(drawing.canConnectTo(h));
        EXPECT_FALSE(drawing.connectTo(h));
        EXPECT_FALSE(drawing.canConnectTo(v));
        EXPECT_FALSE(drawing.connectTo(v));
        // A junction is refused by its horizontal wire alone.
        EXPECT_FALSE(drawing.canConnectTo(h, other));
        EXPECT_FALSE(drawing.connectTo(h, other));
        EXPECT_TRUE(drawing.canConnectTo(takenWire, v));
        EXPECT_TRUE(drawing.canConnectTo(takenWire));
        EXPECT_TRUE(drawing.canConnectTo(other));
        EXPECT_EQ(snapshot(), drawn);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(v->x(), 200);
}

// The stub at the free end of a vertical wire follows the point's row; the command keeps the row it
// had for its undo.
TEST_F(LegacyWiring, DrawingOnFromAStubMovesTheStubAndUndoesIt)
{
    HorWire* const h = wire(52);
    element(117, 13)->inputs().first()->connect(h);
    HorWire* const stub = wire(0);
    VerWire* const column = verWire(200, {h, stub});
    ElementIn* anchor = nullptr;
    HorWire* const target = anchoredWire(156, &anchor);
    WiringState state(&diagram);
    state.start(stub, column);
    state.moveTo(300, 104);
    EXPECT_EQ(stub->y(), 104);
    EXPECT_EQ(column->y2(), 104);
    EXPECT_EQ(stub->x2(), 299);
    ASSERT_TRUE(state.connect(target));
    state.finish();
    int const drawnRow = stub->y();
    EXPECT_NE(drawnRow, 0);
    EXPECT_TRUE(sameSubnet(h, anchor->wire()));
    stack()->undo();
    EXPECT_EQ(stub->y(), 0);
    EXPECT_FALSE(sameSubnet(h, anchor->wire()));
    stack()->redo();
    EXPECT_EQ(stub->y(), drawnRow);
    EXPECT_TRUE(sameSubnet(h, anchor->wire()));
}

// Drawn from the free end of a wire labelled A onto a vertical wire of a net whose labels read B
// (on the vertical wire and on a wire elsewhere) and C (on the target's subnet).
TEST_F(LegacyWiring, VerticalTargetsNetTakesTheDrawnName)
{
    HorWire* const h = wire(52);
    element(117, 13)->inputs().first()->connect(h);
    LegacySheetItems::addLabel(h, "A");
    VerWire* const v = verWire(200, {h});
    ElementIn* anchor = nullptr;
    HorWire* const below = anchoredWire(300, &anchor);
    VerWire* const target = verWire(260, {below});
    VerWireLabel* const b = LegacySheetItems::addLabel(target, "B");
    HorWireLabel* const c = LegacySheetItems::addLabel(below, "C");
    ElementIn* farAnchor = nullptr;
    HorWire* const far = anchoredWire(400, &farAnchor);
    HorWireLabel* const farB = LegacySheetItems::addLabel(far, "B");

    auto* const drawing = new WiringCommand(h, v);
    drawing->moveTo(260, 156);
    ASSERT_TRUE(drawing->connectTo(target));
    // The target's subnet is selected, and only it.
    EXPECT_TRUE(target->isSelected());
    EXPECT_TRUE(below->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(c->isSelected());
    EXPECT_FALSE(far->isSelected());
    EXPECT_FALSE(farB->isSelected());
    stack()->push(drawing);
    EXPECT_EQ(b->text(), QStringLiteral("A"));
    EXPECT_EQ(c->text(), QStringLiteral("A"));
    EXPECT_EQ(farB->text(), QStringLiteral("A"));
    EXPECT_TRUE(sameSubnet(h, anchor->wire()));
    stack()->undo();
    EXPECT_EQ(b->text(), QStringLiteral("B"));
    EXPECT_EQ(c->text(), QStringLiteral("C"));
    EXPECT_EQ(farB->text(), QStringLiteral("B"));
    EXPECT_FALSE(sameSubnet(h, anchor->wire()));
    stack()->redo();
    EXPECT_EQ(b->text(), QStringLiteral("A"));
    EXPECT_EQ(c->text(), QStringLiteral("A"));
}

// Drawn from a pin, whose subnet has no name, onto the junction of a labelled wire.
TEST_F(LegacyWiring, UnnamedDrawingKeepsTheTargetsNamesAndSelectsItsSubnet)
{
    Pin const from = pin(WiringPinKind::ElementOut, 104, 52);
    ElementIn* anchor = nullptr;
    HorWire* const targetWire = anchoredWire(156, &anchor);
    HorWireLabel* const b = LegacySheetItems::addLabel(targetWire, "B");
    VerWire* const targetVer = verWire(260, {targetWire, wire(300)});
    WiringState state(&diagram);
    from.start(state);
    state.moveTo(200, 100);
    ASSERT_TRUE(state.connect(targetWire, targetVer));
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(targetVer->isSelected());
    state.finish();
    EXPECT_EQ(b->text(), QStringLiteral("B"));
    EXPECT_TRUE(sameSubnet(from.currentWire(), anchor->wire()));
    stack()->undo();
    EXPECT_EQ(b->text(), QStringLiteral("B"));
    EXPECT_FALSE(hasSelection());
}

// Where the drawing starts: a pin, or a junction at the free end of a vertical wire (a stub), at the
// free end of a horizontal wire, or inside a net. Each start wire other than the pin's carries the
// label A; the target wire at row 156 carries B.
enum class WiringStart { Pin, StubEnd, HorizontalEnd, InsideNet };
// How far the drawing has come when it is cancelled.
enum class WiringStage { Started, Moved, Cornered, Refused, Connected };

class LegacyWiringCancel : public LegacyWiring,
                           public testing::WithParamInterface<std::tuple<WiringStart, WiringStage>> {};

TEST_P(LegacyWiringCancel, LeavesTheSheetAndTheStackAsBefore)
{
    WiringStart const start = std::get<0>(GetParam());
    WiringStage const stage = std::get<1>(GetParam());
    HorWire* const h = wire(52);
    element(117, 13)->inputs().first()->connect(h);
    LegacySheetItems::addLabel(h, "A");
    ElementIn* anchor = nullptr;
    HorWire* const target = anchoredWire(156, &anchor);
    LegacySheetItems::addLabel(target, "B");
    Pin const from = pin(WiringPinKind::Constant, 104, 260);
    HorWire* const stub = wire(0);
    VerWire* const column = verWire(200, {h, stub});
    VerWire* const loose = verWire(50, {h});
    VerWire* const inside = verWire(80, {h, wire(26)});
    bool done = false;
    stack()->push(new UndoableCommand([&done] { done = true; }, [&done] { done = false; }));
    AbstractUndoableCommand const* const top = stack()->topCommand();
    std::string const before = snapshot();

    WiringState state(&diagram);
    EXPECT_FALSE(state.isWiringJunction(h, column));
    CellProbe active([&state] { state.isActive(); });
    switch (start) {
    case WiringStart::Pin: from.start(state); break;
    case WiringStart::StubEnd: state.start(stub, column); break;
    case WiringStart::HorizontalEnd: state.start(h, loose); break;
    case WiringStart::InsideNet: state.start(h, inside); break;
    }
    EXPECT_EQ(active.notifications(), 1);
    if (stage >= WiringStage::Moved)
        state.moveTo(300, 130);
    if (stage >= WiringStage::Cornered)
        state.addCorner();
    if (stage >= WiringStage::Refused) {
        // The wire the drawing started on lies in its own subnet.
        HorWire* const own = start == WiringStart::Pin ? from.currentWire() : h;
        EXPECT_FALSE(state.canConnect(own));
        EXPECT_FALSE(state.connect(own));
    }
    if (stage >= WiringStage::Connected) {
        EXPECT_TRUE(state.canConnect(target));
        EXPECT_TRUE(state.connect(target));
    }
    EXPECT_TRUE(state.isActive());
    state.cancel();
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(active.notifications(), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(hasSelection());
    EXPECT_EQ(stack()->topCommand(), top);
    EXPECT_FALSE(stack()->canRedo());
    EXPECT_TRUE(done);
    EXPECT_EQ(from.currentWire(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, LegacyWiringCancel,
    testing::Combine(testing::Values(WiringStart::Pin, WiringStart::StubEnd, WiringStart::HorizontalEnd,
                         WiringStart::InsideNet),
        testing::Values(WiringStage::Started, WiringStage::Moved, WiringStage::Cornered, WiringStage::Refused,
            WiringStage::Connected)));

// A drawing from a pin on the row of a wire onto that wire makes the repair fold the wire into the
// drawn piece; cancelling gives the wire back at its old place in its column's list.
TEST_F(LegacyWiring, CancelledDrawingOntoAColumnKeepsTheOrderOfItsJoints)
{
    HorWire* const h = wire(52);
    element(117, 13)->inputs().first()->connect(h);
    HorWire* const stub = wire(0);
    VerWire* const column = verWire(200, {h, stub});
    Pin const from = pin(WiringPinKind::Constant, 20, 52);
    std::string const before = snapshot();

    WiringState state(&diagram);
    from.start(state);
    state.moveTo(60, 52);
    ASSERT_TRUE(state.canConnect(h));
    ASSERT_TRUE(state.connect(h));
    state.cancel();
    EXPECT_TRUE(column->horWires() == (List<HorWire*>{h, stub}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LegacyWiring, MovingCornerIsTheJunctionOnlyWhileDrawing)
{
    HorWire* const h = wire(52);
    element(117, 13)->inputs().first()->connect(h);
    VerWire* const inside = verWire(80, {h, wire(26)});
    WiringState state(&diagram);
    state.start(h, inside);
    // Inside a net the drawing leaves h on a new vertical wire and turns at once.
    VerWire* const drawn = sheet()->verWires().last();
    HorWire* const end = sheet()->horWires().last();
    EXPECT_TRUE(state.isWiringJunction(end, drawn));
    EXPECT_FALSE(state.isWiringJunction(h, drawn));
    EXPECT_FALSE(state.isWiringJunction(h, inside));
    ElementIn* anchor = nullptr;
    HorWire* const target = anchoredWire(156, &anchor);
    ASSERT_TRUE(state.connect(target));
    state.finish();
    EXPECT_FALSE(state.isWiringJunction(end, drawn));
    auto const* const finished = dynamic_cast<WiringCommand const*>(stack()->topCommand());
    ASSERT_NE(finished, nullptr);
    for (HorWire* w : sheet()->horWires()) {
        for (VerWire* v : w->verWires())
            EXPECT_FALSE(finished->isWiringJunction(w, v));
    }
}

} // namespace
