#include "kxapi/api/device/device_actions.h"
#include "kxapi/api/device/terminal.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// Device actions. Writing firmware and diagrams is not served yet: those exports answer
// `device_enum`, a code the library produces for nothing else.

using namespace kxapi::api;

namespace {

int no_device()
{
    return unavailable(kxapi_error::device_enum);
}

} // namespace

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

int kxapi2_device_term_put(kxapi_device* device, uint8_t const* source, uint32_t* length, int more)
{
    return run_action([&] { return kxapi::device_term_put(device, source, length, more); });
}

int kxapi2_device_term_get(kxapi_device* device, uint8_t* buffer, uint32_t* length)
{
    return run_action([&] { return kxapi::device_term_get(device, buffer, length); });
}

int kxapi2_device_write_firmware(kxapi_device*, char const*, intptr_t, kxapi_progress_fn)
{
    return no_device();
}

int kxapi2_device_write_diagram(kxapi_device*, char const*, intptr_t, kxapi_progress_fn, int)
{
    return no_device();
}

int kxapi2_device_show_diagram(kxapi_device*, char const*)
{
    return no_device();
}

int kxapi2_device_write_all(kxapi_device*, intptr_t, kxapi_progress_fn)
{
    return no_device();
}
