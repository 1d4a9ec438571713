#include "EditorNetData.h"

#include "GraphicsScene.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"
#include "items/HorWire.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace {

// Union-find over the groups of joined wires, one node per group in discovery order.
class GroupUnion {
public:
    explicit GroupUnion(int count)
        : parent(count, -1)
    {
    }

    int find(int node)
    {
        int root = node;
        while (parent[root] >= 0)
            root = parent[root];
        while (parent[node] >= 0) {
            int const next = parent[node];
            parent[node] = root;
            node = next;
        }
        return root;
    }

    // The set holding `other` joins the set of `current`, which stays its representative.
    void joinInto(int current, int other)
    {
        int const root = find(other);
        if (root != current)
            parent[root] = current;
    }

    bool isRepresentative(int node) const { return parent[node] < 0; }

private:
    QVector<int> parent;
};

} // namespace

template <class T>
QVector<T*> EditorNetData::FlatLists<T>::at(int n) const
{
    if (n < 0 || n >= size())
        return {};
    return entries.mid(begin[n], begin[n + 1] - begin[n]);
}

EditorNetData::EditorNetData(GraphicsScene* scene)
    : scene(scene)
{
    table.setFormula([this] { return computeNets(); });
    netHorizontalWires.setFormula([this] { return computeNetHorWires(); });
}

int& EditorNetData::netSlotOf(AbstractWire const* wire, std::uint64_t stamp)
{
    AbstractWire::NetSlot& slot = wire->netSlot;
    if (slot.computation != stamp)
        slot = {stamp, -1};
    return slot.net;
}

EditorNetData::NetTable EditorNetData::computeNets() const
{
    // Stamps of all scenes' computations come from one counter, so a wire that changes scenes
    // never carries a stamp its new scene could take for its own.
    static std::uint64_t lastComputation = 0;
    QVector<AbstractWire*> const sceneWires = scene->wires();
    NetTable result;
    result.computation = ++lastComputation;
    auto groupOf = [stamp = result.computation](AbstractWire const* w) -> int& {
        return netSlotOf(w, stamp);
    };

    // Groups of wires joined through junctions, each walked breadth first from its first wire in
    // the scene's order, in discovery order. Each wire's slot holds its group for now.
    FlatLists<AbstractWire> groups;
    groups.entries.reserve(sceneWires.size());
    for (AbstractWire* start : sceneWires) {
        if (groupOf(start) >= 0)
            continue;
        int const g = groups.size();
        groupOf(start) = g;
        groups.entries.append(start);
        for (int i = groups.begin.last(); i < groups.entries.size(); ++i) {
            for (AbstractWire* linked : groups.entries[i]->connectedWires()) {
                int& group = groupOf(linked);
                if (group >= 0)
                    continue;
                group = g;
                groups.entries.append(linked);
            }
        }
        groups.begin.append(groups.entries.size());
    }

    // Groups carrying an equal label text join; the later group becomes the representative, so
    // each net is represented by its last group.
    int const groupCount = groups.size();
    GroupUnion joined(groupCount);
    QHash<QString, int> lastCarrier;
    for (int g = 0; g < groupCount; ++g) {
        for (int i = groups.begin[g]; i < groups.begin[g + 1]; ++i) {
            for (AbstractWireLabel* label : groups.entries[i]->labels()) {
                QString const text = label->text();
                auto found = lastCarrier.find(text);
                if (found == lastCarrier.end()) {
                    lastCarrier.insert(text, g);
                    continue;
                }
                joined.joinInto(g, *found);
                *found = g;
            }
        }
    }

    // Each net: its representative's wires, then those of its other groups in discovery order.
    QVector<int> firstMember(groupCount, -1);
    QVector<int> lastMember(groupCount, -1);
    QVector<int> nextMember(groupCount, -1);
    QVector<int> representativeOf(groupCount);
    for (int g = 0; g < groupCount; ++g) {
        int const r = representativeOf[g] = joined.find(g);
        if (r == g)
            continue;
        if (lastMember[r] < 0)
            firstMember[r] = g;
        else
            nextMember[lastMember[r]] = g;
        lastMember[r] = g;
    }
    FlatLists<AbstractWire>& nets = result.nets;
    nets.entries.reserve(groups.entries.size());
    QVector<int> netOfGroup(groupCount, -1);
    auto appendGroup = [&](int g) {
        for (int i = groups.begin[g]; i < groups.begin[g + 1]; ++i)
            nets.entries.append(groups.entries[i]);
    };
    for (int g = 0; g < groupCount; ++g) {
        if (representativeOf[g] != g)
            continue;
        netOfGroup[g] = nets.size();
        appendGroup(g);
        for (int m = firstMember[g]; m >= 0; m = nextMember[m])
            appendGroup(m);
        nets.begin.append(nets.entries.size());
    }
    // Each wire's group becomes its net.
    for (AbstractWire* w : groups.entries) {
        int& entry = groupOf(w);
        entry = netOfGroup[representativeOf[entry]];
    }
    return result;
}

EditorNetData::FlatLists<HorWire> EditorNetData::computeNetHorWires() const
{
    // A counting sort of the scene's horizontal wires by net, keeping their collection order.
    QVector<HorWire*> const horizontal = scene->horWireItems();
    int const netCount = table.get().nets.size();
    FlatLists<HorWire> result;
    result.begin.fill(0, netCount + 1);
    QVector<int> netOfWire(horizontal.size());
    for (int i = 0; i < horizontal.size(); ++i) {
        netOfWire[i] = netOf(horizontal[i]);
        ++result.begin[netOfWire[i] + 1];
    }
    for (int n = 0; n < netCount; ++n)
        result.begin[n + 1] += result.begin[n];
    result.entries.resize(horizontal.size());
    QVector<int> next = result.begin;
    for (int i = 0; i < horizontal.size(); ++i)
        result.entries[next[netOfWire[i]]++] = horizontal[i];
    return result;
}

int EditorNetData::netOf(AbstractWire const* wire) const
{
    std::uint64_t const computation = table.get().computation;
    AbstractWire::NetSlot const& slot = wire->netSlot;
    return slot.computation == computation ? slot.net : -1;
}

QVector<AbstractWire*> EditorNetData::netWires(AbstractWire const* wire) const
{
    return table.get().nets.at(netOf(wire));
}

QVector<HorWire*> EditorNetData::netHorWires(AbstractWire const* wire) const
{
    return netHorizontalWires.get().at(netOf(wire));
}

QVector<AbstractWire*> EditorNetData::netFirstWires() const
{
    FlatLists<AbstractWire> const all = table.get().nets;
    QVector<AbstractWire*> result;
    result.reserve(all.size());
    for (int n = 0; n < all.size(); ++n)
        result.append(all.entries[all.begin[n]]);
    return result;
}

QVector<AbstractPin*> EditorNetData::netPins(AbstractWire const* wire) const
{
    QVector<AbstractPin*> result;
    for (HorWire* h : netHorWires(wire))
        result += h->pins();
    return result;
}

bool EditorNetData::hasSourceConflict(AbstractWire const* wire) const
{
    bool sourceSeen = false;
    for (HorWire* h : netHorWires(wire)) {
        if (!h->hasSource())
            continue;
        if (sourceSeen || !h->hasSingleSource())
            return true;
        sourceSeen = true;
    }
    return false;
}

AbstractWire* EditorNetData::firstSourceConflictWire() const
{
    for (AbstractWire* w : netFirstWires()) {
        if (hasSourceConflict(w))
            return w;
    }
    return nullptr;
}
