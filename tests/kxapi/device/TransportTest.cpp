/*
 * Tests the three layers of the transport on scripted buses and a fake clock: dev_frame_send,
 * dev_frame_receive and dev_exchange, which sends a command and looks for its reply. They work on
 * one shared transfer frame: a send writes it out, and an intact reply replaces it. Serial carries
 * the whole 139-byte frame, HID a 137-byte report, and the two differ in what their CRC covers and
 * in how they treat silence, echoes and damage. The scripts count reads and the clock adds up
 * waits, so retries can be checked exactly.
 */
#include "kxapi/api/device/transport.h"
#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/crc16.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/protocol.h"
#include "tests/kxapi/device/FakeClock.h"
#include "tests/kxapi/device/ScriptedHidBus.h"
#include "tests/kxapi/device/ScriptedSerialBus.h"
#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>

namespace {

// Builds the bytes of a reply as they would arrive on the port. The 0xA5 marks the payload, so a
// test can see that more than the header came through.
std::vector<std::uint8_t> serialReply(std::uint8_t code, bool corrupt = false)
{
    EmulatorMessage message;
    message.command = code;
    message.payload[0] = 0xA5;
    auto frame = FrameCodec::serialFrame(message, corrupt);
    return {frame.begin(), frame.end()};
}

std::vector<std::uint8_t> hidReply(std::uint8_t code, bool corrupt = false)
{
    EmulatorMessage message;
    message.command = code;
    message.payload[0] = 0xA5;
    auto report = FrameCodec::hidReport(message, corrupt);
    return {report.begin(), report.end()};
}

// Takes its bytes by value, so the caller's full reply stays intact for a later look. The length
// has to be below the size, since resize would otherwise pad with zeros.
std::vector<std::uint8_t> prefix(std::vector<std::uint8_t> bytes, std::size_t length)
{
    bytes.resize(length);
    return bytes;
}

// Holds one open slot per transport, kept outside the device table because the calls under test
// take a slot directly.
class Transport : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = kxapi::platform();
        kxapi::platform() = kxapi::Platform{&clock, &hid, &serial};
        kxapi::device_table_reset();
        serialSlot.transport = kxapi::Transport::Serial;
        serialSlot.serial = serial.open("scripted");
        hidSlot.transport = kxapi::Transport::Hid;
        hidSlot.hid = hid.open("scripted-hid");
        // The transfer frame is shared between tests, so its header is set anew to a known
        // command.
        frame().setHeader(kxapi::command::run, 0, 0);
    }
    void TearDown() override
    {
        // Runs before the platform is restored, while the fixture's buses are still alive.
        kxapi::device_table_reset();
        kxapi::platform() = saved;
    }

    static kxapi::kxapi_frame& frame() { return kxapi::transfer_frame(); }
    static std::vector<std::uint8_t> frameBytes() { return {frame().bytes, frame().bytes + 139}; }

    FakeClock clock;
    ScriptedHidBus hid;
    ScriptedSerialBus serial;
    kxapi::kxapi_device_slot serialSlot;
    kxapi::kxapi_device_slot hidSlot;
    kxapi::Platform saved{};
};

TEST_F(Transport, SerialSendWritesTheFrameWithItsCrc)
{
    ASSERT_TRUE(kxapi::dev_frame_send(serialSlot));
    ASSERT_EQ(serial.script->written.size(), 139u);
    // The CRC covers the 136 bytes from offset 3 to the end (3 + 136 = 139) and stands in the
    // first two bytes, low byte first.
    std::uint16_t crc = kxapi::dev_crc16(serial.script->written.data() + 3, 136);
    EXPECT_EQ(serial.script->written[0], crc & 0xFF);
    EXPECT_EQ(serial.script->written[1], crc >> 8);
}

// A port that takes only part of the frame has not sent the command.
TEST_F(Transport, SerialSendFailsWhenNotAllBytesWereWritten)
{
    // One byte short of the 139.
    serial.script->writeLimit = 138;
    EXPECT_FALSE(kxapi::dev_frame_send(serialSlot));
}

