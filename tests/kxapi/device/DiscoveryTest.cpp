/*
 * Runs discovery against emulated controllers and checks which ones get a slot, which session
 * numbers they receive and which end up in the device list. Controllers are plugged into the
 * emulated bus first, then a scan fills the slot table, and a listing picks from that table the
 * slots of one target. The tests look at both ends: the library's slots, list and error code, and
 * the emulator's session, received commands and open handles. Slot table and list are shared by
 * the whole library, so the fixture resets them around each test.
 */
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/identify.h"
#include "tests/kxapi/device/DeviceTest.h"

#include <gmock/gmock.h>

#include <cstring>
#include <ostream>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Joins payload bytes 112 and 113, low byte first: 0x01 and 0x80 give 0x8001. The payload must
// hold at least 114 bytes.
std::uint16_t sessionWordOf(EmulatorMessage const& message)
{
    return static_cast<std::uint16_t>(message.payload[112] | (message.payload[113] << 8));
}

// Keeps the order of arrival, which the tests need to tell a release, 0x8000, from the new session
// that follows it, such as 0x8001. Commands other than 3 are skipped.
std::vector<std::uint16_t> identifyWords(ControllerEmulator const& device)
{
    std::vector<std::uint16_t> words;
    for (EmulatorMessage const& message : device.commands()) {
        if (message.command == 3)
            words.push_back(sessionWordOf(message));
    }
    return words;
}

using Discovery = DeviceTest;

TEST_F(Discovery, EachControllerGetsTheNextSessionStartingAtOne)
{
    // This reference survives the next plug() because the emulators live in a deque, which does
    // not move its elements when one is added at the end.
    ControllerEmulator& first = plug();
    ControllerEmulator& second = plug();
    EXPECT_EQ(kxapi::dev_hid_scan(false), 2);
    EXPECT_EQ(first.session(), 1);
    EXPECT_EQ(second.session(), 2);
    EXPECT_EQ(slot(0).sessionId(), 1);
    EXPECT_EQ(slot(1).sessionId(), 2);
    EXPECT_STREQ(slot(1).path, "emulated-hid-1");

    // A new discovery starts counting again.
    EXPECT_EQ(kxapi::dev_hid_scan(false), 2);
    EXPECT_EQ(first.session(), 1);
    EXPECT_EQ(second.session(), 2);
}

TEST_F(Discovery, NewScanReleasesTheSessionsOfTheLastOne)
{
    ControllerEmulator& device = plug();
    kxapi::dev_hid_scan(false);
    kxapi::dev_hid_scan(false);
    // The first scan sends session 1; the second first releases it with number 0, then hands out 1
    // again.
    EXPECT_THAT(identifyWords(device), ElementsAre(0x8001, 0x8000, 0x8001));
}

TEST_F(Discovery, RenumberingReleasesBeforeTheNewSession)
{
    ControllerEmulator& device = plug();
    kxapi::devices_renum();
    // The release is sent even though no scan came before, so a session left in the controller by
    // an earlier program ends as well.
    EXPECT_THAT(identifyWords(device), ElementsAre(0x8000, 0x8001));
    EXPECT_EQ(device.session(), 1);
}

TEST_F(Discovery, SessionNumbersWrapFrom127ToOne)
{
    plug();
    ASSERT_EQ(kxapi::dev_hid_scan(false), 1);
    // The scan used number 1, so these 126 calls reach 127. The next one has to give 1, not 0,
    // since 0 in the session word means release.
    for (int i = 2; i <= 127; ++i)
        ASSERT_TRUE(kxapi::dev_identify(slot(0), kxapi::IdentifyMode::New));
    EXPECT_EQ(slot(0).sessionId(), 127);
    ASSERT_TRUE(kxapi::dev_identify(slot(0), kxapi::IdentifyMode::New));
    EXPECT_EQ(slot(0).sessionId(), 1);
}

