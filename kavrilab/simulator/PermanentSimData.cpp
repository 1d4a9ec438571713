/*
 * Stores breakpoints and watched nets as sets of serial numbers in cells, and answers questions
 * about single wires from a derived set. Edits to the watched nets change a copy of the whole set
 * and store it once, so readers never meet a half-edited one.
 */
#include "PermanentSimData.h"

#include "items/AbstractBlock.h"
#include "items/AbstractWire.h"

PermanentSimData::PermanentSimData()
{
    // Watched nets {1, 2} and {2, 3} flatten to {1, 2, 3}, so isWatchpoint needs one lookup
    // instead of a search through the nets.
    watchedWireSet.setFormula([this] {
        Serials wires;
        for (Net const& net : watchpointSet.get())
            wires.unite(net);
        return wires;
    });
}

PermanentSimData::Serials PermanentSimData::breakpoints() const
{
    return breakpointSet.get();
}

bool PermanentSimData::isBreakpoint(AbstractBlock const* block) const
{
    return breakpointSet.get().contains(block->serialNumber());
}

void PermanentSimData::setBreakpoint(AbstractBlock const* block, bool on)
{
    std::uint64_t const serial = block->serialNumber();
    bool const present = breakpointSet.get().contains(serial);
    if (on && !present)
        breakpointSet.modify([serial](Serials& set) { set.insert(serial); });
    else if (!on && present)
        breakpointSet.modify([serial](Serials& set) { set.remove(serial); });
}

void PermanentSimData::setBreakpoints(Serials const& blocks)
{
    breakpointSet.set(blocks);
}

PermanentSimData::Nets PermanentSimData::watchpoints() const
{
    return watchpointSet.get();
}

bool PermanentSimData::isWatchpoint(AbstractWire const* wire) const
{
    return watchedWireSet.get().contains(wire->serialNumber());
}

void PermanentSimData::addWatchpoint(Net const& net)
{
    Nets nets = watchpointSet.get();
    // An equal net is kept once; nets that merely overlap stay separate entries.
    nets.insert(net);
    watchpointSet.set(nets);
}

void PermanentSimData::removeWatchpoint(AbstractWire const* wire)
{
    std::uint64_t const serial = wire->serialNumber();
    removeWatchpointsIf([serial](Net const& net) { return net.contains(serial); });
}

void PermanentSimData::removeWatchpointsIf(std::function<bool(Net const&)> predicate)
{
    // The loop walks one copy and removes from the other, since removing from the set being walked
    // would disturb the iteration.
    Nets const walked = watchpointSet.get();
    Nets kept = walked;
    for (Net const& net : walked) {
        if (predicate(net))
            kept.remove(net);
    }
    watchpointSet.set(kept);
}

void PermanentSimData::setWatchpoints(Nets const& nets)
{
    watchpointSet.set(nets);
}
