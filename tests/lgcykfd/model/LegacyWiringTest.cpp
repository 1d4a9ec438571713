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
#include "lgcykfd/model/VerWireLabel.h"
#include "lgcykfd/model/commands/DrawnWireEnd.h"
#include "lgcykfd/model/commands/SubnetQueries.h"
#include "lgcykfd/model/commands/WiringCommand.h"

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

char const* pinKindName(WiringPinKind kind)
{
    static char const* const names[] = {"ElementIn", "ElementOut", "Constant", "InputAddress", "OutputAddress"};
    return names[int(kind)];
}

// Drawings on items built through a diagram's sheet. A pin of any kind is a pin object together with
// the calls that start a drawing on it, so that one table covers the five kinds.
class LegacyWiring : public testing::Test {
protected:
    struct Pin {
        std::function<HorWire*()> currentWire;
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
        return Pin{[item] { return item->wire(); }, [item] { return new WiringCommand(item); }, item->x(), item->y()};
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

} // namespace
