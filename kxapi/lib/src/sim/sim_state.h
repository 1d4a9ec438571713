#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/target/target.h"

#include <array>
#include <cstdint>

namespace kxapi::sim {

constexpr std::size_t NET_COUNT = 4096;

// One simulation: its own copy of the compiled program, the machine's registers, the program
// counters and the value of every net.
struct SimState {
    SimState() = default;
    explicit SimState(target::Target compiled)
        : program(std::move(compiled))
    {
    }

    target::Target program;
    FbdvmRegisters regs{};
    std::uint32_t block_pc = 0; // the block the machine stands at
    std::uint32_t main_pc = 0;  // start of the cycle: the word after MAIN
    std::uint32_t pc = 0;       // the next word to fetch
    std::array<std::uint16_t, NET_COUNT> nets{};
};

} // namespace kxapi::sim
