/*
 * Turns a flat array of net-list records into a tree of blocks, where each composite holds the
 * blocks below it. A first pass files pin indices under their owners. The owners are then placed
 * in ascending order: commands go into the composite that owns them, and composites are created
 * along with any ancestors not met yet. Cycle moves are matched to DMOV blocks once all nodes are
 * placed, and assembly comes last because it moves the blocks out of `comp_nodes`. The first
 * failure ends the conversion and is returned as an error.
 */
#include "kxapi/lib/src/netlist/netlist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kxapi::netlist {

namespace {

NetListInstance instance_of(kxapi_net_record const& record)
{
    return static_cast<NetListInstance>(record.instance);
}

std::uint32_t owner_of(kxapi_net_record const& record)
{
    // A negative owner turns into an index of at least 2^31, which the bounds checks on the array
    // then treat like any other index that is too large.
    return static_cast<std::uint32_t>(record.owner);
}

std::optional<BlockGroup> group_of(std::int32_t cmd_type)
{
    switch (static_cast<NetListNodeType>(cmd_type)) {
    case NetListNodeType::Regular:
    case NetListNodeType::CompositeEn:
        return BlockGroup::Main;
    case NetListNodeType::CompositeIn:
    case NetListNodeType::Constant:
        return BlockGroup::CompInputs;
    case NetListNodeType::CompositeOut:
        return BlockGroup::CompOutputs;
    case NetListNodeType::InRegister:
        return BlockGroup::ExtInputs;
    case NetListNodeType::OutRegister:
        return BlockGroup::ExtOutputs;
    case NetListNodeType::CycleMove:
        return BlockGroup::DMovesPairs;
    }
    // A `cmd_type` outside the enum has no group, and `node_block` refuses the command for it.
    return std::nullopt;
}

} // namespace

