/*
 * Runs the emulator program behind a numbered serial port and counts the commands it has received.
 */
#include "EmulatedSerialController.h"

#include <sstream>

// The members are initialised in declaration order, so the emulator's terminal path exists before
// the port is redirected to it.
EmulatedSerialController::EmulatedSerialController(int port, unsigned deviceType)
    : emulator(deviceType)
    , portNumber(port)
    , redirected({{static_cast<unsigned>(port), emulator.ptyPath()}})
{
}

int EmulatedSerialController::commandCount()
{
    std::istringstream answer(control("commands?"));
    std::string word;
    answer >> word;
    int count = 0;
    // The answer's first word is skipped; each later word counts as one command.
    while (answer >> word)
        ++count;
    return count;
}
