#pragma once

#include "kxapi/lib/src/kfd/link.h"
#include "kxapi/lib/src/kfd/net.h"
#include "kxapi/lib/src/kfd/net_table.h"
#include "kxapi/lib/src/result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kxapi {

struct Block;

// One diagram level of the program: its blocks and the nets between their pins. Blocks are named
// by their position in `blocks`; the editing operations keep `nets` naming exactly the pins that
// carry each net number. Operations report an inconsistent net table or a position outside the
// level as `Unknown` instead of going on with it; the two scope queries, which cannot fail on a
// consistent level, throw std::out_of_range for a position outside it.
class Kfd {
public:
    Kfd();
    Kfd(Kfd const&);
    Kfd(Kfd&&) noexcept;
    Kfd& operator=(Kfd const&);
    Kfd& operator=(Kfd&&) noexcept;
    ~Kfd();

    NetTable nets;
    std::vector<Block> blocks;
    // Net-list record of the level's enable command, and the enable condition (always true when
    // nothing drives it).
    std::uint32_t jz_id = 0;
    Link jz_link = NetLink{0, 0, 0, true};
    // Record indices of this composite and its ancestors, innermost first, root last.
    std::vector<std::uint32_t> path_ids;

    // Drops the blocks of group Null and builds `nets` from scratch; `Unknown` when two outputs
    // drive one net number.
    Status build_nets();
    // Brings `nets` up to date after `blocks` was rearranged, as `build_nets` would build them:
    // from[p] is the former position of the block now at p, or PinBinding::NULL_BLOCK for a block
    // new to the level; former blocks left out drop out of the nets. Only the pins of new blocks
    // are read, so `nets` must name exactly the pins of the former blocks, as the editing
    // operations keep it. `Unknown` when two outputs drive one net.
    Status follow_moves(std::vector<std::size_t> const& from);

    // Disconnects output `o` of block `b` and, with it, every input that read its net.
    Status unbind_output(std::size_t b, std::size_t o);
    // Disconnects input `i` of block `b`; a driver left without readers is disconnected too.
    Status unbind_input(std::size_t b, std::size_t i);
    // Disconnects every pin of `b` and marks it deleted (group Null).
    Status remove_block(std::size_t b);
    // Hands the link of input `from_i` of `from_b` (and its place among the net's readers) to
    // input `to_i` of `to_b`.
    Status move_input(std::size_t to_b, std::size_t to_i, std::size_t from_b, std::size_t from_i);
    // Hands the link of output `from_o` of `from_b` (and the net's driver role) to `to_o` of `to_b`.
    Status move_output(std::size_t to_b, std::size_t to_o, std::size_t from_b, std::size_t from_o);
    // Makes the readers of net `gone` read `keep` and disconnects the driver of `gone`.
    Status merge_nets(std::uint16_t keep, std::uint16_t gone);

    // Whether `a` is a DMOV or stands in another scope than `b`.
    bool in_other_scope(std::size_t a, std::size_t b) const;
    // Whether `a` is a DMOV or the composites of `b` do not include the scope of `a`.
    bool is_outside(std::size_t a, std::size_t b) const;
    // Whether a live block at a position from `first` up to (not including) `last` writes
    // register `addr`; `uses_register` also counts a block that reads it.
    bool writes_register(std::size_t first, std::size_t last, std::uint16_t addr) const;
    bool uses_register(std::size_t first, std::size_t last, std::uint16_t addr) const;
    // The compile-time value of input `i` of `b` before its inversion, when it is known.
    Result<std::optional<std::uint16_t>> input_value(std::size_t b, std::size_t i) const;
    // The known value of the net or register that output `o` of `b` writes.
    Result<std::optional<std::uint16_t>> output_value(std::size_t b, std::size_t o) const;
    Status set_output_value(std::size_t b, std::size_t o, std::uint16_t value);

    // Disconnects outputs whose net nobody reads (a block reading only itself counts as nobody).
    Status drop_unread_outputs();
    // Common-subexpression removal: merges each command accepted by `filter` into an earlier
    // command that computes the same thing, where that cannot change what any block reads.
    Status merge_equal_blocks(std::function<bool(Block const&)> const& filter);

    std::string to_string() const;

private:
    Link* input_at(std::size_t b, std::size_t i);
    Link* output_at(std::size_t b, std::size_t o);
    Link const* input_at(std::size_t b, std::size_t i) const;
    Link const* output_at(std::size_t b, std::size_t o) const;
    Status unbind_readers(Net const& net);
    bool touches_register(std::size_t first, std::size_t last, std::uint16_t addr, bool reads) const;
    Status add_pins(std::size_t b);

    Result<bool> can_merge(std::size_t r, std::size_t m) const;
    Status merge_into(std::size_t r, std::size_t m);
    Result<std::vector<std::size_t>> input_drivers(std::size_t b) const;
    Result<std::vector<std::size_t>> output_readers(std::size_t b) const;
};

} // namespace kxapi
