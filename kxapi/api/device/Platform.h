#pragma once

#include "kxapi/api/device/Clock.h"
#include "kxapi/api/device/HidBus.h"
#include "kxapi/api/device/SerialBus.h"

namespace kxapi {

// What the device code uses of the operating system. Like the rest of the library's state it is
// process-wide and unlocked; tests put a fake clock and an emulated bus in its place.
struct Platform {
    Clock* clock;
    HidBus* hid;
    SerialBus* serial;

    // The Linux implementations: the system clock, hidapi and termios.
    static Platform system();
};

// The platform in use; the system's until someone assigns another.
Platform& platform();

} // namespace kxapi
