#pragma once

#include "kxapi/api/kxapi2.h"

#include <cstdint>

namespace kxapi::api {

// Holds the caller's progress callback and value for the span of one write export; the write
// engine reports through `report_progress` without knowing them.
class ProgressScope {
public:
    ProgressScope(std::intptr_t user_value, kxapi_progress_fn callback);
    ~ProgressScope();
    ProgressScope(ProgressScope const&) = delete;
    ProgressScope& operator=(ProgressScope const&) = delete;

private:
    std::intptr_t outer_value;
    kxapi_progress_fn outer_callback;
};

// Hands `percent` to the caller's callback with its value. False when the caller asks to stop:
// the running call then fails with "aborted" (`aborted`). The answer to the final 100 does not
// count, and without a callback the write goes on.
bool report_progress(int percent);

} // namespace kxapi::api
