#include "tests/kxapi/device/EmulatorSerialPort.h"

#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"

#include <cstdlib>

namespace {
char const* const kPortVariable = "KXAPI_COM243";
} // namespace

EmulatorSerialPort::EmulatorSerialPort(unsigned deviceType)
    : process(deviceType)
{
    if (started())
        setenv(kPortVariable, process.ptyPath().c_str(), 1);
    saved = kxapi::platform();
    kxapi::platform() = kxapi::Platform::system();
    kxapi::device_table_reset();
    kxapi::api::reset_library(nullptr);
}

EmulatorSerialPort::~EmulatorSerialPort()
{
    kxapi::device_table_reset();
    unsetenv(kPortVariable);
    kxapi::platform() = saved;
}

std::string EmulatorSerialPort::hex(std::vector<std::uint8_t> const& bytes)
{
    static char const digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}
