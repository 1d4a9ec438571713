/*
 * Keeps the current callback and its value in process globals. Each ProgressScope saves the
 * previous pair and restores it when destroyed, so nested scopes must end in reverse order.
 */
#include "kxapi/api/progress.h"

#include "kxapi/api/library_state.h"

namespace kxapi::api {

namespace {

std::intptr_t progress_value = 0;
kxapi_progress_fn progress_callback = nullptr;

} // namespace

ProgressScope::ProgressScope(std::intptr_t user_value, kxapi_progress_fn callback)
    : outer_value(progress_value)
    , outer_callback(progress_callback)
{
    progress_value = user_value;
    progress_callback = callback;
}

ProgressScope::~ProgressScope()
{
    progress_value = outer_value;
    progress_callback = outer_callback;
}

bool report_progress(int percent)
{
    if (!progress_callback)
        return true;
    bool const go_on = progress_callback(progress_value, percent);
    if (go_on || percent == 100)
        return true;
    // The recorded code is what lets ActionCall::result turn this stop into 0.
    fail(kxapi_error::aborted, "aborted");
    return false;
}

} // namespace kxapi::api
