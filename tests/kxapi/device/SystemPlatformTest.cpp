#include "CaseName.h"
#include "EnvironmentValues.h"
#include "MachineDevices.h"
#include "PseudoTerminal.h"

#include "kxapi/api/device/HidapiBus.h"
#include "kxapi/api/device/HidrawSysfs.h"
#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/TermiosSerialBus.h"
#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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
    // A path as OwnPaths reads it.
    char const* path;
};

void PrintTo(NoHidrawCase const& row, std::ostream* os)
{
    *os << row.name;
}

// Paths of the case's own that a row names: "<pty>" for a pseudo-terminal, "<file>" for a plain
// file in the home, "<home>" for the home; any other text is the path.
class OwnPaths {
public:
    OwnPaths() { std::ofstream(file).put('x'); }

    std::string of(std::string const& written) const
    {
        if (written == "<pty>")
            return terminal.path();
        if (written == "<file>")
            return file;
        if (written == "<home>")
            return home;
        return written;
    }

    PseudoTerminal const terminal;
    std::string const home = std::getenv("HOME");
    std::string const file = home + "/plain-file";
};

class NamedPathWithoutHidraw : public ::testing::TestWithParam<NoHidrawCase> {
protected:
    std::string path() const { return paths.of(GetParam().path); }

    OwnPaths const paths;
};

TEST_P(NamedPathWithoutHidraw, IsNotOpenedAndNotKept)
{
    ASSERT_FALSE(paths.terminal.path().empty());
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

// What sysfs tells of a device path, read from a sysfs of the test's own: the entry of the
// pseudo-terminal's device number says its class and holds the uevent of the device behind it, as
// the kernel's does for a hidraw node.
struct SysfsEntryCase {
    char const* name;
    // A path as OwnPaths reads it.
    char const* path;
    // The class link of the device's entry; null: sysfs has no entry for it.
    char const* subsystem;
    // The uevent of the device behind the entry; null: the entry has no device.
    char const* uevent;
    std::optional<kxapi::HidrawSysfs::Ids> ids;
};

void PrintTo(SysfsEntryCase const& row, std::ostream* os)
{
    *os << row.name;
}

constexpr char kHidrawClass[] = "../../../class/hidraw";
constexpr char kControllerUevent[] = "DRIVER=hid-generic\nHID_ID=0003:000004D8:0000FB1D\nHID_NAME=Vazir KV\n";

class SysfsEntry : public ::testing::TestWithParam<SysfsEntryCase> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(paths.terminal.path().empty());
        struct stat status {};
        ASSERT_EQ(stat(paths.terminal.path().c_str(), &status), 0);
        std::filesystem::path const entry = std::filesystem::path(root) / "dev" / "char" /
                                            (std::to_string(major(status.st_rdev)) + ":" +
                                             std::to_string(minor(status.st_rdev)));
        std::filesystem::create_directories(entry);
        if (GetParam().subsystem)
            std::filesystem::create_symlink(GetParam().subsystem, entry / "subsystem");
        if (GetParam().uevent) {
            std::filesystem::create_directories(entry / "device");
            std::ofstream(entry / "device" / "uevent") << GetParam().uevent;
        }
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    std::string path() const { return paths.of(GetParam().path); }

    OwnPaths const paths;
    std::string const root = paths.home + "/sysfs";
};

