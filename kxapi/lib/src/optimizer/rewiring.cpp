#include "kxapi/lib/src/optimizer/optimizer_steps.h"
#include "kxapi/lib/src/optimizer/pin_helpers.h"

#include "kxapi/lib/src/kfd/block.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kxapi::optimizer {

namespace {

// The single driver of a net read by block `b` only, or nothing.
Result<std::optional<PinBinding>> sole_source(Kfd const& kfd, std::uint16_t n, std::size_t b)
{
    auto net = net_of(kfd, n);
    if (!net)
        return net.error();
    std::vector<PinBinding> const readers = live_readers(**net);
    bool const only_b =
        std::all_of(readers.begin(), readers.end(), [b](PinBinding const& r) { return r.block_idx == b; });
    if (!only_b || (*net)->src.is_null())
        return std::optional<PinBinding>{};
    return std::optional<PinBinding>{(*net)->src};
}

// Whether the readers of net `s` (written by block `b`) may read net `w` (written by block `d`)
// instead: `d` comes before `b` in a scope that runs whenever `b` runs, and no reader of `s` runs
// between them or outside the scope of `b`.
Result<bool> may_read_source(Kfd const& kfd, std::size_t d, std::size_t b, std::uint16_t s)
{
    if (d >= b || kfd.is_outside(d, b))
        return false;
    auto net = net_of(kfd, s);
    if (!net)
        return net.error();
    for (PinBinding const& r : live_readers(**net))
        if (kfd.is_outside(b, r.block_idx) || (d < r.block_idx && r.block_idx <= b))
            return false;
    return true;
}

// Connects every reader of net `s` (written by block `b`) straight to the register `reg`, read
// with `inverted` or each reader's own inversion, when all of them run after `b` in its scope and
// nothing writes the register before they read it: they must see what `b` read.
// `plain_readers_only` asks in addition that no reader inverts.
Result<bool> read_register_directly(Kfd& kfd, std::size_t b, ExtLink const& reg, std::uint16_t s,
                                    std::optional<bool> inverted, bool plain_readers_only)
{
    auto net = net_of(kfd, s);
    if (!net)
        return net.error();
    std::vector<PinBinding> const readers = live_readers(**net);
    for (PinBinding const& r : readers) {
        Link const& input = kfd.blocks.at(r.block_idx).inputs.at(r.link_idx);
        if (r.block_idx <= b || kfd.is_outside(b, r.block_idx) || (plain_readers_only && input.is_inverted()) ||
            kfd.writes_register(b + 1, r.block_idx, reg.addr))
            return false;
    }
    for (PinBinding const& r : readers) {
        Link& input = kfd.blocks[r.block_idx].inputs[r.link_idx];
        input = register_in_place_of(input, reg, inverted.value_or(input.is_inverted()));
    }
    (*net)->dst.clear();
    if (Status s = kfd.remove_block(b); !s)
        return s.error();
    return true;
}

// Lets the driver of net `w`, read only by block `b`, write the register `reg` that `b` writes,
// inverted when `invert_driver` is set, else with the driver's own inversion, when the driver
// writes the register through no other output and no block in between reads or writes it: the
// write moves forward to the driver and must stay the last one before `b`'s place.
// `plain_driver_only` asks that the driver does not invert.
Result<bool> write_register_directly(Kfd& kfd, std::size_t b, std::uint16_t w, ExtLink const& reg,
                                     bool invert_driver, bool plain_driver_only)
{
    auto source = sole_source(kfd, w, b);
    if (!source)
        return source.error();
    if (!*source)
        return false;
    std::size_t const d = (*source)->block_idx;
    std::size_t const k = (*source)->link_idx;
    Link const driver_pin = kfd.blocks.at(d).outputs.at(k);
    if ((plain_driver_only && driver_pin.is_inverted()) || d >= b || kfd.in_other_scope(d, b) ||
        kfd.writes_register(d, d + 1, reg.addr) || kfd.uses_register(d + 1, b, reg.addr))
        return false;
    if (Status s = kfd.unbind_output(d, k); !s)
        return s.error();
    kfd.blocks[d].outputs[k] =
        register_in_place_of(driver_pin, reg, invert_driver ? true : driver_pin.is_inverted());
    if (Status s = kfd.remove_block(b); !s)
        return s.error();
    return true;
}

// A MOV that inverts becomes a NOT of its source; one that copies within a net goes away.
Status remove_copy(Kfd& kfd, std::size_t b)
{
    Block& copy = kfd.blocks[b];
    Link const from = copy.inputs.at(0);
    Link const to = copy.outputs.at(0);
    if (from.is_inverted() || to.is_inverted()) {
        auto inverter = Block::from_opcode(opcode::NOT);
        if (!inverter)
            return inverter.error();
        inverter->comps = copy.comps;
        inverter->inputs[0] = from;
        inverter->outputs[0] = to;
        if (Status s = inverter->inputs[0].set_inverted(from.is_inverted() && to.is_inverted()); !s)
            return s;
        if (Status s = inverter->outputs[0].set_inverted(false); !s)
            return s;
        copy = std::move(*inverter);
        return {};
    }
    auto const w = from.net_id();
    auto const s = to.net_id();
    if (w && s) {
        if (*w == *s)
            return kfd.remove_block(b);
        auto net = net_of(kfd, *w);
        if (!net)
            return net.error();
        PinBinding const source = (*net)->src;
        if (source.is_null())
            return {};
        auto possible = may_read_source(kfd, source.block_idx, b, *s);
        if (!possible)
            return possible.error();
        if (!*possible)
            return {};
        if (Status st = kfd.merge_nets(*w, *s); !st)
            return st;
        return kfd.remove_block(b);
    }
    if (ExtLink const* reg = from.as_ext(); reg && s) {
        auto done = read_register_directly(kfd, b, *reg, *s, std::nullopt, false);
        return done ? Status{} : Status{done.error()};
    }
    if (ExtLink const* reg = to.as_ext(); reg && w) {
        auto done = write_register_directly(kfd, b, *w, *reg, false, false);
        return done ? Status{} : Status{done.error()};
    }
    return {};
}

// A NOT whose pins invert alike moves its inversion into a neighbour's pin.
Status remove_inverter(Kfd& kfd, std::size_t b)
{
    Block const& inverter = kfd.blocks[b];
    Link const from = inverter.inputs.at(0);
    Link const to = inverter.outputs.at(0);
    if (from.is_inverted() != to.is_inverted())
        return {};
    auto const w = from.net_id();
    auto const s = to.net_id();
    if (w && s) {
        auto source = sole_source(kfd, *w, b);
        if (!source)
            return source.error();
        if (!*source)
            return {};
        auto const [d, k] = std::pair{(*source)->block_idx, (*source)->link_idx};
        if (kfd.blocks.at(d).outputs.at(k).is_inverted())
            return {};
        auto possible = may_read_source(kfd, d, b, *s);
        if (!possible)
            return possible.error();
        if (!*possible)
            return {};
        if (Status st = kfd.blocks[d].outputs[k].set_inverted(true); !st)
            return st;
        if (Status st = kfd.merge_nets(*w, *s); !st)
            return st;
        return kfd.remove_block(b);
    }
    if (ExtLink const* reg = from.as_ext(); reg && s) {
        auto done = read_register_directly(kfd, b, *reg, *s, true, true);
        return done ? Status{} : Status{done.error()};
    }
    if (ExtLink const* reg = to.as_ext(); reg && w) {
        auto done = write_register_directly(kfd, b, *w, *reg, true, true);
        return done ? Status{} : Status{done.error()};
    }
    return {};
}

Status for_each_command(Kfd& kfd, Opcode op, Status (*rewire)(Kfd&, std::size_t))
{
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b)
        if (!kfd.blocks[b].is_null() && kfd.blocks[b].opcode == op)
            if (Status s = rewire(kfd, b); !s)
                return s;
    return {};
}

} // namespace

Status remove_copies(Kfd& kfd)
{
    return for_each_command(kfd, opcode::MOV, remove_copy);
}

Status remove_inverters(Kfd& kfd)
{
    return for_each_command(kfd, opcode::NOT, remove_inverter);
}

} // namespace kxapi::optimizer