TEST_F(Transport, SerialReceiveOfNothingLeavesTheCommandInTheFrame)
{
    std::vector<std::uint8_t> before = frameBytes();
    // True means only that nothing went wrong. That no reply came can be seen from the frame
    // alone, which still holds the command.
    EXPECT_TRUE(kxapi::dev_frame_receive(serialSlot));
    EXPECT_EQ(frameBytes(), before);
    // Six reads that bring nothing, 30 ms apart, after the first 1 ms.
    EXPECT_EQ(serial.script->reads, 6);
    EXPECT_EQ(clock.elapsedMs(), 1u + 5 * 30);
}

TEST_F(Transport, SerialReceiveCollectsAFrameArrivingInPieces)
{
    std::vector<std::uint8_t> reply = serialReply(kxapi::reply::acknowledged);
    // The 139 bytes arrive as 50, none and 89. The empty read in the middle must not end the
    // collecting or drop the first piece.
    serial.script->chunks.push_back(std::vector<std::uint8_t>(reply.begin(), reply.begin() + 50));
    serial.script->chunks.push_back(std::vector<std::uint8_t>{});
    serial.script->chunks.push_back(std::vector<std::uint8_t>(reply.begin() + 50, reply.end()));
    EXPECT_TRUE(kxapi::dev_frame_receive(serialSlot));
    EXPECT_EQ(frameBytes(), reply);
}

