#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/kfd/kfd.h"

#include <algorithm>
#include <unordered_map>

namespace kxapi {

namespace {

bool read_only_by(Net const& net, std::size_t block)
{
    return std::all_of(net.dst.begin(), net.dst.end(),
                       [block](PinBinding const& d) { return d.is_null() || d.block_idx == block; });
}

} // namespace

Status Kfd::drop_unread_outputs()
{
    // Walk the net numbers in ascending order, so the outcome never depends on the table's order.
    std::vector<std::uint16_t> const numbers = nets.numbers();

    for (std::uint16_t n : numbers) {
        auto found = nets.find(n);
        if (found == nets.end())
            continue;
        Net const& net = found->second;
        if (net.src.is_null()) {
            if (Status s = unbind_readers(net); !s)
                return s;
            nets.erase(found);
            continue;
        }
        std::size_t const b = net.src.block_idx;
        std::size_t const o = net.src.link_idx;
        if (!output_at(b, o))
            return Error::Unknown;
        if (!read_only_by(net, b))
            continue;
        bool dead = true;
        for (std::size_t other = 0; other < blocks[b].outputs.size() && dead; ++other) {
            Link const& output = blocks[b].outputs[other];
            if (output.as_ext()) {
                dead = false;
            } else if (auto m = output.net_id(); m && other != o) {
                auto read = nets.find(*m);
                if (read == nets.end())
                    return Error::Unknown;
                dead = read_only_by(read->second, b);
            }
        }
        if (!dead)
            continue;
        if (Status s = unbind_readers(net); !s)
            return s;
        nets.erase(found);
        blocks[b].outputs[o].unbind();
    }
    return {};
}

Result<std::vector<std::size_t>> Kfd::input_drivers(std::size_t b) const
{
    std::vector<std::size_t> drivers;
    for (Link const& input : blocks.at(b).inputs) {
        auto const n = input.net_id();
        if (!n)
            continue;
        auto net = nets.find(*n);
        if (net == nets.end())
            return Error::Unknown;
        PinBinding const src = net->second.src;
        if (src.is_null())
            continue;
        if (src.block_idx >= blocks.size())
            return Error::Unknown;
        drivers.push_back(src.block_idx);
    }
    return drivers;
}

Result<std::vector<std::size_t>> Kfd::output_readers(std::size_t b) const
{
    std::vector<std::size_t> readers;
    for (Link const& output : blocks.at(b).outputs) {
        auto const n = output.net_id();
        if (!n)
            continue;
        auto net = nets.find(*n);
        if (net == nets.end())
            return Error::Unknown;
        for (PinBinding const& d : net->second.dst) {
            if (d.is_null())
                continue;
            if (d.block_idx >= blocks.size())
                return Error::Unknown;
            readers.push_back(d.block_idx);
        }
    }
    return readers;
}

Result<bool> Kfd::can_merge(std::size_t r, std::size_t m) const
{
    Block const& kept = blocks[r];
    Block const& merged = blocks[m];
    if (!kept.same_command(merged) || !merged.in_composite(kept.innermost()))
        return false;
    // Outputs bound to anything but a net (a register write) cannot be joined through a net:
    // identical ones are one and the same write, different ones must both stay.
    std::size_t const shorter = std::min(kept.outputs.size(), merged.outputs.size());
    for (std::size_t j = 0; j < shorter; ++j) {
        Link const& a = kept.outputs[j];
        Link const& b = merged.outputs[j];
        if (a.is_bound() && b.is_bound() && !(a.as_net() && b.as_net()) && !(a == b))
            return false;
    }
    // The merged block's register writes happen where the kept block stands: no block in between
    // may read or write those registers, and the kept block may write them itself only as the same
    // writes, since a block writes its outputs in their order.
    for (Link const& output : merged.outputs) {
        ExtLink const* reg = output.as_ext();
        if (!reg)
            continue;
        if (uses_register(r + 1, m, reg->addr))
            return false;
        for (std::size_t k = 0; k < kept.outputs.size(); ++k)
            if (ExtLink const* own = kept.outputs[k].as_ext();
                own && own->addr == reg->addr && !(k < merged.outputs.size() && merged.outputs[k] == kept.outputs[k]))
                return false;
    }
    // The merged block's readers get what the kept block read: a register it reads directly must
    // not be written from the kept block's place on, the kept block's own writes included.
    for (Link const& input : merged.inputs)
        if (ExtLink const* reg = input.as_ext(); reg && writes_register(r, m, reg->addr))
            return false;

    auto kept_drivers = input_drivers(r);
    auto merged_drivers = input_drivers(m);
    auto merged_readers = output_readers(m);
    if (!kept_drivers)
        return kept_drivers.error();
    if (!merged_drivers)
        return merged_drivers.error();
    if (!merged_readers)
        return merged_readers.error();

    auto const contains = [](std::vector<std::size_t> const& list, std::size_t x) {
        return std::find(list.begin(), list.end(), x) != list.end();
    };
    if (contains(*merged_drivers, r) || contains(*kept_drivers, m))
        return false;
    // A driver of the kept block between the two would make the merged block see another value.
    for (std::size_t x : *kept_drivers)
        if (r <= x && x < m)
            return false;
    // A reader between the two reads the merged block's value of the previous scan.
    for (std::size_t x : *merged_readers)
        if (r < x && x <= m)
            return false;

    if (kept.innermost() != merged.innermost()) {
        for (std::size_t x : *kept_drivers) {
            std::uint32_t const source = blocks[x].innermost();
            if (merged.in_composite(source) != kept.in_composite(source))
                return false;
        }
        for (std::size_t x : *merged_readers)
            if (in_other_scope(x, m))
                return false;
        for (Link const& output : merged.outputs)
            if (output.as_ext())
                return false;
    }
    return true;
}

Status Kfd::merge_into(std::size_t r, std::size_t m)
{
    std::size_t const shorter = std::min(blocks[r].outputs.size(), blocks[m].outputs.size());
    for (std::size_t j = 0; j < shorter; ++j) {
        Link const& gone = blocks[m].outputs[j];
        Link const& kept = blocks[r].outputs[j];
        if (!gone.is_bound())
            continue;
        if (kept.is_bound()) {
            if (!kept.as_net() || !gone.as_net()) {
                if (kept == gone)
                    continue;
                return Error::Unknown;
            }
            if (Status s = merge_nets(*kept.net_id(), *gone.net_id()); !s)
                return s;
        } else if (Status s = move_output(r, j, m, j); !s) {
            return s;
        }
    }
    blocks[m].group = BlockGroup::Null;
    return {};
}

namespace {

// The commands seen in one scope, under the hash of their opcode and inputs. A command is filed
// with the first recorded command it equals, as a hash map keyed by commands would do.
struct Candidates {
    Block command;
    std::vector<std::size_t> indices;
};
using ScopeTable = std::unordered_map<std::size_t, std::vector<Candidates>>;

// What `Block::same_command` compares of a command, as it is when the command is recorded: a
// copy of the whole block would take its every list along.
Block comparable_part(Block const& command)
{
    Block part;
    part.opcode = command.opcode;
    part.inputs = command.inputs;
    part.outputs = command.outputs;
    return part;
}

Candidates* find_equal(ScopeTable& table, Block const& command)
{
    auto bucket = table.find(command.command_hash());
    if (bucket == table.end())
        return nullptr;
    for (Candidates& entry : bucket->second)
        if (entry.command.same_command(command))
            return &entry;
    return nullptr;
}

} // namespace

Status Kfd::merge_equal_blocks(std::function<bool(Block const&)> const& filter)
{
    std::unordered_map<std::uint32_t, ScopeTable> seen;
    for (std::size_t m = 0; m < blocks.size(); ++m) {
        Block const& block = blocks[m];
        if (!block.is_command() || block.is_jz() || block.is_null() || !filter(block))
            continue;
        // A stateless command may reuse a result of any enclosing level; a stateful one only a
        // result of its own composite.
        std::vector<std::uint32_t> const levels =
            block.foldable ? block.comps : std::vector<std::uint32_t>{block.innermost()};
        bool merged = false;
        for (std::uint32_t scope : levels) {
            auto table = seen.find(scope);
            if (table == seen.end())
                continue;
            Candidates* candidates = find_equal(table->second, block);
            if (!candidates)
                continue;
            for (std::size_t r : candidates->indices) {
                auto possible = can_merge(r, m);
                if (!possible)
                    return possible.error();
                if (*possible) {
                    if (Status s = merge_into(r, m); !s)
                        return s;
                    merged = true;
                    break;
                }
            }
            if (merged)
                break;
        }
        if (merged)
            continue;
        ScopeTable& table = seen[block.innermost()];
        if (Candidates* same = find_equal(table, block))
            same->indices.push_back(m);
        else
            table[block.command_hash()].push_back({comparable_part(block), {m}});
    }
    return {};
}

} // namespace kxapi
