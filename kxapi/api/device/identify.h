#pragma once

#include "kxapi/api/device/device_slot.h"

namespace kxapi {

// What an identify asks of the device's session (the session word of the request).
enum class IdentifyMode {
    New,     // take the next session number of this discovery
    Release, // hold no session (before closing)
    Check,   // confirm that the device still holds the slot's session
    Keep,    // no session change
};

// Identify: on a data reply whose descriptor is accepted, the slot keeps the descriptor.
bool dev_identify(kxapi_device_slot& slot, IdentifyMode mode);

// Takes the descriptor in the transfer frame's payload into the slot when its CRC is right, or,
// for the old serial-port models, whatever its CRC.
bool dev_accept_descriptor(kxapi_device_slot& slot);

} // namespace kxapi
