/*
 * Checks how a COM port number becomes a device path and a display label. Table rows cover the
 * fixed rule and its edges, and the cases after them replace single paths through a per-port
 * override. In the test setup a port leads to an absent path unless a case redirects it, so each
 * case first creates a guard object, and the redirection lasts as long as that object.
 */
#include "EnvironmentValues.h"
#include "MachineDevices.h"
#include "RedirectedComPorts.h"

#include "kxapi/api/device/ComPortPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

// One row of the rule; an empty path means that the number has no device, and the label is then
// the bare name.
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

// Each range counts from 0 on its own: port 9 is ttyS8 (9 - 1), port 109 is ttyUSB9 (109 - 100)
// and port 299 is ttyACM99 (299 - 200).
TEST_P(ComPortPathRule, MapsTheNumberToItsDevice)
{
    // The guard needs a name: a temporary would be gone before the next line, and the port would
    // lead to the absent path again.
    auto const ruled = RedirectedComPorts::byTheRule({GetParam().port});
    EXPECT_EQ(kxapi::ComPortPath::forPort(GetParam().port), GetParam().path);
}

TEST_P(ComPortPathRule, ShowsTheNameWithThePathBesideIt)
{
    auto const ruled = RedirectedComPorts::byTheRule({GetParam().port});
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
    {
        auto const ruled = RedirectedComPorts::byTheRule({9, 10, 100});
        // Port 10 is in both guards and the later one wins. It is also destroyed first, so the two
        // are undone in reverse order.
        RedirectedComPorts const emulated({{10, "/tmp/emulated-port"}});
        EXPECT_EQ(kxapi::ComPortPath::forPort(10), "/tmp/emulated-port");
        EXPECT_EQ(kxapi::ComPortPath::label(10), "COM10 (/tmp/emulated-port)");
        EXPECT_EQ(kxapi::ComPortPath::forPort(9), "/dev/ttyS8");
        EXPECT_EQ(kxapi::ComPortPath::forPort(100), "/dev/ttyUSB0");
    }
    // Both guards have ended with the block.
    EXPECT_EQ(kxapi::ComPortPath::forPort(10), MachineDevices::absentPort(10))
        << "the test home's path comes back";
}

TEST(ComPortPath, OverrideAlsoGivesAPathToNumbersOutsideTheRule)
{
    // The rule gives 4242 no path, yet an override supplies one and the label shows it.
    RedirectedComPorts const emulated({{4242, "/dev/pts/7"}});
    EXPECT_EQ(kxapi::ComPortPath::forPort(4242), "/dev/pts/7");
    EXPECT_EQ(kxapi::ComPortPath::label(4242), "COM4242 (/dev/pts/7)");
}

TEST(ComPortPath, EmptyOverrideIsIgnored)
{
    EnvironmentValues empty;
    // An override that is set but empty counts as none, so port 3 falls back to the rule, not to
    // an empty path.
    empty.set(kxapi::ComPortPath::variable(3), "");
    EXPECT_EQ(kxapi::ComPortPath::forPort(3), "/dev/ttyS2");
}

// A case reaches only the ports it points itself: every other number the rule gives a path leads
// to a path of the test home that does not exist, and a number outside the rule to none.
TEST(ComPortPathInTests, EveryNumberTheCaseDidNotPointLeadsIntoTheTestHome)
{
    for (unsigned port = 1; port <= kxapi::ComPortPath::lastPort; ++port) {
        std::string const path = kxapi::ComPortPath::forPort(port);
        EXPECT_EQ(path, MachineDevices::absentPort(port));
        // A search that may only match at position 0 is a test for a prefix. HOME must be set,
        // since the pointer goes straight into rfind.
        EXPECT_EQ(path.rfind(std::getenv("HOME"), 0), 0u) << path;
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    // The numbers just outside both ends of the loop.
    EXPECT_EQ(kxapi::ComPortPath::forPort(0), "");
    EXPECT_EQ(kxapi::ComPortPath::forPort(kxapi::ComPortPath::lastPort + 1), "");
}

} // namespace
