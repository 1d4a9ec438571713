/*
 * Answers questions about connected wires by walking the joints from a start wire and reading what
 * the walk found. The collector walks in its constructor and records each wire twice: in lists
 * that give the order and in sets that answer membership. The free functions build a temporary
 * collector for each call, so no result is kept and a change to the wires shows in the next query.
 * Naming and selecting take the horizontal wires before the vertical ones.
 */
#include "lgcykfd/model/commands/SubnetQueries.h"

#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace LegacyKfd {

namespace {

// The wires of one subnet in the order a depth-first walk over the joints reaches them.
class SubnetCollector {
public:
    explicit SubnetCollector(HorWire* start) { walk(start, nullptr); }
    explicit SubnetCollector(VerWire* start) { walk(nullptr, start); }

    List<HorWire*> const& horWires() const { return _horWires; }
    List<VerWire*> const& verWires() const { return _verWires; }
    bool contains(HorWire* wire) const { return _seenHor.count(wire) != 0; }
    bool contains(VerWire* wire) const { return _seenVer.count(wire) != 0; }

private:
    // An explicit stack, so that a long chain of wires needs no call depth.
    void walk(HorWire* hor, VerWire* ver)
    {
        std::vector<HorWire*> horStack;
        std::vector<VerWire*> verStack;
        // A null start leaves both stacks empty, so nothing is collected; a label without a wire
        // ends up here.
        if (hor)
            horStack.push_back(hor);
        if (ver)
            verStack.push_back(ver);
        while (!horStack.empty() || !verStack.empty()) {
            // Waiting horizontal wires are taken before any vertical one, which is part of the
            // order that callers see.
            if (!horStack.empty()) {
                HorWire* const wire = horStack.back();
                horStack.pop_back();
                // A wire is pushed once for each joint that leads to it. The first pop counts, and
                // later ones stop here, which also ends the walk around closed loops.
                if (!_seenHor.insert(wire).second)
                    continue;
                _horWires.append(wire);
                List<VerWire*> const joined = wire->verWires();
                // Pushing from last to first leaves the first joined wire on top, so the joints
                // are followed in list order.
                for (auto it = joined.end(); it != joined.begin();)
                    verStack.push_back(*--it);
            } else {
                VerWire* const wire = verStack.back();
                verStack.pop_back();
                if (!_seenVer.insert(wire).second)
                    continue;
                _verWires.append(wire);
                List<HorWire*> const joined = wire->horWires();
                for (auto it = joined.end(); it != joined.begin();)
                    horStack.push_back(*--it);
            }
        }
    }

    // Iterating a hash set of pointers would follow memory addresses, so the sets serve membership
    // alone and the lists carry the order.
    std::unordered_set<HorWire*> _seenHor;
    std::unordered_set<VerWire*> _seenVer;
    List<HorWire*> _horWires;
    List<VerWire*> _verWires;
};

// The labels of the wires, wire by wire, each wire's labels in list order.
template <class Wire>
auto labelsOf(List<Wire*> const& wires)
{
    // decltype does not evaluate its operand, so first() is not called on an empty list. labels()
    // has to return by value, since a reference could not be declared here without an initialiser.
    decltype(wires.first()->labels()) labels;
    for (Wire* wire : wires) {
        for (auto* label : wire->labels())
            labels.append(label);
    }
    return labels;
}

template <class Item>
void setAllSelected(List<Item*> const& items, bool selected)
{
    for (Item* item : items)
        item->setSelected(selected);
}

void selectSubnet(SubnetCollector const& subnet, bool selected)
{
    setAllSelected(subnet.horWires(), selected);
    setAllSelected(subnet.verWires(), selected);
    setAllSelected(labelsOf(subnet.horWires()), selected);
    setAllSelected(labelsOf(subnet.verWires()), selected);
}

// True for an empty list, which lets spanSeveralSubnets pass wires of one direction alone.
template <class Wire>
bool containsAll(SubnetCollector const& subnet, List<Wire*> const& wires)
{
    return std::all_of(wires.begin(), wires.end(), [&subnet](Wire* wire) { return subnet.contains(wire); });
}

// The first wire that has a label decides, even if the text of that label is empty. A horizontal
// wire's label wins over a vertical one's, even when the query started at the vertical wire.
QString nameOfSubnet(SubnetCollector const& subnet)
{
    for (HorWire* wire : subnet.horWires()) {
        List<HorWireLabel*> const labels = wire->labels();
        if (!labels.isEmpty())
            return labels.first()->text();
    }
    for (VerWire* wire : subnet.verWires()) {
        List<VerWireLabel*> const labels = wire->labels();
        if (!labels.isEmpty())
            return labels.first()->text();
    }
    return QString();
}

} // namespace

// The collector is a temporary, but returning by value copies its list before it is destroyed at
// the end of the statement.
List<HorWire*> subnetHorWires(HorWire* wire) { return SubnetCollector(wire).horWires(); }
List<HorWire*> subnetHorWires(VerWire* wire) { return SubnetCollector(wire).horWires(); }
List<VerWire*> subnetVerWires(HorWire* wire) { return SubnetCollector(wire).verWires(); }
List<VerWire*> subnetVerWires(VerWire* wire) { return SubnetCollector(wire).verWires(); }

QString netName(HorWire* wire)
{
    return nameOfSubnet(SubnetCollector(wire));
}

QString netName(VerWire* wire)
{
    return nameOfSubnet(SubnetCollector(wire));
}

List<HorWireLabel*> subnetHorWireLabels(HorWire* wire) { return labelsOf(SubnetCollector(wire).horWires()); }
List<HorWireLabel*> subnetHorWireLabels(VerWire* wire) { return labelsOf(SubnetCollector(wire).horWires()); }
List<VerWireLabel*> subnetVerWireLabels(HorWire* wire) { return labelsOf(SubnetCollector(wire).verWires()); }
List<VerWireLabel*> subnetVerWireLabels(VerWire* wire) { return labelsOf(SubnetCollector(wire).verWires()); }

void setSubnetSelected(HorWire* wire, bool selected)
{
    selectSubnet(SubnetCollector(wire), selected);
}

void setSubnetSelected(VerWire* wire, bool selected)
{
    selectSubnet(SubnetCollector(wire), selected);
}

void setSubnetSelected(HorWireLabel* label, bool selected)
{
    selectSubnet(SubnetCollector(label->wire()), selected);
}

void setSubnetSelected(VerWireLabel* label, bool selected)
{
    selectSubnet(SubnetCollector(label->wire()), selected);
}

bool subnetHasSource(HorWire* wire)
{
    // The list is copied because the collector is gone after this statement.
    List<HorWire*> const wires = SubnetCollector(wire).horWires();
    return std::any_of(wires.begin(), wires.end(), [](HorWire* joined) { return joined->hasSource(); });
}

bool spanSeveralSubnets(List<HorWire*> const& horWires, List<VerWire*> const& verWires)
{
    if (horWires.isEmpty() && verWires.isEmpty())
        return false;
    // One walk is enough, because the wires of one subnet are all reached from the first. If two
    // given wires are joined and a third lies apart, the walk misses the third and the answer is
    // true.
    SubnetCollector const subnet
        = horWires.isEmpty() ? SubnetCollector(verWires.first()) : SubnetCollector(horWires.first());
    return !containsAll(subnet, horWires) || !containsAll(subnet, verWires);
}

} // namespace LegacyKfd
