// The numbers of the system's serial ports, which must be those under which the device library
// opens them.

#include "device/SerialPortNumber.h"

#include "kxapi/api/device/ComPortPath.h"

#include <QSerialPortInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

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

// Every number the library maps to a device file comes back from that file, the path shown
// beside a number is the file the library opens for it, and a port reads as the uploader stub
// shows it from the library.
TEST(SerialPortNumbering, AgreesWithTheDeviceLibrary)
{
    for (unsigned int port = 1; port < 300; ++port) {
        std::string const variable = "KXAPI_COM" + std::to_string(port);
        ASSERT_EQ(std::getenv(variable.c_str()), nullptr);
        QString const path = QString::fromStdString(kxapi::ComPortPath::forPort(port));
        EXPECT_EQ(serialPortNumber(path), port) << path.toStdString();
        EXPECT_EQ(serialPortPath(static_cast<int>(port)), path);
        EXPECT_EQ(serialPortLabel(static_cast<int>(port)),
                  QString::fromStdString(kxapi::ComPortPath::label(port)));
    }
    for (int const none : {0, 300, 1000}) {
        EXPECT_EQ(serialPortPath(none), QString::fromStdString(kxapi::ComPortPath::forPort(none))) << none;
        EXPECT_EQ(serialPortLabel(none), QString::fromStdString(kxapi::ComPortPath::label(none))) << none;
    }
    EXPECT_EQ(serialPortPath(-1), QString());
}

// Sets the environment variables for the test's length.
class PortVariables {
public:
    explicit PortVariables(std::vector<std::pair<char const*, char const*>> values)
        : _values(std::move(values))
    {
        for (auto const& [name, value] : _values)
            ::setenv(name, value, 1);
    }
    ~PortVariables()
    {
        for (auto const& value : _values)
            ::unsetenv(value.first);
    }

private:
    std::vector<std::pair<char const*, char const*>> _values;
};

// A variable points its number at another file, as the library does: that number then names the
// other file, and the file its rule would have named has no number left unless another variable
// gives it one.
TEST(SerialPortNumbering, FollowsTheVariablesThatPointNumbersElsewhere)
{
    PortVariables const variables({{"KXAPI_COM100", "/dev/pts/4"}, {"KXAPI_COM7", "/dev/ttyAMA0"},
                                   {"KXAPI_COM350", "/dev/ttyAMA0"}, {"KXAPI_COM0012", "/dev/ttyAMA1"},
                                   {"KXAPI_COM5", ""}});
    for (unsigned int const port : {100u, 7u, 350u, 5u})
        EXPECT_EQ(serialPortPath(static_cast<int>(port)), QString::fromStdString(kxapi::ComPortPath::forPort(port)))
            << port;
    EXPECT_EQ(serialPortNumber(QStringLiteral("/dev/pts/4")), 100u);
    EXPECT_EQ(serialPortNumber(QStringLiteral("/dev/ttyUSB0")), 0u);
    EXPECT_EQ(serialPortNumber(QStringLiteral("/dev/ttyAMA0")), 7u) << "the smallest number of the file";
    EXPECT_EQ(serialPortNumber(QStringLiteral("/dev/ttyAMA1")), 0u) << "the library reads no such name";
    EXPECT_EQ(serialPortNumber(QStringLiteral("/dev/ttyS4")), 5u) << "an empty variable is ignored";
    EXPECT_EQ(serialPortLabel(100), QStringLiteral("COM100 (/dev/pts/4)"));
    for (unsigned int const port : {100u, 7u, 350u, 5u})
        EXPECT_EQ(serialPortLabel(static_cast<int>(port)),
                  QString::fromStdString(kxapi::ComPortPath::label(port)))
            << port;
}

TEST(SerialPortNumbering, NamesAndSystemPorts)
{
    EXPECT_EQ(serialPortName(3), QStringLiteral("COM3"));
    EXPECT_EQ(serialPortName(102), QStringLiteral("COM102"));
    EXPECT_EQ(serialPortLabel(3), QStringLiteral("COM3 (/dev/ttyS2)"));
    EXPECT_EQ(serialPortLabel(102), QStringLiteral("COM102 (/dev/ttyUSB2)"));
    EXPECT_EQ(serialPortLabel(350), QStringLiteral("COM350"));
    // The ports of the machine running the test, if it has any that a number reaches.
    for (QSerialPortInfo const& port : QSerialPortInfo::availablePorts()) {
        if (unsigned int const number = serialPortNumber(port)) {
            EXPECT_EQ(QString::fromStdString(kxapi::ComPortPath::forPort(number)), port.systemLocation());
        }
    }
}

} // namespace
