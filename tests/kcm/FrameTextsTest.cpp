/*
 * Checks the texts the monitor shows for a CAN frame: the tab-separated log line, and the single
 * column texts for identifiers, periods, bytes, words and characters. The log line cases build
 * their frames from hexadecimal with a helper and compare the whole line, padding included. The
 * other tests call one formatter at a time with fixed values and share no state.
 */
#include "FrameTexts.h"

#include <gtest/gtest.h>

namespace {

Device::Frame textsFrame(quint32 id, char const* hex, bool eff = false, bool rtr = false)
{
    Device::Frame frame;
    frame.id = id;
    frame.eff = eff;
    frame.rtr = rtr;
    frame.data = QByteArray::fromHex(hex);
    return frame;
}

struct LogLineCase {
    Device::Frame frame;
    // -1 marks a sent frame and prints TX; the other values print as numbers, both right-aligned
    // to eight places.
    long time;
    char const* line;
};

class FrameLogLines : public ::testing::TestWithParam<LogLineCase> {};

TEST_P(FrameLogLines, Line)
{
    EXPECT_EQ(FrameTexts::logLine(GetParam().frame, GetParam().time).toStdString(), GetParam().line);
}

// Each line has nine tabs whatever the data length, so the time and characters keep their columns:
// with two bytes, two tabs lead to the bytes and seven more to the time. The r of a remote frame
// follows the ten-character identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameLogLines,
    ::testing::Values(
        LogLineCase{textsFrame(0x7FF, "0102"), -1, "     0x7ff\t0x01\t0x02\t\t\t\t\t\t\t      TX\t........"},
        LogLineCase{textsFrame(0x123, "410a00"), 1234,
                    "     0x123\t0x41\t0x0a\t0x00\t\t\t\t\t\t    1234\tA......."},
        LogLineCase{textsFrame(0x1ABCDEF, "", true, true), 0,
                    "0x01abcdefr\t\t\t\t\t\t\t\t\t       0\t........"},
        LogLineCase{textsFrame(0x5, "3031323334353637"), 12345678,
                    "     0x005\t0x30\t0x31\t0x32\t0x33\t0x34\t0x35\t0x36\t0x37\t12345678\t01234567"}));

TEST(FrameTexts, ColumnTexts)
{
    EXPECT_EQ(FrameTexts::idText(0x123, false, false), "123");
    EXPECT_EQ(FrameTexts::idText(0x123, true, false), "00000123");
    EXPECT_EQ(FrameTexts::idText(0x123, false, true), "123r");
    EXPECT_EQ(FrameTexts::idText(0xabc, false, false), "ABC");
    EXPECT_EQ(FrameTexts::registerText(0x1a), "001A");
    EXPECT_EQ(FrameTexts::periodText(0), "0.000");
    EXPECT_EQ(FrameTexts::periodText(100), "0.100");
    // Milliseconds become seconds with three decimals, with no carry into minutes.
    EXPECT_EQ(FrameTexts::periodText(61234), "61.234");
    EXPECT_EQ(FrameTexts::asciiText(QByteArray::fromHex("410a00")), "A.......");
    // 0x20 and 0x7E are the ends of the printable range; 0x7F and the missing bytes up to eight
    // become dots.
    EXPECT_EQ(FrameTexts::asciiText(QByteArray::fromHex("207e7f")), " ~......");
}

TEST(FrameTexts, NumbersInEachMode)
{
    EXPECT_EQ(FrameTexts::byteText(0x0A, CanMon::Hex), "0A");
    EXPECT_EQ(FrameTexts::byteText(0x0A, CanMon::Dec), "10");
    EXPECT_EQ(FrameTexts::byteText(0x0A, CanMon::Bin), "00001010");
    EXPECT_EQ(FrameTexts::wordText(0x0A41, CanMon::Hex), "0A41");
    EXPECT_EQ(FrameTexts::wordText(0x0A41, CanMon::Dec), "2625");
    EXPECT_EQ(FrameTexts::wordText(0x0A41, CanMon::Bin), "0000101001000001");
}

TEST(FrameTexts, WordsAndTheirCharacters)
{
    QByteArray data = QByteArray::fromHex("410a00");
    // Words are little-endian: bytes 41 0A give 0x0A41. Word 1 has only its low byte in the
    // three-byte data, and the missing high byte counts as zero.
    EXPECT_EQ(FrameTexts::dataWord(data, 0), 0x0A41);
    EXPECT_EQ(FrameTexts::dataWord(data, 1), 0x0000);
    // The high byte's character comes first. A zero high byte is left out, so 0x0041 gives only A,
    // and 0x0000 gives a single \0.
    EXPECT_EQ(FrameTexts::wordCharacters(0x0A41), "\"\\nA\"");
    EXPECT_EQ(FrameTexts::wordCharacters(0x0000), "\"\\0\"");
    EXPECT_EQ(FrameTexts::wordCharacters(0x0041), "\"A\"");
    EXPECT_EQ(FrameTexts::wordCharacters(0x5C0D), "\"\\\\\\r\"");
    EXPECT_EQ(FrameTexts::wordCharacters(0x0901), "\"\\t\\x01\"");
    EXPECT_EQ(FrameTexts::wordCharacters(0x00E9), "\"\u00e9\"");
}

} // namespace
