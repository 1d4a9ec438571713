#pragma once

#include <cstdint>

namespace kxapi::op {

// Machine values are unsigned 16-bit words; a logical result is 0 or 1.
using word = std::uint16_t;

constexpr word truth(bool b)
{
    return b ? 1 : 0;
}

} // namespace kxapi::op
