#include "device/Device.h"

#include "kxapi/api/kxapi2.h"

// The error mapping of the device front and its exceptions. Codes are compared with what the
// library's code functions answer, never with literal numbers.

void Device::checkError(int code)
{
    if (code == kxapi2_err_no_error())
        return;
    if (code == kxapi2_err_device_comp())
        throw ExceptionWrongDeviceType();
    if (code == kxapi2_err_kvx_comp())
        throw ExceptionIncompatibleFirmware();
    if (code == kxapi2_err_memory())
        throw ExceptionMemory();
    throw ExceptionDeviceError();
}

char const* Device::ExceptionDeviceError::what() const noexcept
{
    return "unknown device error";
}

char const* Device::ExceptionMemory::what() const noexcept
{
    return "device memory";
}

char const* Device::ExceptionWrongDeviceType::what() const noexcept
{
    return "the firmware is for another device type";
}

char const* Device::ExceptionIncompatibleFirmware::what() const noexcept
{
    return "the firmware is incompatible with current application version";
}

char const* Device::ExceptionDeviceChanged::what() const noexcept
{
    return "the connected controller is gone or was replaced by another one";
}