struct ForeignCase {
    char const* name;
    EmulatedHidBus::Identity identity;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(ForeignCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ForeignDevice : public DeviceTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignDevice, IsNotListedAndNotLeftOpen)
{
    // The foreign device is plugged first and so owns path 0. The accepted one still lands in slot
    // 0 with path 1, which shows that slots count accepted controllers, not bus positions.
    ControllerEmulator& foreign = plug(0x510, GetParam().identity);
    plug();
    EXPECT_EQ(kxapi::dev_hid_scan(false), 1);
    EXPECT_STREQ(slot(0).path, "emulated-hid-1");
    EXPECT_EQ(hidBus.openHandles(), 1);
    // No command at all may reach a foreign device: it has to be refused by its identity alone.
    EXPECT_TRUE(foreign.commands().empty());
}

// Each row is wrong in one part only. The manufacturer must match exactly, so a trailing blank or
// an empty name is refused even with the right numbers, and a vendor or product number off by one
// is refused even with the right name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignDevice,
    ::testing::Values(ForeignCase{"OtherManufacturer", {0x04D8, 0xFB1D, "Other Maker"}},
                      ForeignCase{"ManufacturerWithATrailingBlank",
                                  {0x04D8, 0xFB1D, std::string(kxapi::kControllerManufacturer) + " "}},
                      ForeignCase{"NoManufacturer", {0x04D8, 0xFB1D, ""}},
                      ForeignCase{"OtherVendor", {0x04D9, 0xFB1D, kxapi::kControllerManufacturer}},
                      ForeignCase{"OtherProduct", {0x04D8, 0xFB1E, kxapi::kControllerManufacturer}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(Discovery, EleventhControllerIsIgnored)
{
    for (int i = 0; i < 11; ++i)
        plug();
    EXPECT_EQ(kxapi::dev_hid_scan(false), 10);
    EXPECT_EQ(hidBus.openHandles(), 10);
    // The last emulator is the eleventh. It must not even be asked to identify itself once the ten
    // slots are taken.
    EXPECT_TRUE(devices.back().commands().empty());
    EXPECT_EQ(slot(9).sessionId(), 10);
}

TEST_F(Discovery, ControllerThatDoesNotAnswerKeepsItsPlaceClosed)
{
    plug();
    plug().setFault(ControllerEmulator::Fault::Silent, ControllerEmulator::kAlways);
    plug();
    // The count includes the silent controller: its slot stays reserved but closed, so the slots
    // after it keep their positions.
    EXPECT_EQ(kxapi::dev_hid_scan(false), 3);
    EXPECT_TRUE(slot(0).isOpen());
    EXPECT_FALSE(slot(1).isOpen());
    EXPECT_TRUE(slot(2).isOpen());
    EXPECT_EQ(hidBus.openHandles(), 2);
    // The silent one took session 2 without answering; the next one got 3.
    EXPECT_EQ(slot(2).sessionId(), 3);
}

TEST_F(Discovery, ListHoldsTheControllersOfTheTargetOnly)
{
    plug(0x510); // target 11
    plug(0x511); // target 18
    plug(0x510);
    kxapi_device_list* list = nullptr;
    ASSERT_TRUE(kxapi::devices_create(&list, 11));
    // The caller gets a pointer to the library's one list, not a copy.
    ASSERT_EQ(list, &kxapi::device_list());
    ASSERT_EQ(list->count, 2);
    // The entries are slot numbers, not list positions: slot 1 holds the other type and is passed
    // over, leaving 0 and 2.
    EXPECT_EQ(list->indices[0], 0);
    EXPECT_EQ(list->indices[1], 2);
    EXPECT_EQ(hidBus.openHandles(), 2);
    // The controller outside the target ends with no session and, by the handle count above,
    // closed.
    EXPECT_EQ(devices[1].session(), 0);
}

TEST_F(Discovery, NoControllerGivesAnEmptyListAndSuccess)
{
    kxapi_device_list* list = nullptr;
    EXPECT_TRUE(kxapi::devices_create(&list, 11));
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->indices, nullptr);
}

struct EmptiedCase {
    char const* name;
    ControllerEmulator::Fault fault;
    int error;
    char const* logLine;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(EmptiedCase const& c, std::ostream* os)
{
    *os << c.name;
}

class EmptiedList : public DeviceTest, public ::testing::WithParamInterface<EmptiedCase> {};

// One controller that cannot be used empties the whole list, but says so in the log.
TEST_P(EmptiedList, OneBadControllerEmptiesTheListWithALogLine)
{
    // The good controller comes first, so the bad one is number 1 in the log line. The handle
    // count of 0 below shows that the good one is closed too.
    plug();
    plug().setFault(GetParam().fault, ControllerEmulator::kAlways);
    kxapi_device_list* list = nullptr;
    EXPECT_FALSE(kxapi::devices_create(&list, 11));
    EXPECT_EQ(kxapi::last_error(), GetParam().error);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->indices, nullptr);
    EXPECT_EQ(hidBus.openHandles(), 0);
    EXPECT_EQ(log.text(), GetParam().logLine);
}

// The error tells the cases apart: 2 for a controller that does not answer, 12 for one that
// answers but holds session 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptiedList,
    ::testing::Values(
        EmptiedCase{
            "Silent", ControllerEmulator::Fault::Silent, 2,
            "device list: controller 1 (emulated-hid-1) does not answer, so no controller is listed\n"},
        EmptiedCase{
            "SessionZero", ControllerEmulator::Fault::SessionZero, 12,
            "device list: controller 1 (emulated-hid-1) holds no session, so no controller is listed\n"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(Discovery, SecondListingFreesTheFirst)
{
    plug();
    kxapi_device_list* list = nullptr;
    ASSERT_TRUE(kxapi::devices_create(&list, 11));
    ASSERT_TRUE(kxapi::devices_create(&list, 11));
    // One entry, not two: a new listing replaces the old one instead of adding to it.
    EXPECT_EQ(list->count, 1);
    kxapi::devices_destroy(list);
    // The pointer may still be read after the destroy because the list object itself stays; only
    // its contents are released. Destroying null is accepted.
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->indices, nullptr);
    kxapi::devices_destroy(nullptr);
}

TEST_F(Discovery, RecordOfAListEntry)
{
    plug(0x511);
    plug(0x510);
    kxapi_device_list* list = nullptr;
    ASSERT_TRUE(kxapi::devices_create(&list, 11));
    kxapi_device* record = nullptr;
    ASSERT_EQ(kxapi::device_create(&record, list, 0), 0);
    // List entry 0 leads to slot 1, because slot 0 holds a controller of another target.
    EXPECT_EQ(record->slotIndex(), 1);
    EXPECT_EQ(kxapi::record_device_type(*record), 0x510);
    // The first 120 bytes are the slot's descriptor unchanged and the last four are zero. Bytes
    // 120 to 123 are in neither comparison.
    EXPECT_EQ(std::memcmp(record->bytes, slot(1).descriptor, 120), 0);
    for (std::size_t i = 124; i < 128; ++i)
        EXPECT_EQ(record->bytes[i], 0);
    kxapi::device_record_free(record);
}

TEST_F(Discovery, RecordOfAnEntryOutsideTheListIsRefused)
{
    plug();
    kxapi_device_list* list = nullptr;
    ASSERT_TRUE(kxapi::devices_create(&list, 11));
    kxapi_device* record = nullptr;
    // With one entry, index 1 is the first one past the end. Both refusals leave the caller's
    // pointer null.
    EXPECT_EQ(kxapi::device_create(&record, list, 1), 2);
    EXPECT_EQ(kxapi::device_create(&record, list, -1), 2);
    EXPECT_EQ(record, nullptr);
}

TEST_F(Discovery, RecordOfAClosedSlotIsRefused)
{
    plug();
    kxapi_device_list* list = nullptr;
    ASSERT_TRUE(kxapi::devices_create(&list, 11));
    // Closing the slots does not touch the list, so entry 0 still exists and the refusal has to
    // come from the state of its slot.
    kxapi::dev_close_all();
    kxapi_device* record = nullptr;
    EXPECT_EQ(kxapi::device_create(&record, list, 0), 2);
    EXPECT_EQ(record, nullptr);
}

} // namespace
