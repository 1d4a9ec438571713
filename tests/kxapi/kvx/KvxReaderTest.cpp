/*
 * Checks the kvx reader from single lines up to the public device type query. Most cases write
 * their text to a scratch file, load it into a fresh image and compare the fields, the last error
 * or the captured log. Tables hold the files that must fail and those at the limits of the image
 * and the comment text. Expected start and length values are in whole blocks of 256 bytes, while
 * data is looked up in the image by its absolute address.
 */
#include "TemporaryStream.h"

#include "kxapi/api/kvx/ihex.h"
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using kxapi::kxapi_kvx_image;
using kxapi::test::kvxComments;
using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::ScratchFile;

namespace {

// Gives each test its own log stream and its own image. Both are created with the fixture object,
// so the stream exists when SetUp hands it to the library.
class KvxRead : public ::testing::Test {
protected:
    void SetUp() override { kxapi::api::reset_library(log); }
    void TearDown() override
    {
        // The library has to let go of the log before the stream is closed.
        kxapi::api::reset_library(nullptr);
        std::fclose(log);
    }
    // Flushes and rewinds so that the whole log is read from its beginning; the stream position
    // then stands at the end.
    std::string logText()
    {
        std::fflush(log);
        std::rewind(log);
        std::string text;
        for (int c; (c = std::fgetc(log)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

    // The scratch file is gone when this returns, so tests look at the image, the last error and
    // the log.
    bool load(std::string const& content)
    {
        ScratchFile file(content);
        return kxapi::kvx_load(*image, file.c_str());
    }

    std::FILE* log = openTemporaryStream();
    std::unique_ptr<kxapi_kvx_image> image = kxapi::kvx_image_new();
};

// The attribute digits split into 0510, 0001, 0012 and 0000C000: device type, firmware id,
// firmware version and data start. The hash digits become 16 bytes in the order written.
TEST_F(KvxRead, LoadsDataHashAndAttributes)
{
    std::vector<std::uint8_t> const bytes = patternBytes(257);
    ASSERT_TRUE(load(kvxText(bytes, 0x000)));
    EXPECT_EQ(image->start, 0u);
    // 257 bytes need a second block, so the length is 512; the byte behind the data reads as 0.
    EXPECT_EQ(image->length, 512u);
    EXPECT_EQ(image->device_type, 0x510u);
    EXPECT_EQ(image->firmware_id, 1u);
    EXPECT_EQ(image->firmware_version, 0x12u);
    EXPECT_EQ(image->data_start, 0xC000u);
    EXPECT_EQ(image->present, 0u);
    std::uint8_t const hash[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                   0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_TRUE(std::equal(hash, hash + 16, image->hash));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image->image.begin()));
    EXPECT_EQ(image->image[257], 0);
}

// An address above 0xFFFF does not fit the 16-bit field of a data record, so objcopy has to add
// linear address records. The 600 bytes end at 0x100268, which widens to the blocks from 0x100000
// to 0x100300, hence a length of 0x300.
TEST_F(KvxRead, ExtendedLinearAddressesAndCrLfLines)
{
    std::vector<std::uint8_t> const bytes = patternBytes(600, 7);
    std::string text = kvxText(bytes, 0x100010);
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // The blank line in front must not hide the hash line behind it.
    ASSERT_TRUE(load("\n" + crlf));
    EXPECT_EQ(image->start, 0x100000u);
    EXPECT_EQ(image->length, 0x300u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image->image.begin() + 0x100010));
}

// One malformed file; the name becomes part of the test's name and is what a failure prints.
struct BadKvxRow {
    char const* name;
    std::string content;
};

void PrintTo(BadKvxRow const& row, std::ostream* os)
{
    *os << row.name;
}

std::string const kComments = kvxComments("00112233445566778899aabbccddeeff", "0510000100120000C000");
// Four bytes at address 0. The checksum makes the record's bytes add up to 0 modulo 256:
// 04+01+02+03+04 is 0E, and 0E+F2 is 100.
std::string const kGoodData = ":0400000001020304F2\n";
std::string const kEnd = ":00000001FF\n";

class BadKvx : public KvxRead, public ::testing::WithParamInterface<BadKvxRow> {};

// The log is compared as a whole, so a second message or a line end after the text would fail too.
TEST_P(BadKvx, FailsWithFileReadAndTheSourceMessage)
{
    EXPECT_FALSE(load(GetParam().content));
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::file_read);
    EXPECT_EQ(logText(), "error in source file");
}

// Apart from their named defect the rows are well formed, so that nothing else explains the
// failure. The type 2 record, for example, has a right checksum (02+02+10 is 14, and 14+EC is
// 100), which leaves its type as the cause.
INSTANTIATE_TEST_SUITE_P(Cases, BadKvx, ::testing::Values(
    BadKvxRow{"ChecksumOffByOne", kComments + ":0400000001020304F3\n" + kEnd},
    BadKvxRow{"RecordType2", kComments + ":020000021000EC\n" + kGoodData + kEnd},
    BadKvxRow{"RecordType3", kComments + ":0400000300003800C1\n" + kGoodData + kEnd},
    BadKvxRow{"NoEndRecord", kComments + kGoodData},
    BadKvxRow{"DataAfterEnd", kComments + kEnd + kGoodData},
    BadKvxRow{"ShortLine", kComments + ":0400000001020304\n" + kEnd},
    BadKvxRow{"NotHex", kComments + ":04000000010203G4F2\n" + kEnd},
    // A lost line end: the second record's bytes would be left out of the image without a word.
    BadKvxRow{"TwoRecordsOnOneLine", kComments + ":0400000001020304F2:0400040005060708DE\n" + kEnd},
    BadKvxRow{"JunkAfterTheChecksum", kComments + ":0400000001020304F2x\n" + kEnd},
    BadKvxRow{"NoColon", kComments + "0400000001020304F2\n" + kEnd},
    BadKvxRow{"LineTooLong", kComments + ":" + std::string(600, '0') + "\n" + kEnd},
    BadKvxRow{"Hash31Digits", kvxComments("00112233445566778899aabbccddeef", "0510000100120000C000") + kGoodData + kEnd},
    BadKvxRow{"NoHash", ";kvxattr=0510000100120000C000\n" + kGoodData + kEnd},
    BadKvxRow{"AttributesNotNextLine", ";kvxhash=00112233445566778899aabbccddeeff\n;x\n;kvxattr=0510000100120000C000\n" + kGoodData + kEnd},
    BadKvxRow{"ThreeAttributes", kvxComments("00112233445566778899aabbccddeeff", "051000010012") + kGoodData + kEnd},
    // System software without a byte of software: written, it would announce firmware and send none.
    BadKvxRow{"NoDataRecord", kComments + kEnd},
    BadKvxRow{"OnlyDataBeyondTheImage", kComments + ":020000040030CA\n:02000000ABCD86\n" + kEnd}),
    [](auto const& info) { return std::string(info.param.name); });

// What the reader keeps at its bounds: a record must lie wholly inside the 2 MiB image, and the
// comment text, where the hash and the attributes are read from, holds at most 1,023 characters.
struct BoundRow {
    char const* name;
    std::string content;
    // Start and length are the values after widening to whole blocks: two bytes at 0x1FFFFE give
    // 0x1FFF00 and 0x100.
    std::uint32_t start;
    std::uint32_t length;
    // The image's last byte.
    std::uint8_t lastByte;
    // Shows whether the last attribute digit was kept: 0000C000 reads as 0xC000, and without its
    // last digit as 0xC00.
    std::uint32_t dataStart;
};

// Two comment lines of 500 characters and `second` characters in front of the hash and attribute
// lines, which take 70.
std::string commentFiller(std::size_t second)
{
    // `second` counts the semicolon, so it must be at least 1. With 453 the text has 500 + 453 +
    // 70 = 1,023 characters, exactly the bound; line ends do not count.
    return ";" + std::string(499, 'x') + "\n;" + std::string(second - 1, 'x') + "\n";
}

void PrintTo(BoundRow const& row, std::ostream* os)
{
    *os << row.name;
}

class KvxBound : public KvxRead, public ::testing::WithParamInterface<BoundRow> {};

// Unlike the rows of BadKvx, these files load even where a record or a character is left out.
TEST_P(KvxBound, KeepsWhatLiesInsideAndSkipsWhatPassesIt)
{
    BoundRow const& row = GetParam();
    ASSERT_TRUE(load(row.content));
    EXPECT_EQ(image->start, row.start);
    EXPECT_EQ(image->length, row.length);
    EXPECT_EQ(image->image.back(), row.lastByte);
    EXPECT_EQ(image->data_start, row.dataStart);
}

// Two bytes AB CD at 0x1FFFFE, at 0x1FFFFF (the second one past the image) and at 0x300000.
std::string const kOnTheLastByte = ":02000004001FDB\n:02FFFE00ABCD89\n";
// The first byte would still fit on the image's last byte. The row expects 0 there, not AB, so the
// record is skipped whole and not cut.
std::string const kPastTheLastByte = ":02000004001FDB\n:02FFFF00ABCD88\n";
std::string const kFarBeyond = ":020000040030CA\n:02000000ABCD86\n";

INSTANTIATE_TEST_SUITE_P(Cases, KvxBound, ::testing::Values(
    BoundRow{"RecordEndingOnTheImagesLastByte", kComments + kOnTheLastByte + kEnd, 0x1FFF00, 0x100, 0xCD, 0xC000},
    BoundRow{"RecordPassingTheImageByOneByte", kComments + kGoodData + kPastTheLastByte + kEnd, 0, 0x100, 0, 0xC000},
    BoundRow{"RecordFarBeyondTheImage", kComments + kGoodData + kFarBeyond + kEnd, 0, 0x100, 0, 0xC000},
    BoundRow{"BlanksAfterTheChecksum", kComments + ":0400000001020304F2 \t\r\r\n" + kEnd, 0, 0x100, 0, 0xC000},
    // Two bytes at 0x200 before four at 0: the lowest and the highest address decide, not the order.
    BoundRow{"RecordsOutOfOrder", kComments + ":02020000ABCD84\n" + kGoodData + kEnd, 0, 0x300, 0, 0xC000},
    // The attributes' last digit is the comment text's last character, or the one dropped.
    BoundRow{"CommentTextOfExactlyItsBound", commentFiller(453) + kComments + kGoodData + kEnd, 0, 0x100, 0, 0xC000},
    BoundRow{"CommentTextOneCharacterPastItsBound", commentFiller(454) + kComments + kGoodData + kEnd, 0, 0x100, 0,
             0xC00}),
    [](auto const& info) { return std::string(info.param.name); });

// A file that cannot be opened shares its error code with a malformed one; the log text, which
// names the path, tells them apart.
TEST_F(KvxRead, MissingFileGivesTheOpenMessage)
{
    EXPECT_FALSE(kxapi::kvx_load(*image, "/nonexistent/x.kvx"));
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::file_read);
    EXPECT_EQ(logText(), "\nFile open fail:\n/nonexistent/x.kvx\n");
}

