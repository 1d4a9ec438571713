/*
 * Checks the device actions (connect, run, erase, disconnect) against emulated controllers on a
 * HID bus. A test plugs emulators, scans, takes a record of one slot and passes it to an action,
 * then looks at the result, last_error, the open handles and what the emulator received. Faults
 * and processing times are set after the scan when the scan itself must succeed. Time comes from a
 * fake clock, so waits are checked to the millisecond and cost no real time.
 */
#include "kxapi/api/device/device_actions.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/identify.h"
#include "tests/kxapi/device/DeviceTest.h"

namespace {

class Protocol : public DeviceTest {
protected:
    // Lists the plugged controllers and takes a record of table slot `index`.
    kxapi_device recordAfterScan(std::int32_t index = 0)
    {
        // The scan gives slot n the session n + 1, so controllers must be plugged before this
        // call.
        kxapi::dev_hid_scan(false);
        kxapi_device record{};
        // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(kxapi::dev_snapshot(index, record), 0);
        return record;
    }

    // A second host takes the controller: it no longer holds our session.
    static void takenByAnotherHost(ControllerEmulator& device, std::uint16_t session)
    {
        EmulatorMessage identify;
        identify.command = 3;
        // Only the low byte of the session is sent, so ids must stay below 256. Session 9 gives
        // the word 0x8009, the form that takes a session.
        identify.payload[112] = static_cast<std::uint8_t>(session);
        identify.payload[113] = 0x80;
        device.receive(identify, 0);
    }
};

TEST_F(Protocol, ConnectKeepsOnlyTheConnectedDeviceOpen)
{
    plug();
    // This reference is used after another plug(), so the fixture's storage must not move its
    // emulators when it grows.
    ControllerEmulator& chosen = plug();
    plug();
    kxapi_device record = recordAfterScan(1);
    ASSERT_TRUE(kxapi::device_connect(&record));
    EXPECT_EQ(hidBus.openHandles(), 1);
    EXPECT_TRUE(slot(1).isOpen());
    EXPECT_EQ(chosen.session(), 2);
    // The scan had given this controller session 1; connecting to another one released it.
    EXPECT_EQ(devices[0].session(), 0);
}

TEST_F(Protocol, ConnectAsksForTheSlotsSession)
{
    ControllerEmulator& device = plug();
    plug();
    kxapi_device record = recordAfterScan(1);
    ASSERT_TRUE(kxapi::device_connect(&record));
    EmulatorMessage const& check = devices[1].commands().back();
    EXPECT_EQ(check.command, 3);
    // 0x8082 is session 2, that of slot 1, with bit 7 set as well; an identify that takes a
    // session has that bit clear, as in 0x8001.
    EXPECT_EQ(check.payload[112] | (check.payload[113] << 8), 0x8082);
    EXPECT_EQ(device.session(), 0);
}

TEST_F(Protocol, ConnectToADeviceThatLostItsSessionClosesEverything)
{
    ControllerEmulator& device = plug();
    plug();
    kxapi_device record = recordAfterScan(0);
    // Must come after the scan: the slot still believes in session 1 while the controller now
    // holds 9.
    takenByAnotherHost(device, 9);
    EXPECT_FALSE(kxapi::device_connect(&record));
    EXPECT_EQ(kxapi::last_error(), 14);
    EXPECT_EQ(hidBus.openHandles(), 0);
    EXPECT_EQ(slot(0).sessionId(), 0);
}

TEST_F(Protocol, IsConnectedRefreshesTheRecord)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    // Changed after the snapshot, so the record can show major version 4, the high byte of 0x0400,
    // only if the call reads the descriptor again.
    device.setDescriptorU16(kxapi::descriptor::sw_version, 0x0400);
    ASSERT_TRUE(kxapi::device_is_connected(&record));
    EXPECT_EQ(kxapi::record_firmware_version(record).major, 4);
}

TEST_F(Protocol, IsConnectedFailsWithErrorTwoWhenTheSessionIsGone)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    takenByAnotherHost(device, 5);
    EXPECT_FALSE(kxapi::device_is_connected(&record));
    EXPECT_EQ(kxapi::last_error(), 2);
    EXPECT_EQ(hidBus.openHandles(), 0);
}

TEST_F(Protocol, RecordNamingNoSlotIsRefused)
{
    plug();
    kxapi_device record = recordAfterScan();
    // The scan filled slot 0 only, so index 7 names no open device.
    record.bytes[kxapi_device::kSlotOffset] = 7;
    EXPECT_FALSE(kxapi::device_run(&record));
    EXPECT_EQ(kxapi::last_error(), 2);
    record.bytes[kxapi_device::kSlotOffset + 3] = 0xFF; // a negative index
    EXPECT_FALSE(kxapi::device_erase_firmware(&record));
    EXPECT_EQ(kxapi::last_error(), 2);
    // The single command is the scan's identify: the refused calls sent nothing.
    EXPECT_EQ(devices[0].commands().size(), 1u);
}

TEST_F(Protocol, NoRecordIsRefused)
{
    plug();
    kxapi::dev_hid_scan(false);
    EXPECT_FALSE(kxapi::device_run(nullptr));
    EXPECT_EQ(kxapi::last_error(), 2);
    EXPECT_FALSE(kxapi::device_erase_diagram(nullptr));
    EXPECT_EQ(kxapi::last_error(), 2);
    EXPECT_FALSE(kxapi::device_connect(nullptr));
    // Connect reports its own error 14 for a missing record, where run and erase give 2.
    EXPECT_EQ(kxapi::last_error(), 14);
}

