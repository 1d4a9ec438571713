/*
 * Checks the two text forms of a controller's descriptor record: a table with one field per line
 * and a description on a single line. A record built field by field is compared with both complete
 * texts, and two extreme records pin the limits of the derived dates and sizes. A parameterised
 * test then measures both texts of one record against the same key and value lengths. A new field
 * therefore has to go into both expected texts and into the counts of the length formulas.
 */
#include "kxapi/api/device/device_texts.h"
#include "tests/kxapi/device/RecordBuilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <sstream>

namespace {

namespace d = kxapi::descriptor;

// Sets 19 of the 21 printed fields. The other two, prod_timestamp and sw_data_size_max, have no
// value of their own here because the texts derive them.
kxapi_device goldenRecord()
{
    RecordBuilder builder;
    builder.u32(d::hw_id, 1600000000)
        .u16(d::hw_vendor_id, 0x0002)
        .u16(d::hw_version, 0x0800)
        .u32(d::rom_size_total, 0x00040000)
        .u32(d::sw_timestamp, 1700000000)
        .u16(d::sw_write_count, 7)
        .u16(d::sw_id, 0x0021)
        .u16(d::sw_version, 0x0312)
        .u32(d::sw_start, 0x400)
        .u32(d::sw_end, 0x17FFF)
        .u32(d::sw_data_start, 0x30000)
        .u16(d::sw_crc, 0xBEEF)
        .u16(d::sw_flags, 0x0003)
        .u32(d::prog_dat_timestamp, 1700086400)
        .u16(d::data_write_count, 3)
        .u32(d::data_size, 0x100)
        .u16(d::data_flags, 0x0001)
        .u16(d::session_id, 1);
    kxapi_device record = builder.build();
    // The hash is a run of 16 bytes, not a number, so it is written into the finished record: byte
    // 0 becomes 0x10 and byte 15 becomes 0x1F, which makes a swapped or missing byte visible in
    // the text.
    for (std::size_t i = 0; i < 16; ++i)
        record.bytes[d::sw_hash + i] = static_cast<std::uint8_t>(0x10 + i);
    return record;
}

// The serial 1600000000 shows up twice, as 0x5F5E1000 and as the day that many seconds after 1970.
// sw_data_size_max matches rom_size_total minus sw_data_start: 0x40000 - 0x30000 = 0x10000. The
// write counts are decimal; the other numbers are hex, padded to 4 or 8 digits.
char const* const kGoldenInfo = "hw_id              0x5F5E1000\n"
                                "prod_timestamp     13-09-2020\n"
                                "hw_vendor_id       0x0002\n"
                                "hw_version         0x0800\n"
                                "rom_size_total     0x00040000\n"
                                "sw_timestamp       14-11-2023\n"
                                "sw_write_count     7\n"
                                "sw_id              0x0021\n"
                                "sw_version         0x0312\n"
                                "sw_start           0x00000400\n"
                                "sw_end             0x00017FFF\n"
                                "sw_data_start      0x00030000\n"
                                "sw_data_size_max   0x00010000\n"
                                "sw_crc             0xBEEF\n"
                                "sw_hash            101112131415161718191A1B1C1D1E1F\n"
                                "sw_flags           0x0003\n"
                                "prog_dat_timestamp 15-11-2023\n"
                                "data_write_count   3\n"
                                "data_size          0x00000100\n"
                                "data_flags         0x0001\n"
                                "session_id         0x0001\n";

// Same keys, values and order as the table, but without padding and with nothing after the last
// value.
char const* const kGoldenDescription =
    "hw_id: 0x5F5E1000, prod_timestamp: 13-09-2020, hw_vendor_id: 0x0002, hw_version: 0x0800, "
    "rom_size_total: 0x00040000, sw_timestamp: 14-11-2023, sw_write_count: 7, sw_id: 0x0021, "
    "sw_version: 0x0312, sw_start: 0x00000400, sw_end: 0x00017FFF, sw_data_start: 0x00030000, "
    "sw_data_size_max: 0x00010000, sw_crc: 0xBEEF, sw_hash: 101112131415161718191A1B1C1D1E1F, "
    "sw_flags: 0x0003, prog_dat_timestamp: 15-11-2023, data_write_count: 3, data_size: 0x00000100, "
    "data_flags: 0x0001, session_id: 0x0001";

TEST(DeviceInfoText, GoldenRecord)
{
    EXPECT_EQ(kxapi::device_info_text(goldenRecord()), kGoldenInfo);
}

TEST(DeviceDescriptionText, GoldenRecord)
{
    EXPECT_EQ(kxapi::device_description_text(goldenRecord()), kGoldenDescription);
}

TEST(DeviceInfoText, ZeroSerialIsProducedOnTheFirstOfJanuary1970)
{
    std::string text = kxapi::device_info_text(RecordBuilder().build());
    EXPECT_NE(text.find("prod_timestamp     01-01-1970\n"), std::string::npos);
}

// All bits set: the largest serial as a production time, a time stamp of -1 (its sign extension
// is how the host writes times), and no room left for data.
TEST(DeviceInfoText, AllBitsSet)
{
    // The same 32 bits are read in two ways: unsigned 4294967295 for the serial, signed -1 for
    // sw_timestamp, one second before 1970.
    std::string text = kxapi::device_info_text(RecordBuilder().fill(0xFF).build());
    EXPECT_NE(text.find("prod_timestamp     07-02-2106\n"), std::string::npos);
    EXPECT_NE(text.find("sw_timestamp       31-12-1969\n"), std::string::npos);
    EXPECT_NE(text.find("sw_data_size_max   0x00000000\n"), std::string::npos);
    EXPECT_NE(text.find("sw_hash            FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"), std::string::npos);
}

struct LengthCase {
    char const* name;
    kxapi_device record;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(LengthCase const& c, std::ostream* os)
{
    *os << c.name;
}

class TextLengths : public ::testing::TestWithParam<LengthCase> {};

// Info: 21 lines of an 18-character key field, a blank, the value and a newline. Description:
// "key: value" entries joined by ", ".
TEST_P(TextLengths, FollowTheLineLayout)
{
    std::string info = kxapi::device_info_text(GetParam().record);
    EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 21);
    std::size_t valueLengths = 0;
    std::size_t keyLengths = 0;
    std::istringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
        // Must stop the test on failure: a shorter line would make the subtraction of 19 below
        // wrap around, and line[18] could lie outside the text.
        ASSERT_GT(line.size(), 19u);
        EXPECT_EQ(line[18], ' ');
        valueLengths += line.size() - 19;
        // The first blank ends the key, whether it is padding or, for the 18-character
        // prog_dat_timestamp, the separator itself.
        keyLengths += line.find(' ');
    }
    // 42 is one blank and one newline for each of the 21 lines.
    EXPECT_EQ(info.size(), 21 * 18 + valueLengths + 42);
    // 82 is 21 times ": " plus 20 times ", ", so 42 + 40; the last entry has no separator after
    // it.
    EXPECT_EQ(kxapi::device_description_text(GetParam().record).size(), keyLengths + valueLengths + 82);
}

// The row name becomes the end of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Records, TextLengths,
                         ::testing::Values(LengthCase{"Golden", goldenRecord()},
                                           LengthCase{"Zero", RecordBuilder().build()},
                                           LengthCase{"AllBitsSet", RecordBuilder().fill(0xFF).build()}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
