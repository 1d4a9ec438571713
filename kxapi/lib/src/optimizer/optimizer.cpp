#include "kxapi/lib/src/optimizer/optimizer.h"

#include "kxapi/lib/src/optimizer/optimizer_steps.h"
#include "kxapi/lib/src/optimizer/pin_helpers.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

namespace kxapi::optimizer {

namespace {

Result<Block> command(Opcode op)
{
    return Block::from_opcode(op);
}

std::size_t commands_in(Kfd const& kfd)
{
    std::size_t count = 1; // the level's JZ
    for (Block const& block : kfd.blocks)
        count += block.is_composite() ? commands_in(*block.kfd) : 1;
    return count;
}

void flatten_into(std::vector<Block>& flat, Kfd& kfd, std::vector<std::uint32_t> const& path)
{
    Block enable = *command(opcode::JZ);
    enable.id = kfd.jz_id;
    enable.inputs[0] = kfd.jz_link;
    enable.outputs[0] = ConstLink{0}; // the jump distance, known once the code is laid out
    enable.comps = path;
    flat.push_back(std::move(enable));
    for (Block& block : kfd.blocks) {
        if (block.is_composite()) {
            flatten_into(flat, *block.kfd, block.kfd->path_ids);
            continue;
        }
        block.comps = path;
        block.group = BlockGroup::Main;
        flat.push_back(std::move(block));
    }
}

} // namespace

std::vector<Block> flatten(Kfd& kfd, std::vector<std::uint32_t> const& path)
{
    std::vector<Block> flat;
    // Room for the MAIN command that goes in front and the END command that closes the program,
    // so that neither moves the whole list.
    flat.reserve(commands_in(kfd) + 2);
    flatten_into(flat, kfd, path);
    return flat;
}

Result<Block> make_let(std::vector<std::uint32_t> comps, std::uint16_t value, Link link)
{
    auto let = command(opcode::LET);
    if (!let)
        return let;
    if (Status s = link.set_inverted(false); !s)
        return s.error();
    let->comps = std::move(comps);
    let->inputs[0] = ConstLink{value};
    let->outputs[0] = std::move(link);
    return let;
}

namespace {

// Whether `remove_dead` leaves the block alone: it is deleted already, or some output is bound.
bool left_standing(Block const& block)
{
    return block.is_null() || std::any_of(block.outputs.begin(), block.outputs.end(),
                                          [](Link const& o) { return o.is_bound(); });
}

} // namespace

Status remove_dead(Kfd& kfd, std::size_t b)
{
    if (b >= kfd.blocks.size())
        return Error::Unknown;
    // Most blocks are read: they need no list of pending blocks.
    if (left_standing(kfd.blocks[b]))
        return {};
    // Depth first, each block's drivers in input order, as a recursion would visit them.
    std::vector<std::size_t> pending{b};
    while (!pending.empty()) {
        std::size_t const x = pending.back();
        pending.pop_back();
        if (x >= kfd.blocks.size())
            return Error::Unknown;
        Block const& block = kfd.blocks[x];
        if (left_standing(block))
            continue;
        std::vector<std::size_t> drivers;
        for (Link const& input : block.inputs) {
            auto n = input.net_id();
            if (!n)
                continue;
            auto net = net_of(kfd, *n);
            if (!net)
                return net.error();
            if (!(*net)->src.is_null())
                drivers.push_back((*net)->src.block_idx);
        }
        if (Status s = kfd.remove_block(x); !s)
            return s;
        pending.insert(pending.end(), drivers.rbegin(), drivers.rend());
    }
    return {};
}

Result<bool> readers_take_bits(Kfd const& kfd, std::uint16_t n)
{
    auto net = net_of(kfd, n);
    if (!net)
        return net.error();
    for (PinBinding const& reader : (*net)->dst) {
        if (reader.is_null())
            continue;
        Block const& block = kfd.blocks.at(reader.block_idx);
        if (!block.inputs.at(reader.link_idx).is_inverted() &&
            block.input_types.at(reader.link_idx) != val_t::Bit)
            return false;
    }
    return true;
}

namespace {

// Puts the level in program order, its Init commands, a MAIN command, its Main commands, and
// tells where the blocks came from: from[p] is the former position of the block now at p. The
// Init commands are few (values written once): they are taken out, the Main commands close up in
// place, and the Init commands and MAIN go in front of them.
Result<std::vector<std::size_t>> order_program(Kfd& kfd)
{
    std::vector<Block> front;
    std::vector<std::size_t> from;
    std::vector<std::size_t> main_from;
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        Block& block = kfd.blocks[b];
        switch (block.group) {
        case BlockGroup::Init:
            front.push_back(std::move(block));
            from.push_back(b);
            break;
        case BlockGroup::Main:
            if (main_from.size() != b)
                kfd.blocks[main_from.size()] = std::move(block);
            main_from.push_back(b);
            break;
        case BlockGroup::Null:
            break;
        default:
            return Error::Unknown;
        }
    }
    kfd.blocks.erase(kfd.blocks.begin() + static_cast<std::ptrdiff_t>(main_from.size()), kfd.blocks.end());
    Block cycle_start = *command(opcode::MAIN);
    cycle_start.comps = kfd.path_ids;
    front.push_back(std::move(cycle_start));
    from.push_back(PinBinding::NULL_BLOCK);
    from.insert(from.end(), main_from.begin(), main_from.end());
    kfd.blocks.insert(kfd.blocks.begin(), std::make_move_iterator(front.begin()),
                      std::make_move_iterator(front.end()));
    return from;
}

} // namespace

