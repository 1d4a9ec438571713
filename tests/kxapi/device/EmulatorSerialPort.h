#pragma once

#include "RedirectedComPorts.h"

#include "kxapi/api/device/Platform.h"
#include "tests/kxapi/device/EmulatorProcess.h"

#include <cstdint>
#include <string>
#include <vector>

// The controller emulator program on its pseudo-terminal, reached by the device library as serial
// port `kPort` with the system's serial code and clock. While the object lives the library runs on
// the system platform with a fresh device table; the one in place before comes back afterwards.
class EmulatorSerialPort {
public:
    static constexpr unsigned kPort = 243;

    explicit EmulatorSerialPort(unsigned deviceType);
    ~EmulatorSerialPort();
    EmulatorSerialPort(EmulatorSerialPort const&) = delete;
    EmulatorSerialPort& operator=(EmulatorSerialPort const&) = delete;

    // False when the emulator program did not start.
    bool started() const { return !process.ptyPath().empty(); }
    EmulatorProcess& emulator() { return process; }

    // The bytes as the emulator's "area" answers write them: two lower-case hex digits each.
    static std::string hex(std::vector<std::uint8_t> const& bytes);

private:
    EmulatorProcess process;
    RedirectedComPorts redirected;
    kxapi::Platform saved{};
};
