/*
 * Checks two conversions of numbers to text: the display text of a 16-bit value in a numeral
 * system, and the escaped byte text of a value of up to 64 bits, which can be parsed back. Tables
 * hold the chosen edge cases, and each row of the escape table serves both directions. Loops at
 * the end then send whole ranges of values through writer and parser together, so a mismatch
 * between the two shows even where no table row covers it.
 */
#include "items/ValueText.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <ostream>
#include <string>

namespace {

// Takes code units as numbers because a narrow literal is decoded as UTF-8, in which a lone byte
// such as 0xFF is no valid character.
QString chars(std::initializer_list<ushort> codes)
{
    QString text;
    for (ushort code : codes)
        text.append(QChar(code));
    return text;
}

struct FormatCase {
    char const* name;
    quint16 value;
    NumeralSystem system;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(FormatCase const& c, std::ostream* os)
{
    *os << c.value << " in system " << int(c.system);
}

class ValueTextFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ValueTextFormat, GivesTheDisplayText)
{
    FormatCase const c = GetParam();
    EXPECT_EQ(formatValue(c.value, c.system), c.text);
}

// The character rows split the value into two bytes, high one first: 1234 is 0x04D2, so 0x04
// becomes an escape and 0xD2 stays a plain character. A zero high byte is dropped (0x0041 gives
// only A), but a zero low byte is written as \0. The row names become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Systems, ValueTextFormat,
    ::testing::Values(
        FormatCase{"DecZero", 0, DEC, "0"}, FormatCase{"Dec1234", 1234, DEC, "1234"},
        FormatCase{"DecHalfBelow", 0x7FFF, DEC, "32767"},
        FormatCase{"DecHalf", 0x8000, DEC, "32768"}, FormatCase{"DecMax", 65535, DEC, "65535"},
        FormatCase{"HexZero", 0, HEX, "0x0000"}, FormatCase{"HexTen", 10, HEX, "0x000A"},
        FormatCase{"Hex1234", 1234, HEX, "0x04D2"}, FormatCase{"HexMax", 65535, HEX, "0xFFFF"},
        FormatCase{"HexHalfBelow", 0x7FFF, HEX, "0x7FFF"},
        FormatCase{"HexHalf", 0x8000, HEX, "0x8000"},
        FormatCase{"BinZero", 0, BIN, "0b0000000000000000"},
        FormatCase{"Bin1234", 1234, BIN, "0b0000010011010010"},
        FormatCase{"BinMax", 65535, BIN, "0b1111111111111111"},
        FormatCase{"BinHalfBelow", 0x7FFF, BIN, "0b0111111111111111"},
        FormatCase{"BinHalf", 0x8000, BIN, "0b1000000000000000"},
        FormatCase{"ChrZero", 0, CHR, "\"\\0\""}, FormatCase{"ChrOneLetter", 0x0041, CHR, "\"A\""},
        FormatCase{"ChrTwoLetters", 0x4142, CHR, "\"AB\""},
        FormatCase{"ChrLowZeroByte", 0x4100, CHR, "\"A\\0\""},
        FormatCase{"Chr1234", 1234, CHR, QString("\"\\x04") + QChar(0xD2) + "\""},
        FormatCase{"ChrMax", 65535, CHR, chars({'"', 0xFF, 0xFF, '"'})},
        FormatCase{"ChrHalfBelow", 0x7FFF, CHR, QString("\"\\x7F") + QChar(0xFF) + "\""},
        FormatCase{"ChrHalf", 0x8000, CHR, "\"\\x80\\0\""}),
    [](::testing::TestParamInfo<FormatCase> const& info) { return std::string(info.param.name); });

struct EscapeCase {
    char const* name;
    quint64 value;
    QString text;
};

void PrintTo(EscapeCase const& c, std::ostream* os)
{
    *os << std::hex << c.value;
}

class ValueTextEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ValueTextEscape, WritesTheBytesHighFirst)
{
    // Leading zero bytes are left out and later ones are kept, so 0x410000 gives A\0\0; the value
    // 0 still gives one \0.
    EscapeCase const c = GetParam();
    EXPECT_EQ(valueToEscapedText(c.value), c.text);
}

TEST_P(ValueTextEscape, ParsesItsOwnTextBack)
{
    EscapeCase const c = GetParam();
    // Starts false, so the parser has to report success itself.
    bool ok = false;
    EXPECT_EQ(parseValueText(c.text, &ok), c.value);
    EXPECT_TRUE(ok);
}

