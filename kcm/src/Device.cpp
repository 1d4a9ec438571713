/*
 * Opens the controller and carries every request to it over the terminal channel. The constructor
 * tries to connect and leaves the record null on failure, which openInterface() turns into an
 * empty pointer, so callers only ever hold a connected device. Requests are built elsewhere as
 * blocks of kRequestSize bytes and all go out through putTerminal(), whose length argument works
 * in both directions.
 */
#include "Device.h"

#include "TerminalRequests.h"

#include "kxapi/api/kxapi2.h"

#include <cassert>

namespace {

constexpr int kBusInterfaceTarget = 13;
constexpr uint16_t kBusInterfaceType = 0x200;
// Free space before the first filter request; a request is queued while it and one more fit.
constexpr quint32 kFilterBatchStart = 54;
constexpr quint32 kRoomForTwoRequests = 53;

bool deviceCallSucceeded(int code)
{
    return code == kxapi2_err_no_error();
}

// The open sequence: exactly one controller of the bus interface's target, of the right type,
// connected. Null when any step fails; the list is always released.
kxapi_device* openBusInterfaceRecord()
{
    kxapi_device_list* list = nullptr;
    if (!deviceCallSucceeded(kxapi2_devices_create(&list, kBusInterfaceTarget)))
        return nullptr;
    kxapi_device* record = nullptr;
    int32_t count = 0;
    // Each step runs only if the one before succeeded. With two controllers listed none is opened,
    // since nothing here could choose between them.
    if (deviceCallSucceeded(kxapi2_device_count(&count, list)) && count == 1 &&
        deviceCallSucceeded(kxapi2_device_create(&record, list, 0))) {
        uint16_t type = 0;
        // The type is checked before connecting, so a device of another type is never connected.
        bool usable = deviceCallSucceeded(kxapi2_device_cui_type(&type, record)) &&
                      type == kBusInterfaceType && deviceCallSucceeded(kxapi2_device_connect(record));
        if (!usable) {
            kxapi2_device_destroy(record);
            // Null is how the caller learns of the failure, and it must not receive the destroyed
            // record.
            record = nullptr;
        }
    }
    kxapi2_devices_destroy(list);
    return record;
}

} // namespace

struct Device::Impl {
    kxapi_device* kx = nullptr;
};

std::unique_ptr<Device> Device::openInterface()
{
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Device> device(new Device);
    if (!device->impl->kx)
        return nullptr;
    return device;
}

Device::Device()
    : impl(std::make_unique<Impl>())
{
    impl->kx = openBusInterfaceRecord();
}

Device::~Device()
{
    if (!impl)
        return;
    kxapi2_device_disconnect();
    kxapi2_device_destroy(impl->kx);
}

bool Device::setBusMode(quint32 mode, bool option, quint8 enable, bool lin)
{
    auto request = TerminalRequests::busMode(mode, option, enable, lin);
    quint32 length = TerminalRequests::kRequestSize;
    return putTerminal(request.data(), &length, false);
}

bool Device::setBusFilters(std::vector<quint32> const& filters)
{
    // The clear request leads, so the new list replaces the old one; an empty list sends the clear
    // request alone.
    std::vector<TerminalRequests::Request> requests{TerminalRequests::clearFilters()};
    for (std::size_t k = 0; k < filters.size(); ++k)
        requests.push_back(TerminalRequests::addFilter(static_cast<quint32>(k), filters[k]));
    quint32 freeSpace = kFilterBatchStart;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The first request starts from 54, which is above 53, so it is held back if others
        // follow. If the library then reports 40 bytes free, the next request closes the batch.
        // The last request never asks to wait, so nothing stays queued.
        bool more = i + 1 < requests.size() && freeSpace > kRoomForTwoRequests;
        quint32 length = TerminalRequests::kRequestSize;
        if (!putTerminal(requests[i].data(), &length, more))
            return false;
        // The call has overwritten the length with the space left, which decides about the next
        // request.
        freeSpace = length;
    }
    return true;
}

bool Device::sendFrame(Frame const& frame)
{
    auto request = TerminalRequests::frame(frame);
    quint32 length = TerminalRequests::kRequestSize;
    return putTerminal(request.data(), &length, false);
}

bool Device::getTerminal(void* buffer, quint32* length)
{
    assert(impl->kx);
    return deviceCallSucceeded(kxapi2_device_term_get(impl->kx, static_cast<uint8_t*>(buffer), length));
}

// On entry `length` is the size of the request, on return the free space; `more` tells the library
// that another request will join this one.
bool Device::putTerminal(void const* request, quint32* length, bool more)
{
    assert(impl->kx);
    return deviceCallSucceeded(
        kxapi2_device_term_put(impl->kx, static_cast<uint8_t const*>(request), length, more ? 1 : 0));
}
