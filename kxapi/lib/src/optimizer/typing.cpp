#include "kxapi/lib/src/optimizer/optimizer.h"
#include "kxapi/lib/src/optimizer/optimizer_steps.h"
#include "kxapi/lib/src/optimizer/pin_helpers.h"

#include <algorithm>
#include <optional>

namespace kxapi::optimizer {

namespace {

// Whether a polymorphic output may hold a bit: it writes nothing, writes inverted, or feeds
// only bit readers or a bit register.
Result<bool> bit_safe(Kfd const& kfd, Link const& output)
{
    if (output.as_const())
        return Error::Unknown;
    if (ExtLink const* reg = output.as_ext())
        return reg->inv || reg->is_bit;
    auto const n = output.net_id();
    if (!n || output.is_inverted())
        return true;
    return readers_take_bits(kfd, *n);
}

void demote(std::vector<val_t>& types)
{
    std::replace(types.begin(), types.end(), val_t::Auto, val_t::Bit);
}

// Whether an input of a polymorphic block carries a word: a literal of 2 or more, a plain word
// register, or a plain read of a word output.
bool carries_word(Kfd const& kfd, Link const& input)
{
    if (ConstLink const* literal = input.as_const())
        return literal->val >= 2;
    if (input.is_inverted())
        return false;
    if (ExtLink const* reg = input.as_ext())
        return !reg->is_bit;
    auto const n = input.net_id();
    if (!n)
        return false;
    auto net = kfd.nets.find(*n);
    if (net == kfd.nets.end() || net->second.src.is_null())
        return false;
    Block const& driver = kfd.blocks.at(net->second.src.block_idx);
    std::size_t const o = net->second.src.link_idx;
    return !driver.outputs.at(o).is_inverted() && driver.output_types.at(o) != val_t::Bit;
}

val_t polymorphic_type(Kfd const& kfd, Block const& block)
{
    for (std::size_t i = 0; i < block.inputs.size(); ++i)
        if (block.input_types[i] == val_t::Auto && carries_word(kfd, block.inputs[i]))
            return val_t::Int;
    return val_t::Bit;
}

Status type_block(Kfd& kfd, std::size_t b)
{
    Block& block = kfd.blocks[b];
    std::optional<val_t> settled; // the type of the block's Auto pins, worked out on first need
    auto const block_type = [&]() {
        if (!settled)
            settled = polymorphic_type(kfd, block);
        return *settled;
    };
    for (std::size_t o = 0; o < block.outputs.size(); ++o) {
        if (block.output_types[o] == val_t::Auto)
            block.output_types[o] = block_type();
        Link const& output = block.outputs[o];
        auto const n = output.net_id();
        if (!n)
            continue;
        val_t type = output.is_inverted() ? val_t::Bit : block.output_types[o];
        if (type == val_t::Int) {
            auto bits = readers_take_bits(kfd, *n);
            if (!bits)
                return bits.error();
            if (*bits)
                type = val_t::Bit;
        }
        block.output_types[o] = type;
        auto net = net_of(kfd, *n);
        if (!net)
            return net.error();
        (*net)->val_type = type;
    }
    if (!block.auto_typed)
        return {};
    for (std::size_t s = 0; s < block.statics.size(); ++s) {
        auto const n = block.statics[s].net_id();
        if (!n)
            continue;
        auto net = net_of(kfd, *n);
        if (!net)
            return net.error();
        val_t const declared = block.static_types[s];
        (*net)->val_type = declared != val_t::Auto ? declared : settled.value_or(val_t::Auto);
    }
    return {};
}

bool keeps_state_in_output(Opcode op)
{
    switch (op) {
    case opcode::TSR:
    case opcode::TRS:
    case opcode::TD:
    case opcode::TT:
    case opcode::DLYF:
    case opcode::PCNT:
    case opcode::TJK:
        return true;
    default:
        return false;
    }
}

} // namespace

// From the last block to the first, so that readers are settled before their drivers.
Status demote_to_bits(Kfd& kfd)
{
    for (std::size_t b = kfd.blocks.size(); b-- > 0;) {
        Block& block = kfd.blocks[b];
        if (block.is_null() || !block.auto_typed)
            continue;
        bool all_safe = true;
        for (std::size_t o = 0; o < block.outputs.size() && all_safe; ++o) {
            if (block.output_types[o] != val_t::Auto)
                continue;
            auto safe = bit_safe(kfd, block.outputs[o]);
            if (!safe)
                return safe.error();
            all_safe = *safe;
        }
        if (!all_safe)
            continue;
        demote(block.input_types);
        demote(block.static_types);
        demote(block.output_types);
    }
    return {};
}

Status type_nets(Kfd& kfd)
{
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b)
        if (!kfd.blocks[b].is_null())
            if (Status s = type_block(kfd, b); !s)
                return s;
    return {};
}

// The output of these blocks always equals their first state cell after they ran, so one cell
// serves both when the output is a plain net of the same type.
Status share_state_cells(Kfd& kfd)
{
    for (Block& block : kfd.blocks) {
        if (block.is_null() || !block.is_command() || !keeps_state_in_output(*block.opcode))
            continue;
        NetLink* state = block.statics.at(0).as_net();
        Link const& output = block.outputs.at(0);
        auto const a = block.statics[0].net_id();
        auto const n = output.net_id();
        if (!state || !a || !n || output.is_inverted())
            continue;
        auto state_net = net_of(kfd, *a);
        auto output_net = net_of(kfd, *n);
        if (!state_net)
            return state_net.error();
        if (!output_net)
            return output_net.error();
        if ((*state_net)->val_type != (*output_net)->val_type)
            continue;
        kfd.nets.erase(*a);
        state->id = *n;
    }
    return {};
}

} // namespace kxapi::optimizer
