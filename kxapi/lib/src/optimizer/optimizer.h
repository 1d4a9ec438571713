#pragma once

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/kfd/link.h"
#include "kxapi/lib/src/result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kxapi::optimizer {

// Optimisation modes of a compilation.
constexpr std::uint32_t PLAIN = 1;
constexpr std::uint32_t OPTIMISED = 2;

// Turns the ordered tree of levels into the one flat list of commands the machine runs: the Init
// commands, MAIN, the Main commands, each composite behind a JZ. Below OPTIMISED every command and
// every JZ stays; OPTIMISED folds constants, drops disabled composites and dissolves always-enabled
// ones, rewires copies and inverters away, removes dead and duplicate commands and types the nets.
// Every static ends with a net of its own. Fails only on an inconsistent program (`Unknown`) or
// when the net numbers for the statics run out (`Overflow`).
Status optimize(Kfd& kfd, std::uint32_t mode);

// The commands of `kfd` and its nested levels in order, each level behind the JZ of its enable.
std::vector<Block> flatten(Kfd& kfd, std::vector<std::uint32_t> const& path);

// A LET storing `value` through `link`, whose inversion is cleared.
Result<Block> make_let(std::vector<std::uint32_t> comps, std::uint16_t value, Link link);

// Removes block `b` when none of its outputs is bound, then the drivers of its inputs that this
// leaves without readers, and so on upstream.
Status remove_dead(Kfd& kfd, std::size_t b);

// Whether every reader of net `n` reads it inverted or as a bit.
Result<bool> readers_take_bits(Kfd const& kfd, std::uint16_t n);

// Orders the level as its Init commands, a MAIN command, its Main commands. The nets follow the
// blocks, so they must name the level's pins as `Kfd::build_nets` and the editing operations keep them.
Status finish(Kfd& kfd);

// Gives every static of every block a net of its own, numbered above all nets of the level.
Status statics_to_nets(Kfd& kfd);

} // namespace kxapi::optimizer
