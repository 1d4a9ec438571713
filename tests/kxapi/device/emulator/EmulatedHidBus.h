#pragma once

#include "kxapi/api/device/HidBus.h"
#include "kxapi/api/device/controller_ids.h"
#include "tests/kxapi/device/emulator/ControllerEmulator.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// A USB bus of emulated controllers behind the library's HID layer, in-process. Devices keep the
// order in which they were plugged in. The bus counts the handles that are open, so tests can see
// that a device the library does not want is closed again.
class EmulatedHidBus : public kxapi::HidBus {
public:
    struct Identity {
        std::uint16_t vendorId = kxapi::kControllerVendorId;
        std::uint16_t productId = kxapi::kControllerProductId;
        std::string manufacturer = kxapi::kControllerManufacturer;
    };

    // `now` gives the emulated time in milliseconds (the tests' fake clock).
    explicit EmulatedHidBus(std::function<std::uint64_t()> now);

    // Plugs a device in under the path "emulated-hid-<n>"; the bus does not own it.
    void plug(ControllerEmulator& device);
    void plug(ControllerEmulator& device, Identity identity);

    int openHandles() const { return openCount; }
    std::string const& pathOf(std::size_t index) const { return devices.at(index).path; }

    std::vector<std::string> devicePaths() override;
    std::unique_ptr<kxapi::HidDevice> open(std::string const& path) override;

private:
    struct Plugged {
        ControllerEmulator* device;
        Identity identity;
        std::string path;
    };
    class Handle;

    std::function<std::uint64_t()> now;
    std::deque<Plugged> devices;
    int openCount = 0;
};
