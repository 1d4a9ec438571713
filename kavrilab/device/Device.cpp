/*
 * Carries out the public calls of a controller connection on top of the device library.
 * Connecting, erasing and writing hand a library call to `Impl`, which takes the library lock and
 * checks the answer; the other library calls here take the lock themselves. The getters copy the
 * connection out of a shared cell and answer a neutral value when it is empty. A write passes its
 * progress callable through the library as an integer, which `progressTrampoline` turns back into
 * a call.
 */
#include "device/Device.h"

#include "device/ConnectedDevice.h"
#include "device/DeviceImpl.h"
#include "device/DeviceLibraryLock.h"
#include "device/DeviceListing.h"
#include "device/ReadUntilAllFit.h"

#include "kxapi/api/kxapi2.h"

#include <QByteArray>

namespace {

// The library's last report of a write; it comes after the write has ended and its answer is
// not heard.
constexpr int kDeviceWriteDone = 100;

// Room for the port numbers of a usual machine; a longer list is asked for again with the room
// the library counted.
constexpr std::uint32_t kUsualComPortCount = 32;

// One write through the library with the caller's progress callable, noting whether the callable
// stopped it: the library reports a stopped write as a success.
bool deviceWrite(Device::Impl& impl, Device::Progress const& progress,
                 std::function<int(kxapi_device*, std::intptr_t)> const& write)
{
    bool stopped = false;
    Device::Progress const watched = [&progress, &stopped](int percent) {
        // No exception may cross the library: an empty callable lets the write go on.
        bool const goOn = !progress || progress(percent);
        // A refusal at 40 sets the flag, and later reports cannot clear it; a refusal first given
        // at 100 leaves it false, so the write still counts as complete.
        stopped = stopped || (!goOn && percent < kDeviceWriteDone);
        return goOn;
    };
    // The library gets the address of `watched`, a local of this function; it stays valid because
    // `operate` calls the write before it returns.
    return impl.operate(
        [&](kxapi_device* handle) { return write(handle, reinterpret_cast<std::intptr_t>(&watched)); },
        &stopped);
}

} // namespace

Device::Device()
    : impl(std::make_unique<Impl>())
{
}

Device::Device(std::unique_ptr<Impl> impl)
    : impl(std::move(impl))
{
}

Device::~Device() = default;

bool Device::isCom(unsigned short targetId)
{
    DeviceLibraryLock lock;
    bool com = false;
    checkError(kxapi2_device_is_com(&com, targetId));
    return com;
}

bool Device::isComAvailable(int port, unsigned short targetId)
{
    // A negative number would turn into a huge port in the cast to unsigned, -1 into 4294967295
    // with 32 bits.
    if (port < 0)
        return false;
    DeviceLibraryLock lock;
    DeviceListing::begin();
    bool available = false;
    checkError(kxapi2_device_com_available(&available, targetId, static_cast<unsigned>(port)));
    return available;
}

std::unique_ptr<Device> Device::connectCom(int port)
{
    if (port < 0)
        throw ExceptionDeviceError();
    // Held over both steps, so no library call of another thread comes between the new listing and
    // the connection; `Impl::connect` takes it again, which the recursive mutex allows.
    DeviceLibraryLock lock;
    DeviceListing::begin();
    std::unique_ptr<Device> device = Impl::connect([port](kxapi_device** record) {
        return kxapi2_device_create_com(record, static_cast<unsigned>(port));
    });
    device->impl->serialPort = port;
    return device;
}

std::optional<int> Device::serialPort() const
{
    return impl->serialPort;
}

QList<int> Device::comPorts()
{
    DeviceLibraryLock lock;
    QList<int> ports;
    for (unsigned const number : readUntilAllFit<unsigned>(kUsualComPortCount, kxapi2_device_com_ports))
        ports.append(static_cast<int>(number));
    return ports;
}

bool Device::isConnected() const
{
    return impl->connected.get() != nullptr;
}

void Device::disconnect()
{
    if (!isConnected())
        return;
    DeviceLibraryLock lock;
    kxapi2_device_disconnect();
}

void Device::disconnectIfConnected()
{
    if (isConnected())
        disconnect();
}

bool Device::eraseFirmware()
{
    return impl->operate(kxapi2_device_erase_firmware);
}

bool Device::eraseDiagram()
{
    return impl->operate(kxapi2_device_erase_diagram);
}

bool Device::writeFirmware(QString const& kvxPath, Progress const& progress)
{
    // The library gets a bare pointer into these bytes, so they stay in a local until the write
    // has returned.
    QByteArray const path = kvxPath.toUtf8();
    return deviceWrite(*impl, progress, [&path](kxapi_device* handle, std::intptr_t user) {
        return kxapi2_device_write_firmware(handle, path.constData(), user, &Device::progressTrampoline);
    });
}

bool Device::writeDiagram(QString const& kfdPath, Progress const& progress, bool optimize)
{
    QByteArray const path = kfdPath.toUtf8();
    return deviceWrite(*impl, progress, [&path, optimize](kxapi_device* handle, std::intptr_t user) {
        return kxapi2_device_write_diagram(handle, path.constData(), user, &Device::progressTrampoline,
                                           optimize ? 1 : 0);
    });
}

bool Device::checkConnection()
{
    Impl::Connection device = impl->connected.get();
    // Progress reports of a write run the event loop, so this poll can arrive inside one on the
    // same thread, where the recursive lock does not hold it back; `busy` does.
    if (device && !device->busy)
        impl->verify(*device);
    return isConnected();
}

void Device::run()
{
    Impl::Connection device = impl->connected.get();
    if (!device)
        return;
    DeviceLibraryLock lock;
    if (!impl->verify(*device))
        throw ExceptionDeviceChanged();
    checkError(kxapi2_device_run(device->handle));
    // The local was declared before `lock` and would outlive it; letting go of it first leaves the
    // cell's reference to be dropped on the next line, while the library is still locked.
    device.reset();
    impl->connected.set(nullptr);
}

bool Device::hasFirmware() const
{
    Impl::Connection device = impl->connected.get();
    return device ? device->hasFirmware.get() : false;
}

bool Device::isFirmwareRegular() const
{
    Impl::Connection device = impl->connected.get();
    return device ? device->firmwareRegular.get() : false;
}

std::optional<bool> Device::hasDiagram() const
{
    Impl::Connection device = impl->connected.get();
    return device ? device->hasDiagram.get() : std::optional<bool>(false);
}

unsigned short Device::firmwareVersion() const
{
    Impl::Connection device = impl->connected.get();
    return device ? device->firmwareVersion.get() : 0;
}

QString Device::firmwareVersionText() const
{
    Impl::Connection device = impl->connected.get();
    return device ? device->firmwareVersionText.get() : QString();
}

QString Device::infoText() const
{
    Impl::Connection device = impl->connected.get();
    return device ? device->infoText.get() : QString();
}

bool Device::canRun() const
{
    // An unknown diagram state counts as present: an empty optional gives true, a known absence
    // gives false.
    return isConnected() && hasFirmware() && hasDiagram().value_or(true);
}

bool Device::canEraseDiagram() const
{
    return isConnected() && isFirmwareRegular() && hasDiagram().value_or(true);
}

bool Device::progressTrampoline(std::intptr_t userValue, std::int32_t percent)
{
    // The value must be the address of a living `Progress`, as `deviceWrite` passes it.
    auto const* progress = reinterpret_cast<Progress const*>(userValue);
    return (*progress)(percent);
}
