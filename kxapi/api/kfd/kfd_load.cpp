/*
 * Turns a diagram file into net records in steps: version, model, net list. Each step that fails
 * reports its own error through fail and ends the load. The path version opens the file and hands
 * the stream to the stream version, which does the rest.
 */
#include "kxapi/api/kfd/kfd_load.h"

#include "kxapi/api/kfd/kfd_reader.h"
#include "kxapi/api/kfd/netlist_builder.h"
#include "kxapi/api/input_file.h"
#include "kxapi/api/library_state.h"

namespace kxapi::api {

bool kfd_load_netlist(std::vector<kxapi_net_record>& records, std::uint16_t* target, char const* path)
{
    // Closes the file on every return, so the stream version leaves its stream open for its owner.
    InputFile const file = open_input_file(path);
    if (!file) {
        fail(kxapi_error::file_read, "\nFile open fail:\n%s\n", path ? path : "");
        return false;
    }
    return kfd_read_netlist(records, target, file.get(), path ? path : "");
}

bool kfd_read_netlist(std::vector<kxapi_net_record>& records, std::uint16_t* target, std::FILE* stream,
                      char const* path)
{
    std::int32_t version = 0;
    if (!kfd_read_version(version, stream)) {
        fail(kxapi_error::file_read, "\nCan't read KFD file version\n");
        return false;
    }
    // Checked before the model is read, so that another format is reported as a version error and
    // not as a damaged file.
    if (version != KFD_READ_VERSION) {
        fail(kxapi_error::kfd_version, "\nUnsupported KFD file version: %d\n", version);
        return false;
    }
    auto const model = kfd_model_read(stream);
    if (!model) {
        fail(kxapi_error::file_read, "\nCan't read file data:\n%s\n", path);
        return false;
    }
    // Built aside and moved out only after the last step that can fail, which leaves the caller's
    // records untouched on failure.
    std::vector<kxapi_net_record> built;
    if (!kfd_build_netlist(built, *model)) {
        fail(kxapi_error::file_read, "\nFailed to read net list from file:\n%s\n", path);
        return false;
    }
    records = std::move(built);
    if (target)
        *target = model->header.front();
    return true;
}

} // namespace kxapi::api
