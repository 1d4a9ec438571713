/*
 * Lets the library talk to emulated controllers as if they were HID devices. open() finds a
 * plugged device by its path and returns a Handle; the handle decodes reports sent to it for the
 * controller, and encodes what the controller presents, spoiling the frame where a fault asks for
 * it. Time comes from the bus's clock on each transfer. Handles refer to the bus and to its device
 * entry, so the bus must outlive them.
 */
#include "tests/kxapi/device/emulator/EmulatedHidBus.h"

#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <algorithm>

namespace {
constexpr int kShortFrameBytes = 100;
}

class EmulatedHidBus::Handle : public kxapi::HidDevice {
public:
    Handle(EmulatedHidBus& bus, Plugged const& plugged)
        : bus(bus)
        , plugged(plugged)
    {
        ++bus.openCount;
    }
    ~Handle() override { --bus.openCount; }
    Handle(Handle const&) = delete;
    Handle& operator=(Handle const&) = delete;

    std::uint16_t vendorId() override { return plugged.identity.vendorId; }
    std::uint16_t productId() override { return plugged.identity.productId; }
    std::string manufacturer() override { return plugged.identity.manufacturer; }

    bool sendFeature(std::uint8_t const* report, std::size_t length) override
    {
        // An unplugged device's handle fails every transfer.
        if (plugged.device->unplugged())
            return false;
        std::optional<EmulatorMessage> message = FrameCodec::fromHidReport(report, length);
        // The USB side takes any report; a damaged one never reaches the controller's logic.
        if (message)
            plugged.device->receive(*message, bus.now());
        // A report with a bad CRC still counts as sent; the host notices only that no new reply
        // comes. A wrong length fails.
        return length == FrameCodec::kHidReportSize;
    }

    int getFeature(std::uint8_t* report, std::size_t length) override
    {
        ControllerEmulator& device = *plugged.device;
        std::optional<EmulatorMessage> message = device.present(bus.now());
        // Returns before any frame fault is taken, so a read that yields nothing does not use one
        // up.
        if (!message)
            return -1;
        auto bytes = FrameCodec::hidReport(*message, device.takeFault(ControllerEmulator::Fault::BadCrc));
        // Overwrites the whole report, CRC included. The seed moves on, so each junk report of a
        // handle uses a new one.
        if (device.takeFault(ControllerEmulator::Fault::Junk))
            FrameCodec::fillWithJunk(bytes.data(), bytes.size(), ++junkSeed);
        int size = device.takeFault(ControllerEmulator::Fault::ShortFrame) ? kShortFrameBytes
                                                                           : static_cast<int>(bytes.size());
        // Only the reported size grows, here to 137 + 61 = 198.
        if (device.takeFault(ControllerEmulator::Fault::LongFrame))
            size += static_cast<int>(ControllerEmulator::kLongFrameExtra);
        // Copies no more than the caller's buffer and the real report hold, whatever size is
        // reported.
        std::copy(bytes.begin(), bytes.begin() + std::min<long>({size, static_cast<long>(length),
                                                                 static_cast<long>(bytes.size())}), report);
        return size;
    }

private:
    EmulatedHidBus& bus;
    Plugged const& plugged;
    std::uint32_t junkSeed = 0;
};

EmulatedHidBus::EmulatedHidBus(std::function<std::uint64_t()> now)
    : now(std::move(now))
{
}

void EmulatedHidBus::plug(ControllerEmulator& device)
{
    plug(device, Identity{});
}

void EmulatedHidBus::plug(ControllerEmulator& device, Identity identity)
{
    // The number is the count before this device is added, so the first is emulated-hid-0. Adding
    // to the end of a deque keeps references to its entries valid, which open handles rely on.
    devices.push_back({&device, std::move(identity), "emulated-hid-" + std::to_string(devices.size())});
}

std::vector<std::string> EmulatedHidBus::devicePaths()
{
    std::vector<std::string> paths;
    for (Plugged const& plugged : devices)
        paths.push_back(plugged.path);
    return paths;
}

std::unique_ptr<kxapi::HidDevice> EmulatedHidBus::open(std::string const& path)
{
    for (Plugged const& plugged : devices) {
        if (plugged.path == path)
            return std::make_unique<Handle>(*this, plugged);
    }
    return nullptr;
}
