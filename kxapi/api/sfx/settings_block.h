#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kxapi {

// The register settings an uploader writes in front of the diagram, as the target lays out its
// data area: one 4-byte entry {address | 0x8000, value} per non-zero value, value k going to the
// target's parameter register base + k; plain for byte targets, and for word targets filled up to
// a multiple of three entries and packed three bytes to a 32-bit cell.
std::vector<std::uint8_t> settings_block(std::uint32_t const* values, std::size_t count, int target);

} // namespace kxapi