// The range 0x1F0 to 0x210 touches two blocks, so it grows to 0x100 to 0x300. Both values are
// changed in place.
TEST(RoundToBlock, WidensToWholeBlocks)
{
    std::uint32_t start = 0x1F0, length = 0x20;
    kxapi::round_to_block(&start, &length, 256);
    EXPECT_EQ(start, 0x100u);
    EXPECT_EQ(length, 0x200u);
}

// A linear address record yields its value shifted up by 16 bits, 0x0010 becoming 0x100000. A data
// record yields just its own 16-bit address, without the upper part from an earlier line.
TEST(IhexLine, KindsOfLines)
{
    // The count field of a record is one byte, so 255 data bytes are the most a line can carry.
    std::uint8_t bytes[255];
    std::uint32_t address = 0;
    std::size_t count = 0;
    EXPECT_EQ(kxapi::ihex_parse_line("", bytes, &address, &count), kxapi::ihex_line::empty);
    EXPECT_EQ(kxapi::ihex_parse_line(";x", bytes, &address, &count), kxapi::ihex_line::comment);
    EXPECT_EQ(kxapi::ihex_parse_line(":020000040010EA", bytes, &address, &count),
              kxapi::ihex_line::linear_address);
    EXPECT_EQ(address, 0x100000u);
    EXPECT_EQ(kxapi::ihex_parse_line(":0412340001020304AC", bytes, &address, &count), kxapi::ihex_line::data);
    EXPECT_EQ(address, 0x1234u);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(bytes[3], 4);
}