// The rows sit on the borders between plain and escaped bytes: 0x20, 0x7E and 0xA0 stay plain,
// while 0x1F, 0x7F, 0x9F and 0xAD are escaped. The backslash is doubled, since otherwise it could
// be read as the start of an escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ValueTextEscape,
    ::testing::Values(
        EscapeCase{"Zero", 0, "\\0"}, EscapeCase{"NewlineReturn", 0x0A0D, "\\n\\r"},
        EscapeCase{"Tab", 0x09, "\\t"}, EscapeCase{"Backslash", 0x5C, "\\\\"},
        EscapeCase{"Control01", 0x01, "\\x01"}, EscapeCase{"Control1F", 0x1F, "\\x1F"},
        EscapeCase{"Space", 0x20, " "}, EscapeCase{"Tilde", 0x7E, "~"},
        EscapeCase{"Delete", 0x7F, "\\x7F"}, EscapeCase{"Control9F", 0x9F, "\\x9F"},
        EscapeCase{"NoBreakSpace", 0xA0, chars({0xA0})}, EscapeCase{"SoftHyphen", 0xAD, "\\xAD"},
        EscapeCase{"EAcute", 0xE9, chars({0xE9})},
        EscapeCase{"LowZeroBytes", 0x410000, "A\\0\\0"},
        EscapeCase{"InnerZeroByte", 0x410042, "A\\0B"},
        EscapeCase{"EightFF", 0xFFFFFFFFFFFFFFFFull, QString(8, QChar(0xFF))},
        EscapeCase{"HighBitOnly", 0x8000000000000000ull, "\\x80\\0\\0\\0\\0\\0\\0\\0"},
        EscapeCase{"HexDigitsUpper", 0x8A1B, "\\x8A\\x1B"}),
    [](::testing::TestParamInfo<EscapeCase> const& info) { return std::string(info.param.name); });

// A row with ok false expects the value 0 as well.
struct ParseCase {
    char const* name;
    QString text;
    quint64 value;
    bool ok;
};

void PrintTo(ParseCase const& c, std::ostream* os)
{
    *os << '"' << c.text.toStdString() << '"';
}

class ValueTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ValueTextParse, ReadsTheBytesAsABigEndianNumber)
{
    ParseCase const c = GetParam();
    // Starts as the opposite of the expected result, so a parser that leaves the flag untouched
    // fails on every row.
    bool ok = !c.ok;
    EXPECT_EQ(parseValueText(c.text, &ok), c.value);
    EXPECT_EQ(ok, c.ok);
}

// A malformed or unknown escape is no error but counts as its literal characters: \x4G gives the
// bytes 5C 78 34 47. A doubled backslash is consumed first, so the x41 after it is plain text.
// Overflow depends on the value and not on the number of bytes, which is why leading zero bytes
// may exceed eight.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueTextParse,
    ::testing::Values(
        ParseCase{"TwoLetters", "AB", 0x4142, true}, ParseCase{"HexEscape", "\\x41", 0x41, true},
        ParseCase{"HexEscapeUpperX", "\\X41", 0x41, true},
        ParseCase{"HexEscapeLowerDigits", "\\xff", 0xFF, true},
        ParseCase{"BadHexDigit", "\\x4G", 0x5C783447, true},
        ParseCase{"OneHexDigitAtEnd", "\\x4", 0x5C7834, true},
        ParseCase{"BackslashPairBeforeHexEscape", "\\\\x41", 0x5C783431, true},
        ParseCase{"UnknownEscapeIsLiteral", "\\a", 0x5C61, true},
        ParseCase{"LoneBackslash", "\\", 0x5C, true},
        ParseCase{"SimpleEscapes", "\\n\\r\\t\\0", 0x0A0D0900, true},
        ParseCase{"Latin1Character", chars({0xFF}), 0xFF, true},
        ParseCase{"AboveLatin1IsZeroByte", chars({'A', 0x416}), 0x4100, true},
        ParseCase{"EightBytesFit", "AAAAAAAA", 0x4141414141414141ull, true},
        ParseCase{"LeadingZeroBytesAreHarmless", "\\0\\0\\0\\0\\0\\0\\0\\0\\0A", 0x41, true},
        ParseCase{"Empty", "", 0, false}, ParseCase{"NineBytesOverflow", "AAAAAAAAA", 0, false}),
    [](::testing::TestParamInfo<ParseCase> const& info) { return std::string(info.param.name); });

TEST(ValueTextParse, AcceptsANullFlag)
{
    EXPECT_EQ(parseValueText("AB"), 0x4142u);
    // Without the flag, a failed parse looks the same as a parsed zero.
    EXPECT_EQ(parseValueText(""), 0u);
}

TEST(ValueTextRoundTrip, EverySixteenBitValueComesBack)
{
    for (uint v = 0; v <= 0xFFFF; ++v) {
        bool ok = false;
        // An assertion that ends the test keeps one defect from being reported for thousands of
        // values.
        ASSERT_EQ(parseValueText(valueToEscapedText(v), &ok), v) << v;
        ASSERT_TRUE(ok) << v;
    }
}

TEST(ValueTextRoundTrip, EveryByteAtEveryPositionAndRandomValuesComeBack)
{
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    QRandomGenerator random(20240601);
    for (int shift = 0; shift < 64; shift += 8) {
        // The 64-bit type matters for the shift below, which goes up to 56 and would overflow an
        // int.
        for (quint64 byte = 0; byte <= 0xFF; ++byte) {
            // The first value has zeros around the byte (0x41 at shift 16 is 0x410000); the second
            // mixes its bits into random neighbours.
            quint64 const values[] = {byte << shift, (byte << shift) | random.generate64()};
            for (quint64 value : values) {
                bool ok = false;
                ASSERT_EQ(parseValueText(valueToEscapedText(value), &ok), value) << value;
                ASSERT_TRUE(ok) << value;
            }
        }
    }
}

} // namespace
