// How the environment shows a serial port: the name with, beside it, the device file the device
// library opens for the number, as the library gives it.

#include "CaseName.h"
#include "MachineDevices.h"
#include "RedirectedComPorts.h"

#include "device/SerialPortLabel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct LabelCase {
    char const* name;
    int port;
    // Where the case points the port; none for the test home's path, an empty text for the
    // library's rule.
    std::optional<std::string> path;
    // The label, "<absent>" standing for the test home's path of the port.
    std::string label;
};

void PrintTo(LabelCase const& row, std::ostream* os)
{
    *os << row.name;
}

class SerialPortLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SerialPortLabel, IsTheNameWithTheLibrarysPathBesideIt)
{
    LabelCase const& row = GetParam();
    std::vector<unsigned> ruled;
    std::map<unsigned, std::string> pointed;
    if (row.path && row.path->empty())
        ruled.push_back(static_cast<unsigned>(row.port));
    else if (row.path)
        pointed.emplace(static_cast<unsigned>(row.port), *row.path);
    auto const rule = RedirectedComPorts::byTheRule(ruled);
    RedirectedComPorts const redirected(pointed);
    std::string label = row.label;
    if (std::size_t const at = label.find("<absent>"); at != std::string::npos)
        label.replace(at, 8, MachineDevices::absentPort(static_cast<unsigned>(row.port)));
    EXPECT_EQ(serialPortLabel(row.port), QString::fromStdString(label));
}

std::string const rule;
// Longer than the room first asked for.
std::string const longPath =
    "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.4.2:1.0-port0-controller-of-the-press-line";

INSTANTIATE_TEST_SUITE_P(
    Ports, SerialPortLabel,
    ::testing::Values(LabelCase{"FirstBuiltInPort", 1, rule, "COM1 (/dev/ttyS0)"},
                      LabelCase{"BuiltInPort", 3, rule, "COM3 (/dev/ttyS2)"},
                      LabelCase{"LastBuiltInPort", 99, rule, "COM99 (/dev/ttyS98)"},
                      LabelCase{"FirstUsbAdapter", 100, rule, "COM100 (/dev/ttyUSB0)"},
                      LabelCase{"LastUsbAdapter", 199, rule, "COM199 (/dev/ttyUSB99)"},
                      LabelCase{"FirstModemClassDevice", 200, rule, "COM200 (/dev/ttyACM0)"},
                      LabelCase{"LastModemClassDevice", 299, rule, "COM299 (/dev/ttyACM99)"},
                      LabelCase{"NumberPastTheRule", 300, rule, "COM300"},
                      LabelCase{"NumberZero", 0, rule, "COM0"},
                      LabelCase{"NegativeNumber", -1, std::nullopt, "COM-1"},
                      LabelCase{"PortOfTheTestHome", 7, std::nullopt, "COM7 (<absent>)"},
                      LabelCase{"RedirectedPort", 100, std::string("/dev/pts/4"), "COM100 (/dev/pts/4)"},
                      LabelCase{"RedirectedNumberPastTheRule", 350, std::string("/dev/ttyAMA0"),
                                "COM350 (/dev/ttyAMA0)"},
                      LabelCase{"LongPath", 5, longPath, "COM5 (" + longPath + ")"},
                      LabelCase{"PathInUtf8", 6, std::string("/dev/пресс"), "COM6 (/dev/пресс)"}),
    ByCaseName());

TEST(SerialPortName, IsComAndTheNumber)
{
    EXPECT_EQ(serialPortName(3), QStringLiteral("COM3"));
    EXPECT_EQ(serialPortName(102), QStringLiteral("COM102"));
}

} // namespace
