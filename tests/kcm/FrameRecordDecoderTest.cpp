#include "FrameRecordDecoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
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

TEST(FrameRecordDecoder, IdentifierAndDataLength)
{
    DecoderBytes bytes{0x41, 0xEF, 0xCD, 0xAB, 0x01, 0x02, 0x00, 0x55, 0x66};
    bytes.resize(FrameRecordDecoder::kBufferSize, 0);
    FrameRecordDecoder::Result const result = FrameRecordDecoder::decode(bytes.data(), 9);
    ASSERT_EQ(result.frames.size(), 1u);
    EXPECT_EQ(result.frames[0].frame.id, 0x01ABCDEFu);
    EXPECT_EQ(result.frames[0].frame.data.toHex().toStdString(), "5566");
}

// The flag bits of a frame record, one per row (byte 5 holds the data length in bits 0 to 3,
// then rtr, eff, bus error and bus overflow; byte 6 the USB overflow, the transmit toggle and
// the status-only bit), so that each bit is pinned to its own field.
struct FlagCase {
    char const* name;
    quint8 flags;
    quint8 status;
    bool rtr, eff, busError, busOverflow, usbOverflow, transmitToggle, statusOnly;
};

void PrintTo(FlagCase const& c, std::ostream* os)
{
    *os << c.name;
}

class FrameRecordFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FrameRecordFlags, EachBitSetsItsOwnField)
{
    FlagCase const& c = GetParam();
    // Identifier 0x123 and two data bytes beside the flag bits.
    quint8 const flagsAndLength = static_cast<quint8>(c.flags | 0x02);
    DecoderBytes bytes{0x41, 0x23, 0x01, 0x00, 0x00, flagsAndLength, c.status, 0x55, 0x66};
    bytes.resize(FrameRecordDecoder::kBufferSize, 0);
    FrameRecordDecoder::Result const result = FrameRecordDecoder::decode(bytes.data(), 9);
    ASSERT_EQ(result.frames.size(), 1u);
    FrameRecordDecoder::FrameRecord const& record = result.frames[0];
    EXPECT_EQ(record.frame.rtr, c.rtr);
    EXPECT_EQ(record.frame.eff, c.eff);
    EXPECT_EQ(record.busError, c.busError);
    EXPECT_EQ(record.busOverflow, c.busOverflow);
    EXPECT_EQ(record.usbOverflow, c.usbOverflow);
    EXPECT_EQ(record.transmitToggle, c.transmitToggle);
    EXPECT_EQ(record.statusOnly, c.statusOnly);
    // The flag bits take nothing from the data length below them, nor the id or data beside them.
    EXPECT_EQ(record.frame.id, 0x123u);
    EXPECT_EQ(record.frame.data.toHex().toStdString(), "5566");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameRecordFlags,
    ::testing::Values(
        // name, byte 5, byte 6, then rtr, eff, bus error, bus overflow, USB overflow, toggle, status only
        FlagCase{"None", 0x00, 0x00, false, false, false, false, false, false, false},
        FlagCase{"Rtr", 0x10, 0x00, true, false, false, false, false, false, false},
        FlagCase{"Eff", 0x20, 0x00, false, true, false, false, false, false, false},
        FlagCase{"BusError", 0x40, 0x00, false, false, true, false, false, false, false},
        FlagCase{"BusOverflow", 0x80, 0x00, false, false, false, true, false, false, false},
        FlagCase{"UsbOverflow", 0x00, 0x01, false, false, false, false, true, false, false},
        FlagCase{"TransmitToggle", 0x00, 0x02, false, false, false, false, false, true, false},
        FlagCase{"StatusOnly", 0x00, 0x04, false, false, false, false, false, false, true},
        // Bits 3 to 7 of byte 6 are not read.
        FlagCase{"UnreadStatusBits", 0x00, 0xF8, false, false, false, false, false, false, false},
        FlagCase{"All", 0xF0, 0x07, true, true, true, true, true, true, true}),
    [](::testing::TestParamInfo<FlagCase> const& info) { return std::string(info.param.name); });

} // namespace
