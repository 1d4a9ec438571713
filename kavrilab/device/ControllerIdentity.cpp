/*
 * Reads a controller's identity from the library record and compares two such readings field by
 * field.
 */
#include "device/ControllerIdentity.h"

#include "device/Device.h"

#include "kxapi/api/kxapi2.h"

ControllerIdentity ControllerIdentity::of(kxapi_device const* record)
{
    ControllerIdentity identity;
    Device::checkError(kxapi2_device_cui_type(&identity.model, record));
    Device::checkError(kxapi2_device_has_serial(&identity.hasSerial, record));
    // A model without a serial number keeps serial 0, so two readings of it are equal by model
    // alone.
    if (identity.hasSerial)
        Device::checkError(kxapi2_device_serial(&identity.serial, record));
    return identity;
}

bool ControllerIdentity::operator==(ControllerIdentity const& other) const
{
    return model == other.model && hasSerial == other.hasSerial && serial == other.serial;
}
