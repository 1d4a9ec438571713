#include "kxapi/lib/src/optimizer/optimizer.h"
#include "kxapi/lib/src/optimizer/optimizer_steps.h"
#include "kxapi/lib/src/optimizer/pin_helpers.h"

#include <algorithm>

namespace kxapi::optimizer {

Status remove_dead_commands(Kfd& kfd)
{
    for (std::size_t b = kfd.blocks.size(); b-- > 0;)
        if (Status s = remove_dead(kfd, b); !s)
            return s;
    return {};
}

namespace {

// What stays of a LET after its value is known: nothing for 0; for 1, inverted reads of net 0
// in its readers, when they all read it later in its own scope.
Status settle_constant(Kfd& kfd, std::size_t b)
{
    Block& let = kfd.blocks[b];
    ConstLink const* literal = let.inputs.at(0).as_const();
    if (!literal)
        return Error::Unknown;
    Link const& output = let.outputs.at(0);
    if (auto n = output.net_id()) {
        std::uint16_t const value = read_through(literal->val, output.is_inverted());
        if (value == 0)
            return kfd.remove_block(b);
        auto net = net_of(kfd, *n);
        if (!net)
            return net.error();
        std::vector<PinBinding> const readers = live_readers(**net);
        bool const read_before = std::any_of(readers.begin(), readers.end(), [&](PinBinding const& r) {
            return r.block_idx <= b || kfd.in_other_scope(b, r.block_idx);
        });
        if (read_before)
            return {};
        if (value == 1) {
            for (PinBinding const& r : readers) {
                Link& input = kfd.blocks[r.block_idx].inputs[r.link_idx];
                if (Status s = input.set_inverted(!input.is_inverted()); !s)
                    return s;
            }
            return kfd.remove_block(b);
        }
    }
    // A register is written once before the scan loop only when nothing else writes it and
    // nothing reads it before the LET would have: the first scan must see what every later one
    // sees there.
    if (ExtLink const* reg = output.as_ext())
        if (kfd.uses_register(0, b, reg->addr) || kfd.writes_register(b + 1, kfd.blocks.size(), reg->addr))
            return {};
    // A value written once before the scan loop stays there: nothing else writes that net.
    if (let.is_root_level())
        let.group = BlockGroup::Init;
    return {};
}

} // namespace

Status settle_constants(Kfd& kfd)
{
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b)
        if (!kfd.blocks[b].is_null() && kfd.blocks[b].is_let())
            if (Status s = settle_constant(kfd, b); !s)
                return s;
    return {};
}

} // namespace kxapi::optimizer
