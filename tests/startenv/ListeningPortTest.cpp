// The port Qt's vnc platform is to listen on, read from its arguments as Qt reads them, and
// whether it can listen there: not where another program holds the port.

#include "startenv/ListeningPort.h"

#include "TakenTcpPort.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

struct VncPortCase {
    char const* name;
    char const* entry;
    std::uint16_t port;
};

void PrintTo(VncPortCase const& row, std::ostream* out)
{
    *out << row.name;
}

class VncPort : public ::testing::TestWithParam<VncPortCase> {};

TEST_P(VncPort, IsTheOneQtListensOn)
{
    EXPECT_EQ(ListeningPort::ofVnc(GetParam().entry), GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, VncPort,
    ::testing::Values(VncPortCase{"WithoutArguments", "vnc", 5900},
                      VncPortCase{"WithOtherArguments", "vnc:size=800x600:depth=16", 5900},
                      VncPortCase{"Named", "vnc:port=5901", 5901},
                      VncPortCase{"AfterOtherArguments", "VNC:size=800x600:port=5907", 5907},
                      VncPortCase{"NamedTwice", "vnc:port=5901:port=5902", 5902},
                      // Qt looks for "port=" and digits anywhere in an argument.
                      VncPortCase{"InsideAnArgument", "vnc:export=5911x", 5911},
                      VncPortCase{"WithoutDigits", "vnc:port=first", 5900},
                      VncPortCase{"WithoutDigitsThenWithThem", "vnc:port=a,port=5903", 5903},
                      // Qt keeps the number to 16 bits, and reads one beyond an int as 0.
                      VncPortCase{"BeyondSixteenBits", "vnc:port=70000", 4464},
                      VncPortCase{"BeyondAnInt", "vnc:port=99999999999", 0},
                      VncPortCase{"PickedByTheSystem", "vnc:port=0", 0}),
    ByCaseName());

TEST(PortToListenOn, ThatAnotherProgramHoldsIsRefusedWithTheSystemsReason)
{
    TakenTcpPort const taken;
    ASSERT_NE(taken.port(), 0);
    EXPECT_EQ(ListeningPort::whyNot(taken.port()), "Address already in use");
}

TEST(PortToListenOn, ThatNobodyHoldsCanBeListenedOn)
{
    std::uint16_t freed = 0;
    {
        TakenTcpPort const taken;
        freed = taken.port();
    }
    ASSERT_NE(freed, 0);
    EXPECT_EQ(ListeningPort::whyNot(freed), "");
    // Asking leaves the port free, for Qt to listen on.
    EXPECT_EQ(ListeningPort::whyNot(freed), "");
}

} // namespace
