#pragma once

#include <QString>

// The device library names serial ports by number, and the user sees them as "COM<n>". On Linux a
// number stands for a device file by the library's rule, which the environment variable
// KXAPI_COM<n> overrides for its number (see the README); the library alone knows the rule.

// "COM%1" with the number in base 10.
QString serialPortName(int number);

// How the user sees a port everywhere, as the device library gives it: its name and, beside it,
// the device file the library opens for it ("COM100 (/dev/ttyUSB0)"); the name alone for a number
// that stands for no device file.
QString serialPortLabel(int number);
