#pragma once

#include <cstdint>

struct kxapi_device;

// What tells one controller from another in the library's record: its model code and, when the
// model has one, its serial number. Compared before writing, so that a controller put in place of
// the connected one is never written by mistake.
struct ControllerIdentity {
    std::uint16_t model = 0;
    bool hasSerial = false;
    std::int32_t serial = 0;

    // Reads the record as the library holds it now; the caller holds the library lock.
    static ControllerIdentity of(kxapi_device const* record);

    bool operator==(ControllerIdentity const& other) const;
};
