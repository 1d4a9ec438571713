/*
 * Flattens a diagram model into one vector of net-list records that name each other by index.
 * Builder::build appends in a fixed order: the MAIN command at 0, composite i at i + 1, then the
 * commands and pins that have those records as owners. Wires become net numbers through the
 * NetMap. Once the owners are proved to form a tree, it adds drivers for nets that are read but
 * not written, links the parents and hands the vector over, so a failed build leaves the caller's
 * vector unchanged.
 */
#include "kxapi/api/kfd/netlist_builder.h"

#include "kxapi/api/kfd/NetMap.h"
#include "kxapi/api/kfd/record_owners.h"
#include "kxapi/lib/src/opcodes.h"

#include <bitset>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace kxapi::api {

namespace {

constexpr std::size_t ADDRESS_COUNT = std::size_t{1} << 16;

// Good for one build: the records pile up in a member vector that is moved out at the end. The
// model and the net map are held by reference and must outlive the builder.
class Builder {
public:
    Builder(kfd_model const& model, NetMap const& nets)
        : model(model)
        , nets(nets)
    {
    }

    bool build(std::vector<kxapi_net_record>& out);

private:
    using index_t = std::int32_t;

    // `own` must be the index the item's record is about to get, that is next() called before the
    // add. An id that no composite has gives nothing, and the callers then fail the build.
    std::optional<index_t> owner_for(std::uint32_t composite_id, index_t own) const;
    index_t next() const { return static_cast<index_t>(records.size()); }
    index_t add(kxapi_net_record const& record);
    index_t add_cmd(index_t owner, NetListNodeType type, std::uint16_t id, Opcode cmd, std::int32_t x,
                    std::int32_t y);
    kxapi_net_record pin(index_t owner, bool output, std::uint32_t index, bool inverted,
                         NetListPinType type) const;
    void add_net_pin(index_t owner, bool output, std::uint32_t index, bool inverted, std::uint16_t net);

    bool add_composites();
    void add_outer_pins();
    bool add_elements();
    void add_enables();
    void add_composite_inputs();
    void add_composite_outputs();
    bool add_constants();
    bool add_registers(std::vector<kfd_register> const& items, bool output);
    void add_undriven_nets();
    index_t reader_scope(kxapi_net_record const& pin) const;

