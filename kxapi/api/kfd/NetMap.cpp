#include "kxapi/api/kfd/NetMap.h"

#include <limits>
#include <map>
#include <string>
#include <utility>

namespace kxapi::api {

namespace {

std::uint64_t key_of(kfd_wire_direction direction, std::int32_t wire)
{
    return (static_cast<std::uint64_t>(direction) << 32) | static_cast<std::uint32_t>(wire);
}

std::size_t horizontal(NetMap& nets, std::int32_t wire)
{
    return nets.entry(kfd_wire_direction::horizontal, wire);
}

// Each label joins every later label of equal text in its composite, the later one's net on top.
// Once the first label of such a group has been joined with all the others they form one net, so
// the pairs of later labels would change nothing and are not visited.
void join_labels(NetMap& nets, kfd_model const& model)
{
    std::map<std::pair<std::uint32_t, std::string>, std::vector<std::size_t>> groups;
    std::vector<std::vector<std::size_t> const*> group_of(model.wire_labels.size());
    for (std::size_t i = 0; i < model.wire_labels.size(); ++i) {
        kfd_wire_label const& label = model.wire_labels[i];
        auto& members = groups[{label.composite_id, label.text}];
        members.push_back(i);
        group_of[i] = &members;
    }
    auto const wire_entry = [&](std::size_t label) {
        kfd_wire const& wire = model.wires[model.wire_labels[label].wire];
        return nets.entry(wire.direction, wire.id);
    };
    for (std::size_t i = 0; i < model.wire_labels.size(); ++i) {
        std::vector<std::size_t> const& members = *group_of[i];
        if (members.front() != i)
            continue;
        for (std::size_t j = 1; j < members.size(); ++j) {
            std::size_t const first = wire_entry(i);
            nets.join(first, wire_entry(members[j]));
        }
    }
}

// Each connected item joins the first earlier connected item that `key` files with it, its net
// under that one's. Items for which `key` gives nothing take no part.
template <class Item, class Key>
void join_to_first(NetMap& nets, std::vector<Item> const& items, Key key)
{
    using Filed = typename decltype(key(std::declval<Item const&>()))::value_type;
    std::map<Filed, std::int32_t> first_wire;
    for (Item const& item : items) {
        if (item.wire == 0)
            continue;
        auto const k = key(item);
        if (!k)
            continue;
        auto const found = first_wire.emplace(*k, item.wire);
        if (found.second)
            continue;
        std::size_t const later = horizontal(nets, item.wire);
        nets.join(later, horizontal(nets, found.first->second));
    }
}

std::optional<std::pair<std::uint32_t, std::string>> by_name(kfd_internal_pin const& pin)
{
    return std::make_pair(pin.composite_id, pin.name);
}

} // namespace

std::size_t NetMap::entry(kfd_wire_direction direction, std::int32_t wire)
{
    auto const inserted = entries.emplace(key_of(direction, wire), parents.size());
    if (inserted.second)
        parents.push_back(parents.size());
    return inserted.first->second;
}

std::size_t NetMap::root(std::size_t entry)
{
    std::size_t top = entry;
    while (parents[top] != top)
        top = parents[top];
    // Which entry is a root is all the numbering depends on, so the path may be shortened.
    while (parents[entry] != top) {
        std::size_t const next = parents[entry];
        parents[entry] = top;
        entry = next;
    }
    return top;
}

void NetMap::join(std::size_t first, std::size_t second)
{
    std::size_t const a = root(first);
    std::size_t const b = root(second);
    if (a != b)
        parents[a] = b;
}

bool NetMap::number()
{
    numbers.assign(parents.size(), 0);
    std::size_t next = 1;
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (parents[i] != i)
            continue;
        if (next > std::numeric_limits<std::uint16_t>::max())
            return false;
        numbers[i] = static_cast<std::uint16_t>(next++);
    }
    for (std::size_t i = 0; i < parents.size(); ++i)
        numbers[i] = numbers[root(i)];
    return true;
}

std::uint16_t NetMap::net_of(std::int32_t wire) const
{
    if (wire == 0)
        return 0;
    auto const found = entries.find(key_of(kfd_wire_direction::horizontal, wire));
    return found == entries.end() ? 0 : numbers[found->second];
}

std::optional<NetMap> net_map_build(kfd_model const& model)
{
    NetMap nets;
    for (kfd_wire const& wire : model.wires)
        nets.entry(wire.direction, wire.id);
    for (kfd_wire_link const& link : model.wire_links) {
        std::size_t const h = horizontal(nets, link.horizontal);
        std::size_t const v = nets.entry(kfd_wire_direction::vertical, link.vertical);
        nets.join(h, v);
    }
    join_labels(nets, model);
    join_to_first(nets, model.internal_inputs, by_name);
    join_to_first(nets, model.internal_outputs, by_name);

    std::optional<std::uint32_t> const root_id =
        model.root ? std::optional<std::uint32_t>(model.composites[*model.root].id) : std::nullopt;
    auto const at_root = [&](kfd_register const& r) -> std::optional<std::uint16_t> {
        if (!root_id || r.composite_id != *root_id)
            return std::nullopt;
        return r.address;
    };
    join_to_first(nets, model.input_registers, at_root);
    join_to_first(nets, model.output_registers, at_root);

    if (!nets.number())
        return std::nullopt;
    return nets;
}

} // namespace kxapi::api
