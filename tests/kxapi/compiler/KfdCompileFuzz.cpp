#include "TemporaryStream.h"

#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/lib/src/compile/compile_entry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kxapi;

// Any bytes as a diagram file, on through the whole compiler: a net list that the reader accepts
// is compiled plain and optimised for its own target and for the simulation target. Each compile
// either succeeds with a program whose ROM image can be taken, or fails with a code and no program.
namespace {

constexpr std::uint32_t SIMULATION_TARGET = 17;

void compileOnce(std::vector<kxapi_net_record> const& records, std::uint32_t target, std::uint32_t mode)
{
    std::vector<std::uint16_t> table(records.size(), 0);
    target::Target* program = nullptr;
    int rom = -1;
    int ram = -1;
    int code = -1;
    bool const ok = kxapi3_trg_compile(records.data(), table.data(), records.size(), target, mode, &program,
                                       &rom, &ram, &code);
    if (ok != (code == 0) || ok != (program != nullptr) || rom < 0 || ram < 0)
        std::abort();
    if (program) {
        std::vector<std::uint8_t> image(1 << 20);
        std::size_t length = image.size();
        (void)kxapi3_trg_get_rom_image(program, image.data(), &length);
        kxapi3_trg_free(program);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    api::reset_library(nullptr);
    std::FILE* const stream =
        size == 0 ? openTemporaryStream() : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!stream)
        return 0;
    std::vector<kxapi_net_record> records;
    std::uint16_t target = 0;
    bool const loaded = api::kfd_read_netlist(records, &target, stream, "fuzz input");
    std::fclose(stream);
    if (!loaded)
        return 0;
    for (std::uint32_t mode : {1u, 2u}) {
        compileOnce(records, target, mode);
        if (target != SIMULATION_TARGET)
            compileOnce(records, SIMULATION_TARGET, mode);
    }
    return 0;
}
