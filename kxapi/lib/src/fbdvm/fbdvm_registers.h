#pragma once

#include <cstddef>
#include <cstdint>

namespace kxapi {

// Argument and value registers of the machine; no block has more frame positions (DOM16 has 19).
constexpr std::size_t FBDVM_ARG_REGS_COUNT = 20;

// status bits
constexpr std::uint8_t FBDVM_STATUS_CYCLE_DONE = 0x01;
constexpr std::uint8_t FBDVM_STATUS_ERROR = 0x02;
// flags bits
constexpr std::uint8_t FBDVM_FLAG_SINGLE_BLOCK = 0x01;

struct FbdvmRange {
    std::uint8_t count;
    std::uint8_t from;
};

// Which frame positions the machine writes to the nets after an operation (out) and reads from
// them before it (imp). Both counts are consumed while the block runs.
struct FbdvmRanges {
    FbdvmRange out;
    FbdvmRange imp;
};

struct FbdvmRegisters {
    std::uint32_t func_id;
    FbdvmRanges ranges;
    std::uint16_t func;
    std::uint16_t addr[FBDVM_ARG_REGS_COUNT];
    std::uint16_t data[FBDVM_ARG_REGS_COUNT];
    std::uint16_t ticks;
    std::uint16_t clock;
    std::uint16_t debug_clock;
    std::uint8_t status;
    std::uint8_t flags;
};

} // namespace kxapi
