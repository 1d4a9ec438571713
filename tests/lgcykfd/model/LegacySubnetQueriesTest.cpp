/*
 * Checks the queries on a subnet, meaning wires joined to one another directly or through further
 * wires: which labels it carries, whether a group of wires leaves it, whether something drives it,
 * and how it is selected as a whole. One fixture lays out the wires and keeps them in maps by
 * name, so that cases can give wires as text and selections can be compared as text. Equal label
 * texts do not join subnets here, and several checks rest on that.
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
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"
#include "lgcykfd/model/commands/SubnetQueries.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace LegacyKfd;

// Two subnets whose horizontal labels share the text "A", and a lone vertical wire:
//   h1 (labels A, B) and h2, joined by v1 (label V);
//   h3 (label A) joined to v2 (label W);
//   v3 alone.
class LegacySubnetQueries : public testing::Test {
protected:
    // Every horizontal wire is placed at y 0 and every vertical one at x 0, so position tells the
    // subnets apart in no way; only the joints passed to verWire do.
    LegacySubnetQueries()
    {
        h["h1"] = horWire();
        h["h2"] = horWire();
        h["h3"] = horWire();
        v["v1"] = verWire({h["h1"], h["h2"]});
        v["v2"] = verWire({h["h3"]});
        v["v3"] = verWire({});
        hl["A"] = LegacySheetItems::addLabel(h["h1"], "A");
        hl["B"] = LegacySheetItems::addLabel(h["h1"], "B");
        // The key differs from the text: "A3" finds the label on h3, whose text is "A" like that
        // of the first label on h1.
        hl["A3"] = LegacySheetItems::addLabel(h["h3"], "A");
        vl["V"] = LegacySheetItems::addLabel(v["v1"], "V");
        vl["W"] = LegacySheetItems::addLabel(v["v2"], "W");
    }

    Composite* sheet() const { return diagram.composite(); }
    HorWire* horWire() { return LegacySheetItems::addHorWire(sheet(), 0); }
    VerWire* verWire(std::initializer_list<HorWire*> joined) { return LegacySheetItems::addVerWire(sheet(), 0, joined); }
    template <class Terminal>
    void addTerminal(Terminal* terminal, HorWire* wire)
    {
        terminal->addToComposite();
        terminal->connect(wire);
    }
    // The wires named by a space-separated list.
    template <class Wire>
    static List<Wire*> named(std::map<std::string, Wire*> const& wires, std::string const& names)
    {
        // An empty string gives an empty list, and a repeated name gives the wire twice, as in "v1
        // v1". A name that is not in the map makes at() throw, so a misspelt case fails instead of
        // passing unnoticed.
        List<Wire*> list;
        for (QString const& name : QString::fromStdString(names).split(' ', Qt::SkipEmptyParts))
            list.append(wires.at(name.toStdString()));
        return list;
    }
    // The names of the selected items, horizontal wires, vertical wires, then labels.
    std::string selected() const
    {
        // The maps are walked in key order and each name is followed by a space, so the first
        // subnet reads "h1 h2 v1 A B V " with a space at the end.
        std::string names;
        auto take = [&names](auto const& items) {
            for (auto const& item : items) {
                if (item.second->isSelected())
                    names += item.first + " ";
            }
        };
        take(h);
        take(v);
        take(hl);
        take(vl);
        return names;
    }

    Diagram diagram;
    std::map<std::string, HorWire*> h;
    std::map<std::string, VerWire*> v;
    std::map<std::string, HorWireLabel*> hl;
    std::map<std::string, VerWireLabel*> vl;
};

TEST_F(LegacySubnetQueries, LabelsOfTheSubnetFromEitherWireKind)
{
    List<HorWireLabel*> const horizontal{hl["A"], hl["B"]};
    List<VerWireLabel*> const vertical{vl["V"]};
    // The lists are compared with their order, which here is the order in which the labels were
    // attached to h1.
    EXPECT_EQ(subnetHorWireLabels(h["h1"]), horizontal);
    EXPECT_EQ(subnetHorWireLabels(h["h2"]), horizontal);
    EXPECT_EQ(subnetHorWireLabels(v["v1"]), horizontal);
    EXPECT_EQ(subnetVerWireLabels(h["h2"]), vertical);
    EXPECT_EQ(subnetVerWireLabels(v["v1"]), vertical);
    EXPECT_EQ(subnetHorWireLabels(v["v2"]), List<HorWireLabel*>{hl["A3"]});
    EXPECT_EQ(subnetVerWireLabels(h["h3"]), List<VerWireLabel*>{vl["W"]});
    EXPECT_TRUE(subnetHorWireLabels(v["v3"]).isEmpty());
    EXPECT_TRUE(subnetVerWireLabels(v["v3"]).isEmpty());
}

TEST_F(LegacySubnetQueries, EverySelectionFormTakesTheWholeSubnetOnly)
{
    std::string const subnet = "h1 h2 v1 A B V ";
    std::vector<std::function<void(bool)>> const forms{
        [this](bool on) { setSubnetSelected(h["h2"], on); },
        [this](bool on) { setSubnetSelected(v["v1"], on); },
        [this](bool on) { setSubnetSelected(hl["B"], on); },
        [this](bool on) { setSubnetSelected(vl["V"], on); },
    };
    for (std::size_t form = 0; form < forms.size(); ++form) {
        SCOPED_TRACE(form);
        forms[form](true);
        EXPECT_EQ(selected(), subnet);
        forms[form](false);
        EXPECT_EQ(selected(), "");
    }
    setSubnetSelected(v["v3"], true);
    EXPECT_EQ(selected(), "v3 ");
}

TEST_F(LegacySubnetQueries, LabelWithoutWireSelectsNothing)
{
    // Put on the sheet but given no wire. It is not in the maps either, so selected() cannot see
    // it and its own state is checked separately below.
    HorWireLabel* const loose = sheet()->newHorWireLabel();
    loose->addToComposite();
    setSubnetSelected(loose, true);
    EXPECT_EQ(selected(), "");
    EXPECT_FALSE(loose->isSelected());
}

struct SpanCase {
    char const* horWires;
    char const* verWires;
    bool several;
};

class LegacySubnetSpan : public LegacySubnetQueries, public testing::WithParamInterface<SpanCase> {};

// All wires are held against the subnet of the first one, horizontal wires before vertical ones.
// For "h3" with "v2 v3" the first is h3: v2 is joined to it, v3 is not, so the answer is true. No
// wires at all, or the same wire twice, give false.
TEST_P(LegacySubnetSpan, TellsWhetherTheWiresLeaveTheFirstOnesSubnet)
{
    EXPECT_EQ(spanSeveralSubnets(named(h, GetParam().horWires), named(v, GetParam().verWires)), GetParam().several);
}

INSTANTIATE_TEST_SUITE_P(Selections, LegacySubnetSpan,
    testing::Values(SpanCase{"", "", false}, SpanCase{"h2", "", false}, SpanCase{"", "v3", false},
        SpanCase{"h1 h2", "v1", false}, SpanCase{"", "v1 v1", false},
        // Equal label texts do not join subnets.
        SpanCase{"h1 h3", "", true}, SpanCase{"h1", "v2", true}, SpanCase{"", "v1 v2", true},
        SpanCase{"h3", "v2 v3", true}, SpanCase{"h2 h1 h3", "v1", true}));

// A pin of the kind given on the second horizontal wire of a subnet of two.
enum class PinKind { None, ElementIn, ElementOut, Constant, InputAddress, OutputAddress };

struct SourceCase {
    PinKind pin;
    bool hasSource;
};

class LegacySubnetSource : public LegacySubnetQueries, public testing::WithParamInterface<SourceCase> {};

TEST_P(LegacySubnetSource, LooksAtEveryHorizontalWireOfTheSubnet)
{
    HorWire* const carrier = h["h2"];
    // Made in every case, even where its pins stay unconnected, so an element that is merely on
    // the sheet must not count as a source.
    Element* const element = sheet()->newElement(3, 1, 1, 26);
    element->addToComposite();
    switch (GetParam().pin) {
    case PinKind::None: break;
    case PinKind::ElementIn: element->inputs().first()->connect(carrier); break;
    case PinKind::ElementOut: element->outputs().first()->connect(carrier); break;
    case PinKind::Constant: addTerminal(sheet()->newConstant(), carrier); break;
    case PinKind::InputAddress: addTerminal(sheet()->newInputAddress(), carrier); break;
    case PinKind::OutputAddress: addTerminal(sheet()->newOutputAddress(), carrier); break;
    }
    // The pin sits on h2, so asking from h1 finds it only by crossing v1.
    EXPECT_EQ(subnetHasSource(h["h1"]), GetParam().hasSource);
    EXPECT_EQ(subnetHasSource(h["h2"]), GetParam().hasSource);
    EXPECT_FALSE(subnetHasSource(h["h3"]));
}

// A source is a pin that drives the wire: an element's output, a constant or an input address. An
// element's input and an output address only take from it.
INSTANTIATE_TEST_SUITE_P(Pins, LegacySubnetSource,
    testing::Values(SourceCase{PinKind::None, false}, SourceCase{PinKind::ElementIn, false},
        SourceCase{PinKind::OutputAddress, false}, SourceCase{PinKind::ElementOut, true},
        SourceCase{PinKind::Constant, true}, SourceCase{PinKind::InputAddress, true}));

} // namespace