// The query reports its own outcome, whatever an earlier call left as the last error.
struct TypeRow {
    char const* name;
    std::string attributes;
    // The return value expected from the query, 0 for success.
    int result;
    int target;
};

class DeviceTypeQuery : public KvxRead, public ::testing::WithParamInterface<TypeRow> {};

// The first query fails with 5 on purpose and leaves an error behind; the second must answer for
// its own file. `target` is put back to -1 in between, so a value from the first call cannot pass
// for an answer.
TEST_P(DeviceTypeQuery, AnswersTheTargetOrItsOwnError)
{
    ScratchFile earlier("not a kvx file");
    int32_t target = -1;
    EXPECT_EQ(kxapi2_device_type_get_from_kvx_file(&target, earlier.c_str()), 5);
    ScratchFile file(kvxText(patternBytes(32), 0, GetParam().attributes));
    target = -1;
    EXPECT_EQ(kxapi2_device_type_get_from_kvx_file(&target, file.c_str()), GetParam().result);
    EXPECT_EQ(target, GetParam().target);
}

// The first four attribute digits decide the answer: 0510 gives target 11 and 0300 gives 2, while
// 0999 gives error 15 and leaves -1 in the target.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceTypeQuery, ::testing::Values(
    TypeRow{"Known", "0510000100120000C000", 0, 11},
    TypeRow{"Old", "0300000100120000C000", 0, 2},
    TypeRow{"Unknown", "0999000100120000C000", 15, -1}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
