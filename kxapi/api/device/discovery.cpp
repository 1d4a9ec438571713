/*
 * Finds controllers on USB HID, or opens one on a serial port, and sets up a session with each
 * through dev_identify. Both entry points reset the session counter in the device table first, so
 * numbering starts at 1 again. A slot that succeeds is left with its path, an open handle and the
 * descriptor the identify stored.
 */
#include "kxapi/api/device/discovery.h"

#include "kxapi/api/device/ComPortPath.h"
#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/controller_ids.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/identify.h"

namespace kxapi {

namespace {
constexpr int kSerialIdentifyAttempts = 3;
}

void dev_hid_enumerate(kxapi_device_slot* slots, std::int32_t& count, bool renumber)
{
    device_table().sessionCounter = 0;
    std::int32_t const capacity = count;
    std::int32_t accepted = 0;
    HidBus& bus = *platform().hid;
    for (std::string const& path : bus.devicePaths()) {
        std::unique_ptr<HidDevice> device = bus.open(path);
        if (!device)
            continue;
        bool ours = device->vendorId() == kControllerVendorId &&
                    device->productId() == kControllerProductId &&
                    device->manufacturer() == kControllerManufacturer;
        // Skipping drops the unique_ptr, which gives up the device just opened. Only accepted
        // devices use up a slot.
        if (!ours || accepted >= capacity)
            continue;
        kxapi_device_slot& slot = slots[accepted++];
        slot.setPath(path);
        slot.hid = std::move(device);
    }
    for (std::int32_t i = 0; i < accepted; ++i) {
        kxapi_device_slot& slot = slots[i];
        slot.transport = Transport::Hid;
        // The result is ignored on purpose: the identify with New that follows decides whether the
        // slot stays open.
        if (renumber)
            dev_identify(slot, IdentifyMode::Release);
        if (!dev_identify(slot, IdentifyMode::New))
            dev_close(slot);
    }
    count = accepted;
}

void dev_com_open(kxapi_device_slot& slot, std::int32_t& count, unsigned port)
{
    device_table().sessionCounter = 0;
    count = 0;
    slot.transport = Transport::Serial;
    std::string path = ComPortPath::forPort(port);
    slot.serial = platform().serial->open(path);
    if (!slot.serial)
        return;
    slot.setPath(path);
    // Each attempt takes a new session number, so a controller that first answers on the third try
    // holds session 3.
    for (int attempt = 0; attempt < kSerialIdentifyAttempts; ++attempt) {
        if (dev_identify(slot, IdentifyMode::New)) {
            count = 1;
            return;
        }
    }
    // A release that fails changes nothing here: the handle is closed either way and count is
    // still 0.
    dev_identify(slot, IdentifyMode::Release);
    slot.closeHandle();
}

} // namespace kxapi
