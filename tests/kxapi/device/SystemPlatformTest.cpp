#include "CaseName.h"
#include "EnvironmentValues.h"
#include "MachineDevices.h"
#include "PseudoTerminal.h"

#include "kxapi/api/device/HidapiBus.h"
#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/TermiosSerialBus.h"
#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The paths KXAPI_HID names are the only ones the hidapi layer looks at, in their order.
struct HidPathsCase {
    char const* name;
    char const* variable;
    std::vector<std::string> paths;
};

void PrintTo(HidPathsCase const& row, std::ostream* os)
{
    *os << row.name;
}

class HidapiPaths : public ::testing::TestWithParam<HidPathsCase> {};

TEST_P(HidapiPaths, AreThoseTheVariableNames)
{
    EnvironmentValues named;
    named.set(kxapi::HidapiBus::pathsVariable, std::string(GetParam().variable));
    EXPECT_EQ(kxapi::HidapiBus().devicePaths(), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Hid, HidapiPaths,
    ::testing::Values(HidPathsCase{"OnePath", "/dev/hidraw3", {"/dev/hidraw3"}},
                      HidPathsCase{"TwoPathsInTheirOrder", "/dev/kv-b:/dev/kv-a", {"/dev/kv-b", "/dev/kv-a"}},
                      HidPathsCase{"EmptyEntriesSkipped", "::/dev/hidraw3::", {"/dev/hidraw3"}}),
    ByCaseName());

// A USB scan of the library on the system's hidapi layer: how many controllers it kept, after
// checking that no slot was left open.
std::int32_t systemHidScan()
{
    kxapi::Platform const saved = kxapi::platform();
    kxapi::platform() = kxapi::Platform::system();
    kxapi::device_table_reset();
    std::int32_t const found = kxapi::dev_hid_scan(false);
    for (kxapi::kxapi_device_slot const& slot : kxapi::device_table().slots)
        EXPECT_FALSE(slot.isOpen());
    kxapi::device_table_reset();
    kxapi::platform() = saved;
    return found;
}

// The hidapi layer of a test program looks only where the test home points it, at a path that does
// not exist, so the scan finds none of the machine's controllers and opens nothing.
TEST(SystemPlatform, HidScanOfATestReachesNoDeviceOfTheMachine)
{
    EXPECT_EQ(kxapi::HidapiBus().devicePaths(), std::vector<std::string>{MachineDevices::absentHid()});
    EXPECT_EQ(systemHidScan(), 0);
}

// A named path where no hidraw device is: hidapi is not asked to open it (it would crash on a
// character device of another class), and the scan keeps nothing.
struct NoHidrawCase {
    char const* name;
    // "<pty>" for a pseudo-terminal of the test's own, "<file>" for a plain file in its home.
    char const* path;
};

void PrintTo(NoHidrawCase const& row, std::ostream* os)
{
    *os << row.name;
}

class NamedPathWithoutHidraw : public ::testing::TestWithParam<NoHidrawCase> {
protected:
    std::string path() const
    {
        std::string const written = GetParam().path;
        if (written == "<pty>")
            return terminal.path();
        if (written == "<file>")
            return file;
        return written;
    }

    PseudoTerminal const terminal;
    std::string const file = std::string(std::getenv("HOME")) + "/plain-file";
};

TEST_P(NamedPathWithoutHidraw, IsNotOpenedAndNotKept)
{
    ASSERT_FALSE(terminal.path().empty());
    std::ofstream(file).put('x');
    EnvironmentValues named;
    named.set(kxapi::HidapiBus::pathsVariable, path());
    EXPECT_EQ(kxapi::HidapiBus().open(path()), nullptr);
    EXPECT_EQ(systemHidScan(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hid, NamedPathWithoutHidraw,
                         ::testing::Values(NoHidrawCase{"PathThatDoesNotExist", "/nonexistent/hidraw0"},
                                           NoHidrawCase{"PlainFile", "<file>"},
                                           NoHidrawCase{"PseudoTerminal", "<pty>"},
                                           NoHidrawCase{"OtherCharacterDevice", "/dev/null"},
                                           NoHidrawCase{"Folder", "/"}),
                         ByCaseName());

TEST(SystemPlatform, SerialBusOpensTerminalsOnly)
{
    kxapi::TermiosSerialBus bus;
    EXPECT_EQ(bus.open(""), nullptr);
    EXPECT_EQ(bus.open("/dev/null"), nullptr);
    EXPECT_EQ(bus.open("/nonexistent/ttyS0"), nullptr);
}

} // namespace
