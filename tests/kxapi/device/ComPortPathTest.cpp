#include "kxapi/api/device/ComPortPath.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>

namespace {

struct PortCase {
    unsigned port;
    char const* path;
    char const* label;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(PortCase const& c, std::ostream* os)
{
    *os << "port " << c.port;
}

class ComPortPathRule : public ::testing::TestWithParam<PortCase> {};

TEST_P(ComPortPathRule, MapsTheNumberToItsDevice)
{
    EXPECT_EQ(kxapi::ComPortPath::forPort(GetParam().port), GetParam().path);
}

TEST_P(ComPortPathRule, ShowsTheNameWithThePathBesideIt)
{
    EXPECT_EQ(kxapi::ComPortPath::label(GetParam().port), GetParam().label);
}

// Ports 9 and 10 sit on either side of the change of naming that COM port names have elsewhere;
// the rule here has none.
INSTANTIATE_TEST_SUITE_P(Rule, ComPortPathRule,
                         ::testing::Values(PortCase{0, "", "COM0"},
                                           PortCase{1, "/dev/ttyS0", "COM1 (/dev/ttyS0)"},
                                           PortCase{9, "/dev/ttyS8", "COM9 (/dev/ttyS8)"},
                                           PortCase{10, "/dev/ttyS9", "COM10 (/dev/ttyS9)"},
                                           PortCase{99, "/dev/ttyS98", "COM99 (/dev/ttyS98)"},
                                           PortCase{100, "/dev/ttyUSB0", "COM100 (/dev/ttyUSB0)"},
                                           PortCase{109, "/dev/ttyUSB9", "COM109 (/dev/ttyUSB9)"},
                                           PortCase{199, "/dev/ttyUSB99", "COM199 (/dev/ttyUSB99)"},
                                           PortCase{200, "/dev/ttyACM0", "COM200 (/dev/ttyACM0)"},
                                           PortCase{299, "/dev/ttyACM99", "COM299 (/dev/ttyACM99)"},
                                           PortCase{300, "", "COM300"},
                                           PortCase{4000000000u, "", "COM4000000000"}));

TEST(ComPortPath, OverrideNamesAnyPathForItsPortOnly)
{
    setenv("KXAPI_COM10", "/tmp/emulated-port", 1);
    EXPECT_EQ(kxapi::ComPortPath::forPort(10), "/tmp/emulated-port");
    EXPECT_EQ(kxapi::ComPortPath::label(10), "COM10 (/tmp/emulated-port)");
    EXPECT_EQ(kxapi::ComPortPath::forPort(9), "/dev/ttyS8");
    EXPECT_EQ(kxapi::ComPortPath::forPort(100), "/dev/ttyUSB0");
    unsetenv("KXAPI_COM10");
    EXPECT_EQ(kxapi::ComPortPath::forPort(10), "/dev/ttyS9");
}

TEST(ComPortPath, OverrideAlsoGivesAPathToNumbersOutsideTheRule)
{
    setenv("KXAPI_COM4242", "/dev/pts/7", 1);
    EXPECT_EQ(kxapi::ComPortPath::forPort(4242), "/dev/pts/7");
    EXPECT_EQ(kxapi::ComPortPath::label(4242), "COM4242 (/dev/pts/7)");
    unsetenv("KXAPI_COM4242");
}

TEST(ComPortPath, EmptyOverrideIsIgnored)
{
    setenv("KXAPI_COM3", "", 1);
    EXPECT_EQ(kxapi::ComPortPath::forPort(3), "/dev/ttyS2");
    unsetenv("KXAPI_COM3");
}

} // namespace
