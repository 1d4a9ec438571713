#pragma once

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"
#include "tests/kxapi/device/FakeClock.h"
#include "tests/kxapi/device/LogCapture.h"
#include "tests/kxapi/device/emulator/ControllerEmulator.h"
#include "tests/kxapi/device/emulator/EmulatedHidBus.h"

#include <deque>

// A fake clock, a captured log stream and a USB bus of emulated controllers in place of the
// system's, for the device exports linked into a test; `install` puts them in place with a fresh
// device table, `uninstall` restores the system's.
class EmulatedDevices {
protected:
    void install()
    {
        saved = kxapi::platform();
        kxapi::platform() = kxapi::Platform{&clock, &hidBus, saved.serial};
        kxapi::device_table_reset();
        kxapi::api::reset_library(log.stream());
    }

    void uninstall()
    {
        // The table's handles point into the emulators: close them while those still exist.
        kxapi::device_table_reset();
        kxapi::devices_destroy(&kxapi::device_list());
        kxapi::api::reset_library(nullptr);
        kxapi::platform() = saved;
    }

    ControllerEmulator& plug(std::uint16_t deviceType = 0x510, EmulatedHidBus::Identity identity = {})
    {
        ControllerEmulator& device = devices.emplace_back(deviceType);
        hidBus.plug(device, std::move(identity));
        return device;
    }

    kxapi::kxapi_device_slot& slot(std::size_t index) { return kxapi::device_table().slots.at(index); }

    FakeClock clock;
    LogCapture log;
    EmulatedHidBus hidBus{[this] { return clock.elapsedMs(); }};
    std::deque<ControllerEmulator> devices;
    kxapi::Platform saved{};
};
