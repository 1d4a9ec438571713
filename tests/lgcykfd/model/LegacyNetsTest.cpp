/*
 * Checks how wires are grouped into nets. Wires joined by junctions form an island, and islands
 * that share a label text form one net. The tests build wires on the sheet, query the diagram's
 * net data, change a junction or a label and query again, with no refresh call in between. A wire
 * that is not listed on the sheet has no net, and asking for it throws.
 */
#include "LegacySheetItems.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/EditorNetData.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>

using namespace LegacyKfd;

namespace {

class LegacyNets : public testing::Test {
protected:
    Composite* sheet() const { return diagram.composite(); }
    EditorNetData* nets() const { return diagram.editorNetData(); }

    // The wire gets no position: nets follow junctions and label texts, so wires left at the same
    // place still stay apart.
    HorWire* horWire(std::initializer_list<char const*> labels = {})
    {
        HorWire* const wire = sheet()->newHorWire();
        wire->addToComposite();
        for (char const* text : labels)
            addLabel(wire, text);
        return wire;
    }
    HorWireLabel* addLabel(HorWire* wire, char const* text) { return LegacySheetItems::addLabel(wire, text); }
    VerWireLabel* addLabel(VerWire* wire, char const* text) { return LegacySheetItems::addLabel(wire, text); }
    VerWire* verWire()
    {
        VerWire* const wire = sheet()->newVerWire();
        wire->addToComposite();
        return wire;
    }
    // Compares addresses and not contents, as wires of one net share a single NetData object.
    bool sameNet(HorWire* a, HorWire* b) const { return nets()->netData(a) == nets()->netData(b); }

    Diagram diagram;
};

TEST_F(LegacyNets, LoneWiresFormNetsOfTheirOwn)
{
    HorWire* const a = horWire();
    HorWire* const b = horWire();
    EXPECT_FALSE(sameNet(a, b));
    EXPECT_EQ(nets()->netData(a)->horWires.size(), 1u);
}

TEST_F(LegacyNets, VerticalWireWithoutHorizontalOnesIsFoundToo)
{
    VerWire* const lone = verWire();
    // The label is set up in three steps: it learns its wire, the wire lists it, and the sheet
    // lists it too.
    VerWireLabel* const label = sheet()->newVerWireLabel();
    label->setText(QStringLiteral("a"));
    label->setWire(lone);
    lone->addLabel(label);
    label->addToComposite();
    HorWire* const named = horWire({"a"});
    // The island of the vertical wire joins the horizontal one by its label.
    EXPECT_EQ(nets()->verWireLabels(named), (List<VerWireLabel*>{label}));
}

TEST_F(LegacyNets, JunctionsJoinIslands)
{
    HorWire* const a = horWire();
    HorWire* const b = horWire();
    VerWire* const v = verWire();
    v->connectWire(a);
    v->connectWire(b);
    EXPECT_TRUE(sameNet(a, b));
    // The vertical wire stays joined to a, and b becomes an island of its own again.
    v->disconnectWire(b);
    EXPECT_FALSE(sameNet(a, b));
}

// Each inner list holds the label texts of one horizontal wire. No junctions are made, so equal
// texts are the only thing that can join the wires.
struct LabelJoinCase {
    char const* name;
    std::vector<std::vector<char const*>> islands;
    bool oneNet;
};

// Takes the parameter interface beside the fixture, since LegacyNets itself has no parameter.
class LegacyNetsByText : public LegacyNets, public testing::WithParamInterface<LabelJoinCase> {};

TEST_P(LegacyNetsByText, IslandsJoinByEqualTexts)
{
    std::vector<HorWire*> wires;
    for (auto const& texts : GetParam().islands) {
        HorWire* const wire = horWire();
        for (char const* text : texts)
            addLabel(wire, text);
        wires.push_back(wire);
    }
    // Comparing with the first wire is enough, because being in one net is transitive. A false
    // result means that at least one wire is outside the first one's net.
    bool oneNet = true;
    for (HorWire* wire : wires)
        oneNet = oneNet && sameNet(wires.front(), wire);
    EXPECT_EQ(oneNet, GetParam().oneNet);
}

// Texts are compared with regard to letter case, and an empty text joins like any other. Joining
// also works through a third island: with a, b and then a plus b, the last has to merge two nets
// that already exist. The bridge is tried in each place because the result must not depend on the
// order of the wires. The name function must return unique names of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Texts, LegacyNetsByText,
    testing::Values(LabelJoinCase{"SameText", {{"x"}, {"x"}}, true},
        LabelJoinCase{"LetterCaseDiffers", {{"x"}, {"X"}}, false},
        LabelJoinCase{"EmptyTexts", {{""}, {""}}, true},
        LabelJoinCase{"ThirdBridgesFirstTwo", {{"a"}, {"b"}, {"a", "b"}}, true},
        LabelJoinCase{"BridgeFirst", {{"a", "b"}, {"a"}, {"b"}}, true},
        LabelJoinCase{"BridgeBetween", {{"a"}, {"a", "b"}, {"b"}}, true},
        LabelJoinCase{"SameTwoTexts", {{"a", "b"}, {"a", "b"}}, true},
        LabelJoinCase{"DifferentTexts", {{"a"}, {"b"}}, false}),
    [](testing::TestParamInfo<LabelJoinCase> const& info) { return std::string(info.param.name); });

