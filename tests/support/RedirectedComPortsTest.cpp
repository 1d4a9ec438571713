// Where a case's serial port numbers lead: the test home's absent paths, unless the case points a
// number itself, and the home's again once the case's pointing has ended.
#include "RedirectedComPorts.h"
#include "CaseName.h"
#include "MachineDevices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::optional<std::string> valueOf(std::string const& name)
{
    char const* const value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> variableOf(unsigned port)
{
    return valueOf("KXAPI_COM" + std::to_string(port));
}

struct PointingCase {
    char const* name;
    std::map<unsigned, std::string> pointed;
    std::vector<unsigned> ruled;
    // What KXAPI_COM7 holds meanwhile; "<absent>" for the test home's path.
    std::optional<std::string> during;
};

void PrintTo(PointingCase const& row, std::ostream* os)
{
    *os << row.name;
}

class Pointing : public ::testing::TestWithParam<PointingCase> {};

TEST_P(Pointing, LastsAsLongAsTheCasesObjects)
{
    ASSERT_EQ(variableOf(7), MachineDevices::absentPort(7));
    {
        auto const ruled = RedirectedComPorts::byTheRule(GetParam().ruled);
        RedirectedComPorts const pointed(GetParam().pointed);
        std::optional<std::string> expected = GetParam().during;
        if (expected == "<absent>")
            expected = MachineDevices::absentPort(7);
        EXPECT_EQ(variableOf(7), expected);
        EXPECT_EQ(variableOf(8), MachineDevices::absentPort(8)) << "a port the case did not name moved";
    }
    EXPECT_EQ(variableOf(7), MachineDevices::absentPort(7));
}

INSTANTIATE_TEST_SUITE_P(
    Ports, Pointing,
    ::testing::Values(PointingCase{"NothingPointed", {}, {}, std::string("<absent>")},
                      PointingCase{"PointedAtATerminal", {{7, "/dev/pts/9"}}, {}, std::string("/dev/pts/9")},
                      PointingCase{"EmptyPathKeepsTheHomes", {{7, ""}}, {}, std::string("<absent>")},
                      PointingCase{"ByTheRule", {}, {7}, std::nullopt},
                      PointingCase{
                          "PointedAfterTheRule", {{7, "/dev/pts/9"}}, {7}, std::string("/dev/pts/9")}),
    ByCaseName());

// The numbers the rule gives no path are left alone: they lead nowhere anyway.
TEST(TestHomePorts, CoverEveryNumberOfTheRuleAndNoOther)
{
    for (unsigned port = 1; port <= 299; ++port)
        EXPECT_EQ(variableOf(port), MachineDevices::absentPort(port)) << port;
    EXPECT_EQ(variableOf(0), std::nullopt);
    EXPECT_EQ(variableOf(300), std::nullopt);
    EXPECT_EQ(valueOf("KXAPI_HID"), MachineDevices::absentHid());
}

} // namespace
