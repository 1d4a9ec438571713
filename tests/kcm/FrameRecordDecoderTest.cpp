#include "FrameRecordDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using DecoderBytes = std::vector<quint8>;

struct DecoderCase {
    char const* name;
    DecoderBytes bytes;
    // The count the controller claims; the buffer is always 128 bytes.
    quint32 length;
    quint64 records;
    // Data of each decoded frame record, in hexadecimal.
    std::vector<char const*> frameData;
};

class FrameRecordDecoding : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(FrameRecordDecoding, RecordsAndData)
{
    DecoderCase const& c = GetParam();
    DecoderBytes buffer = c.bytes;
    buffer.resize(FrameRecordDecoder::kBufferSize, 0);
    FrameRecordDecoder::Result result = FrameRecordDecoder::decode(buffer.data(), c.length);
    EXPECT_EQ(result.records, c.records);
    ASSERT_EQ(result.frames.size(), c.frameData.size());
    for (std::size_t i = 0; i < c.frameData.size(); ++i)
        EXPECT_EQ(result.frames[i].frame.data.toHex().toStdString(), c.frameData[i]) << i;
}

// A 128-byte buffer full of 31-byte frame records claiming 15 data bytes.
DecoderBytes decoderLongRecords()
{
    DecoderBytes bytes;
    while (bytes.size() + 31 <= 128) {
        DecoderBytes record(31, 0xAA);
        record[0] = 0xF1;
        record[5] = 0x0F;
        record[6] = 0;
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameRecordDecoding,
    ::testing::Values(
        DecoderCase{"Empty", {}, 0, 0, {}},
        DecoderCase{"OneFrame", {0x51, 0x23, 0x01, 0, 0, 0x03, 0, 0x41, 0x0A, 0x00, 0}, 11, 1, {"410a00"}},
        DecoderCase{"OtherTypeSkippedByLength", {0x25, 9, 9, 9, 9, 0x31, 1, 0, 0, 0, 0x00, 0}, 12, 2, {""}},
        DecoderCase{
            "TooShortFrameRecordIsCountedOnly", {0x11, 0x05, 0x00, 0x31, 2, 0, 0, 0, 0, 0}, 10, 2, {""}},
        DecoderCase{
            "RecordPastTheReceivedBytesIsSkipped", {0x31, 1, 0, 0, 0, 0, 0, 0xF1, 1, 2, 3}, 11, 1, {""}},
        DecoderCase{"HeaderAtTheLastByte", {0x31, 1, 0, 0, 0, 0, 0, 0x51}, 8, 1, {""}},
        DecoderCase{"DataLimitedToTheRecord", {0x41, 7, 0, 0, 0, 0x08, 0, 0x11, 0x22}, 9, 1, {"1122"}},
        DecoderCase{"DataLimitedToEightBytes",
                    {0xF1, 1, 0, 0, 0, 0x0F, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    31,
                    1,
                    {"0102030405060708"}},
        DecoderCase{"CountAboveTheBufferIsClamped",
                    decoderLongRecords(),
                    255,
                    8,
                    {"aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa"}}),
    [](::testing::TestParamInfo<DecoderCase> const& info) { return std::string(info.param.name); });

TEST(FrameRecordDecoder, FieldsAndStatusBits)
{
    DecoderBytes bytes{0x41, 0xEF, 0xCD, 0xAB, 0x01, 0xF2, 0x07, 0x55, 0x66};
    bytes.resize(128, 0);
    FrameRecordDecoder::Result result = FrameRecordDecoder::decode(bytes.data(), 9);
    ASSERT_EQ(result.frames.size(), 1u);
    FrameRecordDecoder::FrameRecord record = result.frames[0];
    EXPECT_EQ(record.frame.id, 0x01ABCDEFu);
    EXPECT_TRUE(record.frame.rtr);
    EXPECT_TRUE(record.frame.eff);
    EXPECT_TRUE(record.busError);
    EXPECT_TRUE(record.busOverflow);
    EXPECT_TRUE(record.usbOverflow);
    EXPECT_TRUE(record.transmitToggle);
    EXPECT_TRUE(record.statusOnly);
    EXPECT_EQ(record.frame.data.size(), 2);

    bytes[5] = 0x02;
    bytes[6] = 0x00;
    record = FrameRecordDecoder::decode(bytes.data(), 9).frames.at(0);
    EXPECT_FALSE(record.frame.rtr || record.frame.eff || record.busError || record.busOverflow ||
                 record.usbOverflow || record.transmitToggle || record.statusOnly);
}

} // namespace
