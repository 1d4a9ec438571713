#pragma once

#include "kxapi/lib/src/compile/compile_entry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kxapi::test {

// The simulator's own target, which every controller program also runs on.
inline constexpr std::uint32_t SIMULATION_TARGET = 17;

// Everything kxapi3_trg_compile hands back for one net list, with the program freed on scope exit.
struct CompiledProgram {
    bool ok = false;
    int error_code = -1;
    int rom_percent = -1;
    int ram_percent = -1;
    std::vector<std::uint16_t> record_table;
    std::unique_ptr<target::Target, void (*)(target::Target*)> target{nullptr, kxapi3_trg_free};

    std::vector<std::uint8_t> rom_image() const
    {
        std::size_t length = 1 << 20;
        std::vector<std::uint8_t> image(length);
        if (!target || !kxapi3_trg_get_rom_image(target.get(), image.data(), &length))
            return {};
        image.resize(length);
        return image;
    }
};

inline CompiledProgram compile_records(std::vector<kxapi_net_record> const& records,
                                       std::uint32_t target_type, std::uint32_t mode)
{
    CompiledProgram result;
    result.record_table.assign(records.size(), 0xBEEF);
    target::Target* made = nullptr;
    result.ok = kxapi3_trg_compile(records.data(), result.record_table.data(), records.size(), target_type,
                                   mode, &made, &result.rom_percent, &result.ram_percent, &result.error_code);
    result.target.reset(made);
    return result;
}

} // namespace kxapi::test
