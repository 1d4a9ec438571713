#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/kfd/kfd.h"

#include <algorithm>

namespace kxapi {

bool Kfd::in_other_scope(std::size_t a, std::size_t b) const
{
    Block const& first = blocks.at(a);
    return first.is_dmov() || first.scope() != blocks.at(b).scope();
}

bool Kfd::is_outside(std::size_t a, std::size_t b) const
{
    Block const& first = blocks.at(a);
    return first.is_dmov() || !blocks.at(b).in_composite(first.scope());
}

bool Kfd::touches_register(std::size_t first, std::size_t last, std::uint16_t addr, bool reads) const
{
    auto const names = [addr](Link const& link) {
        ExtLink const* reg = link.as_ext();
        return reg && reg->addr == addr;
    };
    for (std::size_t x = first; x < last && x < blocks.size(); ++x) {
        Block const& block = blocks[x];
        if (block.is_null())
            continue;
        if (std::any_of(block.outputs.begin(), block.outputs.end(), names) ||
            (reads && std::any_of(block.inputs.begin(), block.inputs.end(), names)))
            return true;
    }
    return false;
}

bool Kfd::writes_register(std::size_t first, std::size_t last, std::uint16_t addr) const
{
    return touches_register(first, last, addr, false);
}

bool Kfd::uses_register(std::size_t first, std::size_t last, std::uint16_t addr) const
{
    return touches_register(first, last, addr, true);
}

Result<std::optional<std::uint16_t>> Kfd::input_value(std::size_t b, std::size_t i) const
{
    using Value = std::optional<std::uint16_t>;
    Link const* input = input_at(b, i);
    if (!input)
        return Error::Unknown;
    if (ConstLink const* literal = input->as_const())
        return Value{literal->val};
    if (input->as_ext())
        return Value{};
    auto const n = input->net_id();
    if (!n)
        return Value{0};
    auto net = nets.find(*n);
    if (net == nets.end())
        return Error::Unknown;
    PinBinding const driver = net->second.src;
    if (driver.is_null())
        return Value{0};
    if (driver.block_idx >= blocks.size())
        return Error::Unknown;
    Block const& source = blocks[driver.block_idx];
    if (source.is_null())
        return Value{0};
    // Most nets have no known value: then the scopes, which live apart from the blocks, need not
    // be read.
    if (net->second.val && source.innermost() == blocks[b].scope())
        return net->second.val;
    return Value{};
}

Result<std::optional<std::uint16_t>> Kfd::output_value(std::size_t b, std::size_t o) const
{
    using Value = std::optional<std::uint16_t>;
    Link const* output = output_at(b, o);
    if (!output)
        return Error::Unknown;
    if (ExtLink const* ext = output->as_ext())
        return ext->val;
    auto const n = output->net_id();
    if (!n)
        return Value{};
    auto net = nets.find(*n);
    if (net == nets.end())
        return Error::Unknown;
    return net->second.val;
}

Status Kfd::set_output_value(std::size_t b, std::size_t o, std::uint16_t value)
{
    Link* output = output_at(b, o);
    if (!output)
        return Error::Unknown;
    if (ExtLink* ext = output->as_ext()) {
        ext->val = value;
        return {};
    }
    if (auto n = output->net_id()) {
        auto net = nets.find(*n);
        if (net == nets.end())
            return Error::Unknown;
        net->second.val = value;
    }
    return {};
}

} // namespace kxapi
