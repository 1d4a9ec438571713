/*
 * Exposes the device operations as C functions. Most hand a lambda to run_action, whose int
 * becomes the answer; disconnect and is_connected go round it and return fixed codes. The write
 * and show calls also set up a ProgressScope before the action starts.
 */
#include "kxapi/api/device/device_actions.h"
#include "kxapi/api/device/terminal.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/progress.h"
#include "kxapi/api/write/device_write.h"

// Device actions.

using namespace kxapi::api;

int kxapi2_device_connect(kxapi_device* device)
{
    return run_action([&] { return kxapi::device_connect(device); });
}

int kxapi2_device_disconnect(void)
{
    // Closes every open device and, as always, answers 1.
    kxapi::device_disconnect();
    return code_of(kxapi_error::unknown);
}

// The answer arrives only through the pointer; the return code is no_error whether or not the
// device is connected.
int kxapi2_device_is_connected(bool* connected, kxapi_device* device)
{
    *connected = kxapi::device_is_connected(device);
    return code_of(kxapi_error::no_error);
}

int kxapi2_device_erase_firmware(kxapi_device* device)
{
    return run_action([&] { return kxapi::device_erase_firmware(device); });
}

int kxapi2_device_erase_diagram(kxapi_device* device)
{
    return run_action([&] { return kxapi::device_erase_diagram(device); });
}

int kxapi2_device_run(kxapi_device* device)
{
    return run_action([&] { return kxapi::device_run(device); });
}

// *length is input and output: 100 bytes put on an empty stage with more set come back as 28, and
// nothing is sent. A call that sends sets it to 128.
int kxapi2_device_term_put(kxapi_device* device, uint8_t const* source, uint32_t* length, int more)
{
    return run_action([&] { return kxapi::device_term_put(device, source, length, more); });
}

// The buffer must hold 128 bytes even when fewer are expected, because the whole payload is
// copied. Once the size check has passed, *length is 0 on failure.
int kxapi2_device_term_get(kxapi_device* device, uint8_t* buffer, uint32_t* length)
{
    return run_action([&] { return kxapi::device_term_get(device, buffer, length); });
}

int kxapi2_device_write_firmware(kxapi_device* device, char const* kvx_path, intptr_t user_value,
                                 kxapi_progress_fn progress)
{
    // A named local, so it lives until run_action has returned; a temporary would be gone before
    // the write began.
    ProgressScope scope(user_value, progress);
    return run_action([&] { return kxapi::device_write_firmware(device, kvx_path); });
}

int kxapi2_device_write_diagram(kxapi_device* device, char const* kfd_path, intptr_t user_value,
                                kxapi_progress_fn progress, int optimise)
{
    ProgressScope scope(user_value, progress);
    // Any nonzero value turns optimise on.
    return run_action([&] { return kxapi::device_write_diagram(device, kfd_path, optimise != 0); });
}

int kxapi2_device_show_diagram(kxapi_device* device, char const* kfd_path)
{
    // This call takes no callback, so the scope gets a null function and a zero user value.
    ProgressScope scope(0, nullptr);
    return run_action([&] { return kxapi::device_show_diagram(device, kfd_path); });
}

int kxapi2_device_write_all(kxapi_device* device, intptr_t user_value, kxapi_progress_fn progress)
{
    ProgressScope scope(user_value, progress);
    return run_action([&] { return kxapi::device_write_all(device); });
}
