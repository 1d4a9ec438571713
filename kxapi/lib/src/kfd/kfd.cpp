/*
 * Keeps a level's blocks and its net table in step, since each connection is recorded twice: as a
 * net number in the pin's link and as a pin position in the net. The table is either derived from
 * all the links or carried over after a rearrangement, and the editing operations then change both
 * sides together. Removed blocks and readers are only marked null, so positions stay valid during
 * a series of edits; the next rebuild drops the marks and renumbers the blocks.
 */
#include "kxapi/lib/src/kfd/kfd.h"

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/list_text.h"

#include <algorithm>

namespace kxapi {

// Defined here because the header only declares Block, and the vector of blocks needs the complete
// type to copy or destroy its elements.
Kfd::Kfd() = default;
Kfd::Kfd(Kfd const&) = default;
Kfd::Kfd(Kfd&&) noexcept = default;
Kfd& Kfd::operator=(Kfd const&) = default;
Kfd& Kfd::operator=(Kfd&&) noexcept = default;
Kfd::~Kfd() = default;

// The pointer leads into the block's own pin list, so it holds only until that list or `blocks` is
// resized.
Link* Kfd::input_at(std::size_t b, std::size_t i)
{
    return b < blocks.size() && i < blocks[b].inputs.size() ? &blocks[b].inputs[i] : nullptr;
}

Link* Kfd::output_at(std::size_t b, std::size_t o)
{
    return b < blocks.size() && o < blocks[b].outputs.size() ? &blocks[b].outputs[o] : nullptr;
}

Link const* Kfd::input_at(std::size_t b, std::size_t i) const
{
    return const_cast<Kfd*>(this)->input_at(b, i);
}

Link const* Kfd::output_at(std::size_t b, std::size_t o) const
{
    return const_cast<Kfd*>(this)->output_at(b, o);
}

Status Kfd::add_pins(std::size_t b)
{
    // The position is not checked, so callers must pass one inside the level. Indexing the table
    // creates the entry for a number seen for the first time, whichever of driver or reader comes
    // first.
    Block const& block = blocks[b];
    for (std::size_t o = 0; o < block.outputs.size(); ++o)
        if (auto n = block.outputs[o].net_id()) {
            Net& net = nets[*n];
            if (!net.src.is_null())
                return Error::Unknown;
            net.src = {b, o};
        }
    // A block reading one net on two inputs is listed twice, once per pin.
    for (std::size_t i = 0; i < block.inputs.size(); ++i)
        if (auto n = block.inputs[i].net_id())
            nets[*n].dst.push_back({b, i});
    return {};
}

Status Kfd::build_nets()
{
    // Dropping blocks shifts those behind them, so positions taken before this call no longer
    // hold. It has to precede the walk, which records the new positions.
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [](Block const& b) { return b.is_null(); }),
                 blocks.end());
    // Clearing keeps the table's entries: a rebuild refills them instead of allocating anew.
    nets.clear();
    // One walk in block order: a net's readers come out in block order whether its driver stands
    // before or after them.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        prefetch_links_ahead(blocks, b);
        if (Status s = add_pins(b); !s)
            return s;
    }
    return {};
}

