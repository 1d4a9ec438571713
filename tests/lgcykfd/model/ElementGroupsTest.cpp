/*
 * Checks which elements ElementGroups reports as belonging to a looped group. The tests build a
 * sheet from elements and horizontal wires, then construct ElementGroups from the sheet's element
 * list and the diagram's net data. A group consists of all elements linked with each other in
 * either direction, and one loop marks the whole group. The cases vary the links and the list
 * order, and a separate test closes a loop through wires that share only a label text.
 */
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/EditorNetData.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementGroups.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace LegacyKfd;

namespace {

// One graph: elements are numbered from 0 to elements - 1, and links, order and looped use these
// numbers.
struct GroupCase {
    char const* name;
    int elements;
    // From the output of the first element to an input of the second.
    std::vector<std::pair<int, int>> links;
    // The order of the elements in the sheet's list.
    std::vector<int> order;
    // Expected answer by element number, not by position in order. In FeederOfALoopedGroup only 1
    // and 2 form the loop, yet 3 and 0, which lead into it, are true as well.
    std::vector<bool> looped;
};

class LegacyElementGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(LegacyElementGroups, LoopedGroupsAreFoundInAnyListOrder)
{
    GroupCase const& c = GetParam();
    Diagram diagram;
    Composite* const sheet = diagram.composite();
    std::vector<Element*> elements;
    // The next free input of each element, so that two links into one element do not share an
    // input.
    std::vector<int> usedInputs(c.elements, 0);
    for (int i = 0; i < c.elements; ++i)
        elements.push_back(sheet->newElement(43, 3, 1, 40));
    // Elements enter the sheet's list only here, so order alone decides the list order; it must
    // name each element once.
    for (int index : c.order)
        elements[index]->addToComposite();
    for (auto const& link : c.links) {
        ElementOut* const output = elements[link.first]->outputs().first();
        // An output keeps one wire for all its links. In DiamondWithoutLoop the links 0 to 1 and 0
        // to 2 share the wire made for the first.
        if (!output->wire()) {
            HorWire* const wire = sheet->newHorWire();
            wire->addToComposite();
            output->connect(wire);
        }
        // std::next() does not check bounds, so a new case must not lead more links into an
        // element than it has inputs.
        ElementIn* const input = *std::next(elements[link.second]->inputs().begin(), usedInputs[link.second]++);
        input->connect(output->wire());
    }
    ElementGroups groups(sheet->elements(), *diagram.editorNetData());
    for (int i = 0; i < c.elements; ++i)
        EXPECT_EQ(groups.isInLoopedGroup(elements[i]), bool(c.looped[i])) << "element " << i;
}

INSTANTIATE_TEST_SUITE_P(Graphs, LegacyElementGroups,
    testing::Values(GroupCase{"Chain", 3, {{0, 1}, {1, 2}}, {0, 1, 2}, {false, false, false}},
        GroupCase{"ChainListedBackwards", 3, {{0, 1}, {1, 2}}, {2, 1, 0}, {false, false, false}},
        GroupCase{"TwoElementLoopBesideALoneOne", 3, {{0, 1}, {1, 0}}, {0, 1, 2}, {true, true, false}},
        GroupCase{"SelfLoop", 2, {{0, 0}}, {0, 1}, {true, false}},
        GroupCase{"FeederOfALoopedGroup", 4, {{3, 0}, {0, 1}, {1, 2}, {2, 1}}, {2, 0, 3, 1},
            {true, true, true, true}},
        GroupCase{"FedByALoopedGroup", 4, {{1, 2}, {2, 1}, {2, 3}, {0, 3}}, {0, 3, 1, 2},
            {true, true, true, true}},
        GroupCase{"DiamondWithoutLoop", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {3, 2, 1, 0},
            {false, false, false, false}},
        GroupCase{"TwoGroupsOneLooped", 5, {{0, 1}, {2, 3}, {3, 4}, {4, 2}}, {4, 0, 1, 3, 2},
            {false, false, true, true, true}}),
    [](testing::TestParamInfo<GroupCase> const& info) { return std::string(info.param.name); });

TEST(LegacyElementGroupsNets, LinksFollowNetsJoinedByLabelText)
{
    Diagram diagram;
    Composite* const sheet = diagram.composite();
    Element* const a = sheet->newElement(43, 1, 1, 40);
    Element* const b = sheet->newElement(43, 1, 1, 40);
    a->addToComposite();
    b->addToComposite();
    auto labelledWire = [&](char const* text) {
        HorWire* const wire = sheet->newHorWire();
        wire->addToComposite();
        HorWireLabel* const label = sheet->newHorWireLabel();
        label->setText(QString::fromLatin1(text));
        // The link between label and wire is set from both sides.
        label->setWire(wire);
        wire->addLabel(label);
        label->addToComposite();
        return wire;
    };
    // Two separate wires, joined only by the text "n". Without that joining, the sole link would
    // be b to a and no loop would exist.
    a->outputs().first()->connect(labelledWire("n"));
    b->inputs().first()->connect(labelledWire("n"));
    HorWire* const back = sheet->newHorWire();
    back->addToComposite();
    b->outputs().first()->connect(back);
    a->inputs().first()->connect(back);
    ElementGroups groups(sheet->elements(), *diagram.editorNetData());
    EXPECT_TRUE(groups.isInLoopedGroup(a));
    EXPECT_TRUE(groups.isInLoopedGroup(b));
}

} // namespace
