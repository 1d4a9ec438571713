#pragma once

#include "kxapi/lib/src/kfd/link.h"

#include <cstdint>

namespace kxapi::test {

// A link to net `id`; the cell address and the record that reads it matter only where a test
// names them.
inline Link net(std::uint16_t id, bool inverted = false, std::uint16_t address = 0, std::uint32_t record = 0)
{
    return NetLink{record, address, id, inverted};
}

// A link to the external (register) cell at `address`.
inline Link ext(std::uint16_t address, bool inverted = false)
{
    return ExtLink{0, address, std::nullopt, inverted, false, false};
}

} // namespace kxapi::test
