#pragma once

#include "kxapi/api/kxapi_error.h"
#include "kxapi/api/library_state.h"

// What the device code uses of the library-wide plumbing: the error codes it sets, the last error
// and the log stream.
namespace kxapi {

namespace device_error {
inline constexpr int unknown = static_cast<int>(api::kxapi_error::unknown);
inline constexpr int device_read = static_cast<int>(api::kxapi_error::device_read);
inline constexpr int device_write = static_cast<int>(api::kxapi_error::device_write);
inline constexpr int term = static_cast<int>(api::kxapi_error::term);
inline constexpr int device_busy = static_cast<int>(api::kxapi_error::device_busy);
inline constexpr int device_use = static_cast<int>(api::kxapi_error::device_use);
} // namespace device_error

// Records a failure of the running call; it also becomes the last error.
inline void set_last_error(int code)
{
    api::fail(static_cast<api::kxapi_error>(code));
}

inline int last_error()
{
    return api::code_of(api::last_error());
}

using api::log_print;

} // namespace kxapi