Status Kfd::follow_moves(std::vector<std::size_t> const& from)
{
    // `now` inverts `from`. With from = {2, NEW, 0} it becomes {2, NEW, 0} too: former block 2 is
    // now at 0, former block 0 at 2, and former block 1 is gone. Pin {0, 1} thus turns into {2,
    // 1}, and a pin of block 1 into null.
    constexpr std::size_t NEW = PinBinding::NULL_BLOCK;
    std::vector<std::size_t> now;
    for (std::size_t p = 0; p < from.size(); ++p)
        if (from[p] != NEW) {
            if (from[p] >= now.size())
                now.resize(from[p] + 1, NEW);
            now[from[p]] = p;
        }
    auto const moved = [&now](PinBinding pin) {
        if (pin.is_null() || pin.block_idx >= now.size() || now[pin.block_idx] == NEW)
            return PinBinding::null();
        return PinBinding{now[pin.block_idx], pin.link_idx};
    };
    for (auto& entry : nets) {
        Net& net = entry.second;
        net.src = moved(net.src);
        // Compacts the list in place: `kept` never overtakes the reader being looked at, so
        // nothing unread is overwritten. Entries nulled by earlier edits disappear here as well.
        std::size_t kept = 0;
        for (PinBinding const reader : net.dst)
            if (PinBinding const at = moved(reader); !at.is_null())
                net.dst[kept++] = at;
        net.dst.resize(kept);
    }
    // New blocks come after the remapping. Added earlier, their positions would be translated as
    // if they were former ones, and the driver of a block left out would still occupy its net and
    // make a replacement fail.
    for (std::size_t p = 0; p < from.size(); ++p)
        if (from[p] == NEW)
            if (Status s = add_pins(p); !s)
                return s;
    // As built anew: readers in block order, no value or cell yet, and no entry for a number that
    // no pin carries any more.
    for (auto entry = nets.begin(); entry != nets.end(); ++entry) {
        Net& net = entry->second;
        if (net.src.is_null() && net.dst.empty()) {
            nets.erase(entry);
            continue;
        }
        std::sort(net.dst.begin(), net.dst.end(), [](PinBinding const& a, PinBinding const& b) {
            return a.block_idx != b.block_idx ? a.block_idx < b.block_idx : a.link_idx < b.link_idx;
        });
        // A fresh Net resets everything but the driver and the readers, whose list is moved rather
        // than copied.
        Net fresh;
        fresh.src = net.src;
        fresh.dst = std::move(net.dst);
        net = std::move(fresh);
    }
    return {};
}

// Changes only the links; the net still lists its readers afterwards, so the caller has to erase
// it.
Status Kfd::unbind_readers(Net const& net)
{
    for (PinBinding const& reader : net.dst) {
        if (reader.is_null())
            continue;
        Link* input = input_at(reader.block_idx, reader.link_idx);
        if (!input)
            return Error::Unknown;
        input->unbind();
    }
    return {};
}

Status Kfd::unbind_output(std::size_t b, std::size_t o)
{
    Link* output = output_at(b, o);
    if (!output)
        return Error::Unknown;
    // The readers go first because the net is the only record of where they are. An output that
    // carries no net number is just unbound.
    if (auto n = output->net_id()) {
        auto net = nets.find(*n);
        if (net == nets.end())
            return Error::Unknown;
        if (Status s = unbind_readers(net->second); !s)
            return s;
        nets.erase(net);
    }
    output->unbind();
    return {};
}

Status Kfd::unbind_input(std::size_t b, std::size_t i)
{
    Link* input = input_at(b, i);
    if (!input)
        return Error::Unknown;
    if (auto n = input->net_id()) {
        auto found = nets.find(*n);
        if (found == nets.end())
            return Error::Unknown;
        Net& net = found->second;
        // The entry is nulled, not erased. With readers {4, 0} and {7, 1}, unbinding the first
        // leaves null and {7, 1} and the net lives on; unbinding the second leaves no reader, so
        // the driver is disconnected and the net erased. A net without a driver stays in the table
        // even when unread.
        auto entry = std::find(net.dst.begin(), net.dst.end(), PinBinding{b, i});
        if (entry != net.dst.end())
            *entry = PinBinding::null();
        bool const read =
            std::any_of(net.dst.begin(), net.dst.end(), [](PinBinding const& d) { return !d.is_null(); });
        if (!net.src.is_null() && !read) {
            Link* driver = output_at(net.src.block_idx, net.src.link_idx);
            if (!driver)
                return Error::Unknown;
            driver->unbind();
            nets.erase(found);
        }
    }
    input->unbind();
    return {};
}

Status Kfd::remove_block(std::size_t b)
{
    if (b >= blocks.size())
        return Error::Unknown;
    // Unbinding an input may disconnect the output that fed it, but goes no further: the driving
    // block stays, with its own inputs connected. A failure midway leaves the block in its group
    // with some pins already disconnected.
    for (std::size_t i = 0; i < blocks[b].inputs.size(); ++i)
        if (Status s = unbind_input(b, i); !s)
            return s;
    for (std::size_t o = 0; o < blocks[b].outputs.size(); ++o)
        if (Status s = unbind_output(b, o); !s)
            return s;
    blocks[b].group = BlockGroup::Null;
    return {};
}

