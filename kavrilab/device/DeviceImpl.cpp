/*
 * Makes connections and runs erases and writes on them. A started operation marks the controller
 * busy, takes the library lock, verifies the controller, calls the library and then refreshes the
 * published state. The connection cell is the shared state: setting it to null is how a controller
 * found missing or replaced is dropped, so callers keep their own `Connection` copy while they use
 * the object.
 */
#include "device/DeviceImpl.h"

#include "device/ConnectedDevice.h"
#include "device/DeviceLibraryLock.h"

#include "kxapi/api/kxapi2.h"

namespace {

// Sets the busy flag of a controller for the duration of one operation, also when it throws.
class DeviceBusyFlag {
public:
    explicit DeviceBusyFlag(bool& flag)
        : flag(flag)
    {
        flag = true;
    }
    ~DeviceBusyFlag() { flag = false; }
    DeviceBusyFlag(DeviceBusyFlag const&) = delete;
    DeviceBusyFlag& operator=(DeviceBusyFlag const&) = delete;

private:
    bool& flag;
};

} // namespace

std::unique_ptr<Device> Device::Impl::connect(RecordMaker const& makeRecord)
{
    DeviceLibraryLock lock;
    Connection device = std::make_shared<ConnectedDevice>();
    Device::checkError(makeRecord(&device->handle));
    if (!device->handle)
        throw Device::ExceptionDeviceError();
    Device::checkError(kxapi2_device_connect(device->handle));
    device->refresh();
    device->rememberIdentity();
    auto impl = std::make_unique<Impl>();
    impl->connected.set(device);
    return std::unique_ptr<Device>(new Device(std::move(impl)));
}

bool Device::Impl::operate(Operation const& op, bool const* stopped)
{
    Connection device = connected.get();
    if (!device || device->busy)
        return false;
    // The flag stops a second operation started from the event loop during progress reports, which
    // the recursive lock would let through on this thread. It refers into `device`, whose local
    // reference keeps it valid after `verify` drops the connection.
    DeviceBusyFlag busy(device->busy);
    DeviceLibraryLock lock;
    if (!verify(*device))
        throw Device::ExceptionDeviceChanged();
    int const code = op(device->handle);
    bool const complete = code == kxapi2_err_no_error() && !(stopped && *stopped);
    if (code != kxapi2_err_no_error()) {
        // The failure told is the operation's own, not that of the question after it.
        if (rereadAfterFailure(*device))
            device->refresh();
        Device::checkError(code);
    }
    // A write stopped at 40 returns no error but is not complete, so the controller is asked first
    // and refreshed only if it answers.
    if (complete || reread(*device))
        device->refresh();
    return complete;
}

bool Device::Impl::rereadAfterFailure(ConnectedDevice& device)
{
    bool alive = false;
    if (kxapi2_device_is_connected(&alive, device.handle) != kxapi2_err_no_error() || !alive) {
        connected.set(nullptr);
        return false;
    }
    return true;
}

bool Device::Impl::reread(ConnectedDevice& device)
{
    bool alive = false;
    Device::checkError(kxapi2_device_is_connected(&alive, device.handle));
    if (!alive)
        connected.set(nullptr);
    return alive;
}

bool Device::Impl::verify(ConnectedDevice& device)
{
    DeviceLibraryLock lock;
    bool alive = false;
    if (device.isOfCurrentListing())
        Device::checkError(kxapi2_device_is_connected(&alive, device.handle));
    if (alive && device.isSameController())
        return true;
    connected.set(nullptr);
    return false;
}
