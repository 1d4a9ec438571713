/*
 * Exports creating, destroying, renumbering and counting of device lists, and gives the library
 * state its hook for resetting the device table. The list calls pass straight to the device code;
 * the count is read from the list itself.
 */
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device_state.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

using namespace kxapi::api;

namespace kxapi::api {

void reset_device_state()
{
    kxapi::device_table_reset();
}

} // namespace kxapi::api

int kxapi2_devices_create(kxapi_device_list** list, int target)
{
    return run_action([&] { return kxapi::devices_create(list, target); });
}

void kxapi2_devices_destroy(kxapi_device_list* list)
{
    kxapi::devices_destroy(list);
}

int kxapi2_devices_renum(void)
{
    // Nothing that devices_renum may report is looked at: when it returns normally, the answer is
    // no_error.
    return run_guarded([] {
        kxapi::devices_renum();
        return code_of(kxapi_error::no_error);
    });
}

int kxapi2_device_count(int32_t* count, kxapi_device_list const* list)
{
    // Like destroy, the count takes no list as the empty one.
    *count = list ? list->count : 0;
    return code_of(kxapi_error::no_error);
}
