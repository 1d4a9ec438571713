/*
 * Checks the converters that rewrite one version-9 record payload in place into its version-10
 * layout. Each conversion test builds the old payload with TestBytes, converts it and compares hex
 * strings, so that a mismatch shows readable bytes. Small helpers write the parts that old and new
 * layouts share, which leaves the differing bytes visible in the test itself. The last test covers
 * the lookup from record id to converter.
 */
#include "CaseName.h"
#include "TestBytes.h"

#include "lgcykfd/V10RecordConverters.h"

#include <gtest/gtest.h>

namespace {

using namespace LegacyKfd;

// A version-9 element record with one input and one output, as the model's writer lays it out.
QByteArray v10TestElement(std::uint16_t type, bool inputInverted, bool outputInverted)
{
    return TestBytes()
        .i32(1)
        .u16(type)
        .u8(1)
        .u8(1)
        .u16(65)
        .u16(7)
        .i32(130)
        .i32(13)
        .i8(inputInverted ? 1 : 0)
        .i32(3)
        .i8(outputInverted ? 1 : 0)
        .i32(4)
        .bytes();
}

struct V10TransferCase {
    char const* name;
    bool inputInverted;
    bool outputInverted;
    QByteArray expected;
};

class V10TransferElement : public testing::TestWithParam<V10TransferCase> {};

// Version 10 has no transfer element: what the pass left in place becomes an addition element
// with a second, unattached input, or a NOT element that takes over exactly one inversion.
TEST_P(V10TransferElement, BecomesAnAdditionOrANotElement)
{
    V10TransferCase const& c = GetParam();
    QByteArray payload = v10TestElement(43, c.inputInverted, c.outputInverted);
    // The head takes 20 bytes and each pin 5 (inversion flag and wire), so one input and one
    // output make 30.
    ASSERT_EQ(payload.size(), 30);
    convertElementRecord(payload);
    EXPECT_EQ(payload.toHex(), c.expected.toHex());
}

TestBytes v10TestElementHead(std::uint16_t type, std::uint8_t inputs)
{
    // The input count is only written here; the caller appends the pins that should match it, and
    // the output count is fixed at 1.
    return TestBytes().i32(1).u16(type).u8(inputs).u8(1).u16(65).u16(7).i32(130).i32(13);
}

// The plain case grows from 30 to 35 bytes through its second input on wire 0, while the NOT cases
// stay at 30. With one pin inverted, the NOT type itself carries the inversion and both flags are
// cleared. With both inverted, only the input flag is absorbed and the output flag stays, so the
// two inversions still cancel out.
INSTANTIATE_TEST_SUITE_P(Inversions, V10TransferElement,
    testing::Values(
        V10TransferCase{"plain", false, false,
            v10TestElementHead(10, 2).i8(0).i32(3).i8(0).i32(0).i8(0).i32(4).bytes()},
        V10TransferCase{"invertedInput", true, false, v10TestElementHead(16, 1).i8(0).i32(3).i8(0).i32(4).bytes()},
        V10TransferCase{"invertedOutput", false, true, v10TestElementHead(16, 1).i8(0).i32(3).i8(0).i32(4).bytes()},
        V10TransferCase{"bothInverted", true, true, v10TestElementHead(16, 1).i8(0).i32(3).i8(1).i32(4).bytes()}),
    ByCaseName());

TEST(V10RecordConverters, OtherElementsAndShortPayloadsKeepTheirBytes)
{
    // 0x012B shares its low byte with 43 (0x2B), so comparing one byte of the type would convert
    // it wrongly. The 5-byte payload ends between the two bytes of the type.
    for (QByteArray const& before : {v10TestElement(3, true, true), v10TestElement(0x012B, false, false),
             v10TestElement(43, false, false).left(5), QByteArray()}) {
        QByteArray payload = before;
        convertElementRecord(payload);
        EXPECT_EQ(payload.toHex(), before.toHex());
    }
}

// A transfer element whose record ends before its pins reads its missing bytes as zero, and the
// bytes it gains are zeros too.
TEST(V10RecordConverters, ShortTransferElementGainsZeroBytesOnly)
{
    // The record claims no inputs and has no pins, yet the count becomes 2 and the 20 bytes grow
    // to 30.
    QByteArray payload = v10TestElementHead(43, 0).bytes();
    convertElementRecord(payload);
    EXPECT_EQ(payload.toHex(), (v10TestElementHead(10, 2).raw(QByteArray(10, '\0'))).bytes().toHex());
}

TEST(V10RecordConverters, SheetSizeBecomesTheRootSheetRecord)
{
    QByteArray payload = TestBytes().i32(1).i32(1300).i32(910).bytes();
    convertSceneSizeRecord(payload);
    EXPECT_EQ(payload.toHex(),
        TestBytes().raw(QByteArray(16, '\0')).i32(1).i32(1300).i32(910).raw(QByteArray(14, '\0')).bytes().toHex());
    EXPECT_EQ(payload.size(), 42);
}

TestBytes v10TestTerminalHead()
{
    // These 10 bytes precede the version-9 flag byte and the tail's 12 follow it. Version 10 has
    // no byte between them.
    return TestBytes().i32(1).i32(9).u16(0x1234);
}

TestBytes v10TestTerminalTail(TestBytes bytes)
{
    // The negative first coordinate shows that signed values come through unchanged.
    return bytes.i32(-26).i32(520).i32(3);
}

TEST(V10RecordConverters, ConstantLosesItsFlagAndGainsAnEmptyText)
{
    QByteArray payload = v10TestTerminalTail(v10TestTerminalHead().i8(1)).bytes();
    ASSERT_EQ(payload.size(), 23);
    convertConstantRecord(payload);
    EXPECT_EQ(payload.toHex(), v10TestTerminalTail(v10TestTerminalHead()).u32(0).bytes().toHex());
}

struct V10AddressCase {
    char const* name;
    std::uint8_t flag;
    std::uint8_t perm;
};

class V10AddressRecord : public testing::TestWithParam<V10AddressCase> {};

// The flag byte plus one is the optional PERM flag (1 false, 2 true); BIT stays unset (0).
TEST_P(V10AddressRecord, FlagMovesIntoThePermFlag)
{
    V10AddressCase const& c = GetParam();
    QByteArray payload = v10TestTerminalTail(v10TestTerminalHead().u8(c.flag)).bytes();
    convertAddressRecord(payload);
    EXPECT_EQ(payload.toHex(), v10TestTerminalTail(v10TestTerminalHead()).u8(c.perm).u8(0).u32(0).bytes().toHex());
    // The 23 bytes lose the flag and gain two flag bytes and a four-byte zero length.
    EXPECT_EQ(payload.size(), 28);
}

// Adding one to 0xFF wraps within the byte to 0, the same value as an unset flag.
INSTANTIATE_TEST_SUITE_P(Flags, V10AddressRecord,
    testing::Values(V10AddressCase{"false", 0, 1}, V10AddressCase{"true", 1, 2}, V10AddressCase{"wraps", 0xFF, 0}),
    ByCaseName());

TEST(V10RecordConverters, OnlyRecordsThreeToSevenAreRewritten)
{
    EXPECT_EQ(v10RecordConverter(3), &convertSceneSizeRecord);
    EXPECT_EQ(v10RecordConverter(4), &convertElementRecord);
    EXPECT_EQ(v10RecordConverter(5), &convertConstantRecord);
    EXPECT_EQ(v10RecordConverter(6), &convertAddressRecord);
    EXPECT_EQ(v10RecordConverter(7), &convertAddressRecord);
    // The ids include 2 and 8, the direct neighbours of the converted range, and a negative one.
    for (qint32 id : {0, 1, 2, 8, 9, 10, 11, 12, -1})
        EXPECT_EQ(v10RecordConverter(id), nullptr) << id;
}

} // namespace
