/*
 * Hands the library's error codes to callers as plain C functions, so that a caller compares
 * against a function's result instead of a number of its own. Each function passes the kxapi_error
 * value that its name ends in through code_of, takes no argument and keeps no state.
 */
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/kxapi_error.h"

using kxapi::api::code_of;
using kxapi::api::kxapi_error;

// kxapi2_init returns this same value when it is done.
int kxapi2_err_no_error(void)
{
    return code_of(kxapi_error::no_error);
}

int kxapi2_err_unknown(void)
{
    return code_of(kxapi_error::unknown);
}

int kxapi2_err_device_read(void)
{
    return code_of(kxapi_error::device_read);
}

int kxapi2_err_device_write(void)
{
    return code_of(kxapi_error::device_write);
}

int kxapi2_err_device_comp(void)
{
    return code_of(kxapi_error::device_comp);
}

// The diagram loader records this code for a file it can't open and also for one whose contents
// don't decode.
int kxapi2_err_file_read(void)
{
    return code_of(kxapi_error::file_read);
}

int kxapi2_err_file_write(void)
{
    return code_of(kxapi_error::file_write);
}

int kxapi2_err_kvx_comp(void)
{
    return code_of(kxapi_error::kvx_comp);
}

int kxapi2_err_memory(void)
{
    return code_of(kxapi_error::memory);
}

int kxapi2_err_sim(void)
{
    return code_of(kxapi_error::sim);
}

int kxapi2_err_term(void)
{
    return code_of(kxapi_error::term);
}

int kxapi2_err_device_busy(void)
{
    return code_of(kxapi_error::device_busy);
}

int kxapi2_err_device_enum(void)
{
    return code_of(kxapi_error::device_enum);
}

int kxapi2_err_device_use(void)
{
    return code_of(kxapi_error::device_use);
}

int kxapi2_err_unknown_target(void)
{
    return code_of(kxapi_error::unknown_target);
}

int kxapi2_err_target_rom(void)
{
    return code_of(kxapi_error::target_rom);
}

int kxapi2_err_target_ram(void)
{
    return code_of(kxapi_error::target_ram);
}

// Recorded when a diagram's version was read but is not the supported one.
int kxapi2_err_kfd_version(void)
{
    return code_of(kxapi_error::kfd_version);
}

int kxapi2_err_kxapi3(void)
{
    return code_of(kxapi_error::kxapi3);
}

int kxapi2_err_kvx_kfd_target(void)
{
    return code_of(kxapi_error::kvx_kfd_target);
}
