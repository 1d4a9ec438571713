#include "kxapi/api/device/crc16.h"
#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

struct CrcCase {
    char const* name;
    std::vector<std::uint8_t> bytes;
    std::uint16_t crc;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(CrcCase const& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::uint8_t> text(std::string const& s)
{
    return {s.begin(), s.end()};
}

class Crc16Test : public ::testing::TestWithParam<CrcCase> {};

TEST_P(Crc16Test, GivesTheCrc16UsbValue)
{
    CrcCase const& c = GetParam();
    EXPECT_EQ(kxapi::dev_crc16(c.bytes.data(), c.bytes.size()), c.crc);
}

// The emulator computes the CRC its own way: both must agree, or every frame test would only test
// one side against itself.
TEST_P(Crc16Test, EmulatorAgrees)
{
    CrcCase const& c = GetParam();
    EXPECT_EQ(FrameCodec::crc16(c.bytes.data(), c.bytes.size()), c.crc);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Crc16Test,
    ::testing::Values(CrcCase{"CheckValue", text("123456789"), 0xB4C8}, CrcCase{"Empty", {}, 0x0000},
                      CrcCase{"OneZeroByte", {0x00}, 0xBF40},
                      CrcCase{"PayloadOfOnes", std::vector<std::uint8_t>(128, 0xFF), 0x7001},
                      CrcCase{"PayloadOfZeros", std::vector<std::uint8_t>(128, 0x00), 0x0401}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
