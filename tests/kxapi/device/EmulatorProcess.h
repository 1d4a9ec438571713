#pragma once

#include <string>
#include <sys/types.h>

// The controller emulator program, started for one test on its own pseudo-terminal and stopped with
// it. Every wait is bounded: a control line that gets no answer within 5 s yields "", and stopping
// kills the program when it has not ended within 2 s.
class EmulatorProcess {
public:
    explicit EmulatorProcess(unsigned deviceType = 0x510);
    ~EmulatorProcess();
    EmulatorProcess(EmulatorProcess const&) = delete;
    EmulatorProcess& operator=(EmulatorProcess const&) = delete;

    // The slave side of the pseudo-terminal; empty when the program did not start.
    std::string const& ptyPath() const { return path; }
    // Sends one control line and returns the answer line without its newline.
    std::string control(std::string const& line);

private:
    std::string readLine(int timeoutMs);
    void stop();

    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string path;
    std::string pending;
};
