/*
 * Gives C callers the uploader operations as plain functions returning an error code. The
 * building, extracting, property and writing calls wrap their work in a lambda for run_action, and
 * its result is the code returned. The hash comparison skips run_action, since its answer travels
 * through an output pointer.
 */
#include "kxapi/api/device/device_record.h"
#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/progress.h"
#include "kxapi/api/write/device_write.h"
#include "kxapi/api/sfx/uploader.h"

#include <cerrno>

using namespace kxapi::api;

int kxapi2_sfx_make(char const* output_path, char const* stub_path, char const* kvx_path,
                    char const* kfd_path, char const* parameters_path, int optimise)
{
    int write_error = 0;
    int const code = run_action([&] {
        return kxapi::sfx_make(output_path, stub_path, kvx_path, kfd_path, parameters_path, optimise != 0,
                               &write_error);
    });
    // Set last, so that nothing the call does on its way out changes it.
    if (write_error != 0)
        errno = write_error;
    return code;
}

int kxapi2_sfx_extract(int32_t* target, char const* uploader_path, char const** parameters)
{
    // Runs before the action. Both outputs are assigned only once sfx_extract has succeeded, so a
    // failed call leaves *target as the caller had it.
    clear_output(parameters);
    return run_action([&] {
        int number = 0;
        char const* text = nullptr;
        if (!kxapi::sfx_extract(uploader_path, &number, &text))
            return false;
        *target = number;
        *parameters = text;
        return true;
    });
}

int kxapi2_sfx_set_properties(uint32_t const values[16], uint32_t count)
{
    return run_action([&] { return kxapi::sfx_set_properties(values, count); });
}

int kxapi2_sfx_kvx_hash_eq(bool* equal, kxapi_device const* device)
{
    *equal = device && kxapi::sfx_kvx_hash_eq(device->bytes + kxapi::descriptor::sw_hash);
    // A null device counts as not equal, not as an error.
    return code_of(kxapi_error::no_error);
}

int kxapi2_sfx_kfd_write(kxapi_device* device, intptr_t user_value, kxapi_progress_fn progress)
{
    // Must stay a named local, so that it lives until run_action has returned.
    ProgressScope scope(user_value, progress);
    return run_action([&] { return kxapi::device_write_uploader_diagram(device); });
}