Status finish(Kfd& kfd)
{
    auto from = order_program(kfd);
    if (!from)
        return from.error();
    return kfd.follow_moves(*from);
}

Status statics_to_nets(Kfd& kfd)
{
    std::uint32_t next = 0;
    for (auto const& entry : kfd.nets)
        next = std::max<std::uint32_t>(next, entry.first);
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        prefetch_links_ahead(kfd.blocks, b);
        Block& block = kfd.blocks[b];
        if (block.is_null())
            continue;
        for (std::size_t s = 0; s < block.statics.size(); ++s) {
            NetLink* link = block.statics[s].as_net();
            if (!link)
                continue;
            // Net numbers are 16-bit: a program with more nets than that cannot be numbered.
            if (++next > std::numeric_limits<std::uint16_t>::max())
                return Error::Overflow;
            auto const n = static_cast<std::uint16_t>(next);
            kfd.nets.emplace(n, Net::driven_by({b, s}));
            link->id = n;
        }
    }
    return {};
}

namespace {

Status drop_unread_outputs(Kfd& kfd)
{
    return kfd.drop_unread_outputs();
}

Status merge_duplicates(Kfd& kfd)
{
    return kfd.merge_equal_blocks([](Block const&) { return true; });
}

// The blocks merged away leave the level; the nets follow the blocks that stay.
Status drop_merged_blocks(Kfd& kfd)
{
    std::vector<std::size_t> from;
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b)
        if (!kfd.blocks[b].is_null())
            from.push_back(b);
    kfd.blocks.erase(
        std::remove_if(kfd.blocks.begin(), kfd.blocks.end(), [](Block const& b) { return b.is_null(); }),
        kfd.blocks.end());
    return kfd.follow_moves(from);
}

using Step = Status (*)(Kfd&);

constexpr Step OPTIMISING_STEPS[] = {
    fold_constants,       drop_unread_outputs, remove_copies,  remove_inverters,
    remove_dead_commands, settle_constants,    finish,         merge_duplicates,
    drop_merged_blocks,   statics_to_nets,     demote_to_bits, type_nets,
    share_state_cells,
};

} // namespace

Status optimize(Kfd& kfd, std::uint32_t mode)
{
    kfd.blocks = flatten(kfd, kfd.path_ids);
    if (mode < OPTIMISED) {
        // Nothing reads the nets before the program is in order: they are built once, for it.
        if (auto ordered = order_program(kfd); !ordered)
            return ordered.error();
        if (Status s = kfd.build_nets(); !s)
            return s;
        return statics_to_nets(kfd);
    }
    if (Status s = kfd.build_nets(); !s)
        return s;
    for (Step step : OPTIMISING_STEPS)
        if (Status s = step(kfd); !s)
            return s;
    return {};
}

} // namespace kxapi::optimizer
