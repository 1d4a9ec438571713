#pragma once

#include "kxapi/api/device/HidDevice.h"
#include "kxapi/api/device/SerialLine.h"
#include "kxapi/api/device/descriptor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kxapi {

enum class Transport : std::int32_t {
    Hid = 0,
    Serial = 1,
};

// One entry of the device table: how the device is reached, its open handle (none when closed) and
// the descriptor of its last accepted identify reply.
struct kxapi_device_slot {
    static constexpr std::size_t kPathSize = 256;

    Transport transport = Transport::Hid;
    char path[kPathSize] = {};
    std::unique_ptr<HidDevice> hid;
    std::unique_ptr<SerialLine> serial;
    std::uint8_t descriptor[descriptor::kKeptSize] = {};

    bool isOpen() const { return hid || serial; }
    void closeHandle()
    {
        hid.reset();
        serial.reset();
    }
    // Back to a zeroed slot; an open handle is closed without a word to the device.
    void reset();
    // Keeps as much of the path as fits, zero-terminated.
    void setPath(std::string const& devicePath);
    std::uint16_t sessionId() const;
};

} // namespace kxapi