std::int32_t order_key(double x, double y)
{
    // For x = 100 and y = 0 the column is round(1.5) = 2 and the row is round(1) = 1, so the key
    // is 2 + 65535 = 65537. The row weighs far more than the column, which makes ascending keys
    // run along a row first.
    double const key = std::round(x / 200.0 + 1.0) + 65535.0 * std::round(y / 65.0 + 1.0);
    // NaN has to be caught first, since it compares false with both limits below and would reach
    // the cast. Converting NaN or an out-of-range double to an integer is undefined behaviour.
    if (std::isnan(key))
        return 0;
    if (key >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (key <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(key);
}

Result<Link> pin_link(kxapi_net_record const& pin, std::uint32_t index)
{
    NetListPin const& p = pin.payload.pin;
    bool const inverted = p.is_inverted != 0;
    switch (static_cast<NetListPinType>(p.pin_type)) {
    case NetListPinType::Net:
        return Link{NetLink{index, 0, p.value.net, inverted}};
    case NetListPinType::Const:
        if (inverted)
            return Error::Unknown;
        return Link{ConstLink{p.value.constant}};
    case NetListPinType::Addr:
        return Link{ExtLink{index, p.value.addr.value, std::nullopt, inverted, p.value.addr.perm != 0,
                            p.value.addr.bit != 0}};
    }
    return Error::Unknown;
}

Status attach_jz(CompNode& node, std::uint32_t jz_index, Link const& link)
{
    if (node.jz_present || !node.block.kfd)
        return Error::Unknown;
    node.jz_present = true;
    // The condition becomes input 0 and moves the composite's own pin links up by one. The same
    // link is kept in `jz_link`, so a change to one of them must be made to the other.
    node.block.inputs.insert(node.block.inputs.begin(), link);
    node.block.kfd->jz_id = jz_index;
    node.block.kfd->jz_link = link;
    return {};
}

Result<Kfd> NetList::from_records(kxapi_net_record const* records, std::size_t count)
{
    if ((count != 0 && !records) || count > std::numeric_limits<std::uint32_t>::max())
        return Error::Unknown;
    NetList list(records, count);
    return list.read();
}

NetList::NetList(kxapi_net_record const* first, std::size_t count)
    : records{first, count}
{
}

bool NetList::is_composite_record(std::uint32_t index) const
{
    return index < records.size() && instance_of(records[index]) == NetListInstance::Composite;
}

Result<Kfd> NetList::read()
{
    auto const count = static_cast<std::uint32_t>(records.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        kxapi_net_record const& record = records[i];
        switch (instance_of(record)) {
        case NetListInstance::Composite:
        case NetListInstance::Cmd:
            // Each composite or command gets an entry even without pins, because `place_node` is
            // run over the keys of this map. The assignment starts the lists afresh, so a pin is
            // counted when its record comes after its owner's.
            pin_lists[i] = PinLists{};
            // A root owns itself and is not a member of its own level, so it is left out of the
            // count.
            if (owner_of(record) != i)
                ++level_sizes[owner_of(record)];
            break;
        case NetListInstance::Pin: {
            // The owner is not checked here. An entry made for an index outside the array, or for
            // a record that is neither composite nor command, is refused later by `place_node`.
            PinLists& lists = pin_lists[owner_of(record)];
            (record.payload.pin.isOutput ? lists.outputs : lists.inputs).push_back(i);
            break;
        }
        default:
            break;
        }
    }
    auto const by_position = [this](std::uint32_t a, std::uint32_t b) {
        return records[a].payload.pin.inOrOutIndex < records[b].payload.pin.inOrOutIndex;
    };
    for (auto& entry : pin_lists) {
        // Pins with the same `inOrOutIndex` stay in record order, which keeps the result
        // repeatable.
        std::stable_sort(entry.second.inputs.begin(), entry.second.inputs.end(), by_position);
        std::stable_sort(entry.second.outputs.begin(), entry.second.outputs.end(), by_position);
    }

    // Nodes in ascending record order, so that the result does not depend on a hash map.
    for (auto const& entry : pin_lists)
        if (Status s = place_node(entry.first); !s)
            return s.error();
    if (Status s = attach_cycle_moves(); !s)
        return s.error();

    // Several composites may own themselves; the one with the lowest index is the root. Comparing
    // indices is needed because `comp_nodes` is unordered and its first match could vary.
    std::optional<std::uint32_t> root;
    for (auto const& entry : comp_nodes)
        if (entry.first == entry.second.parent_id && (!root || entry.first < *root))
            root = entry.first;
    if (!root)
        return Error::Unknown;
    auto assembled = assemble_kfd(*root, {});
    if (!assembled)
        return assembled.error();
    // Only the inner level of the root is returned; the block that wrapped it is dropped.
    return std::move(*assembled->kfd);
}

Status NetList::place_node(std::uint32_t index)
{
    // Record 0 holds the program's MAIN command, which the optimizer makes anew.
    if (index == 0)
        return {};
    // Pins whose owner lies outside the array.
    if (index >= records.size())
        return Error::Unknown;
    kxapi_net_record const& record = records[index];
    std::uint32_t const owner = owner_of(record);
    // A command or composite may not belong to record 0. Pins may, and they are passed over
    // together with that record above.
    if (owner == 0)
        return Error::Unknown;

    switch (instance_of(record)) {
    case NetListInstance::Cmd: {
        auto block = node_block(index);
        if (!block)
            return block.error();
        // A JZ command does not become a block of its level. Its first input is the enable
        // condition of the composite that owns it, so it is folded into that node, and `attach_jz`
        // refuses a second one.
        if (block->is_jz()) {
            auto node = comp_node(owner);
            if (!node)
                return node.error();
            return attach_jz(**node, index, block->inputs.at(0));
        }
        if (block->is_dmoves_pair()) {
            std::uint16_t const tag = block->tag;
            // Cycle moves wait in a table keyed by owner and number until every DMOV is known. Two
            // with the same key would leave the match ambiguous, so the second is an error.
            if (!cycle_moves.emplace(std::make_pair(owner, tag), std::move(*block)).second)
                return Error::Unknown;
            return {};
        }
        auto node = comp_node(owner);
        if (!node)
            return node.error();
        (*node)->block.kfd->blocks.push_back(std::move(*block));
        return {};
    }
    case NetListInstance::Composite: {
        // The node may exist already, made as the ancestor of an earlier record; then this call
        // changes nothing.
        auto node = comp_node(index);
        if (!node)
            return node.error();
        return {};
    }
    default:
        return Error::Unknown;
    }
}

Status NetList::attach_cycle_moves()
{
    // This has to run after all nodes are placed, as a cycle move may follow its DMOV in the
    // array, and before `assemble_kfd`, which empties the nodes and replaces the single owner in
    // `comps` with the whole path. A DMOV without a partner is an error, while a cycle move that
    // no DMOV asks for is ignored.
    for (auto& entry : comp_nodes)
        for (Block& block : entry.second.block.kfd->blocks) {
            if (!block.is_dmov())
                continue;
            auto partner = cycle_moves.find({block.innermost(), block.tag});
            if (partner == cycle_moves.end())
                return Error::Unknown;
            block.cycle_move = Boxed<Block>(partner->second);
        }
    return {};
}

Result<std::vector<Link>> NetList::pin_links(std::vector<std::uint32_t> const& pins) const
{
    std::vector<Link> links;
    links.reserve(pins.size());
    for (std::uint32_t pin : pins) {
        auto link = pin_link(records[pin], pin);
        if (!link)
            return link.error();
        links.push_back(std::move(*link));
    }
    return links;
}

Result<Block> NetList::node_block(std::uint32_t index) const
{
    kxapi_net_record const& record = records.at(index);
    PinLists const none;
    auto found = pin_lists.find(index);
    PinLists const& pins = found == pin_lists.end() ? none : found->second;
    auto inputs = pin_links(pins.inputs);
    auto outputs = pin_links(pins.outputs);
    if (!inputs)
        return inputs.error();
    if (!outputs)
        return outputs.error();

    switch (instance_of(record)) {
    case NetListInstance::Cmd: {
        NetListCmd const& cmd = record.payload.cmd;
        auto block = Block::from_opcode(cmd.cmd);
        if (!block)
            return block.error();
        auto group = group_of(cmd.cmd_type);
        if (!group)
            return Error::Unknown;
        block->id = index;
        block->group = *group;
        block->comps = {owner_of(record)};
        block->tag = cmd.idNumber;
        block->x = cmd.x;
        block->y = cmd.y;
        block->order = order_key(cmd.x, cmd.y);
        // Pins given replace the template's links and must match them in number.
        if (!inputs->empty()) {
            // A command with no input pins keeps the links of its opcode's template. One that has
            // some must have them all: two pins for a template of three inputs are refused.
            if (inputs->size() != block->inputs.size())
                return Error::Unknown;
            block->inputs = std::move(*inputs);
        }
        if (!outputs->empty()) {
            if (outputs->size() != block->outputs.size())
                return Error::Unknown;
            block->outputs = std::move(*outputs);
        }
        return block;
    }
    case NetListInstance::Composite: {
        NetListComposite const& composite = record.payload.composite;
        Block block = Block::new_composite();
        block.id = index;
        block.tag = composite.idNumber;
        block.x = composite.x;
        block.y = composite.y;
        block.order = order_key(composite.x, composite.y);
        block.inputs = std::move(*inputs);
        block.outputs = std::move(*outputs);
        return block;
    }
    default:
        return Error::Unknown;
    }
}

Result<CompNode*> NetList::comp_node(std::uint32_t index)
{
    auto found = comp_nodes.find(index);
    if (found != comp_nodes.end())
        return &found->second;
    auto node = comp_node_for(index);
    if (!node)
        return node.error();
    // The pointer stays valid while more composites are added, because an unordered map does not
    // move its elements when it rehashes.
    return &comp_nodes.emplace(index, std::move(*node)).first->second;
}

Result<CompNode> NetList::comp_node_for(std::uint32_t index)
{
    if (!is_composite_record(index))
        return Error::Unknown;
    std::uint32_t const parent = owner_of(records[index]);

    // The ancestors not met yet, nearest first. A chain longer than the array is a cycle.
    std::vector<std::uint32_t> missing;
    if (parent != index) {
        std::uint32_t ancestor = parent;
        // The climb ends at a composite already in the table or at one that owns itself. If
        // records 5 and 6 own each other, neither is reached, and `missing` grows to the array's
        // length before the loop gives up.
        while (comp_nodes.count(ancestor) == 0) {
            if (!is_composite_record(ancestor) || missing.size() >= records.size())
                return Error::Unknown;
            missing.push_back(ancestor);
            std::uint32_t const next = owner_of(records[ancestor]);
            if (next == ancestor)
                break;
            ancestor = next;
        }
    }
    // Each ancestor joins its parent's children before its own children join it.
    auto const make = [this](std::uint32_t composite) -> Result<CompNode> {
        auto block = node_block(composite);
        if (!block)
            return block.error();
        std::uint32_t const owner = owner_of(records[composite]);
        // The owner must be in the table by now, or `at` throws. A root is not added to its own
        // children, which would make `assemble_kfd` recurse into it again.
        if (owner != composite)
            comp_nodes.at(owner).child_ids.push_back(composite);
        // The count includes JZ commands and cycle moves, which do not end up in `blocks`, so it
        // is an upper bound.
        if (auto size = level_sizes.find(composite); size != level_sizes.end())
            block->kfd->blocks.reserve(size->second);
        return CompNode{std::move(*block), owner, {}, false};
    };
    // `missing` runs from the nearest ancestor outwards, so it is walked backwards to create the
    // outermost one first.
    for (auto ancestor = missing.rbegin(); ancestor != missing.rend(); ++ancestor) {
        auto node = make(*ancestor);
        if (!node)
            return node.error();
        comp_nodes.emplace(*ancestor, std::move(*node));
    }
    return make(index);
}

Result<Block> NetList::assemble_kfd(std::uint32_t index, std::vector<std::uint32_t> path)
{
    // Every composite is assembled once, so its block leaves the table instead of being copied.
    CompNode& node = comp_nodes.at(index);
    Block block = std::move(node.block);
    // `path` is passed by value, so siblings do not see each other's entries. The depth is checked
    // before going down to the children, which bounds this recursion as well.
    path.push_back(index);
    if (path.size() > MAX_NESTING)
        return Error::Unknown;
    for (std::uint32_t child : node.child_ids) {
        auto inner = assemble_kfd(child, path);
        if (!inner)
            return inner.error();
        // Composite blocks come after the commands of the level, which `place_node` has already
        // added.
        block.kfd->blocks.push_back(std::move(*inner));
    }
    // With composite 9 inside 5 inside root 1, the blocks in 9 get {9, 5, 1}, while the block of 9
    // itself gets {5, 1} from the level above.
    std::vector<std::uint32_t> const innermost_first(path.rbegin(), path.rend());
    for (Block& inner : block.kfd->blocks)
        inner.comps = innermost_first;
    block.kfd->path_ids = innermost_first;
    return block;
}

} // namespace kxapi::netlist