    kfd_model const& model;
    NetMap const& nets;
    std::vector<kxapi_net_record> records;
    std::unordered_map<std::uint32_t, index_t> composite_records; // id -> record of the first with it
};

std::optional<Builder::index_t> Builder::owner_for(std::uint32_t composite_id, index_t own) const
{
    // Composite id 0 names no composite; such an item is its own owner, which the final check of
    // the tree refuses (for anything but the root).
    if (composite_id == 0)
        return own;
    auto const found = composite_records.find(composite_id);
    if (found == composite_records.end())
        return std::nullopt;
    return found->second;
}

Builder::index_t Builder::add(kxapi_net_record const& record)
{
    records.push_back(record);
    return static_cast<index_t>(records.size() - 1);
}

Builder::index_t Builder::add_cmd(index_t owner, NetListNodeType type, std::uint16_t id, Opcode cmd,
                                  std::int32_t x, std::int32_t y)
{
    kxapi_net_record r{};
    r.owner = owner;
    r.instance = static_cast<std::int32_t>(NetListInstance::Cmd);
    r.payload.cmd.cmd_type = static_cast<std::int32_t>(type);
    r.payload.cmd.idNumber = id;
    r.payload.cmd.cmd = cmd;
    r.payload.cmd.x = x;
    r.payload.cmd.y = y;
    return add(r);
}

// The value is left zero; the caller fills in the member that matches `type`, as add_net_pin does
// for a net.
kxapi_net_record Builder::pin(index_t owner, bool output, std::uint32_t index, bool inverted,
                              NetListPinType type) const
{
    kxapi_net_record r{};
    r.owner = owner;
    r.instance = static_cast<std::int32_t>(NetListInstance::Pin);
    r.payload.pin.isOutput = output ? 1 : 0;
    r.payload.pin.inOrOutIndex = index;
    r.payload.pin.is_inverted = inverted ? 1 : 0;
    r.payload.pin.pin_type = static_cast<std::int32_t>(type);
    return r;
}

void Builder::add_net_pin(index_t owner, bool output, std::uint32_t index, bool inverted, std::uint16_t net)
{
    kxapi_net_record r = pin(owner, output, index, inverted, NetListPinType::Net);
    r.payload.pin.value.net = net;
    add(r);
}

bool Builder::add_composites()
{
    // All ids are entered before a parent is looked up, since a child may stand before its parent
    // in the table. emplace keeps the first composite when an id occurs twice. The records start
    // at 1 because record 0 is the MAIN command.
    for (std::size_t i = 0; i < model.composites.size(); ++i)
        composite_records.emplace(model.composites[i].id, static_cast<index_t>(i + 1));
    for (std::size_t i = 0; i < model.composites.size(); ++i) {
        kfd_composite const& c = model.composites[i];
        index_t const own = next();
        // The root owns itself whatever its parent id says. Another composite with parent id 0
        // also becomes its own owner here, which makes the tree check fail later.
        auto const owner = i == *model.root ? std::optional<index_t>(own) : owner_for(c.parent_id, own);
        if (!owner)
            return false;
        kxapi_net_record r{};
        r.owner = *owner;
        r.instance = static_cast<std::int32_t>(NetListInstance::Composite);
        r.payload.composite.idNumber = c.number;
        r.payload.composite.x = c.x;
        r.payload.composite.y = c.y;
        add(r);
    }
    return true;
}

// These pins belong to the composite record itself and carry the nets seen from outside. An enable
// pin gets no record here, only in add_enables.
void Builder::add_outer_pins()
{
    for (std::size_t i = 0; i < model.composites.size(); ++i) {
        kfd_composite const& c = model.composites[i];
        auto const owner = static_cast<index_t>(i + 1);
        for (std::uint32_t j = 0; j < c.input_count; ++j) {
            kfd_composite_pin const& p = model.composite_pins[c.first_input + j];
            add_net_pin(owner, false, j, p.inverted, nets.net_of(p.wire));
        }
        for (std::uint32_t j = 0; j < c.output_count; ++j) {
            kfd_composite_pin const& p = model.composite_pins[c.first_output + j];
            add_net_pin(owner, true, j, p.inverted, nets.net_of(p.wire));
        }
    }
}

bool Builder::add_elements()
{
    for (kfd_element const& e : model.elements) {
        // A DMOV stands twice: as itself and as the cycle move that carries its state over.
        NetListNodeType const types[] = {NetListNodeType::Regular, NetListNodeType::CycleMove};
        int const times = e.type == opcode::DMOV ? 2 : 1;
        for (int t = 0; t < times; ++t) {
            // Looked up anew on each turn, because next() has moved past the first copy and its
            // pins. Both copies have the same number, position and pins.
            auto const owner = owner_for(e.composite_id, next());
            if (!owner)
                return false;
            index_t const cmd = add_cmd(*owner, types[t], e.number, e.type, e.x, e.y);
            for (std::uint32_t j = 0; j < e.input_count; ++j) {
                kfd_element_pin const& p = model.element_pins[e.first_input + j];
                add_net_pin(cmd, false, j, p.inverted, nets.net_of(p.wire));
            }
            for (std::uint32_t j = 0; j < e.output_count; ++j) {
                kfd_element_pin const& p = model.element_pins[e.first_output + j];
                add_net_pin(cmd, true, j, p.inverted, nets.net_of(p.wire));
            }
        }
    }
    return true;
}

void Builder::add_enables()
{
    for (std::size_t i = 0; i < model.composites.size(); ++i) {
        kfd_composite const& c = model.composites[i];
        index_t const cmd =
            add_cmd(static_cast<index_t>(i + 1), NetListNodeType::CompositeEn, 0, opcode::JZ, 0, 0);
        if (c.enable_pin) {
            kfd_composite_pin const& p = model.composite_pins[*c.enable_pin];
            add_net_pin(cmd, false, 0, p.inverted, nets.net_of(p.wire));
        } else {
            // Without an enable pin the composite always runs: the inverse of net 0.
            add_net_pin(cmd, false, 0, true, 0);
        }
    }
}

// The first connected internal pin of each name in each composite.
std::map<std::pair<std::uint32_t, std::string>, kfd_internal_pin const*>
first_by_name(std::vector<kfd_internal_pin> const& items)
{
    // The map points into `items`, so that vector must not change while the map is in use. The
    // composite id in the key keeps equal names in different composites apart, and emplace lets
    // the first connected pin win.
    std::map<std::pair<std::uint32_t, std::string>, kfd_internal_pin const*> first;
    for (kfd_internal_pin const& item : items)
        if (item.wire != 0)
            first.emplace(std::make_pair(item.composite_id, item.name), &item);
    return first;
}

// Carries each input over the border with a command inside the composite, which reads the outer
// net and writes the net of the internal pin of the same name. An inverted pin on outer net 5
// whose internal pin is on net 9 becomes a NOT that reads 5 and writes 9. The inversion lies in
// the opcode, so neither pin of the command is marked inverted.
void Builder::add_composite_inputs()
{
    auto const inside = first_by_name(model.internal_inputs);
    for (std::size_t i = 0; i < model.composites.size(); ++i) {
        kfd_composite const& c = model.composites[i];
        for (std::uint32_t j = 0; j < c.input_count; ++j) {
            kfd_composite_pin const& p = model.composite_pins[c.first_input + j];
            auto const found = inside.find({c.id, p.name});
            // An input with no connected internal pin still gets its command, at position 0, 0 and
            // writing net 0.
            kfd_internal_pin const* const item = found == inside.end() ? nullptr : found->second;
            index_t const cmd = add_cmd(static_cast<index_t>(i + 1), NetListNodeType::CompositeIn,
                                        static_cast<std::uint16_t>(j), p.inverted ? opcode::NOT : opcode::MOV,
                                        item ? item->x : 0, item ? item->y : 0);
            add_net_pin(cmd, false, 0, false, nets.net_of(p.wire));
            add_net_pin(cmd, true, 0, false, item ? nets.net_of(item->wire) : 0);
        }
    }
}

// The mirror of add_composite_inputs: the command reads the internal net and drives the outer one.
// The driving pin is added first here, ahead of the reading pin.
void Builder::add_composite_outputs()
{
    auto const inside = first_by_name(model.internal_outputs);
    for (std::size_t i = 0; i < model.composites.size(); ++i) {
        kfd_composite const& c = model.composites[i];
        for (std::uint32_t j = 0; j < c.output_count; ++j) {
            kfd_composite_pin const& p = model.composite_pins[c.first_output + j];
            auto const found = inside.find({c.id, p.name});
            kfd_internal_pin const* const item = found == inside.end() ? nullptr : found->second;
            index_t const cmd = add_cmd(static_cast<index_t>(i + 1), NetListNodeType::CompositeOut,
                                        static_cast<std::uint16_t>(j), p.inverted ? opcode::NOT : opcode::MOV,
                                        item ? item->x : 0, item ? item->y : 0);
            add_net_pin(cmd, true, 0, false, nets.net_of(p.wire));
            add_net_pin(cmd, false, 0, false, item ? nets.net_of(item->wire) : 0);
        }
    }
}

bool Builder::add_constants()
{
    for (kfd_constant const& c : model.constants) {
        auto const owner = owner_for(c.composite_id, next());
        if (!owner)
            return false;
        index_t const cmd = add_cmd(*owner, NetListNodeType::Constant, c.value, opcode::LET, c.x, c.y);
        // The value is stored twice, as the number of the command and in this pin. The pin is of
        // type Const and not Net, so add_undriven_nets does not take the value for a net to be
        // driven.
        kxapi_net_record value = pin(cmd, false, 0, false, NetListPinType::Const);
        value.payload.pin.value.constant = c.value;
        add(value);
        add_net_pin(cmd, true, 0, false, nets.net_of(c.wire));
    }
    return true;
}

bool Builder::add_registers(std::vector<kfd_register> const& items, bool output)
{
    std::uint32_t const root_id = model.composites[*model.root].id;
    // At the top level one record stands for all registers of an address; a connected one is
    // preferred to an unconnected one.
    auto connected = std::make_unique<std::bitset<ADDRESS_COUNT>>();
    auto emitted = std::make_unique<std::bitset<ADDRESS_COUNT>>();
    for (kfd_register const& r : items)
        if (r.composite_id == root_id && r.wire != 0)
            connected->set(r.address);
    // Needs the full pass above, because a connected register may stand after an unconnected one
    // of the same address. If address 12 comes with wire 0, then 7, then 9, the first is skipped
    // as unconnected, the second is written and the third is skipped as already emitted. If all
    // have wire 0, the first is written. Registers in other composites are not merged.
    for (kfd_register const& r : items) {
        if (r.composite_id == root_id) {
            if (emitted->test(r.address) || (connected->test(r.address) && r.wire == 0))
                continue;
            emitted->set(r.address);
        }
        auto const owner = owner_for(r.composite_id, next());
        if (!owner)
            return false;
        index_t const cmd =
            add_cmd(*owner, output ? NetListNodeType::OutRegister : NetListNodeType::InRegister, r.address,
                    opcode::MOV, r.x, r.y);
        // The address pin and the net pin face opposite ways: an input register has its address as
        // input and drives the net, while an output register reads the net and has its address as
        // output.
        kxapi_net_record address = pin(cmd, output, 0, false, NetListPinType::Addr);
        address.payload.pin.value.addr = {r.address, static_cast<std::uint8_t>(r.perm ? 1 : 0),
                                          static_cast<std::uint8_t>(r.bit ? 1 : 0)};
        add(address);
        add_net_pin(cmd, !output, 0, false, nets.net_of(r.wire));
    }
    return true;
}

// The composite in whose scope an input pin reads its net: the composite of the pin's command.
// The enable and the inputs of a composite read theirs outside it, in its parent. 0 at the top
// level outside the root composite, whose nets need no driver.
Builder::index_t Builder::reader_scope(kxapi_net_record const& pin) const
{
    kxapi_net_record const& cmd = records[static_cast<std::size_t>(pin.owner)];
    if (cmd.instance == static_cast<std::int32_t>(NetListInstance::Cmd)) {
        auto const type = static_cast<NetListNodeType>(cmd.payload.cmd.cmd_type);
        if (type == NetListNodeType::CompositeEn || type == NetListNodeType::CompositeIn) {
            kxapi_net_record const& composite = records[static_cast<std::size_t>(cmd.owner)];
            return composite.owner == cmd.owner ? 0 : composite.owner;
        }
    }
    // Also serves pins that sit on a composite record itself: the owner of that record is the
    // parent, and the root, which owns itself, gives 0. Record 0 is the MAIN command and never a
    // composite, so 0 is free to mean no scope.
    return cmd.owner == pin.owner ? 0 : cmd.owner;
}

// The first loop notes which nets are read, the second clears those that have a writer, and only
// then are records added, since adding inside those loops could invalidate the references into
// `records`. `order` makes the drivers come out in the order of first reading, which the hash map
// does not keep.
void Builder::add_undriven_nets()
{
    std::vector<std::uint16_t> order;
    std::unordered_map<std::uint16_t, index_t> readers;
    // Net 0 is left out: it is itself the source for the nets driven below.
    auto const is_net_pin = [](kxapi_net_record const& r, bool output) {
        return r.instance == static_cast<std::int32_t>(NetListInstance::Pin) &&
               (r.payload.pin.isOutput != 0) == output &&
               r.payload.pin.pin_type == static_cast<std::int32_t>(NetListPinType::Net) &&
               r.payload.pin.value.net != 0;
    };
    for (kxapi_net_record const& r : records) {
        if (!is_net_pin(r, false))
            continue;
        std::uint16_t const net = r.payload.pin.value.net;
        if (readers.count(net) == 0)
            order.push_back(net);
        readers[net] = reader_scope(r);
    }
    for (kxapi_net_record const& r : records)
        if (is_net_pin(r, true)) {
            auto const found = readers.find(r.payload.pin.value.net);
            if (found != readers.end())
                found->second = 0;
        }
    for (std::uint16_t net : order) {
        index_t const scope = readers.at(net);
        if (scope == 0)
            continue;
        // For net 14 with scope 3, this adds a MOV owned by record 3 that reads net 0 and writes
        // net 14.
        index_t const cmd = add_cmd(scope, NetListNodeType::Regular, 0, opcode::MOV, 0, 0);
        add_net_pin(cmd, false, 0, false, 0);
        add_net_pin(cmd, true, 0, false, net);
    }
}

bool Builder::build(std::vector<kxapi_net_record>& out)
{
    if (!model.root)
        return false;
    auto const root_record = static_cast<index_t>(*model.root + 1);
    // Must be the first record, as the composites count from 1. Its owner, the root record, does
    // not exist yet and is named by the index add_composites will give it.
    add_cmd(root_record, NetListNodeType::Regular, 0, opcode::MAIN, 0, 0);
    if (!add_composites())
        return false;
    add_outer_pins();
    if (!add_elements())
        return false;
    add_enables();
    add_composite_inputs();
    add_composite_outputs();
    if (!add_constants() || !add_registers(model.input_registers, false) ||
        !add_registers(model.output_registers, true))
        return false;
    // The tree check has to come before add_undriven_nets, since reader_scope uses owners as
    // indices without testing them. The drivers added afterwards are owned by composites already
    // in the tree, so it stays a tree.
    if (records.size() > static_cast<std::size_t>(std::numeric_limits<index_t>::max()) ||
        !owners_form_tree(records, static_cast<std::size_t>(root_record)))
        return false;
    add_undriven_nets();
    link_parents(records.data(), records.size());
    out = std::move(records);
    return true;
}

} // namespace

bool kfd_build_netlist(std::vector<kxapi_net_record>& records, kfd_model const& model)
{
    try {
        auto nets = net_map_build(model);
        if (!nets)
            return false;
        Builder builder(model, *nets);
        return builder.build(records);
    } catch (std::bad_alloc const&) {
        return false;
    }
}

} // namespace kxapi::api
