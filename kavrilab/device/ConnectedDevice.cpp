/*
 * Copies what the device library's record says about a controller into change-tracking cells, and
 * keeps two marks, the listing number and the identity, by which a later operation tells whether
 * the record still stands for the connected controller. Each library call on the record runs under
 * a lock held to the end of its method.
 */
#include "device/ConnectedDevice.h"

#include "device/DeviceLibraryLock.h"
#include "device/DeviceListing.h"
#include "device/LibraryText.h"

#include "kxapi/api/kxapi2.h"

Device::Impl::ConnectedDevice::ConnectedDevice()
    : listing(DeviceListing::current())
{
}

Device::Impl::ConnectedDevice::~ConnectedDevice()
{
    DeviceLibraryLock lock;
    kxapi2_device_destroy(handle);
}

void Device::Impl::ConnectedDevice::refresh()
{
    DeviceLibraryLock lock;
    bool present = false;
    Device::checkError(kxapi2_device_has_firmware(&present, handle));
    hasFirmware.set(present);

    bool special = false;
    Device::checkError(kxapi2_device_firmware_is_special(&special, handle));
    firmwareRegular.set(!special);

    // Whether a diagram is present is asked only where a diagram area is available. An empty
    // optional means there is no such area; false means the area holds no diagram.
    bool diagramArea = false;
    Device::checkError(kxapi2_device_has_diagram_available(&diagramArea, handle));
    if (diagramArea) {
        bool diagram = false;
        Device::checkError(kxapi2_device_has_diagram(&diagram, handle));
        hasDiagram.set(diagram);
    } else {
        hasDiagram.set(std::nullopt);
    }

    // Without firmware the version becomes 0 and the text null, so nothing from an earlier reading
    // lingers. Major 4 and minor 2 give "v.4.2".
    unsigned short version = 0;
    QString versionText;
    if (hasFirmware.get()) {
        kxapi_firmware_version v{};
        Device::checkError(kxapi2_device_firmware_version(&v, handle));
        version = v.raw;
        versionText = QStringLiteral("v.%1.%2").arg(v.major).arg(v.minor);
    }
    firmwareVersion.set(version);
    firmwareVersionText.set(versionText);

    infoText.set(libraryText(handle, kxapi2_device_info_length, kxapi2_device_info_text));
}

void Device::Impl::ConnectedDevice::rememberIdentity()
{
    DeviceLibraryLock lock;
    identity = ControllerIdentity::of(handle);
}

bool Device::Impl::ConnectedDevice::isOfCurrentListing() const
{
    return listing == DeviceListing::current();
}

bool Device::Impl::ConnectedDevice::isSameController() const
{
    DeviceLibraryLock lock;
    return ControllerIdentity::of(handle) == identity;
}
