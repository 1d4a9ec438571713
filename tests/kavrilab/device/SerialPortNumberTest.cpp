// The device files shown beside the port numbers, which must be those the device library opens.

#include "device/SerialPortNumber.h"

#include "kxapi/api/device/ComPortPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

namespace {

// The path shown beside a number is the file the library opens for it, and a port reads as the
// uploader stub shows it from the library.
TEST(SerialPortNumbering, AgreesWithTheDeviceLibrary)
{
    for (unsigned int port = 1; port < 300; ++port) {
        std::string const variable = "KXAPI_COM" + std::to_string(port);
        ASSERT_EQ(std::getenv(variable.c_str()), nullptr);
        QString const path = QString::fromStdString(kxapi::ComPortPath::forPort(port));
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

// A variable points its number at another file, as the library does.
TEST(SerialPortNumbering, FollowsTheVariablesThatPointNumbersElsewhere)
{
    PortVariables const variables({{"KXAPI_COM100", "/dev/pts/4"},
                                   {"KXAPI_COM7", "/dev/ttyAMA0"},
                                   {"KXAPI_COM350", "/dev/ttyAMA0"},
                                   {"KXAPI_COM5", ""}});
    for (unsigned int const port : {100u, 7u, 350u, 5u})
        EXPECT_EQ(serialPortPath(static_cast<int>(port)), QString::fromStdString(kxapi::ComPortPath::forPort(port)))
            << port;
    EXPECT_EQ(serialPortPath(5), QStringLiteral("/dev/ttyS4")) << "an empty variable is ignored";
    EXPECT_EQ(serialPortLabel(100), QStringLiteral("COM100 (/dev/pts/4)"));
    for (unsigned int const port : {100u, 7u, 350u, 5u})
        EXPECT_EQ(serialPortLabel(static_cast<int>(port)),
                  QString::fromStdString(kxapi::ComPortPath::label(port)))
            << port;
}

TEST(SerialPortNumbering, Names)
{
    EXPECT_EQ(serialPortName(3), QStringLiteral("COM3"));
    EXPECT_EQ(serialPortName(102), QStringLiteral("COM102"));
    EXPECT_EQ(serialPortLabel(3), QStringLiteral("COM3 (/dev/ttyS2)"));
    EXPECT_EQ(serialPortLabel(102), QStringLiteral("COM102 (/dev/ttyUSB2)"));
    EXPECT_EQ(serialPortLabel(350), QStringLiteral("COM350"));
}

} // namespace
