/*
 * Puts the library on the system platform with a serial port redirected to the emulator's
 * pseudo-terminal, and undoes this at the end.
 */
#include "tests/kxapi/device/EmulatorSerialPort.h"

#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"

EmulatorSerialPort::EmulatorSerialPort(unsigned deviceType)
    : process(deviceType)
    , redirected({{kPort, process.ptyPath()}})
{
    saved = kxapi::platform();
    kxapi::platform() = kxapi::Platform::system();
    kxapi::device_table_reset();
    kxapi::api::reset_library(nullptr);
}

EmulatorSerialPort::~EmulatorSerialPort()
{
    // The table is reset first, while the platform its handles were opened on is still in place
    // and the emulator still runs.
    kxapi::device_table_reset();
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