Status Kfd::move_input(std::size_t to_b, std::size_t to_i, std::size_t from_b, std::size_t from_i)
{
    // Moving a pin onto itself must stop here, or the final unbind would clear it.
    if (to_b == from_b && to_i == from_i)
        return {};
    Link* to = input_at(to_b, to_i);
    Link* from = input_at(from_b, from_i);
    if (!to || !from)
        return Error::Unknown;
    if (auto n = from->net_id()) {
        auto net = nets.find(*n);
        if (net == nets.end())
            return Error::Unknown;
        // The reader keeps its place in the list, so the order by block may be lost. The target's
        // previous link is overwritten without leaving its net, so the target should be unbound
        // beforehand.
        auto entry = std::find(net->second.dst.begin(), net->second.dst.end(), PinBinding{from_b, from_i});
        if (entry == net->second.dst.end())
            return Error::Unknown;
        *entry = PinBinding{to_b, to_i};
    }
    *to = *from;
    from->unbind();
    return {};
}

Status Kfd::move_output(std::size_t to_b, std::size_t to_o, std::size_t from_b, std::size_t from_o)
{
    if (to_b == from_b && to_o == from_o)
        return {};
    Link* to = output_at(to_b, to_o);
    Link* from = output_at(from_b, from_o);
    if (!to || !from)
        return Error::Unknown;
    // A link without a net number, such as one to a register, moves without touching the table.
    if (auto n = from->net_id()) {
        auto net = nets.find(*n);
        if (net == nets.end())
            return Error::Unknown;
        net->second.src = PinBinding{to_b, to_o};
    }
    *to = *from;
    from->unbind();
    return {};
}

Status Kfd::merge_nets(std::uint16_t keep, std::uint16_t gone)
{
    // Past this point the two reader lists are distinct, so one can be appended to while the other
    // is walked.
    if (keep == gone)
        return {};
    auto kept = nets.find(keep);
    auto dropped = nets.find(gone);
    if (kept == nets.end() || dropped == nets.end())
        return Error::Unknown;
    // Everything is looked up and checked before the first change, so an error leaves both nets as
    // they were.
    std::vector<NetLink*> readers;
    for (PinBinding const& reader : dropped->second.dst) {
        if (reader.is_null())
            continue;
        Link* input = input_at(reader.block_idx, reader.link_idx);
        if (!input || !input->as_net())
            return Error::Unknown;
        readers.push_back(input->as_net());
    }
    PinBinding const driver = dropped->second.src;
    if (!driver.is_null() && !output_at(driver.block_idx, driver.link_idx))
        return Error::Unknown;

    // Only the number changes; the rest of each reader's link, such as its inversion, stays.
    for (NetLink* reader : readers)
        reader->id = keep;
    for (PinBinding const& reader : dropped->second.dst)
        if (!reader.is_null())
            kept->second.dst.push_back(reader);
    // The readers have been copied over and `driver` is a copy, so nothing below needs the erased
    // entry.
    nets.erase(dropped);
    if (!driver.is_null())
        output_at(driver.block_idx, driver.link_idx)->unbind();
    return {};
}

// A composite appears as a single block; the blocks of its nested level are not printed.
std::string Kfd::to_string() const
{
    std::vector<std::uint16_t> const numbers = nets.numbers();
    std::string const block_list = list_text(blocks, [](Block const& b) { return b.to_string(); });
    std::string const net_list = list_text(
        numbers, [this](std::uint16_t n) { return std::to_string(n) + ": " + nets.at(n).to_string(); });
    std::string const paths = list_text(path_ids, [](std::uint32_t p) { return std::to_string(p); });
    return "Kfd { blocks: " + block_list + ", nets: " + net_list + ", jz_id: " + std::to_string(jz_id) +
           ", jz_link: " + jz_link.debug_string() + ", path_ids: " + paths + " }";
}

} // namespace kxapi
