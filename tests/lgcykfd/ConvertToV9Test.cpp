#include "CaseName.h"
#include "LegacyFixtures.h"

#include "lgcykfd/LegacyKfd.h"

#include <gtest/gtest.h>

#include <string>

using namespace LegacyKfd;

namespace {

struct UnknownVersionCase {
    char const* name;
    unsigned int version;
};

class UnknownVersionTest : public testing::TestWithParam<UnknownVersionCase> {};

// The version decides before anything is read: a good body of version 8 is refused under another
// number as the empty body is.
TEST_P(UnknownVersionTest, IsRefusedWhateverTheBodyHolds)
{
    QByteArray const v8 = legacyFixtures().back().body;
    for (QByteArray const& body : {QByteArray(), v8}) {
        try {
            convertToV9(body, GetParam().version);
            ADD_FAILURE() << "converted a body of version " << GetParam().version;
        } catch (ExceptionUnknownVersion const& error) {
            EXPECT_STREQ(error.what(), "unknown version of legacy kfd");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, UnknownVersionTest,
    testing::Values(UnknownVersionCase{"0", 0}, UnknownVersionCase{"1", 1}, UnknownVersionCase{"9", 9},
        UnknownVersionCase{"10", 10}, UnknownVersionCase{"largest", 0xFFFFFFFF}),
    ByCaseName());

// A damaged body is a file the caller cannot read too, but not one of another version.
TEST(LegacyKfdExceptions, DamagedBodiesAreLegacyKfdErrorsOfTheirOwn)
{
    EXPECT_STREQ(Exception().what(), "legacy kfd error");
    EXPECT_STREQ(ExceptionTruncatedBody().what(), "legacy kfd body ends too early");
    EXPECT_STREQ(ExceptionUnknownElementType().what(), "unknown element type in legacy kfd");
    EXPECT_STREQ(ExceptionMalformedBody().what(), "malformed legacy kfd body");
    for (unsigned int version = 2; version <= 8; ++version)
        EXPECT_THROW(convertToV9(QByteArray(), version), ExceptionTruncatedBody) << version;
}

} // namespace
