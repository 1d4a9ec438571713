#pragma once

#include "tests/kxapi/device/emulator/ControllerEmulator.h"

#include <cstdint>
#include <string>
#include <vector>

// Serves one emulated controller on the master side of a pseudo-terminal, so that a test talks to
// it through the library's real termios code on the slave side. Control lines arrive on standard
// input and are answered with one line each on standard output:
//   fault <silent|busy|bad-crc|short-frame|wrong-type|session-zero|bad-descriptor-crc|junk|long-frame>
//         <n|always|off>
//   unplug-after <n>       the device goes away once it has received n more commands, and the
//                          pseudo-terminal hangs up
//   terminal <on|off>      command 5 carries terminal data, sent straight back
//   processing <code> <ms> the reply to command <code> is ready <ms> after it arrived (a slow
//                          controller)
//   replace <type> <hw_id> the line is moved to another controller of model <type> with serial
//                          number <hw_id>, which holds no session
//   session?               "session <n>"
//   commands?              "commands <code> <code> ..." of every command received
//   termios?               "termios <baud> <data bits><parity><stop bits> raw=<0|1> flow=<0|1>"
//   quit
// The server ends on "quit", at the end of standard input, or after its lifetime.
class SerialEmulatorServer {
public:
    SerialEmulatorServer(std::uint16_t deviceType, int lifetimeSeconds);
    ~SerialEmulatorServer();
    SerialEmulatorServer(SerialEmulatorServer const&) = delete;
    SerialEmulatorServer& operator=(SerialEmulatorServer const&) = delete;

    // Opens the pseudo-terminal; its slave path, or empty when that failed.
    std::string open();
    // Runs until told to end; returns the exit status.
    int run();

private:
    std::uint64_t nowMs() const;
    void readLine();
    void readMaster();
    void sendOutput();
    void send(EmulatorMessage const& message);
    void hangUp();
    std::string control(std::string const& line);
    std::string termiosReport() const;
    int waitMs() const;

    ControllerEmulator device;
    int lifetimeSeconds;
    int master = -1;
    int slave = -1;
    std::uint32_t junkSeed = 0;
    bool done = false;
    std::string controlInput;
    std::vector<std::uint8_t> incoming;
    std::uint64_t lastByteAt = 0;
    std::uint64_t startedAt = 0;
};
