#pragma once

#include <QString>

class QSerialPortInfo;

// The device library names serial ports by number, and the user sees them as "COM<n>". On Linux a
// number stands for a device file: 1 to 99 for /dev/ttyS0 to /dev/ttyS98, 100 to 199 for
// /dev/ttyUSB0 to /dev/ttyUSB99, 200 to 299 for /dev/ttyACM0 to /dev/ttyACM99 (the environment
// variable KXAPI_COM<n> may point any number elsewhere; see the README).

// "COM%1" with the number in base 10.
QString serialPortName(int number);

// The number under which the device library opens the port; 0 for a port that no number reaches.
unsigned int serialPortNumber(QSerialPortInfo const& port);
// The same for a device file path.
unsigned int serialPortNumber(QString const& systemLocation);
