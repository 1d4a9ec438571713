#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// The library cannot read kvx files yet; the query answers `file_read`, the code of a kvx file
// that cannot be read.

using namespace kxapi::api;

int kxapi2_device_type_get_from_kvx_file(int32_t*, char const*)
{
    return unavailable(kxapi_error::file_read);
}