TEST_F(Protocol, RunStartsTheProgram)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    ASSERT_TRUE(kxapi::device_run(&record));
    EXPECT_TRUE(device.running());
}

TEST_F(Protocol, EraseFirmwareIdentifiesAgainAndRefreshesTheRecord)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    ASSERT_TRUE(kxapi::record_has_firmware(record));
    std::uint64_t start = clock.elapsedMs();
    ASSERT_TRUE(kxapi::device_erase_firmware(&record));
    EXPECT_FALSE(kxapi::record_has_firmware(record));
    EXPECT_TRUE(kxapi::record_has_diagram(record));
    EXPECT_EQ(device.commands().back().command, 3);
    // Send (1 ms), one look after 2500 ms (+1 ms), then the identify: send (1) and one look (3 + 1).
    EXPECT_EQ(clock.elapsedMs() - start, 1u + 2501 + 1 + 4);
    // The identify after an erase changes no session.
    EXPECT_EQ(device.session(), 1);
}

TEST_F(Protocol, EraseDiagramMarksTheDataAreaEmpty)
{
    plug();
    kxapi_device record = recordAfterScan();
    ASSERT_TRUE(kxapi::device_erase_diagram(&record));
    EXPECT_FALSE(kxapi::record_has_diagram(record));
    EXPECT_TRUE(kxapi::record_has_firmware(record));
}

TEST_F(Protocol, ThreeEchoesOfAnEraseFailItAfterAboutSevenAndAHalfSeconds)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    // A count of 1 spoils one command, and all three looks at that command see the echo. The
    // identify that follows is answered normally.
    device.setFault(ControllerEmulator::Fault::Busy, 1);
    std::uint64_t start = clock.elapsedMs();
    EXPECT_FALSE(kxapi::device_erase_firmware(&record));
    EXPECT_EQ(kxapi::last_error(), 3);
    // Send 1, three looks of 2501 each, then the identify's send 1 and look 4: 7509 ms. The
    // identify runs although the erase failed, which is why the slot stays open.
    EXPECT_EQ(clock.elapsedMs() - start, 1u + 3 * 2501 + 1 + 4);
    EXPECT_TRUE(slot(0).isOpen());
    EXPECT_TRUE(kxapi::record_has_firmware(record));
}

TEST_F(Protocol, EraseWhoseIdentifyFailsClosesTheDevice)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    // The erase is answered; the identify after it, and the release before closing, never finish.
    device.setProcessingTime(3, 60000);
    EXPECT_FALSE(kxapi::device_erase_diagram(&record));
    EXPECT_EQ(kxapi::last_error(), 3);
    EXPECT_FALSE(slot(0).isOpen());
    EXPECT_EQ(hidBus.openHandles(), 0);
}

TEST_F(Protocol, SlowReplyIsFoundAtTheSecondLook)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    // A run sent at 1 ms is finished at 6 ms, between the first two looks.
    device.setProcessingTime(13, 5);
    std::uint64_t start = clock.elapsedMs();
    ASSERT_TRUE(kxapi::device_run(&record));
    // Send at 1 ms; first look at 5 ms sees the command repeated, the second at 9 ms the reply.
    EXPECT_EQ(clock.elapsedMs() - start, 1u + 2 * 4);
}

TEST_F(Protocol, DamagedReplyIsRetriedAtTheNextLook)
{
    ControllerEmulator& device = plug();
    kxapi_device record = recordAfterScan();
    // A command gets three looks. Two damaged replies leave the third look to succeed; three use
    // them all up and the connect fails.
    device.setFault(ControllerEmulator::Fault::BadCrc, 2);
    ASSERT_TRUE(kxapi::device_connect(&record));
    device.setFault(ControllerEmulator::Fault::BadCrc, 3);
    EXPECT_FALSE(kxapi::device_connect(&record));
    EXPECT_EQ(kxapi::last_error(), 14);
}

TEST_F(Protocol, DisconnectReleasesEverySession)
{
    ControllerEmulator& first = plug();
    ControllerEmulator& second = plug();
    kxapi::dev_hid_scan(false);
    kxapi::device_disconnect();
    EXPECT_EQ(first.session(), 0);
    EXPECT_EQ(second.session(), 0);
    EXPECT_EQ(hidBus.openHandles(), 0);
}

TEST_F(Protocol, OldModelsAreAcceptedWithABadDescriptorCrcOthersAreNot)
{
    // The fault is permanent, so a repeated identify cannot hide it and only the device type
    // decides.
    plug(0x300).setFault(ControllerEmulator::Fault::BadDescriptorCrc, ControllerEmulator::kAlways);
    plug(0x510).setFault(ControllerEmulator::Fault::BadDescriptorCrc, ControllerEmulator::kAlways);
    // The refused 0x510 controller still counts in the result, though its slot is closed.
    EXPECT_EQ(kxapi::dev_hid_scan(false), 2);
    EXPECT_TRUE(slot(0).isOpen());
    EXPECT_FALSE(slot(1).isOpen());
}

} // namespace
