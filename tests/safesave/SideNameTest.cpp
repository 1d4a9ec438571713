// The names beside a target: they fit the folder's limit for every name the limit allows, keep a
// valid name valid, differ for targets that differ, and are found again, and only they, by the
// next save of the same target.

#include "SafeSaveFolder.h"

#include "safesave/SideName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SideName, FitsTheLimitAndKeepsTheNameValidForEveryLength)
{
    for (std::size_t const limit : {std::size_t{255}, std::size_t{143}}) {
        std::set<std::string> stems;
        for (std::size_t bytes = 7; bytes <= limit; ++bytes) {
            for (bool const cyrillic : {false, true}) {
                std::string const name = safeSaveName(bytes, cyrillic);
                ASSERT_EQ(name.size(), bytes);
                std::string const stem = SideName::stem(name, limit);
                SCOPED_TRACE(name);
                EXPECT_LE(stem.size() + SideName::longestSuffix, limit);
                EXPECT_LE(SideName::copyOfPartial(SideName::partial(stem, 2147483647, 4294967295u)).size(),
                          limit);
                EXPECT_LE(SideName::partial(stem, 2147483647, 4294967295u).size(), limit);
                EXPECT_TRUE(safeSaveIsUtf8(stem));
                EXPECT_EQ(stem, SideName::stem(name, limit)) << "the same in every run";
                EXPECT_TRUE(stems.insert(stem).second) << "one stem for two names";
                // A name that leaves room keeps its whole self.
                if (bytes + SideName::longestSuffix <= limit)
                    EXPECT_EQ(stem, name);
                else
                    EXPECT_EQ(stem.compare(0, 8, name, 0, 8), 0) << "it starts as the name does";
            }
        }
    }
}

TEST(SideName, LongNamesThatStartAlikeGetStemsOfTheirOwn)
{
    std::string const start(240, 'p');
    EXPECT_NE(SideName::stem(start + "ump-1.kfd", 255), SideName::stem(start + "ump-2.kfd", 255));
}

TEST(SideName, ABrokenNameIsCutWhereItsBytesFall)
{
    std::string const name(250, '\xff');
    std::string const stem = SideName::stem(name, 255);
    EXPECT_LE(stem.size() + SideName::longestSuffix, 255u);
    EXPECT_EQ(stem.compare(0, 100, name, 0, 100), 0);
}

struct OwnerRow {
    char const* entry;
    pid_t owner;
};

// Only "<stem>.<digits>.<digits>.partial" is a partial of the stem.
TEST(SideName, FindsThePartialsOfItsStemAndNothingElse)
{
    OwnerRow const rows[] = {
        {"d.kfd.4242.0.partial", 4242},
        {"d.kfd.1.17.partial", 1},
        {"d.kfd.4242.partial", 0},
        {"d.kfd..0.partial", 0},
        {"d.kfd.4242.0.partial~", 0},
        {"d.kfd.42a.0.partial", 0},
        {"d.kfd.4242.0x.partial", 0},
        {"d.kfd.backup.partial", 0},
        {"xd.kfd.4242.0.partial", 0},
        {"d.kfdx.4242.0.partial", 0},
        {"D.kfd.4242.0.partial", 0},
        {"d.kfd.0.0.partial", 0},
        {"d.kfd.99999999999.0.partial", 0},
        {"d.kfd.Ab12Cd", 0},
        {"d.kfd", 0},
    };
    for (OwnerRow const& row : rows)
        EXPECT_EQ(SideName::partialOwner(row.entry, "d.kfd"), row.owner) << row.entry;
    EXPECT_EQ(SideName::partialOwner(SideName::partial("d.kfd", 31337, 5), "d.kfd"), 31337);
}

// A partial named as a copy of the old content is found as a copy, and as a partial no more.
TEST(SideName, FindsTheCopiesOfItsStemAndNothingElse)
{
    std::string const copy = SideName::copyOfPartial("/plant/" + SideName::partial("d.kfd", 4242, 7));
    EXPECT_EQ(copy, "/plant/d.kfd.4242.7.old");
    EXPECT_EQ(SideName::copyOwner("d.kfd.4242.7.old", "d.kfd"), 4242);
    EXPECT_EQ(SideName::partialOwner("d.kfd.4242.7.old", "d.kfd"), 0);
    OwnerRow const others[] = {
        {"d.kfd.4242.7.partial", 0}, {"d.kfd.4242.old", 0}, {"d.kfd.4242.7.old~", 0},
        {"e.kfd.4242.7.old", 0},     {"d.kfd~Ab12Cd", 0},   {"d.kfd.old", 0},
    };
    for (OwnerRow const& row : others)
        EXPECT_EQ(SideName::copyOwner(row.entry, "d.kfd"), row.owner) << row.entry;
}

} // namespace
