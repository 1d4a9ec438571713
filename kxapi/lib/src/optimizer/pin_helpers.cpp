/*
 * Lookups shared by the optimizer's steps; net_of hands out pointers into the level's own net
 * table, so they must not be used once that net is erased.
 */
#include "kxapi/lib/src/optimizer/pin_helpers.h"

#include "kxapi/lib/src/kfd/block.h"

namespace kxapi::optimizer {

Result<std::optional<std::uint16_t>> known_input(Kfd const& kfd, std::size_t b, std::size_t i)
{
    auto value = kfd.input_value(b, i);
    // A failure and an unknown value both leave here unchanged, so an inverted pin never turns
    // "unknown" into a 1.
    if (!value || !*value)
        return value;
    return std::optional<std::uint16_t>{read_through(**value, kfd.blocks[b].inputs[i].is_inverted())};
}

Result<Net*> net_of(Kfd& kfd, std::uint16_t n)
{
    auto found = kfd.nets.find(n);
    if (found == kfd.nets.end())
        return Error::Unknown;
    return &found->second;
}

Result<Net const*> net_of(Kfd const& kfd, std::uint16_t n)
{
    auto found = kfd.nets.find(n);
    if (found == kfd.nets.end())
        return Error::Unknown;
    return &found->second;
}

std::vector<PinBinding> live_readers(Net const& net)
{
    std::vector<PinBinding> readers;
    for (PinBinding const& reader : net.dst)
        if (!reader.is_null())
            readers.push_back(reader);
    return readers;
}

Link register_in_place_of(Link const& pin, ExtLink reg, bool inverted)
{
    // Only the record id comes from the old pin; if that is neither net nor register, reg keeps
    // its own.
    if (NetLink const* net = pin.as_net())
        reg.net_list_node_id = net->net_list_node_id;
    else if (ExtLink const* ext = pin.as_ext())
        reg.net_list_node_id = ext->net_list_node_id;
    reg.inv = inverted;
    return reg;
}

} // namespace kxapi::optimizer
