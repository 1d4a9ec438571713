/*
 * Turns a kfd file into a ROM image: load the netlist, compile it for the target the file names,
 * then copy the result out. The present flag and the prefill are not handled here. The length and
 * target are set only on success.
 */
#include "kxapi/api/sfx/rom_image.h"

#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/lib/src/compile/compile_entry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kxapi {

bool rom_image_from_kfd(kxapi_diagram_image& diagram, std::uint32_t capacity, int* target, char const* path,
                        bool optimise)
{
    std::vector<kxapi_net_record> records;
    std::uint16_t diagramTarget = 0;
    if (!api::kfd_load_netlist(records, &diagramTarget, path))
        return false;
    std::vector<std::uint16_t> table(records.size());
    target::Target* program = nullptr;
    int romPercent = 0;
    int ramPercent = 0;
    int code = 0;
    std::string exception;
    if (!kxapi3_trg_compile(records.data(), table.data(), records.size(), diagramTarget, optimise ? 2 : 1,
                            &program, &romPercent, &ramPercent, &code, &exception)) {
        // The program is released on the failure path too, before the error is recorded.
        kxapi3_trg_free(program);
        api::log_compiler_exception(exception);
        api::fail(static_cast<api::kxapi_error>(code));
        return false;
    }
    // Goes in as the room available and comes back as the image's length. A capacity of 4 MiB is
    // cut to the buffer's 2 MiB.
    std::size_t length = std::min<std::size_t>(capacity, diagram.image.size());
    bool const copied = kxapi3_trg_get_rom_image(program, diagram.image.data(), &length);
    kxapi3_trg_free(program);
    if (!copied) {
        api::fail(api::kxapi_error::kxapi3, "\nError in kxapi3_trg_get_rom_image()\n");
        return false;
    }
    diagram.length = static_cast<std::uint32_t>(length);
    *target = diagramTarget;
    return true;
}

} // namespace kxapi
