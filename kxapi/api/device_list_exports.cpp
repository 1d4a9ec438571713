#include "kxapi/api/device_state.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// The library has no device transport yet, so no controller can be found or reached. The device
// exports answer `device_enum`, a code the library produces for nothing else, so that this answer
// is never mistaken for the failure of a real controller.

using namespace kxapi::api;

namespace kxapi::api {

void reset_device_state()
{
    // No device table exists while no device can be opened.
}

} // namespace kxapi::api

int kxapi2_devices_create(kxapi_device_list** list, int)
{
    clear_output(list);
    return unavailable(kxapi_error::device_enum);
}

void kxapi2_devices_destroy(kxapi_device_list*)
{
    // No list is ever handed out, so there is nothing to free.
}

int kxapi2_devices_renum(void)
{
    return unavailable(kxapi_error::device_enum);
}

int kxapi2_device_count(int32_t* count, kxapi_device_list const*)
{
    clear_output(count);
    return unavailable(kxapi_error::device_enum);
}
