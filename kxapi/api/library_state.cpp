/*
 * Holds the log stream and two error codes: one lasts until the next reset, the other belongs to
 * the running action. Failures set both, and ActionCall opens, closes and evaluates the second.
 */
#include "kxapi/api/library_state.h"

#include <cstdarg>

namespace kxapi::api {

namespace {

std::FILE* log_stream = nullptr;
kxapi_error last = kxapi_error::no_error;
// What the running action has recorded so far.
kxapi_error call_code = kxapi_error::no_error;

void vlog(char const* format, std::va_list args)
{
    if (log_stream)
        std::vfprintf(log_stream, format, args);
}

} // namespace

void reset_library(std::FILE* log)
{
    log_stream = log;
    last = kxapi_error::no_error;
}

kxapi_error last_error()
{
    return last;
}

void log_print(char const* format, ...)
{
    std::va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void fail(kxapi_error code)
{
    last = code;
    call_code = code;
}

void fail(kxapi_error code, char const* format, ...)
{
    std::va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
    fail(code);
}

void log_compiler_exception(std::string const& text)
{
    if (!text.empty())
        log_print("\nCompiler failure: %s\n", text.c_str());
}

ActionCall::ActionCall()
    : outer(call_code)
{
    // Starts clean so that result() sees only this call's failures; the enclosing call's code
    // waits in outer.
    call_code = kxapi_error::no_error;
}

ActionCall::~ActionCall()
{
    // What a nested action recorded is part of the enclosing call's outcome too.
    if (call_code == kxapi_error::no_error)
        call_code = outer;
}

int ActionCall::result(bool succeeded) const
{
    // An abort counts as success here, although last_error() still returns it.
    if (succeeded || call_code == kxapi_error::aborted)
        return code_of(kxapi_error::no_error);
    // Without this, a failed body that recorded no code would return 0 and look successful.
    if (call_code == kxapi_error::no_error)
        return code_of(kxapi_error::unknown);
    return code_of(call_code);
}

} // namespace kxapi::api
