#pragma once

#include <QVector>

#include <map>
#include <unordered_map>

class HorWire;
class VerWire;

// The wires of one connected group, in the order the walk from the start wire met them, so that
// every walk over them, and with it what a repair keeps, merges and removes, follows the links of
// the diagram alone and is the same in every session.
class SubnetWires {
public:
    // Wires in the order they were first inserted.
    template <class Wire>
    class Ordered {
    public:
        // False when the wire is in already.
        bool insert(Wire* wire)
        {
            if (!places.emplace(wire, next).second)
                return false;
            byPlace.emplace(next++, wire);
            return true;
        }

        void erase(Wire* wire)
        {
            auto const found = places.find(wire);
            if (found == places.end())
                return;
            byPlace.erase(found->second);
            places.erase(found);
        }

        bool contains(Wire* wire) const { return places.count(wire) != 0; }

        // A snapshot: the caller may change the set while it walks the list.
        QVector<Wire*> list() const
        {
            QVector<Wire*> wires;
            wires.reserve(int(byPlace.size()));
            for (auto const& entry : byPlace)
                wires.append(entry.second);
            return wires;
        }

    private:
        std::map<int, Wire*> byPlace;
        std::unordered_map<Wire*, int> places;
        int next = 0;
    };

    // Adds the wire and everything reachable from it through junctions; a wire already in the
    // horizontal set is taken as explored.
    void add(HorWire* wire);

    Ordered<HorWire> horWires;
    Ordered<VerWire> verWires;
};
