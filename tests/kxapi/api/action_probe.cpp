/*
 * Passes plain ints from C tests into the C++ run_action; code zero leaves the bool to decide.
 */
#include "action_probe.h"

#include "kxapi/api/library_state.h"

using namespace kxapi::api;

int probe_action(int code, int succeeds)
{
    return run_action([&] {
        if (code != 0)
            fail(static_cast<kxapi_error>(code));
        return succeeds != 0;
    });
}

int probe_last_error(void)
{
    return code_of(last_error());
}
