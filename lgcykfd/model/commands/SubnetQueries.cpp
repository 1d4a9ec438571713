#include "lgcykfd/model/commands/SubnetQueries.h"

#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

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

private:
    // An explicit stack, so that a long chain of wires needs no call depth.
    void walk(HorWire* hor, VerWire* ver)
    {
        std::vector<HorWire*> horStack;
        std::vector<VerWire*> verStack;
        if (hor)
            horStack.push_back(hor);
        if (ver)
            verStack.push_back(ver);
        while (!horStack.empty() || !verStack.empty()) {
            if (!horStack.empty()) {
                HorWire* const wire = horStack.back();
                horStack.pop_back();
                if (!_seenHor.insert(wire).second)
                    continue;
                _horWires.append(wire);
                List<VerWire*> const joined = wire->verWires();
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

    std::unordered_set<HorWire*> _seenHor;
    std::unordered_set<VerWire*> _seenVer;
    List<HorWire*> _horWires;
    List<VerWire*> _verWires;
};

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

void setSubnetSelected(HorWire* wire, bool selected)
{
    SubnetCollector const subnet(wire);
    for (HorWire* hor : subnet.horWires())
        hor->setSelected(selected);
    for (VerWire* ver : subnet.verWires())
        ver->setSelected(selected);
    for (HorWire* hor : subnet.horWires()) {
        for (HorWireLabel* label : hor->labels())
            label->setSelected(selected);
    }
    for (VerWire* ver : subnet.verWires()) {
        for (VerWireLabel* label : ver->labels())
            label->setSelected(selected);
    }
}

} // namespace LegacyKfd
