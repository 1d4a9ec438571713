/*
 * Checks modeName and isLinMode from both ends. A parameterized table compares whole display
 * names, and two plain tests run lists of codes through the functions and hold them to each other.
 * The option flag adds Auto-Baud to a LIN name and Listen Only to a CAN name, while an unknown
 * code gets no suffix.
 */
#include "BitRateModes.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct BitRateModeCase {
    int code;
    bool withOption;
    char const* name;
};

class BitRateModeNames : public ::testing::TestWithParam<BitRateModeCase> {};

TEST_P(BitRateModeNames, NameOfCode)
{
    BitRateModeCase const& c = GetParam();
    EXPECT_EQ(modeName(c.code, c.withOption).toStdString(), c.name);
}

INSTANTIATE_TEST_SUITE_P(Table, BitRateModeNames,
                         ::testing::Values(BitRateModeCase{1, false, "CAN 2.0 125 kbit/s"},
                                           BitRateModeCase{0x1460, true, "LIN 2.0 9.6 kbit/s Auto-Baud"},
                                           BitRateModeCase{0x89, true, "CAN 2.0 666.6 kbit/s Listen Only"},
                                           BitRateModeCase{0xA, false, "CAN 2.0 20 kbit/s"},
                                           BitRateModeCase{0x8A, false, "CAN 2.0 62.5 kbit/s"},
                                           BitRateModeCase{0x408, false, "LIN 1.3 10.5 kbit/s"},
                                           BitRateModeCase{0x1468, true, "LIN 2.0 19.2 kbit/s Auto-Baud"},
                                           BitRateModeCase{0, true, "Unknown"},
                                           BitRateModeCase{11, false, "Unknown"},
                                           BitRateModeCase{0x3460, false, "Unknown"}));

TEST(BitRateModes, LinCodesAreExactlyTheSix)
{
    for (int code : {0x408, 0x460, 0x468, 0x1408, 0x1460, 0x1468})
        EXPECT_TRUE(isLinMode(code)) << code;
    // Near misses such as 0x400 or 0x2460 share bits with real LIN codes, so a test of single bits
    // would not pass here.
    for (int code : {0, 1, 9, 0xA, 0x87, 0x8A, 0x400, 0x1400, 0x3460, 0x2460})
        EXPECT_FALSE(isLinMode(code)) << code;
}

TEST(BitRateModes, EveryTableCodeHasItsOwnName)
{
    // The same codes in decimal: 135 to 138 are 0x87 to 0x8A, and the last six are the LIN codes,
    // 1120 being 0x460.
    int const codes[] = {1,   2,   3,   4,   5,    6,    7,    8,    9,    10,
                         135, 136, 137, 138, 1120, 1032, 1128, 5216, 5128, 5224};
    QStringList names;
    for (int code : codes) {
        QString name = modeName(code, false);
        EXPECT_NE(name, "Unknown") << code;
        EXPECT_EQ(name.startsWith("LIN"), isLinMode(code)) << code;
        names << name;
    }
    // Two codes sharing a name would leave fewer than 20.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 20);
}

} // namespace
