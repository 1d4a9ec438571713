#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// The library cannot package or load uploaders yet. The uploader exports answer `unknown`, the
// code the library gives when no uploader is loaded ("SW not loaded"); no code of the table
// stands for a missing feature.

using namespace kxapi::api;

namespace {

int no_uploader()
{
    return unavailable(kxapi_error::unknown);
}

} // namespace

int kxapi2_sfx_make(char const*, char const*, char const*, char const*, char const*, int)
{
    return no_uploader();
}

int kxapi2_sfx_extract(int32_t*, char const*, char const** parameters)
{
    clear_output(parameters);
    return no_uploader();
}

int kxapi2_sfx_set_properties(uint32_t const*, uint32_t)
{
    return no_uploader();
}

int kxapi2_sfx_kvx_hash_eq(bool* equal, kxapi_device const*)
{
    clear_output(equal);
    return no_uploader();
}

int kxapi2_sfx_kfd_write(kxapi_device*, intptr_t, kxapi_progress_fn)
{
    return no_uploader();
}
