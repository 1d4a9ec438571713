/*
 * Holds the library's sender and the emulator's reader to the same hand-written frames. The
 * fixture swaps the global platform for a fake clock and scripted buses, so a library call leaves
 * its exact bytes in a script's record, where a test compares them with a golden frame. The reader
 * tests need no platform: they parse those frames directly and then check that a flipped bit is
 * refused.
 */
#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/device_record.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/protocol.h"
#include "kxapi/api/sfx/diagram_image.h"
#include "kxapi/api/write/device_write.h"
#include "tests/kxapi/device/FakeClock.h"
#include "tests/kxapi/device/GoldenFrames.h"
#include "tests/kxapi/device/ScriptedHidBus.h"
#include "tests/kxapi/device/ScriptedSerialBus.h"
#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FrameBytes : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = kxapi::platform();
        kxapi::platform() = kxapi::Platform{&clock, &hid, &serial};
        kxapi::device_table_reset();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the table is emptied while the scripted buses are still
        // installed, and only then does the saved platform return.
        kxapi::device_table_reset();
        kxapi::platform() = saved;
    }

    FakeClock clock;
    ScriptedHidBus hid;
    ScriptedSerialBus serial;
    kxapi::Platform saved{};
};

TEST_F(FrameBytes, FirstHidIdentifyOfADiscovery)
{
    kxapi::dev_hid_scan(false);
    ASSERT_FALSE(hid.script->sent.empty());
    EXPECT_EQ(hid.script->sent.front(), golden::hidIdentifySession1());
}

TEST_F(FrameBytes, FirstSerialIdentifyOfAPortOpen)
{
    kxapi::dev_com_scan(1);
    // No chunks are scripted, so reads find nothing and more than one frame may be written; only
    // the first 139 bytes, one whole frame, are compared.
    ASSERT_GE(serial.script->written.size(), 139u);
    std::vector<std::uint8_t> first(serial.script->written.begin(), serial.script->written.begin() + 139);
    EXPECT_EQ(first, golden::serialIdentifySession1());
}

TEST_F(FrameBytes, BlockCommitSplitsTheByteAddress)
{
    kxapi::kxapi_device_slot slot;
    // A slot built by hand, outside the table, is enough for dev_exchange. No reply is scripted,
    // so the result is ignored and only the written bytes count.
    slot.transport = kxapi::Transport::Serial;
    slot.serial = serial.open("scripted");
    kxapi::dev_exchange(slot, kxapi::command::commit_firmware_block, 0, 0x30100, kxapi::wait_ms::commit_block,
                        kxapi::reply::acknowledged);
    std::vector<std::uint8_t> first(serial.script->written.begin(), serial.script->written.begin() + 139);
    EXPECT_EQ(first, golden::serialCommitAt0x30100());
}

TEST_F(FrameBytes, SecondHalfOfABlockIsMarkedByItsParameter)
{
    kxapi::device_table().count = 1;
    kxapi::kxapi_device_slot& slot = kxapi::device_table().slots[0];
    slot.hid = hid.open("scripted-hid");
    // No identify fills the descriptor here, so the device type is put in by hand.
    kxapi::put_le16(slot.descriptor + kxapi::descriptor::device_type, 0x510);
    EmulatorMessage ack;
    ack.command = kxapi::reply::acknowledged;
    auto report = FrameCodec::hidReport(ack, false);
    // One acknowledgement for each expected exchange: descriptor, first half, second half. Each
    // read takes one off the queue.
    hid.script->replies.assign(3, std::vector<std::uint8_t>(report.begin(), report.end()));
    auto diagram = std::make_unique<kxapi::kxapi_diagram_image>();
    // Byte i holds the value i, so the second half starts at 128 and cannot be mistaken for the
    // first.
    for (std::size_t i = 0; i < 256; ++i)
        diagram->image[i] = static_cast<std::uint8_t>(i);
    diagram->length = 256;
    // A zeroed record names slot 0, the one filled above.
    kxapi_device record{};
    kxapi::write_data_image(record, *diagram, true);
    ASSERT_GE(hid.script->sent.size(), 3u) << "descriptor, first half, second half";
    EXPECT_EQ(hid.script->sent[2], golden::hidSecondHalfOfABlock());
}

TEST(EmulatorFrameReader, ReadsTheGoldenFrames)
{
    auto identify = golden::hidIdentifySession1();
    std::optional<EmulatorMessage> hidMessage = FrameCodec::fromHidReport(identify.data(), identify.size());
    ASSERT_TRUE(hidMessage);
    EXPECT_EQ(hidMessage->command, 3);
    EXPECT_EQ(hidMessage->payload[112] | (hidMessage->payload[113] << 8), 0x8001);

    auto serialIdentify = golden::serialIdentifySession1();
    ASSERT_TRUE(FrameCodec::fromSerialFrame(serialIdentify.data(), serialIdentify.size()));

    auto commit = golden::serialCommitAt0x30100();
    std::optional<EmulatorMessage> commitMessage = FrameCodec::fromSerialFrame(commit.data(), commit.size());
    ASSERT_TRUE(commitMessage);
    EXPECT_EQ(commitMessage->command, 18);
    // The reader joins the two address fields again: (1 << 17) + (0x8080 << 1) = 0x20000 + 0x10100
    // = 0x30100.
    EXPECT_EQ(commitMessage->byteAddress, 0x30100u);

    auto half = golden::hidSecondHalfOfABlock();
    std::optional<EmulatorMessage> halfMessage = FrameCodec::fromHidReport(half.data(), half.size());
    ASSERT_TRUE(halfMessage);
    EXPECT_EQ(halfMessage->command, 5);
    EXPECT_EQ(halfMessage->parameter, 0x80);
    EXPECT_EQ(halfMessage->payload[0], 128);
}

TEST(EmulatorFrameReader, RejectsAFrameWithOneByteChanged)
{
    auto commit = golden::serialCommitAt0x30100();
    // Offset 138 is the last payload byte, so the frame CRC must reach to the very end to notice
    // the change.
    commit[138] ^= 0x01;
    EXPECT_FALSE(FrameCodec::fromSerialFrame(commit.data(), commit.size()));
    auto identify = golden::hidIdentifySession1();
    // Offset 9 is the first payload byte, right behind the CRC field at 7 and 8.
    identify[9] ^= 0x01;
    EXPECT_FALSE(FrameCodec::fromHidReport(identify.data(), identify.size()));
}

} // namespace
