#pragma once

#include <string>

// A pseudo-terminal of the test's own for as long as the object lives: a character device without
// a UART behind it, which a test points a serial port number at.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(PseudoTerminal const&) = delete;
    PseudoTerminal& operator=(PseudoTerminal const&) = delete;

    // The terminal's device path (/dev/pts/N); empty when none could be opened.
    std::string const& path() const { return devicePath; }

private:
    int controller = -1;
    std::string devicePath;
};