TEST_P(SysfsEntry, GivesTheIdsOfAHidrawDeviceOnly)
{
    std::optional<kxapi::HidrawSysfs::Ids> const ids = kxapi::HidrawSysfs(root).ids(path());
    ASSERT_EQ(ids.has_value(), GetParam().ids.has_value());
    if (ids) {
        EXPECT_EQ(ids->vendor, GetParam().ids->vendor);
        EXPECT_EQ(ids->product, GetParam().ids->product);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hid, SysfsEntry,
    ::testing::Values(
        SysfsEntryCase{"ControllerOnHidraw", "<pty>", kHidrawClass, kControllerUevent,
                       kxapi::HidrawSysfs::Ids{0x04D8, 0xFB1D}},
        SysfsEntryCase{"AnotherMakersDeviceOnHidraw", "<pty>", kHidrawClass, "HID_ID=0003:0000046D:0000C52B\n",
                       kxapi::HidrawSysfs::Ids{0x046D, 0xC52B}},
        SysfsEntryCase{"CharacterDeviceOfAnotherClass", "<pty>", "../../../class/tty", kControllerUevent,
                       std::nullopt},
        SysfsEntryCase{"ClassNamedLikeHidraw", "<pty>", "../../../class/nothidraw", kControllerUevent, std::nullopt},
        SysfsEntryCase{"HidrawWithoutIds", "<pty>", kHidrawClass, "DRIVER=hid-generic\n", std::nullopt},
        SysfsEntryCase{"HidrawWithGarbledIds", "<pty>", kHidrawClass, "HID_ID=0003:04D8\n", std::nullopt},
        SysfsEntryCase{"HidrawWithoutDevice", "<pty>", kHidrawClass, nullptr, std::nullopt},
        SysfsEntryCase{"NoEntryForTheDevice", "<pty>", nullptr, nullptr, std::nullopt},
        SysfsEntryCase{"PlainFile", "<file>", kHidrawClass, kControllerUevent, std::nullopt},
        SysfsEntryCase{"Folder", "<home>", kHidrawClass, kControllerUevent, std::nullopt},
        SysfsEntryCase{"PathThatDoesNotExist", "/nonexistent/hidraw0", kHidrawClass, kControllerUevent,
                       std::nullopt}),
    ByCaseName());

// Counts the opens of a path from its creation on; reading it is reliable once the open returned.
class OpenWatch {
public:
    explicit OpenWatch(std::string const& path)
        : queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching = queue >= 0 && inotify_add_watch(queue, path.c_str(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (queue >= 0)
            close(queue);
    }
    OpenWatch(OpenWatch const&) = delete;
    OpenWatch& operator=(OpenWatch const&) = delete;

    bool watches() const { return watching; }

    int opens()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(queue, buffer, sizeof buffer)) > 0;) {
            for (char const* at = buffer; at < buffer + got;) {
                auto const* event = reinterpret_cast<inotify_event const*>(at);
                if (event->mask & IN_OPEN)
                    ++counted;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counted;
    }

private:
    int queue;
    bool watching = false;
    int counted = 0;
};

// The bus opens a hidraw device only when sysfs shows the controllers' ids: any other path, named
// in KXAPI_HID or not, is left unopened. (A path with the controllers' ids is taken by the check,
// as the rows of SysfsEntry show; opening it needs a real hidraw device, which no case has.)
class NamedDeviceOfAnotherMaker : public SysfsEntry {};

TEST_P(NamedDeviceOfAnotherMaker, IsNotOpened)
{
    EnvironmentValues named;
    named.set(kxapi::HidapiBus::pathsVariable, path());
    OpenWatch watch(path());
    ASSERT_TRUE(watch.watches());
    EXPECT_EQ(kxapi::HidapiBus(root).open(path()), nullptr);
    EXPECT_EQ(watch.opens(), 0);
    // The watch sees an open of the path.
    int const seen = ::open(path().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(seen, 0);
    close(seen);
    EXPECT_EQ(watch.opens(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hid, NamedDeviceOfAnotherMaker,
    ::testing::Values(
        SysfsEntryCase{"OtherVendor", "<pty>", kHidrawClass, "HID_ID=0003:0000046D:0000FB1D\n", std::nullopt},
        SysfsEntryCase{"OtherProduct", "<pty>", kHidrawClass, "HID_ID=0003:000004D8:0000C52B\n", std::nullopt},
        SysfsEntryCase{"OtherClass", "<pty>", "../../../class/tty", kControllerUevent, std::nullopt},
        SysfsEntryCase{"NoIds", "<pty>", kHidrawClass, "DRIVER=hid-generic\n", std::nullopt}),
    ByCaseName());

TEST(SystemPlatform, SerialBusOpensTerminalsOnly)
{
    kxapi::TermiosSerialBus bus;
    EXPECT_EQ(bus.open(""), nullptr);
    EXPECT_EQ(bus.open("/dev/null"), nullptr);
    EXPECT_EQ(bus.open("/nonexistent/ttyS0"), nullptr);
}

} // namespace
