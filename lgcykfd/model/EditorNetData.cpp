/*
 * Groups the wires of a diagram's composite into nets and answers, for a given wire, what hangs on
 * the whole net. A walk over junctions collects islands, a union-find over label texts merges the
 * islands into nets, and two maps lead each wire back to its net. Nets and maps sit in formula
 * cells, the maps reading the nets, so a query starts at a map and pulls the rest as needed. The
 * maps hold plain pointers into the set of nets, which owns the net objects.
 */
#include "lgcykfd/model/EditorNetData.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <unordered_set>

namespace LegacyKfd {

namespace {

// Wires joined through junctions, each kind in the order the walk reached them.
struct WireIsland {
    std::vector<HorWire*> horWires;
    std::vector<VerWire*> verWires;
};

// The reached sets last as long as the collector, not a single walk. One collector therefore has
// to serve the whole sheet: that is what puts each wire into one island only.
class IslandCollector {
public:
    bool isReached(HorWire* wire) const { return _reachedHor.count(wire) != 0; }
    bool isReached(VerWire* wire) const { return _reachedVer.count(wire) != 0; }

    // A depth-first walk over junctions, with an explicit stack so that long chains need no depth.
    template <class Wire>
    WireIsland collect(Wire* start)
    {
        WireIsland island;
        std::vector<HorWire*> horStack;
        std::vector<VerWire*> verStack;
        push(start, horStack, verStack);
        while (!horStack.empty() || !verStack.empty()) {
            // Horizontal wires are drained before a vertical one is taken. This order becomes the
            // order of the wires in the island, and so of the labels and inputs that the net
            // queries return.
            if (!horStack.empty()) {
                HorWire* const wire = horStack.back();
                horStack.pop_back();
                // A wire may be stacked by several neighbours before it is first popped. Only the
                // first pop counts, which also ends the walk where wires form a closed ring.
                if (!_reachedHor.insert(wire).second)
                    continue;
                island.horWires.push_back(wire);
                for (VerWire* joined : wire->verWires())
                    verStack.push_back(joined);
            } else {
                VerWire* const wire = verStack.back();
                verStack.pop_back();
                if (!_reachedVer.insert(wire).second)
                    continue;
                island.verWires.push_back(wire);
                for (HorWire* joined : wire->horWires())
                    horStack.push_back(joined);
            }
        }
        return island;
    }

private:
    // The overloads pick the stack by the type of the start wire, so that one `collect` serves
    // both kinds.
    static void push(HorWire* wire, std::vector<HorWire*>& horStack, std::vector<VerWire*>&) { horStack.push_back(wire); }
    static void push(VerWire* wire, std::vector<HorWire*>&, std::vector<VerWire*>& verStack) { verStack.push_back(wire); }

