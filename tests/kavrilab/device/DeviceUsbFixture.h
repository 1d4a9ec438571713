#pragma once

#include "DeviceFrontFiles.h"

#include "device/Device.h"
#include "device/DeviceList.h"

#include "tests/kxapi/device/DeviceTest.h"

#include <cstdint>
#include <memory>
#include <vector>

// The device front over the device exports on the emulated USB bus, with the fake clock.
class DeviceUsb : public DeviceTest {
public:
    // Descriptor offsets of the fields the tests change or read back.
    static constexpr std::size_t kSwId = 24;
    static constexpr std::size_t kSwVersion = 26;
    static constexpr std::size_t kSwFlags = 30;
    static constexpr std::size_t kDataFlags = 60;
    static constexpr std::size_t kHwId = 88;
    static constexpr std::size_t kDeviceType = 100;
    static constexpr std::uint16_t kNoContent = 0x0004;

protected:
    // Lists the controllers of `target` and connects entry `index`.
    static std::unique_ptr<Device> connect(unsigned short target = 11, unsigned index = 0)
    {
        return DeviceList(target).connect(index);
    }

    static std::vector<std::uint8_t> commandsSince(ControllerEmulator const& controller, std::size_t from)
    {
        std::vector<std::uint8_t> codes;
        for (std::size_t i = from; i < controller.commands().size(); ++i)
            codes.push_back(controller.commands()[i].command);
        return codes;
    }

    // Whether the front's cells show what the controller itself holds now.
    static void expectStateOf(ControllerEmulator const& controller, Device const& device)
    {
        EXPECT_EQ(device.hasFirmware(), !(controller.descriptorU16(kSwFlags) & kNoContent));
        EXPECT_EQ(device.hasDiagram(),
                  std::optional<bool>(!(controller.descriptorU16(kDataFlags) & kNoContent)));
    }
};

// Percentages a write reported.
struct DeviceUsbProgress {
    std::vector<int> reports;
    Device::Progress callable()
    {
        return [this](int percent) {
            reports.push_back(percent);
            return true;
        };
    }
};
