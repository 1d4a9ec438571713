// Reading the feed's reply body: the version comparison against 2.5, the lines and their failures.

#include "update/UpdateFeed.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Takes the body by value because QBuffer needs an array it may change, which has to outlive the
// reading. What readFeed throws passes through to the caller.
UpdateCheck::Result feedResult(QByteArray body)
{
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    return UpdateCheck::readFeed(buffer, {2, 5});
}

struct FeedVersionCase {
    char const* offered;
    bool newer;
};

class UpdateFeedVersionTest : public ::testing::TestWithParam<FeedVersionCase> {};

TEST_P(UpdateFeedVersionTest, ComparesWithTheRunningVersion)
{
    EXPECT_EQ(feedResult(QByteArray(GetParam().offered) + "\nhttp://x/\n").newer, GetParam().newer);
}

// Parts compare as numbers, so "2.10" is newer than 2.5 because 10 is above 5. When one version
// begins with the other, the longer is the greater: "2.5.0" is newer than 2.5, while "2" is not.
// 4294967295 is the largest 32-bit unsigned number and still accepted, as are blanks around the
// parts.
INSTANTIATE_TEST_SUITE_P(Versions, UpdateFeedVersionTest,
    ::testing::Values(FeedVersionCase{"2.5", false}, FeedVersionCase{"2.6", true}, FeedVersionCase{"2.10", true},
        FeedVersionCase{"3", true}, FeedVersionCase{"2.5.1", true}, FeedVersionCase{"2.5.0", true},
        FeedVersionCase{"2", false}, FeedVersionCase{"1.99", false}, FeedVersionCase{"2.4.9", false},
        FeedVersionCase{"4294967295.0", true}, FeedVersionCase{" 2 . 6 ", true}));

// The expected version keeps its line ending, as in "2.6\r\n", while the expected address has its
// surrounding blanks and line ending removed.
struct FeedBodyCase {
    char const* name;
    QByteArray body;
    bool newer;
    QString version;
    QString url;
};

class UpdateFeedBodyTest : public ::testing::TestWithParam<FeedBodyCase> {};

TEST_P(UpdateFeedBodyTest, ReadsVersionAndAddress)
{
    UpdateCheck::Result const result = feedResult(GetParam().body);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.newer, GetParam().newer);
    EXPECT_EQ(result.version, GetParam().version);
    EXPECT_EQ(result.url, GetParam().url);
}

// The NUL case gives its length, as QByteArray would otherwise stop at the first NUL. There the
// version loses "junk" and the line feed with it, yet the address is still read from the next
// line.
INSTANTIATE_TEST_SUITE_P(Bodies, UpdateFeedBodyTest,
    ::testing::Values(FeedBodyCase{"lineFeed", "2.5\nhttp://a/b\n", false, "2.5\n", "http://a/b"},
        FeedBodyCase{"carriageReturn", "2.6\r\n  http://a/b \r\nignored\n", true, "2.6\r\n", "http://a/b"},
        FeedBodyCase{"noSecondLine", "2.6", true, "2.6", QString()},
        FeedBodyCase{"nulEndsLine", QByteArray("2.6\0junk\nhttp://a/\0b\n", 22), true, "2.6", "http://a/"},
        FeedBodyCase{"utf8Address", "3.0\nhttp://a/\xd0\xbf\n", true, "3.0\n", QString::fromUtf8("http://a/\xd0\xbf")}),
    [](::testing::TestParamInfo<FeedBodyCase> const& info) { return std::string(info.param.name); });

struct FeedFailureCase {
    char const* name;
    QByteArray body;
    char const* reason;
};

class UpdateFeedFailureTest : public ::testing::TestWithParam<FeedFailureCase> {};

TEST_P(UpdateFeedFailureTest, ThrowsItsReason)
{
    try {
        feedResult(GetParam().body);
        // Reached only when readFeed returns normally; without it, a body wrongly accepted would
        // pass the test.
        ADD_FAILURE() << "no failure";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), GetParam().reason);
    }
}

// A lone line feed is not an empty line, so it gets past the check for missing text and fails as a
// version. 4294967296 is one above the largest accepted part. The "\0" stands in a literal of its
// own because "\02" would be read as a single octal escape. Reasons are compared letter by letter,
// spelling included.
INSTANTIATE_TEST_SUITE_P(Bodies, UpdateFeedFailureTest,
    ::testing::Values(FeedFailureCase{"empty", "", "no version text"},
        FeedFailureCase{"nulFirst", QByteArray("\0" "2.6\n", 5), "no version text"},
        FeedFailureCase{"onlyLineFeed", "\n", "invalud version tokens"},
        FeedFailureCase{"twoDots", "2..5\n", "invalud version tokens"},
        FeedFailureCase{"leadingDot", ".2.5\n", "invalud version tokens"},
        FeedFailureCase{"trailingDot", "2.5.\n", "invalud version tokens"},
        FeedFailureCase{"letters", "2.5b\n", "invalud version tokens"},
        FeedFailureCase{"negative", "2.-5\n", "invalud version tokens"},
        FeedFailureCase{"aboveUnsigned", "4294967296\n", "invalud version tokens"},
        FeedFailureCase{"markup", "2.6<script>alert(1)</script>\nhttp://a/\n", "invalud version tokens"}),
    [](::testing::TestParamInfo<FeedFailureCase> const& info) { return std::string(info.param.name); });

} // namespace
