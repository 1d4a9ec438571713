/*
 * Resets the library state with the given log stream, then the device state, and returns the
 * no_error code.
 */
#include "kxapi/api/device_state.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

using namespace kxapi::api;

int kxapi2_init(FILE* log)
{
    reset_library(log);
    reset_device_state();
    return code_of(kxapi_error::no_error);
}
