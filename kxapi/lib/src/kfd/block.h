#pragma once

#include "kxapi/lib/src/boxed.h"
#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/kfd/link.h"
#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxapi {

// The section of the program a block is placed in. Null marks a deleted block: every pass skips
// it and the next net rebuild drops it.
enum class BlockGroup : std::uint8_t {
    Init = 0,
    ExtInputs = 1,
    CompInputs = 2,
    Main = 3,
    CompOutputs = 4,
    ExtOutputs = 5,
    DMovesPairs = 6,
    Null = 7,
};

std::string_view group_name(BlockGroup group);

// A machine command, or a composite holding a nested level.
struct Block {
    // Present exactly for a composite. Held on the heap: most blocks are commands, and a nested
    // level inline would more than double the size of every block that the passes move.
    Boxed<Kfd> kfd;
    std::uint32_t id = 0;                // net-list record of the command or composite
    std::vector<std::uint32_t> comps{0}; // enclosing composites, innermost first
    Boxed<Block> cycle_move;             // a DMOV's paired CycleMove command
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t order = 0;
    std::vector<Link> inputs;
    std::vector<Link> statics;
    std::vector<Link> outputs;
    std::vector<val_t> input_types;
    std::vector<val_t> static_types;
    std::vector<val_t> output_types;
    std::uint16_t tag = 0;
    std::optional<Opcode> opcode; // absent for a composite
    bool foldable = false;
    bool auto_typed = false;
    BlockGroup group = BlockGroup::Main;
    val_t val_type = val_t::Auto;

    // The template of `op` with every link unconnected; `Parsing` above 54.
    static Result<Block> from_opcode(Opcode op);
    // An empty composite.
    static Block new_composite();

    bool is_command() const { return opcode.has_value(); }
    bool is_composite() const { return kfd.has_value(); }
    bool is_let() const { return opcode == opcode::LET; }
    bool is_jz() const { return opcode == opcode::JZ; }
    bool is_dmov() const { return opcode == opcode::DMOV; }
    bool is_dmoves_pair() const { return group == BlockGroup::DMovesPairs; }
    bool is_null() const { return group == BlockGroup::Null; }
    bool is_root_level() const { return comps.size() < 2; }

    // The innermost enclosing composite (`comps[0]`).
    std::uint32_t innermost() const { return comps.empty() ? 0 : comps[0]; }
    // The level a block belongs to: its innermost composite, except for an enable (JZ) of a
    // nested composite, which belongs to the surrounding level.
    std::uint32_t scope() const;
    bool in_composite(std::uint32_t composite) const;

    // The machine's program words of this block. A block that is neither a command nor a
    // composite, or a JZ or LET without its links, is `Unknown`.
    Result<std::vector<std::uint16_t>> to_words() const;
    std::size_t word_count() const;

    // Whether both are commands computing the same thing: same opcode and inputs, and outputs
    // that agree position by position over the shorter list.
    bool same_command(Block const& other) const;
    // Hash over the opcode and the inputs, matching `same_command`; only for commands.
    std::size_t command_hash() const;

    std::string to_string() const;
};

// Asks the cache for the pin lists of the block some steps after `b`. The passes walk a level in
// block order, but once a large level has been reordered its pin lists lie all over the heap, and
// waiting for each in turn makes the walk grow faster than the level.
inline void prefetch_links_ahead(std::vector<Block> const& blocks, std::size_t b)
{
    constexpr std::size_t AHEAD = 8;
    if (b + AHEAD < blocks.size()) {
        Block const& ahead = blocks[b + AHEAD];
        __builtin_prefetch(ahead.inputs.data());
        __builtin_prefetch(ahead.statics.data());
        __builtin_prefetch(ahead.outputs.data());
    }
}

} // namespace kxapi