TEST_F(LegacyNets, ChangesMakeTheNextQueryComputeAnew)
{
    HorWire* const a = horWire({"a"});
    HorWire* const b = horWire({"b"});
    EditorNetData::NetData const* const before = nets()->netData(a);
    // With no change in between, the second query returns the same object, so the result is kept
    // between calls.
    EXPECT_EQ(nets()->netData(a), before);
    // Changing a text is enough to make the kept result stale, both when it joins the nets and
    // when it parts them below.
    b->labels().first()->setText(QStringLiteral("a"));
    EXPECT_TRUE(sameNet(a, b));
    EXPECT_EQ(nets()->horWireLabels(a).size(), 2);
    b->labels().first()->setText(QStringLiteral("b"));
    EXPECT_FALSE(sameNet(a, b));
}

TEST_F(LegacyNets, ElementInputsOfTheWholeNet)
{
    HorWire* const a = horWire({"n"});
    HorWire* const b = horWire({"n"});
    HorWire* const empty = horWire();
    Element* const element = sheet()->newElement(3, 2, 1, 40);
    element->addToComposite();
    ElementIn* const first = element->inputs().first();
    ElementIn* const second = element->inputs().last();
    first->connect(a);
    second->connect(b);
    // The query goes through b, yet has to find the input on a as well, since the two wires share
    // only the text n. The inputs are then searched for one by one, so their order is left open.
    List<ElementIn*> const inputs = nets()->elementInputs(b);
    EXPECT_EQ(inputs.size(), 2);
    EXPECT_TRUE(std::find(inputs.begin(), inputs.end(), first) != inputs.end());
    EXPECT_TRUE(std::find(inputs.begin(), inputs.end(), second) != inputs.end());
    EXPECT_TRUE(nets()->elementInputs(empty).isEmpty());
}

TEST_F(LegacyNets, WireOutsideTheSheetIsOutOfRange)
{
    // Puts one wire on the sheet, so the failure is due to the unlisted wire and not to an empty
    // sheet.
    horWire();
    HorWire* const unlisted = sheet()->newHorWire();
    EXPECT_THROW(nets()->netData(unlisted), std::out_of_range);
    delete unlisted;
}

// Sorts by address so that two lists can be compared as sets, whatever order the net reports its
// labels in.
template <class Label>
std::vector<Label*> sortedLabels(List<Label*> const& labels)
{
    std::vector<Label*> sorted(labels.begin(), labels.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// A labelled horizontal wire joined to a labelled vertical one, a lone vertical wire joined to them
// by its label's text, and a lone vertical wire without labels.
TEST_F(LegacyNets, VerticalWiresAnswerForTheirNets)
{
    HorWire* const h = horWire();
    HorWireLabel* const onH = addLabel(h, "n");
    VerWire* const joined = verWire();
    joined->connectWire(h);
    VerWireLabel* const onJoined = addLabel(joined, "m");
    VerWire* const byName = verWire();
    VerWireLabel* const onByName = addLabel(byName, "n");
    VerWire* const lone = verWire();

    // The first wire belongs to the net by its junction, although its text m differs, and the
    // second by the text n alone.
    EXPECT_EQ(nets()->netData(joined), nets()->netData(h));
    EXPECT_EQ(nets()->netData(byName), nets()->netData(h));
    EXPECT_NE(nets()->netData(lone), nets()->netData(h));
    // A net may consist of vertical wires only; its list of horizontal ones is then empty.
    EXPECT_TRUE(nets()->netData(lone)->horWires.empty());
    EXPECT_EQ(nets()->netData(lone)->verWires, std::vector<VerWire*>{lone});

    EXPECT_EQ(nets()->horWireLabels(byName), List<HorWireLabel*>{onH});
    EXPECT_EQ(nets()->horWireLabels(joined), nets()->horWireLabels(h));
    std::vector<VerWireLabel*> const both = sortedLabels(List<VerWireLabel*>{onJoined, onByName});
    EXPECT_EQ(sortedLabels(nets()->verWireLabels(byName)), both);
    EXPECT_EQ(sortedLabels(nets()->verWireLabels(h)), both);
    EXPECT_TRUE(nets()->horWireLabels(lone).isEmpty());
    EXPECT_TRUE(nets()->verWireLabels(lone).isEmpty());

    // A renamed label takes its wire out of the net on the next query.
    onByName->setText(QStringLiteral("x"));
    // The joined wire is unaffected, as its junction with h does not depend on a label, while the
    // renamed wire now answers with its own label only.
    EXPECT_NE(nets()->netData(byName), nets()->netData(h));
    EXPECT_EQ(nets()->verWireLabels(h), List<VerWireLabel*>{onJoined});
    EXPECT_EQ(nets()->verWireLabels(byName), List<VerWireLabel*>{onByName});
    EXPECT_TRUE(nets()->horWireLabels(byName).isEmpty());
}

TEST_F(LegacyNets, VerticalWireOutsideTheSheetIsOutOfRange)
{
    verWire();
    VerWire* const unlisted = sheet()->newVerWire();
    EXPECT_THROW(nets()->netData(unlisted), std::out_of_range);
    // Label queries for an unlisted wire throw as well and do not return an empty list, which is
    // the answer for a listed wire without labels.
    EXPECT_THROW(nets()->horWireLabels(unlisted), std::out_of_range);
    delete unlisted;
}

} // namespace