    std::unordered_set<HorWire*> _reachedHor;
    std::unordered_set<VerWire*> _reachedVer;
};

// The distinct label texts of an island, in the order first met.
QStringList islandNames(WireIsland const& island)
{
    QStringList names;
    // The set answers whether a text was met, the list keeps the order; the set alone would lose
    // it.
    QSet<QString> seen;
    auto take = [&](QString const& text) {
        if (!seen.contains(text)) {
            seen.insert(text);
            names.append(text);
        }
    };
    for (HorWire* wire : island.horWires) {
        for (HorWireLabel* label : wire->labels())
            take(label->text());
    }
    for (VerWire* wire : island.verWires) {
        for (VerWireLabel* label : wire->labels())
            take(label->text());
    }
    return names;
}

// Union-find lookup with path compression: the first loop finds the root, the second points every
// island passed straight at it. With parents {1, 2, 2}, looking up 0 returns 2 and leaves {2, 2,
// 2}. The entry must already be set, for a root is known by being its own parent.
int findRoot(std::vector<int>& parent, int island)
{
    int root = island;
    while (parent[root] != root)
        root = parent[root];
    while (parent[island] != root) {
        int const next = parent[island];
        parent[island] = root;
        island = next;
    }
    return root;
}

// What `items` gives for each wire of a net's wire list, wire by wire in the list's order.
template <class Wire, class Item>
List<Item*> gather(Cells::FormulaCell<List<Wire*>> const& wires, List<Item*> (Wire::*items)() const)
{
    List<Item*> gathered;
    for (Wire* wire : wires.get()) {
        for (Item* item : (wire->*items)())
            gathered.append(item);
    }
    return gathered;
}

// Copies a net's wires, in order, into the list type that `gather` walks.
template <class Wire>
List<Wire*> listOf(std::vector<Wire*> const& wires)
{
    List<Wire*> list;
    for (Wire* wire : wires)
        list.append(wire);
    return list;
}

} // namespace

// Only installs the formulas. They capture `this`, so they are tied to this very object, which
// cannot be copied.
EditorNetData::EditorNetData(Diagram* diagram)
    : _diagram(diagram)
{
    _nets.setFormula([this] { return computeNets(); });
    _horWireMap.setFormula([this] { return mapWires(&NetData::horWires); });
    _verWireMap.setFormula([this] { return mapWires(&NetData::verWires); });
}

// The member pointer chooses the wire list, so one body fills both maps. The mapped pointers stay
// owned by the set of nets and are good only as long as that set lives.
template <class Wire>
std::shared_ptr<EditorNetData::WireMap<Wire> const> EditorNetData::mapWires(std::vector<Wire*> NetData::*wires) const
{
    auto map = std::make_shared<WireMap<Wire>>();
    for (auto const& net : *_nets.get()) {
        for (Wire* wire : (*net).*wires)
            map->emplace(wire, net.get());
    }
    return map;
}

std::shared_ptr<EditorNetData::Nets const> EditorNetData::computeNets() const
{
    Composite* const composite = _diagram->composite();
    IslandCollector collector;
    std::vector<WireIsland> islands;
    for (HorWire* wire : composite->horWires()) {
        if (!collector.isReached(wire))
            islands.push_back(collector.collect(wire));
    }
    // What is left here are vertical wires that no horizontal wire of the sheet led to.
    for (VerWire* wire : composite->verWires()) {
        if (!collector.isReached(wire))
            islands.push_back(collector.collect(wire));
    }

    // Each text leads to the island that registered it last; joining makes the current island the
    // root, so a group's root is the island processed last among those that joined it.
    std::vector<int> parent(islands.size());
    QHash<QString, int> registered;
    for (int island = 0; island < int(islands.size()); ++island) {
        // Entries of later islands are still 0 at this point, but a registered text leads only to
        // this island or an earlier one, so `findRoot` never reads an unset entry.
        parent[island] = island;
        for (QString const& name : islandNames(islands[island])) {
            auto const found = registered.constFind(name);
            // With texts {A}, {B} and {A, B} on islands 0, 1 and 2, island 2 finds A at 0 and B at
            // 1 and becomes the parent of both, which leaves one net with root 2.
            if (found != registered.constEnd()) {
                int const other = findRoot(parent, found.value());
                if (other != island)
                    parent[other] = island;
            }
            registered.insert(name, island);
        }
    }

    std::vector<int> netOfIsland(islands.size(), -1);
    auto nets = std::make_shared<Nets>();
    // Roots get their nets before any wires are handed out, because a root has the highest index
    // of its group and its members come up earlier. If 0 and 2 are joined and 1 stands alone, the
    // roots are 1 and 2, so island 1 gets net 0 and the joined pair net 1.
    for (int island = 0; island < int(islands.size()); ++island) {
        if (findRoot(parent, island) == island) {
            netOfIsland[island] = int(nets->size());
            nets->push_back(std::make_unique<NetData>());
        }
    }
    for (int island = 0; island < int(islands.size()); ++island) {
        NetData& net = *(*nets)[netOfIsland[findRoot(parent, island)]];
        // Islands are appended by rising index, so a net lists its wires island by island in the
        // order they were collected.
        net.horWires.insert(net.horWires.end(), islands[island].horWires.begin(), islands[island].horWires.end());
        net.verWires.insert(net.verWires.end(), islands[island].verWires.begin(), islands[island].verWires.end());
    }
    for (auto& net : *nets) {
        // The formulas keep this pointer. Each net is a heap object of its own, so its address
        // holds even when the vector of nets moves its elements.
        NetData* const data = net.get();
        data->horWireList.setFormula([data] { return listOf(data->horWires); });
        data->verWireList.setFormula([data] { return listOf(data->verWires); });
    }
    return nets;
}

EditorNetData::NetData const* EditorNetData::netData(HorWire* wire) const
{
    return _horWireMap.get()->at(wire);
}

EditorNetData::NetData const* EditorNetData::netData(VerWire* wire) const
{
    return _verWireMap.get()->at(wire);
}

// The label queries differ only in the map that finds the net and the wire list they walk. The
// wire passed in merely selects the net: two wires of one net get the same list, whether or not
// they carry labels themselves.
List<HorWireLabel*> EditorNetData::horWireLabels(HorWire* wire) const
{
    return gather(netData(wire)->horWireList, &HorWire::labels);
}

List<HorWireLabel*> EditorNetData::horWireLabels(VerWire* wire) const
{
    return gather(netData(wire)->horWireList, &HorWire::labels);
}

List<VerWireLabel*> EditorNetData::verWireLabels(HorWire* wire) const
{
    return gather(netData(wire)->verWireList, &VerWire::labels);
}

List<VerWireLabel*> EditorNetData::verWireLabels(VerWire* wire) const
{
    return gather(netData(wire)->verWireList, &VerWire::labels);
}

// Inputs attach to horizontal wires only, so the net's vertical wires need no visit.
// `ElementGroups` uses this to step from an element's output to the elements it feeds.
List<ElementIn*> EditorNetData::elementInputs(HorWire* wire) const
{
    return gather(netData(wire)->horWireList, &HorWire::elementIns);
}

} // namespace LegacyKfd
