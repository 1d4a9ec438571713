#include "kxapi/lib/src/codegen/codegen_steps.h"

#include "kxapi/lib/src/kfd/block.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace kxapi::codegen {

namespace {

// The record of a pin of the CycleMove partner, given to the copy's pin of the same kind.
void take_record(Link& pin, Link const& partner_pin)
{
    if (NetLink* net = pin.as_net()) {
        if (NetLink const* from = partner_pin.as_net())
            net->net_list_node_id = from->net_list_node_id;
    } else if (ExtLink* reg = pin.as_ext()) {
        if (ExtLink const* from = partner_pin.as_ext())
            reg->net_list_node_id = from->net_list_node_id;
    }
}

// A composite opened by its JZ, still collecting the words of its body.
struct OpenComposite {
    std::size_t jz;
    std::uint32_t scope;
    std::size_t start;
};

constexpr std::size_t LAST_JUMP_END = std::numeric_limits<std::uint16_t>::max();

Status close(Kfd& kfd, OpenComposite const& open, std::size_t end)
{
    if (end > LAST_JUMP_END)
        return Error::Overflow;
    kfd.blocks[open.jz].outputs.at(0) = ConstLink{static_cast<std::uint16_t>(end - open.start)};
    return {};
}

} // namespace

// The DMOV's copy runs after every block: it moves the value the DMOV took in this scan into the
// DMOV's output cell, so that every reader of the next scan sees it.
Status append_state_copies(Kfd& kfd)
{
    std::vector<Block> copies;
    for (Block const& block : kfd.blocks) {
        if (block.is_null() || !block.is_dmov())
            continue;
        if (!block.cycle_move)
            return Error::Unknown;
        Block const& partner = *block.cycle_move;
        auto copy = Block::from_opcode(opcode::MOV);
        if (!copy)
            return copy.error();
        copy->id = partner.id;
        copy->tag = partner.tag;
        copy->inputs[0] = block.statics.at(0);
        copy->outputs[0] = block.outputs.at(0);
        if (!partner.inputs.empty())
            take_record(copy->inputs[0], partner.inputs[0]);
        if (!partner.outputs.empty())
            take_record(copy->outputs[0], partner.outputs[0]);
        copies.push_back(std::move(*copy));
    }
    std::move(copies.begin(), copies.end(), std::back_inserter(kfd.blocks));
    auto end = Block::from_opcode(opcode::END);
    if (!end)
        return end.error();
    kfd.blocks.push_back(std::move(*end));
    return {};
}

Status set_jump_distances(Kfd& kfd)
{
    std::vector<OpenComposite> open;
    std::size_t words = 0;
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        Block const& block = kfd.blocks[b];
        while (!open.empty() && !block.in_composite(open.back().scope)) {
            if (Status s = close(kfd, open.back(), words); !s)
                return s;
            open.pop_back();
        }
        words += block.word_count();
        if (block.is_jz())
            open.push_back({b, block.innermost(), words});
    }
    for (; !open.empty(); open.pop_back())
        if (Status s = close(kfd, open.back(), words); !s)
            return s;
    return {};
}

Status emit(Kfd const& kfd, target::Target& target)
{
    // The three lists are as long as the program: sized once, they are not copied while they grow.
    std::size_t words = target.rom.size();
    for (Block const& block : kfd.blocks)
        words += block.word_count();
    target.rom.reserve(words);
    target.ids.reserve(words);
    target.tags.reserve(words);
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        prefetch_links_ahead(kfd.blocks, b);
        Block const& block = kfd.blocks[b];
        // The compile entry files each block under its record in a table of 16-bit numbers.
        if (block.id > std::numeric_limits<std::uint16_t>::max())
            return Error::Overflow;
        auto words = block.to_words();
        if (!words)
            return words.error();
        for (std::uint16_t word : *words) {
            target.rom.push_back(word);
            target.ids.push_back(block.id);
            target.tags.push_back(block.tag);
        }
    }
    return {};
}

} // namespace kxapi::codegen
