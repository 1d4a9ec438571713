/*
 * Checks how the terminal calls move bytes: device_term_put gathers them in a 128-byte stage that
 * goes out as one command, and device_term_get brings in one terminal frame. The fixture's tests
 * run against an emulated controller found by a scan, while the two TerminalFrame tests fill the
 * device table by hand and script the raw replies. The length argument works both ways: it takes
 * the byte count or buffer size in and brings back the room left in the stage or the bytes
 * received, so the tests set it again before a further call.
 */
#include "kxapi/api/device/terminal.h"
#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/device_table.h"
#include "tests/kxapi/device/DeviceTest.h"
#include "tests/kxapi/device/ScriptedHidBus.h"
#include "tests/kxapi/device/ScriptedSerialBus.h"
#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using ::testing::ElementsAreArray;

class Terminal : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device = &plug();
        device->setTerminalMode(true);
        kxapi::dev_hid_scan(false);
        ASSERT_EQ(kxapi::dev_snapshot(0, record), 0);
        // Taken last, so that commands sent while the scan set the device up do not count in
        // commandsSent().
        commandsBefore = device->commands().size();
        // The values run from 1 to 200 without repeating, so a lost, shifted or doubled byte shows
        // up in the comparisons.
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    }

    std::size_t commandsSent() const { return device->commands().size() - commandsBefore; }

    ControllerEmulator* device = nullptr;
    kxapi_device record{};
    std::size_t commandsBefore = 0;
    std::array<std::uint8_t, 200> bytes{};
};

TEST_F(Terminal, StagedBytesGoOutWhenTheFrameIsFull)
{
    std::uint32_t length = 100;
    ASSERT_TRUE(kxapi::device_term_put(&record, bytes.data(), &length, 1));
    // 128 - 100 = 28 bytes still fit; with more data announced, nothing is sent yet.
    EXPECT_EQ(length, 28u);
    EXPECT_EQ(commandsSent(), 0u);

    length = 28;
    // Continues at offset 100, so that the two parts together equal the first 128 bytes of the
    // pattern. The stage is now full and goes out although more data is announced.
    ASSERT_TRUE(kxapi::device_term_put(&record, bytes.data() + 100, &length, 1));
    EXPECT_EQ(length, 128u);
    ASSERT_EQ(commandsSent(), 1u);
    EmulatorMessage const& sent = device->commands().back();
    EXPECT_EQ(sent.command, 5);
    EXPECT_EQ(sent.parameter, 128);
    EXPECT_THAT(device->terminalReceived(), ElementsAreArray(bytes.data(), 128));
}

TEST_F(Terminal, WithoutMoreTheStageIsSentAtOnce)
{
    std::uint32_t length = 5;
    ASSERT_TRUE(kxapi::device_term_put(&record, bytes.data(), &length, 0));
    // The stage is empty again after the send, so the room reported is the full 128 and not 128 -
    // 5.
    EXPECT_EQ(length, 128u);
    ASSERT_EQ(commandsSent(), 1u);
    EXPECT_EQ(device->commands().back().parameter, 5);
}

TEST_F(Terminal, OverfullStageFailsAndIsEmptied)
{
    std::uint32_t length = 100;
    ASSERT_TRUE(kxapi::device_term_put(&record, bytes.data(), &length, 1));
    // 100 + 29 = 129, one byte more than the stage holds.
    length = 29;
    EXPECT_FALSE(kxapi::device_term_put(&record, bytes.data() + 100, &length, 1));
    EXPECT_EQ(kxapi::last_error(), 11);
    EXPECT_EQ(commandsSent(), 0u);

    length = 1;
    ASSERT_TRUE(kxapi::device_term_put(&record, bytes.data() + 150, &length, 0));
    // A count of 1 proves that the 100 bytes staged earlier were dropped; had they stayed, it
    // would be 101.
    EXPECT_EQ(device->commands().back().parameter, 1);
    EXPECT_THAT(device->terminalReceived(), ElementsAreArray(bytes.data() + 150, 1));
}

TEST_F(Terminal, LoopbackComesBackThroughGet)
{
    std::uint32_t length = 7;
    ASSERT_TRUE(kxapi::device_term_put(&record, bytes.data(), &length, 0));
    std::array<std::uint8_t, 128> in{};
    length = 128;
    ASSERT_TRUE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(length, 7u);
    EXPECT_THAT(std::vector<std::uint8_t>(in.begin(), in.begin() + 7), ElementsAreArray(bytes.data(), 7));
}

