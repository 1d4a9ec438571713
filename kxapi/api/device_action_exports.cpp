#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// Without a device transport no controller can be reached; the device actions answer
// `device_enum` (see device_list_exports.cpp).

using namespace kxapi::api;

namespace {

int no_device()
{
    return unavailable(kxapi_error::device_enum);
}

} // namespace

int kxapi2_device_connect(kxapi_device*)
{
    return no_device();
}

int kxapi2_device_disconnect(void)
{
    // Closes every open device (none can be open) and, as always, answers 1.
    return code_of(kxapi_error::unknown);
}

int kxapi2_device_is_connected(bool* connected, kxapi_device*)
{
    clear_output(connected);
    return no_device();
}

int kxapi2_device_erase_firmware(kxapi_device*)
{
    return no_device();
}

int kxapi2_device_erase_diagram(kxapi_device*)
{
    return no_device();
}

int kxapi2_device_run(kxapi_device*)
{
    return no_device();
}

int kxapi2_device_term_put(kxapi_device*, uint8_t const*, uint32_t*, int)
{
    return no_device();
}

int kxapi2_device_term_get(kxapi_device*, uint8_t*, uint32_t*)
{
    return no_device();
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