// One row of script for a receive that has to fail. An empty chunk would stand for silence, which
// is no failure; a missing one (nullopt) makes the read call itself fail.
struct DamagedSerialCase {
    char const* name;
    std::deque<std::optional<std::vector<std::uint8_t>>> chunks;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(DamagedSerialCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Transport already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedSerialReceive : public Transport, public ::testing::WithParamInterface<DamagedSerialCase> {};

// A damaged reply fails the receive and leaves the frame as it was, so that a later receive that
// finds nothing cannot pass its remains off as a reply.
TEST_P(DamagedSerialReceive, FailsAndKeepsTheFrame)
{
    serial.script->chunks = GetParam().chunks;
    std::vector<std::uint8_t> before = frameBytes();
    EXPECT_FALSE(kxapi::dev_frame_receive(serialSlot));
    EXPECT_EQ(frameBytes(), before);
}

// The partial row stops after 100 of 139 bytes. The names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSerialReceive,
    ::testing::Values(DamagedSerialCase{"Partial", {prefix(serialReply(kxapi::reply::data), 100)}},
                      DamagedSerialCase{"BadCrc", {serialReply(kxapi::reply::data, true)}},
                      DamagedSerialCase{"ReadFails", {std::nullopt}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(Transport, HidSendRetriesFourTimesThirtyMillisecondsApart)
{
    // Four failures are followed by a fifth try that succeeds, after 1 + 4 * 30 = 121 ms. A fifth
    // failure uses up the last try.
    hid.script->sendFailures = 4;
    EXPECT_TRUE(kxapi::dev_frame_send(hidSlot));
    EXPECT_EQ(clock.elapsedMs(), 1u + 4 * 30);
    hid.script->sendFailures = 5;
    EXPECT_FALSE(kxapi::dev_frame_send(hidSlot));
}

TEST_F(Transport, HidSendPutsThePayloadCrcInTheReport)
{
    frame().payload()[5] = 0x77;
    ASSERT_TRUE(kxapi::dev_frame_send(hidSlot));
    std::vector<std::uint8_t> const& report = hid.script->sent.front();
    // 137 = 9 + 128: the payload starts at offset 9, and its CRC stands just before it at offsets
    // 7 and 8, low byte first.
    ASSERT_EQ(report.size(), 137u);
    std::uint16_t crc = kxapi::dev_crc16(report.data() + 9, 128);
    EXPECT_EQ(report[7] | (report[8] << 8), crc);
}

TEST_F(Transport, HidReceiveRetriesAShortReport)
{
    std::vector<std::uint8_t> good = hidReply(kxapi::reply::acknowledged);
    // The first report has 100 of its 137 bytes. The same receive call goes on to the next report
    // instead of failing.
    hid.script->replies = {prefix(good, 100), good};
    EXPECT_TRUE(kxapi::dev_frame_receive(hidSlot));
    EXPECT_EQ(frame().command(), kxapi::reply::acknowledged);
    EXPECT_EQ(frame().payload()[0], 0xA5);
}

// The HID CRC covers the payload only: an intact header with a damaged payload is no reply.
TEST_F(Transport, HidReplyWithBadPayloadCrcIsNoReply)
{
    for (int look = 0; look < 3; ++look)
        hid.script->replies.push_back(hidReply(kxapi::reply::acknowledged, true));
    EXPECT_FALSE(kxapi::dev_exchange(hidSlot, kxapi::command::run, 0, 0, kxapi::wait_ms::run,
                                     kxapi::reply::acknowledged));
    // Three reads are all the looks an exchange takes here; each damaged report has used up one.
    EXPECT_EQ(hid.script->reads, 3);
}

TEST_F(Transport, HidEchoUsesUpALookSerialEchoEndsTheCommand)
{
    // The echo of the command costs the first look and the second finds the acknowledgement.
    // Below, the same two replies on serial make the exchange fail.
    hid.script->replies = {hidReply(kxapi::command::run), hidReply(kxapi::reply::acknowledged)};
    EXPECT_TRUE(kxapi::dev_exchange(hidSlot, kxapi::command::run, 0, 0, kxapi::wait_ms::run,
                                    kxapi::reply::acknowledged));

    serial.script->chunks = {serialReply(kxapi::command::run), serialReply(kxapi::reply::acknowledged)};
    EXPECT_FALSE(kxapi::dev_exchange(serialSlot, kxapi::command::run, 0, 0, kxapi::wait_ms::run,
                                     kxapi::reply::acknowledged));
}

// A serial read call that fails ends the command: no further looks, no further waits.
TEST_F(Transport, SerialReadFailureEndsTheCommandAtOnce)
{
    // The acknowledgement behind the failed read must stay unread.
    serial.script->chunks = {std::nullopt, serialReply(kxapi::reply::acknowledged)};
    EXPECT_FALSE(kxapi::dev_exchange(serialSlot, kxapi::command::run, 0, 0, kxapi::wait_ms::run,
                                     kxapi::reply::acknowledged));
    EXPECT_EQ(serial.script->reads, 1);
    // One wait for the command and the 1 ms before the first read, with none of the 30 ms pauses
    // between reads.
    EXPECT_EQ(clock.elapsedMs(), kxapi::wait_ms::run + 1u);
}

// A damaged serial reply only uses up its look: the next one may still bring the reply.
TEST_F(Transport, DamagedSerialReplyUsesUpOneLook)
{
    // dev_frame_receive returns false for a bad CRC just as it does for a failed read, yet the
    // exchange must go on after the first and stop after the second.
    serial.script->chunks = {serialReply(kxapi::reply::acknowledged, true),
                             serialReply(kxapi::reply::acknowledged)};
    EXPECT_TRUE(kxapi::dev_exchange(serialSlot, kxapi::command::run, 0, 0, kxapi::wait_ms::run,
                                    kxapi::reply::acknowledged));
    EXPECT_EQ(serial.script->reads, 2);
}

TEST_F(Transport, UnexpectedReplyEndsTheCommandAtOnce)
{
    // The first reply is intact but has the wrong code. Unlike an echo or a damaged report, it is
    // an answer, so the exchange does not look for the acknowledgement behind it.
    hid.script->replies = {hidReply(kxapi::reply::data), hidReply(kxapi::reply::acknowledged)};
    EXPECT_FALSE(kxapi::dev_exchange(hidSlot, kxapi::command::run, 0, 0, kxapi::wait_ms::run,
                                     kxapi::reply::acknowledged));
    EXPECT_EQ(hid.script->reads, 1);
}

TEST_F(Transport, ClosedSlotNeitherSendsNorReceives)
{
    // A default slot has no port or HID device opened.
    kxapi::kxapi_device_slot closed;
    EXPECT_FALSE(kxapi::dev_frame_send(closed));
    EXPECT_FALSE(kxapi::dev_frame_receive(closed));
}

} // namespace
