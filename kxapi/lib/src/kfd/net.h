#pragma once

#include "kxapi/lib/src/opcodes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kxapi {

// A pin of block `block_idx` of the current level (input or output `link_idx`, by context), or
// Null.
struct PinBinding {
    static constexpr std::size_t NULL_BLOCK = std::numeric_limits<std::size_t>::max();

    std::size_t block_idx = NULL_BLOCK;
    std::size_t link_idx = 0;

    static PinBinding null() { return {}; }
    bool is_null() const { return block_idx == NULL_BLOCK; }

    bool operator==(PinBinding const& o) const { return block_idx == o.block_idx && link_idx == o.link_idx; }
    bool operator!=(PinBinding const& o) const { return !(*this == o); }

    std::string to_string() const;
};

// Which output drives a net and which inputs read it.
struct Net {
    PinBinding src;
    std::vector<PinBinding> dst;
    std::uint16_t addr = 0;
    std::optional<std::uint16_t> val;
    bool immut = false;
    val_t val_type = val_t::Auto;

    static Net driven_by(PinBinding output);
    static Net read_by(PinBinding input);

    std::string to_string() const;
};

} // namespace kxapi
