#pragma once

#include <QString>

// The device library names serial ports by number, and the user sees them as "COM<n>". On Linux a
// number stands for a device file: 1 to 99 for /dev/ttyS0 to /dev/ttyS98, 100 to 199 for
// /dev/ttyUSB0 to /dev/ttyUSB99, 200 to 299 for /dev/ttyACM0 to /dev/ttyACM99; the environment
// variable KXAPI_COM<n> points any number elsewhere and wins over the rule (see the README).

// "COM%1" with the number in base 10.
QString serialPortName(int number);

// The device file the device library opens for the number; empty when it opens none.
QString serialPortPath(int number);

// How the user sees a port everywhere: its name and, beside it, the device file it stands for
// ("COM100 (/dev/ttyUSB0)"); the name alone for a number that stands for no device file.
QString serialPortLabel(int number);
