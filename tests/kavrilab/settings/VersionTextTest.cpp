/*
 * Checks parseVersion row by row: two plain decimal numbers joined by one dot are accepted, while
 * a missing or third part, leading zeros, signs, blanks, line feeds, digits of other scripts and
 * numbers above 2147483647 are refused.
 */
#include "settings/VersionText.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    char const* text;
    bool parses;
    int major;
    int minor;
};

void PrintTo(VersionCase const& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

VersionCase const versionCases[] = {
    {"2.5", true, 2, 5},
    {"10.0", true, 10, 0},
    {"0.0", true, 0, 0},
    {"2.10", true, 2, 10},
    {"2147483647.1", true, 2147483647, 1},
    {"2", false, 0, 0},
    {"2.5.1", false, 0, 0},
    {"2.05", false, 0, 0},
    {"02.5", false, 0, 0},
    {"2.", false, 0, 0},
    {".5", false, 0, 0},
    {".", false, 0, 0},
    {"", false, 0, 0},
    {"a.b", false, 0, 0},
    {"misc", false, 0, 0},
    {"2.+5", false, 0, 0},
    {" 2.5", false, 0, 0},
    {"2.4\n", false, 0, 0},
    {"2\n.4", false, 0, 0},
    {"2147483648.1", false, 0, 0},
    {"\u0662.\u0665", false, 0, 0},
};

class VersionText : public ::testing::TestWithParam<VersionCase> {};

} // namespace

TEST_P(VersionText, ParsesOnlyMajorDotMinor)
{
    VersionCase const& c = GetParam();
    // The -7 shows what happens to the old content: a refused text leaves it alone, and "2.5"
    // gives {2, 5}, not {-7, 2, 5}.
    QList<int> out{-7};
    EXPECT_EQ(parseVersion(QString::fromUtf8(c.text), out), c.parses);
    EXPECT_EQ(out, c.parses ? (QList<int>{c.major, c.minor}) : QList<int>{-7});
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionText, ::testing::ValuesIn(versionCases));
