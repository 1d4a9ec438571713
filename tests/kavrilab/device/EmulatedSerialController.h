#pragma once

#include "RedirectedComPorts.h"

#include "tests/kxapi/device/EmulatorProcess.h"

#include <string>

// The controller emulator program on its own pseudo-terminal, reachable as serial port `port`
// through the library's KXAPI_COM<n> mapping for as long as the object lives.
class EmulatedSerialController {
public:
    EmulatedSerialController(int port, unsigned deviceType = 0x510);
    EmulatedSerialController(EmulatedSerialController const&) = delete;
    EmulatedSerialController& operator=(EmulatedSerialController const&) = delete;

    bool started() const { return !emulator.ptyPath().empty(); }
    int port() const { return portNumber; }
    // One control line of the emulator program and its answer.
    std::string control(std::string const& line) { return emulator.control(line); }
    // The number of commands the controller has received so far.
    int commandCount();

private:
    EmulatorProcess emulator;
    int portNumber;
    RedirectedComPorts redirected;
};
