#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/TermiosSerialBus.h"
#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"

#include <gtest/gtest.h>

namespace {

// The hidapi layer over whatever this machine has plugged in: no controller in CI, perhaps some on
// a developer's machine. Either way the scan ends, keeps at most ten and holds only what it lists.
TEST(SystemPlatform, HidScanOfThisMachineEnds)
{
    kxapi::Platform saved = kxapi::platform();
    kxapi::platform() = kxapi::Platform::system();
    kxapi::device_table_reset();
    std::int32_t found = kxapi::dev_hid_scan(false);
    EXPECT_GE(found, 0);
    EXPECT_LE(found, 10);
    for (std::int32_t i = found; i < 10; ++i)
        EXPECT_FALSE(kxapi::device_table().slots[static_cast<std::size_t>(i)].isOpen());
    kxapi::device_table_reset();
    kxapi::platform() = saved;
}

TEST(SystemPlatform, SerialBusOpensTerminalsOnly)
{
    kxapi::TermiosSerialBus bus;
    EXPECT_EQ(bus.open(""), nullptr);
    EXPECT_EQ(bus.open("/dev/null"), nullptr);
    EXPECT_EQ(bus.open("/nonexistent/ttyS0"), nullptr);
}

} // namespace
