#pragma once

namespace kxapi::api {

// The library's error codes; each but `aborted` has an export that returns its value.
enum class kxapi_error : int {
    no_error = 0,
    unknown = 1,
    device_read = 2,
    device_write = 3,
    device_comp = 4,
    file_read = 5,
    file_write = 6,
    aborted = 7, // the progress callback asked to stop; an action reports it as success
    kvx_comp = 8,
    memory = 9,
    sim = 10,
    term = 11,
    device_busy = 12,
    device_enum = 13,
    device_use = 14,
    unknown_target = 15,
    target_rom = 16,
    target_ram = 17,
    kfd_version = 18,
    kxapi3 = 19,
    kvx_kfd_target = 20,
};

inline int code_of(kxapi_error error)
{
    return static_cast<int>(error);
}

} // namespace kxapi::api
