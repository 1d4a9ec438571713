#include "EmulatedSerialController.h"

#include <cstdlib>
#include <sstream>

EmulatedSerialController::EmulatedSerialController(int port, unsigned deviceType)
    : emulator(deviceType)
    , portNumber(port)
    , variable("KXAPI_COM" + std::to_string(port))
{
    if (started())
        setenv(variable.c_str(), emulator.ptyPath().c_str(), 1);
}

EmulatedSerialController::~EmulatedSerialController()
{
    unsetenv(variable.c_str());
}

int EmulatedSerialController::commandCount()
{
    std::istringstream answer(control("commands?"));
    std::string word;
    answer >> word;
    int count = 0;
    while (answer >> word)
        ++count;
    return count;
}
