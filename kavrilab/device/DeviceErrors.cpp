#include "device/Device.h"

#include "kxapi/api/kxapi2.h"

#include <QCoreApplication>

// The error mapping of the device front and its exceptions. Codes are compared with what the
// library's code functions answer, never with literal numbers.

namespace {

struct CodeReason {
    int (*code)();
    char const* text;
};

// What the user is told of the library's codes. The library sets "device read" where the
// controller did not answer a command or its line failed, and "device write" where a step of an
// erase or a write got no answer or a wrong one.
CodeReason const kCodeReasons[] = {
    {kxapi2_err_device_read, QT_TRANSLATE_NOOP("Device", "Контроллер не отвечает.")},
    {kxapi2_err_device_write,
     QT_TRANSLATE_NOOP("Device", "Контроллер перестал отвечать или ответил неверно.")},
    {kxapi2_err_device_busy, QT_TRANSLATE_NOOP("Device", "Контроллер занят.")},
    {kxapi2_err_device_use, QT_TRANSLATE_NOOP("Device", "Не удалось установить связь с контроллером.")},
    {kxapi2_err_device_enum, QT_TRANSLATE_NOOP("Device", "Не удалось получить список устройств.")},
    {kxapi2_err_file_read, QT_TRANSLATE_NOOP("Device", "Файл поврежден или не может быть прочитан.")},
    {kxapi2_err_memory, QT_TRANSLATE_NOOP("Device", "Недостаточно оперативной памяти.")},
    {kxapi2_err_target_rom, QT_TRANSLATE_NOOP("Device", "Диаграмма не помещается в память контроллера.")},
    {kxapi2_err_target_ram,
     QT_TRANSLATE_NOOP("Device", "Недостаточно оперативной памяти (RAM) контроллера.")},
};

} // namespace

void Device::checkError(int code)
{
    if (code == kxapi2_err_no_error())
        return;
    if (code == kxapi2_err_device_comp())
        throw ExceptionWrongDeviceType();
    if (code == kxapi2_err_kvx_comp())
        throw ExceptionIncompatibleFirmware();
    if (code == kxapi2_err_memory())
        throw ExceptionMemory(code);
    throw ExceptionDeviceError(code);
}

Device::ExceptionDeviceError::ExceptionDeviceError(int libraryCode)
    : code(libraryCode)
{
}

QString Device::ExceptionDeviceError::reason() const
{
    if (!code)
        return QString();
    for (CodeReason const& known : kCodeReasons) {
        if (*code == known.code())
            return QCoreApplication::translate("Device", known.text);
    }
    return QString();
}

bool Device::ExceptionDeviceError::isFileRead() const
{
    return code == kxapi2_err_file_read();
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

QString Device::ExceptionDeviceChanged::reason() const
{
    return QCoreApplication::translate("Device", "Контроллер отключен, или вместо него подключен другой.");
}
