#include "kxapi/api/device/ComPortPath.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>

namespace {

struct PortCase {
    unsigned port;
    char const* path;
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

// Ports 9 and 10 sit on either side of the change of naming that COM port names have elsewhere;
// the rule here has none.
INSTANTIATE_TEST_SUITE_P(Rule, ComPortPathRule,
                         ::testing::Values(PortCase{0, ""}, PortCase{1, "/dev/ttyS0"},
                                           PortCase{9, "/dev/ttyS8"}, PortCase{10, "/dev/ttyS9"},
                                           PortCase{99, "/dev/ttyS98"}, PortCase{100, "/dev/ttyUSB0"},
                                           PortCase{109, "/dev/ttyUSB9"}, PortCase{199, "/dev/ttyUSB99"},
                                           PortCase{200, "/dev/ttyACM0"}, PortCase{299, "/dev/ttyACM99"},
                                           PortCase{300, ""}, PortCase{4000000000u, ""}));

TEST(ComPortPath, OverrideNamesAnyPathForItsPortOnly)
{
    setenv("KXAPI_COM10", "/tmp/emulated-port", 1);
    EXPECT_EQ(kxapi::ComPortPath::forPort(10), "/tmp/emulated-port");
    EXPECT_EQ(kxapi::ComPortPath::forPort(9), "/dev/ttyS8");
    EXPECT_EQ(kxapi::ComPortPath::forPort(100), "/dev/ttyUSB0");
    unsetenv("KXAPI_COM10");
    EXPECT_EQ(kxapi::ComPortPath::forPort(10), "/dev/ttyS9");
}

TEST(ComPortPath, OverrideAlsoGivesAPathToNumbersOutsideTheRule)
{
    setenv("KXAPI_COM4242", "/dev/pts/7", 1);
    EXPECT_EQ(kxapi::ComPortPath::forPort(4242), "/dev/pts/7");
    unsetenv("KXAPI_COM4242");
}

TEST(ComPortPath, EmptyOverrideIsIgnored)
{
    setenv("KXAPI_COM3", "", 1);
    EXPECT_EQ(kxapi::ComPortPath::forPort(3), "/dev/ttyS2");
    unsetenv("KXAPI_COM3");
}

} // namespace
