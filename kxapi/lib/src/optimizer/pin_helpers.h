#pragma once

// Small queries on pins and nets shared by the optimizer's steps.

#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/kfd/link.h"
#include "kxapi/lib/src/kfd/net.h"
#include "kxapi/lib/src/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kxapi::optimizer {

// What a pin reads of `value`: inverted, any non-zero value reads 0 and 0 reads 1.
inline std::uint16_t read_through(std::uint16_t value, bool inverted)
{
    return inverted ? static_cast<std::uint16_t>(value == 0) : value;
}

// The compile-time value that input `i` of block `b` reads, inversion applied.
Result<std::optional<std::uint16_t>> known_input(Kfd const& kfd, std::size_t b, std::size_t i);

// The net `n` of the level, or `Unknown` when the table lacks it.
Result<Net*> net_of(Kfd& kfd, std::uint16_t n);
Result<Net const*> net_of(Kfd const& kfd, std::uint16_t n);

// The inputs that read a net, without the entries of disconnected readers.
std::vector<PinBinding> live_readers(Net const& net);

// The register `reg` connected in place of `pin`: the pin keeps its own net-list record, so the
// record still finds its value, and reads or writes with `inverted`.
Link register_in_place_of(Link const& pin, ExtLink reg, bool inverted);

} // namespace kxapi::optimizer
