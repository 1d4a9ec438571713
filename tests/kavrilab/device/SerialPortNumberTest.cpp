// The numbers of the system's serial ports, which must be those under which the device library
// opens them.

#include "device/SerialPortNumber.h"

#include "kxapi/api/device/ComPortPath.h"

#include <QSerialPortInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct SerialPortRow {
    char const* location;
    unsigned int number;
};

void PrintTo(SerialPortRow const& row, std::ostream* os)
{
    *os << row.location;
}

class SerialPortNumbers : public ::testing::TestWithParam<SerialPortRow> {};

TEST_P(SerialPortNumbers, OfTheDeviceFile)
{
    EXPECT_EQ(serialPortNumber(QString::fromLatin1(GetParam().location)), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SerialPortNumbers,
    ::testing::Values(SerialPortRow{"/dev/ttyS0", 1}, SerialPortRow{"/dev/ttyS98", 99},
                      SerialPortRow{"/dev/ttyS99", 0}, SerialPortRow{"/dev/ttyUSB0", 100},
                      SerialPortRow{"/dev/ttyUSB99", 199}, SerialPortRow{"/dev/ttyUSB100", 0},
                      SerialPortRow{"/dev/ttyACM3", 203}, SerialPortRow{"/dev/ttyS01", 0},
                      SerialPortRow{"/dev/ttyUSB", 0}, SerialPortRow{"/dev/pts/4", 0},
                      SerialPortRow{"/dev/ttyS1x", 0}, SerialPortRow{"", 0}));

// Every number the library maps to a device file comes back from that file.
TEST(SerialPortNumbering, AgreesWithTheDeviceLibrary)
{
    for (unsigned int port = 1; port < 300; ++port) {
        std::string const variable = "KXAPI_COM" + std::to_string(port);
        ASSERT_EQ(std::getenv(variable.c_str()), nullptr);
        QString const path = QString::fromStdString(kxapi::ComPortPath::forPort(port));
        EXPECT_EQ(serialPortNumber(path), port) << path.toStdString();
    }
}

TEST(SerialPortNumbering, NamesAndSystemPorts)
{
    EXPECT_EQ(serialPortName(3), QStringLiteral("COM3"));
    EXPECT_EQ(serialPortName(102), QStringLiteral("COM102"));
    // The ports of the machine running the test, if it has any that a number reaches.
    for (QSerialPortInfo const& port : QSerialPortInfo::availablePorts()) {
        if (unsigned int const number = serialPortNumber(port)) {
            EXPECT_EQ(QString::fromStdString(kxapi::ComPortPath::forPort(number)), port.systemLocation());
        }
    }
}

} // namespace
