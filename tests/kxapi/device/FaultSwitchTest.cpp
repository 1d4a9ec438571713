/*
 * Switches a fault on in an emulated controller and checks what the library reports. One group
 * sets the fault before the controllers are listed, so it strikes during discovery; the other
 * connects a healthy controller first and sets the fault before an erase. Both check the error
 * code, whether the connection is left open, and the time used on the fake clock, which advances
 * only when the library sleeps.
 */
#include "kxapi/api/device/device_actions.h"
#include "kxapi/api/device/device_list.h"
#include "tests/kxapi/device/DeviceTest.h"

#include <ostream>

namespace {

using Fault = ControllerEmulator::Fault;

// The error is compared only in rows that fail. The number listed is also the expected number of
// open handles, so a controller that is not listed must be closed.
struct ListingCase {
    char const* name;
    Fault fault;
    std::uint16_t deviceType;
    int target;
    bool ok;
    int error;
    int listed;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(ListingCase const& c, std::ostream* os)
{
    *os << c.name;
}

class FaultWhileListing : public DeviceTest, public ::testing::WithParamInterface<ListingCase> {};

// Every fault switch gives its documented outcome, on the emulated clock well within a second.
TEST_P(FaultWhileListing, GivesTheDocumentedResult)
{
    ListingCase const& c = GetParam();
    plug(c.deviceType).setFault(c.fault, ControllerEmulator::kAlways);
    kxapi_device_list* list = nullptr;
    EXPECT_EQ(kxapi::devices_create(&list, c.target), c.ok);
    if (!c.ok) {
        EXPECT_EQ(kxapi::last_error(), c.error);
    }
    EXPECT_EQ(list->count, c.listed);
    EXPECT_EQ(hidBus.openHandles(), c.listed);
    EXPECT_LT(clock.elapsedMs(), 1000u);
}

// A wrong device type is no failure: the controller simply does not belong to target 11, so the
// list is empty and the call succeeds. A bad descriptor checksum fails type 0x510 with error 2,
// but type 0x300 is listed in spite of it.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultWhileListing,
    ::testing::Values(ListingCase{"Silent", Fault::Silent, 0x510, 11, false, 2, 0},
                      ListingCase{"Busy", Fault::Busy, 0x510, 11, false, 2, 0},
                      ListingCase{"BadCrc", Fault::BadCrc, 0x510, 11, false, 2, 0},
                      ListingCase{"ShortFrame", Fault::ShortFrame, 0x510, 11, false, 2, 0},
                      ListingCase{"WrongDeviceType", Fault::WrongDeviceType, 0x510, 11, true, 0, 0},
                      ListingCase{"SessionZero", Fault::SessionZero, 0x510, 11, false, 12, 0},
                      ListingCase{"BadDescriptorCrc", Fault::BadDescriptorCrc, 0x510, 11, false, 2, 0},
                      ListingCase{"BadDescriptorCrcOnAnOldModel", Fault::BadDescriptorCrc, 0x300, 2, true, 0,
                                  1}),
    [](auto const& info) { return std::string(info.param.name); });

struct CommandCase {
    char const* name;
    Fault fault;
    int error;
    bool stillOpen;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(CommandCase const& c, std::ostream* os)
{
    *os << c.name;
}

class FaultOnACommand : public DeviceTest, public ::testing::WithParamInterface<CommandCase> {};

// A fault that starts after connecting: the erase fails with error 3 within its 3 looks.
TEST_P(FaultOnACommand, EraseFailsWithinItsLooks)
{
    CommandCase const& c = GetParam();
    ControllerEmulator& device = plug();
    kxapi::dev_hid_scan(false);
    kxapi_device record{};
    // The snapshot has to be taken before the fault is set, because the erase is given this record
    // to find its controller.
    ASSERT_EQ(kxapi::dev_snapshot(0, record), 0);
    device.setFault(c.fault, ControllerEmulator::kAlways);
    // Taken after the scan, so that only the erase counts towards the limit of 3 * 2000 + 1500 =
    // 7500 ms.
    std::uint64_t start = clock.elapsedMs();
    EXPECT_FALSE(kxapi::device_erase_diagram(&record));
    EXPECT_EQ(kxapi::last_error(), c.error);
    EXPECT_EQ(slot(0).isOpen(), c.stillOpen);
    // Three looks of 2000 ms, the identify and the release with their retries.
    EXPECT_LT(clock.elapsedMs() - start, 3 * 2000u + 1500u);
}

// Whatever the fault, the erase reports the same error 3 and leaves the slot closed.
INSTANTIATE_TEST_SUITE_P(Faults, FaultOnACommand,
                         ::testing::Values(CommandCase{"Silent", Fault::Silent, 3, false},
                                           CommandCase{"Busy", Fault::Busy, 3, false},
                                           CommandCase{"BadCrc", Fault::BadCrc, 3, false},
                                           CommandCase{"ShortFrame", Fault::ShortFrame, 3, false},
                                           CommandCase{"BadDescriptorCrc", Fault::BadDescriptorCrc, 3,
                                                       false}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
