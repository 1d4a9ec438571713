#pragma once

#include "kxapi/api/kxapi_error.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace kxapi::api {

// Library-wide state shared by every export: the log stream and the last error. Process globals
// without locks; callers never overlap their calls.

// Stores the log stream (null: silent) and clears the last error.
void reset_library(std::FILE* log);

// The code of the last failure since the library was started anew; a success leaves it alone.
kxapi_error last_error();

// One formatted print to the log stream; nothing when there is none.
void log_print(char const* format, ...) __attribute__((format(printf, 1, 2)));

// Records a failure of the running call, which also becomes the last error.
void fail(kxapi_error code);
// The same after printing the failure's message to the log stream.
void fail(kxapi_error code, char const* format, ...) __attribute__((format(printf, 2, 3)));

// The log line of an exception the compile entry caught ("out of memory" or its text); nothing for
// an empty text.
void log_compiler_exception(std::string const& text);

// The span of one action export. The result it reports follows from the failures recorded during
// this call only, so a failure that records no code is never reported as an earlier call's abort.
class ActionCall {
public:
    ActionCall();
    ~ActionCall();
    ActionCall(ActionCall const&) = delete;
    ActionCall& operator=(ActionCall const&) = delete;

    // 0 on success. On failure the code this call recorded, except that a stop asked for by the
    // progress callback reports 0 and a failure that recorded nothing reports `unknown`.
    int result(bool succeeded) const;

private:
    kxapi_error outer;
};

// Runs the body of an action export (a callable returning true on success) and reports its
// result. Nothing escapes into the caller: running out of memory is the `memory` failure and any
// other exception the `unknown` one, each with a log line.
template <class Body>
int run_action(Body&& body) noexcept
{
    ActionCall call;
    bool succeeded = false;
    try {
        succeeded = body();
    } catch (std::bad_alloc const&) {
        fail(kxapi_error::memory, "\nMemory allocation error\n");
    } catch (std::exception const& e) {
        fail(kxapi_error::unknown, "\nUnexpected failure: %s\n", e.what());
    } catch (...) {
        fail(kxapi_error::unknown, "\nUnexpected failure\n");
    }
    return call.result(succeeded);
}

// Runs the body of an export that answers its own code (a callable returning an int) and keeps
// every exception inside the library as run_action does: running out of memory answers `memory`,
// any other exception `unknown`, each with its log line and recorded as the last error.
template <class Body>
int run_guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (std::bad_alloc const&) {
        fail(kxapi_error::memory, "\nMemory allocation error\n");
        return code_of(kxapi_error::memory);
    } catch (std::exception const& e) {
        fail(kxapi_error::unknown, "\nUnexpected failure: %s\n", e.what());
    } catch (...) {
        fail(kxapi_error::unknown, "\nUnexpected failure\n");
    }
    return code_of(kxapi_error::unknown);
}

// Empties an output argument (null pointer, zero, false) when the caller gave one, so that a
// failing export hands back nothing undefined.
template <class T>
void clear_output(T* output)
{
    if (output)
        *output = T{};
}

} // namespace kxapi::api
