/*
 * Hands out one process-wide set of operating-system interfaces; the implementations are
 * function-local statics, built on first use, so the pointers outlive the call.
 */
#include "kxapi/api/device/Platform.h"

#include "kxapi/api/device/HidapiBus.h"
#include "kxapi/api/device/SystemClock.h"
#include "kxapi/api/device/TermiosSerialBus.h"

namespace kxapi {

Platform Platform::system()
{
    static SystemClock clock;
    static HidapiBus hid;
    static TermiosSerialBus serial;
    return Platform{&clock, &hid, &serial};
}

Platform& platform()
{
    static Platform current = Platform::system();
    return current;
}

} // namespace kxapi