TEST_F(Terminal, GetWithASmallBufferFailsWithoutTouchingTheDevice)
{
    device->sendTerminal({0x41, 0x42});
    std::array<std::uint8_t, 128> in{};
    // One below the required 128. The two waiting bytes would fit, but the buffer is judged
    // against a whole frame and not against what has arrived.
    std::uint32_t length = 127;
    EXPECT_FALSE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(kxapi::last_error(), 11);
    EXPECT_EQ(length, 127u);
    // The frame is still waiting for a proper read.
    length = 128;
    ASSERT_TRUE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(in[1], 0x42);
}

TEST_F(Terminal, GetWithNothingToReceiveFailsAfterTwoLooks)
{
    std::array<std::uint8_t, 128> in{};
    std::uint32_t length = 128;
    std::uint64_t start = clock.elapsedMs();
    EXPECT_FALSE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(kxapi::last_error(), 11);
    EXPECT_EQ(length, 0u);
    // Two looks cost 7 ms in all on the fake clock. Only the difference is compared, because the
    // set-up may have moved the clock already.
    EXPECT_EQ(clock.elapsedMs() - start, 1u + 5 + 1);
}

TEST_F(Terminal, SendToAClosedDeviceFailsAndEmptiesTheStage)
{
    // The record from the snapshot outlives the close, so the put itself has to notice that its
    // device is gone.
    kxapi::dev_close_all();
    std::uint32_t length = 3;
    EXPECT_FALSE(kxapi::device_term_put(&record, bytes.data(), &length, 0));
    EXPECT_EQ(kxapi::last_error(), 11);
}

// A terminal frame claiming more than a frame's 128 bytes is damaged: passing its count on would
// send the caller reading past its 128-byte buffer.
TEST(TerminalFrame, CountAboveTheFrameSizeIsRefused)
{
    FakeClock clock;
    ScriptedHidBus hid;
    kxapi::Platform saved = kxapi::platform();
    // The platform now points at locals of this test and must be put back before they go out of
    // scope. The checks below are all EXPECTs, which do not leave the function early and skip
    // that.
    kxapi::platform() = kxapi::Platform{&clock, &hid, saved.serial};
    kxapi::device_table_reset();
    kxapi::device_table().count = 1;
    kxapi::device_table().slots[0].hid = hid.open("scripted-hid");

    EmulatorMessage oversized;
    oversized.command = 12;
    oversized.parameter = 200;
    auto report = FrameCodec::hidReport(oversized, false);
    EmulatorMessage good = oversized;
    // 128 is the largest count that is still accepted.
    good.parameter = 128;
    auto goodReport = FrameCodec::hidReport(good, false);
    std::vector<std::uint8_t> bad(report.begin(), report.end());
    // One get looks twice, so it takes two damaged reports to make the first call fail. With a
    // single one, its second look would already find the good report.
    hid.script->replies = {bad, bad, std::vector<std::uint8_t>(goodReport.begin(), goodReport.end())};

    kxapi_device record{};
    std::array<std::uint8_t, 128> in{};
    std::uint32_t length = 128;
    EXPECT_FALSE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(length, 0u);
    length = 128;
    EXPECT_TRUE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(length, 128u);

    // The table goes first, while the scripted bus behind its open slot still exists.
    kxapi::device_table_reset();
    kxapi::platform() = saved;
}

// Over a serial port a receive that brings nothing leaves the frame as it was. After a terminal
// frame came in, that is the frame just taken: taken again, every frame of the bus would reach the
// caller twice and more.
TEST(TerminalFrame, SerialSilenceAfterAFrameIsNoNewFrame)
{
    FakeClock clock;
    ScriptedSerialBus serial;
    kxapi::Platform saved = kxapi::platform();
    kxapi::platform() = kxapi::Platform{&clock, saved.hid, &serial};
    kxapi::device_table_reset();
    kxapi::device_table().count = 1;
    kxapi::device_table().slots[0].transport = kxapi::Transport::Serial;
    kxapi::device_table().slots[0].serial = serial.open("scripted");

    EmulatorMessage incoming;
    incoming.command = 12;
    incoming.parameter = 3;
    incoming.payload[0] = 0x41;
    auto frame = FrameCodec::serialFrame(incoming, false);
    // This is the only chunk; reads after it bring nothing, which is the silence the second get
    // meets.
    serial.script->chunks.push_back(std::vector<std::uint8_t>(frame.begin(), frame.end()));

    kxapi_device record{};
    std::array<std::uint8_t, 128> in{};
    std::uint32_t length = 128;
    EXPECT_TRUE(kxapi::device_term_get(&record, in.data(), &length));
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(in[0], 0x41);
    length = 128;
    EXPECT_FALSE(kxapi::device_term_get(&record, in.data(), &length));
    // Had the old frame been taken again, this would be 3 once more.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(kxapi::last_error(), 11);

    kxapi::device_table_reset();
    kxapi::platform() = saved;
}

} // namespace
