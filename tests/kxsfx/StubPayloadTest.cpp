// The stub's payload loader: uploaders of the maker and hand-laid containers read back field by
// field, damaged containers refused with their result code, and the register settings put in
// front of the diagram as each target lays them out.

#include "StubPayload.h"
#include "UploaderFile.h"

#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/library_state.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using kxsfx::StubPayload;
using kxsfx::test::Container;
using kxsfx::test::TemporaryUploader;

// Size in bytes of the diagram area, whose last byte is checked below, and the firmware start that
// the damage rows use as just out of range.
constexpr std::uint32_t kMiB2 = 2u * 1024 * 1024;

// Shared fixture. The tests reach the loader through load() or loadFile() and then read the
// payload's accessors.
class PayloadTest : public ::testing::Test {
protected:
    // Library state outlives a single test, so it is reset here to keep an error from an earlier
    // test out of the last_error() checks.
    void SetUp() override { kxapi::api::reset_library(nullptr); }

    // Serializes the container and loads it, returning the loader's result code, 0 for success.
    // The byte vector is gone when this returns, so what the accessors give afterwards must be
    // held by the payload itself.
    int load(Container const& container)
    {
        std::vector<std::uint8_t> const bytes = container.bytes();
        return payload->loadContainer(bytes.data(), bytes.size(), "test.sfx");
    }

    // One payload serves the whole test, so a second load() meets whatever the first one left
    // behind. PayloadDamage depends on that.
    std::unique_ptr<StubPayload> payload = std::make_unique<StubPayload>();
};

// Loads the same firmware twice, once through an uploader built by sfx_make and once directly by
// kvx_load, and compares the two images. Expected values thus come from the library's own reader
// instead of being written out here.
TEST_F(PayloadTest, AnUploaderOfTheMakerReadsBackFieldByField)
{
    std::vector<std::uint8_t> const firmware = kxsfx::test::pattern(700, 4);
    std::string const text = "Описание\x07\r\nDescription\v\n0\tSpeed\t0\n";
    TemporaryUploader uploader(firmware, 0x140, "0510000100120000C000", text);
    ASSERT_EQ(payload->loadFile(uploader.path()), 0);

    kxapi::test::ScratchFile kvx{kxapi::test::kvxText(firmware, 0x140, "0510000100120000C000")};
    auto expected = kxapi::kvx_image_new();
    ASSERT_TRUE(kxapi::kvx_load(*expected, kvx.c_str()));
    kxapi::kxapi_kvx_image const& loaded = payload->firmware();
    EXPECT_EQ(loaded.present, 1u);
    EXPECT_EQ(loaded.device_type, 0x510u);
    EXPECT_EQ(loaded.start, expected->start);
    EXPECT_EQ(loaded.length, expected->length);
    EXPECT_EQ(loaded.firmware_id, expected->firmware_id);
    EXPECT_EQ(loaded.firmware_version, expected->firmware_version);
    EXPECT_EQ(loaded.data_start, expected->data_start);
    EXPECT_EQ(0, std::memcmp(loaded.hash, expected->hash, 16));
    // Compares from offset 0, not from start, so the bytes in front of the firmware have to agree
    // as well.
    EXPECT_TRUE(std::equal(loaded.image.begin(), loaded.image.begin() + expected->start + expected->length,
                           expected->image.begin()));
    EXPECT_EQ(payload->target(), 11);
    EXPECT_EQ(payload->diagram().present, 1u);
    EXPECT_EQ(payload->diagram().length, 0u);
    EXPECT_EQ(std::string(payload->parametersText()), text);
}

// Needs no uploader builder: the fields come from Container's defaults, so changing a default in
// its declaration means changing the numbers here.
TEST_F(PayloadTest, AHandLaidContainerReadsBackFieldByField)
{
    Container container;
    container.diagram = kxsfx::test::pattern(300, 9);
    container.parameters = "Comment\v\n";
    ASSERT_EQ(load(container), 0);
    kxapi::kxapi_kvx_image const& firmware = payload->firmware();
    EXPECT_EQ(firmware.present, 1u);
    EXPECT_EQ(firmware.start, 0x100u);
    EXPECT_EQ(firmware.length, 0x100u);
    EXPECT_EQ(firmware.firmware_id, 0x11u);
    EXPECT_EQ(firmware.firmware_version, 0x120u);
    EXPECT_EQ(firmware.data_start, 0xC000u);
    EXPECT_EQ(0, std::memcmp(firmware.hash, container.hash, 16));
    std::vector<std::uint8_t> const image = kxsfx::test::pattern(0x200, 3);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), firmware.image.begin()));
    // The image covers start + length = 0x200 bytes, so index 0x200 is the first byte behind it
    // and has to be zero.
    EXPECT_EQ(firmware.image[0x200], 0);
    kxapi::kxapi_diagram_image const& diagram = payload->diagram();
    EXPECT_EQ(diagram.length, 300u);
    EXPECT_TRUE(std::equal(container.diagram.begin(), container.diagram.end(), diagram.image.begin()));
    // Behind the diagram the area is prefilled as a word target's: 0xFF, each fourth byte 0.
    EXPECT_EQ(diagram.image[300], 0xFF);
    // The diagram's 300 bytes end on a multiple of four, so 300 is the first byte of a word and
    // 303 the fourth.
    EXPECT_EQ(diagram.image[303], 0x00);
    EXPECT_EQ(std::string(payload->parametersText()), "Comment\v\n");
}

// Index 3 is where a word target's prefill would hold 0. The second check reaches the last byte of
// the 2 MiB area.
TEST_F(PayloadTest, AByteTargetsDiagramAreaIsAllOnes)
{
    Container container;
    container.deviceType = 0x300;
    ASSERT_EQ(load(container), 0);
    EXPECT_EQ(payload->target(), 2);
    EXPECT_EQ(payload->diagram().image[3], 0xFF);
    EXPECT_EQ(payload->diagram().image[kMiB2 - 1], 0xFF);
}

// The first call has enough bytes for a trailer, but they don't form one. The second passes 11
// bytes, one less than the 12 of offset and mark, so the loader must refuse before reading a
// trailer.
TEST_F(PayloadTest, AStubWithoutPayloadIsRefused)
{
    std::vector<std::uint8_t> const stub(4000, 0x90);
    EXPECT_EQ(payload->loadContainer(stub.data(), stub.size(), "kxsfx"), 5);
    EXPECT_EQ(payload->loadContainer(stub.data(), 11, "kxsfx"), 5);
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::file_read);
}

TEST_F(PayloadTest, AMissingFileIsRefused)
{
    EXPECT_EQ(payload->loadFile("/nonexistent/uploader"), 5);
}

// One way to spoil a container. The damage function edits the fields before they are serialized,
// and result is the code the loader must return: 5 for a broken layout, 15 for a device type it
// doesn't take.
struct DamageRow {
    // Also becomes the gtest case name, so it has to be unique in its suite and made of letters
    // and digits.
    char const* name;
    void (*damage)(Container&);
    int result;
};

// Found by gtest through argument-dependent lookup; without it a failure would print the row as
// raw bytes.
void PrintTo(DamageRow const& row, std::ostream* os)
{
    *os << row.name;
}

// Adds the parameter through WithParamInterface because PayloadTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class PayloadDamage : public PayloadTest, public ::testing::WithParamInterface<DamageRow> {};

// A good container is loaded first, so the payload holds a target and a 256-byte diagram. The
// refused load must clear them; on a fresh payload the checks for 0 and empty text would prove
// nothing.
TEST_P(PayloadDamage, IsRefusedAndLeavesNoHalfLoad)
{
    Container good;
    good.diagram = kxsfx::test::pattern(256, 1);
    ASSERT_EQ(load(good), 0);
    Container container;
    container.diagram = kxsfx::test::pattern(256, 1);
    GetParam().damage(container);
    EXPECT_EQ(load(container), GetParam().result);
    EXPECT_EQ(payload->target(), 0);
    EXPECT_EQ(payload->diagram().length, 0u);
    EXPECT_STREQ(payload->parametersText(), "");
}

// The offset 0xFFFFFFFB is -5 when read as signed 32 bits. The short payload leaves 20 bytes
// before the trailer where the firmware header needs 44. In the wrapping row 0xFFFFFF00 + 0x100 is
// 0 in 32 bits, so a limit check on the plain sum would let it pass. Rows with large numbers set a
// small image themselves, because bytes() otherwise makes one of start + length bytes.
INSTANTIATE_TEST_SUITE_P(Cases, PayloadDamage, ::testing::Values(
    DamageRow{"NegativeOffset", [](Container& c) { c.offset = 0xFFFFFFFB; }, 5},
    DamageRow{"OffsetBeyondTheTrailer", [](Container& c) { c.offset = 1 << 20; }, 5},
    DamageRow{"PayloadShorterThanTheFirmwareHeader",
              [](Container& c) { c.offset = static_cast<std::int64_t>(c.bytes().size()) - 12 - 20; }, 5},
    DamageRow{"StartOffABlock", [](Container& c) { c.start = 0x80; c.length = 0x100; }, 5},
    DamageRow{"LengthOffABlock", [](Container& c) { c.length = 0x101; c.image.assign(0x201, 1); }, 5},
    DamageRow{"FirmwareBeyondTwoMiB", [](Container& c) { c.start = kMiB2; c.image.assign(256, 0); }, 5},
    DamageRow{"StartPlusLengthWraps", [](Container& c) { c.start = 0xFFFFFF00; c.image.assign(256, 0); }, 5},
    DamageRow{"FirmwareBeyondThePayload", [](Container& c) { c.length = 0x1000; c.image.assign(0x200, 0); }, 5},
    DamageRow{"TargetThirteen", [](Container& c) { c.deviceType = 0x200; }, 15},
    DamageRow{"UnknownDeviceType", [](Container& c) { c.deviceType = 0x999; }, 15},
    DamageRow{"DeviceTypeBeyondSixteenBits", [](Container& c) { c.deviceType = 0x10510; }, 15}),
    [](auto const& info) { return std::string(info.param.name); });

// Container takes the length field from the diagram's real size, so a false length has to be
// patched into the finished bytes. 258 claims two bytes more than the diagram has; 2 MiB + 1 also
// exceeds the area.
TEST_F(PayloadTest, ADiagramLengthBeyondThePayloadOrTheAreaIsRefused)
{
    for (std::uint32_t length : {258u, kMiB2 + 1}) {
        Container container;
        container.diagram = kxsfx::test::pattern(256, 1);
        std::vector<std::uint8_t> bytes = container.bytes();
        // The diagram header's length field sits behind the stub, the firmware header and image.
        std::size_t const at = container.stub.size() + 44 + 0x200 + 12;
        // Writes the length low byte first, as the container stores its numbers: 258 becomes 02 01
        // 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
        EXPECT_EQ(payload->loadContainer(bytes.data(), bytes.size(), "x"), 5) << length;
    }
}

// The diagram header has 16 bytes and only 10 are kept. The trailer is copied unchanged, and its
// offset still fits because the cut lies behind the firmware header it points to.
TEST_F(PayloadTest, ADiagramHeaderCutShortIsRefused)
{
    Container container;
    std::vector<std::uint8_t> bytes = container.bytes();
    // Keep the firmware and 10 bytes of the diagram header, then the trailer.
    std::size_t const keep = container.stub.size() + 44 + 0x200 + 10;
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
    cut.insert(cut.end(), bytes.end() - 12, bytes.end());
    EXPECT_EQ(payload->loadContainer(cut.data(), cut.size(), "x"), 5);
}

// Register settings in front of the diagram.
struct SettingsRow {
    char const* name;
    std::uint32_t deviceType;
    std::size_t diagramLength;
    // Indexed by parameter id; ids not set are 0.
    StubPayload::Values values;
    unsigned largestId;
    // Expected numeric library error, 0 when the settings are applied.
    int error;
    // Bytes expected in front of the diagram. An empty block means the diagram must stay as
    // loaded, which holds for refusals and for values that are all zero.
    std::vector<std::uint8_t> block;
};

void PrintTo(SettingsRow const& row, std::ostream* os)
{
    *os << row.name;
}

class PayloadSettings : public PayloadTest, public ::testing::WithParamInterface<SettingsRow> {};

// The new length is settings plus diagram, rounded up to whole 256-byte blocks: 16 + 100 = 116
// gives 256, and 8 + 4088 = 4096 stays 4096. An untouched diagram keeps its unrounded length.
TEST_P(PayloadSettings, GoInFrontOfTheDiagram)
{
    SettingsRow const& row = GetParam();
    Container container;
    container.deviceType = row.deviceType;
    container.diagram = kxsfx::test::pattern(row.diagramLength, 5);
    ASSERT_EQ(load(container), 0);
    // Resets the error state after loading, so the code checked below comes from applyParameters
    // alone.
    kxapi::api::reset_library(nullptr);
    bool const applied = payload->applyParameters(row.values, row.largestId);
    EXPECT_EQ(applied, row.error == 0);
    EXPECT_EQ(kxapi::api::code_of(kxapi::api::last_error()), row.error);
    kxapi::kxapi_diagram_image const& diagram = payload->diagram();
    if (row.error != 0 || row.block.empty()) {
        EXPECT_EQ(diagram.length, row.diagramLength);
        EXPECT_TRUE(std::equal(container.diagram.begin(), container.diagram.end(), diagram.image.begin()));
        return;
    }
    EXPECT_EQ(diagram.length, (row.diagramLength + row.block.size() + 255) / 256 * 256);
    EXPECT_TRUE(std::equal(row.block.begin(), row.block.end(), diagram.image.begin()));
    EXPECT_TRUE(std::equal(container.diagram.begin(), container.diagram.end(),
                           diagram.image.begin() + static_cast<long>(row.block.size())));
}

// Id 1 stays 0 between two set ids. The expected blocks have no entry for it, which shows that
// zero values are left out and that the register follows the id, not the entry's position.
StubPayload::Values twoValues()
{
    StubPayload::Values values{};
    values[0] = 0x1111;
    values[2] = 0x2222;
    return values;
}

// For 0x300 the base is 1058 = 0x422; with bit 15 set, id 0 gives 0x8422, stored as 22 84, and id
// 2 gives 0x8424. The value 0x12345 is cut to 0x2345, stored as 45 23. Id 256 has a zero low byte,
// so it would pass for 0 if narrowed to eight bits. 4089 + 8 = 4097 is one byte over the 4096-byte
// area.
INSTANTIATE_TEST_SUITE_P(Cases, PayloadSettings, ::testing::Values(
    SettingsRow{"WordTargetFillsUpToThreeEntries", 0x102, 100, twoValues(), 2, 0,
                {0x43, 0x85, 0x11, 0, 0x11, 0x45, 0x85, 0, 0x22, 0x22, 0x00, 0, 0x80, 0x00, 0x00, 0}},
    SettingsRow{"ByteTargetTakesPlainEntries", 0x300, 100, twoValues(), 2, 0,
                {0x22, 0x84, 0x11, 0x11, 0x24, 0x84, 0x22, 0x22}},
    SettingsRow{"ValuesAreTheirLowSixteenBits", 0x300, 10, StubPayload::Values{0x12345}, 0, 0,
                {0x22, 0x84, 0x45, 0x23}},
    SettingsRow{"AllZeroLeavesTheDiagram", 0x510, 100, StubPayload::Values{}, 3, 0, {}},
    SettingsRow{"IdAboveFifteen", 0x510, 100, twoValues(), 16, 1, {}},
    SettingsRow{"IdOfTwoHundredFiftySix", 0x510, 100, twoValues(), 256, 1, {}},
    SettingsRow{"ExactlyTheDataArea", 0x300, 4088, twoValues(), 2, 0,
                {0x22, 0x84, 0x11, 0x11, 0x24, 0x84, 0x22, 0x22}},
    SettingsRow{"OneByteBeyondTheDataArea", 0x300, 4089, twoValues(), 2, 16, {}}),
    [](auto const& info) { return std::string(info.param.name); });

// Every target the stub takes holds settings up to the size of its data area and not one byte
// more: a diagram that fills the area with the settings in front of it is accepted, one byte more
// is refused as beyond the device's memory. The settings set the registers from the target's base
// on.
struct TargetSettingsRow {
    char const* name;
    std::uint32_t deviceType;
    int target;
    // In bytes. The areas listed are multiples of 256, so rounding the length up to a block can't
    // carry a fitting diagram over the limit.
    std::uint32_t dataArea;
    // Register of id 0; id n sets the register n above it.
    std::uint16_t registerBase;
};

void PrintTo(TargetSettingsRow const& row, std::ostream* os)
{
    *os << row.name;
}

class TargetSettings : public PayloadTest, public ::testing::WithParamInterface<TargetSettingsRow> {
protected:
    // The settings of two values: two plain entries on targets that store bytes, three entries
    // (with one filler) of 16 bytes on the others.
    static bool storesBytes(int target)
    {
        // Has to agree with the loader's own division of targets. A target in the wrong group gets
        // the wrong settings size, and both tests below fail for it.
        switch (target) {
        case 2: case 3: case 4: case 5: case 7: case 8: case 9:
            return true;
        default:
            return false;
        }
    }
    // Two entries of 4 bytes make 8. Three make 12, and at three bytes to each 4-byte word they
    // take 16.
    static std::size_t settingsBytes(int target) { return storesBytes(target) ? 8 : 16; }

    // Applies two values to a diagram `beyond` bytes longer than leaves the settings room.
    bool applyBeyond(std::size_t beyond)
    {
        TargetSettingsRow const& row = GetParam();
        Container container;
        container.deviceType = row.deviceType;
        // For target 2 this is 4096 - 8 = 4088 bytes plus beyond. Each call loads a fresh
        // container, so settings from an earlier call don't add up.
        container.diagram = kxsfx::test::pattern(row.dataArea - settingsBytes(row.target) + beyond, 5);
        EXPECT_EQ(load(container), 0);
        EXPECT_EQ(payload->target(), row.target);
        kxapi::api::reset_library(nullptr);
        return payload->applyParameters(twoValues(), 2);
    }
};

// The refused call comes second, because applyBeyond resets the library error and replaces the
// diagram each time.
TEST_P(TargetSettings, TakeUpToItsDataArea)
{
    EXPECT_TRUE(applyBeyond(0)) << "the diagram and the settings fill the area exactly";
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::no_error);
    EXPECT_EQ(payload->diagram().length, GetParam().dataArea);
    EXPECT_FALSE(applyBeyond(1)) << "one byte beyond the area";
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::target_rom);
}

TEST_P(TargetSettings, SetTheRegistersFromItsBase)
{
    TargetSettingsRow const& row = GetParam();
    ASSERT_TRUE(applyBeyond(0));
    // Bit 15 marks the register word of an entry: base 1286 = 0x506 becomes 0x8506, stored as 06
    // 85.
    std::uint16_t const first = row.registerBase | 0x8000;
    std::uint16_t const third = (row.registerBase + 2) | 0x8000;
    auto lo = [](std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); };
    auto hi = [](std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); };
    // Values 0x1111 for id 0 and 0x2222 for id 2; a word target packs three bytes to a word and
    // fills up to three entries.
    std::vector<std::uint8_t> const expected =
        storesBytes(row.target)
            ? std::vector<std::uint8_t>{lo(first), hi(first), 0x11, 0x11, lo(third), hi(third), 0x22, 0x22}
            : std::vector<std::uint8_t>{lo(first), hi(first), 0x11, 0, 0x11, lo(third), hi(third), 0,
                                        0x22, 0x22, 0x00, 0, 0x80, 0x00, 0x00, 0};
    // Only the settings are cut out; the diagram bytes behind them are compared in
    // PayloadSettings.
    std::vector<std::uint8_t> const block(payload->diagram().image.begin(),
                                          payload->diagram().image.begin() + static_cast<long>(expected.size()));
    EXPECT_EQ(block, expected);
}

// A target newly taken by the loader needs a row here, and an entry in storesBytes() if it stores
// plain bytes.
INSTANTIATE_TEST_SUITE_P(Targets, TargetSettings, ::testing::Values(
    TargetSettingsRow{"Target1", 0x102, 1, 12288, 1347},
    TargetSettingsRow{"Target2", 0x300, 2, 4096, 1058},
    TargetSettingsRow{"Target3", 0x400, 3, 8192, 1058},
    TargetSettingsRow{"Target4", 0x450, 4, 8192, 1058},
    TargetSettingsRow{"Target5", 0x350, 5, 8192, 1058},
    TargetSettingsRow{"Target6", 0x103, 6, 12288, 1286},
    TargetSettingsRow{"Target7", 0x460, 7, 5120, 1058},
    TargetSettingsRow{"Target8", 0x470, 8, 8192, 1058},
    TargetSettingsRow{"Target9", 0x461, 9, 5120, 1058},
    TargetSettingsRow{"Target10", 0x500, 10, 24576, 1286},
    TargetSettingsRow{"Target11", 0x510, 11, 65536, 1286},
    TargetSettingsRow{"Target12", 0x104, 12, 24576, 1286},
    TargetSettingsRow{"Target14", 0x522, 14, 12288, 1286},
    TargetSettingsRow{"Target15", 0x521, 15, 12288, 1286},
    TargetSettingsRow{"Target16", 0x105, 16, 12288, 1286},
    TargetSettingsRow{"Target18", 0x511, 18, 24576, 1286},
    TargetSettingsRow{"Target19", 0x530, 19, 12288, 1286},
    TargetSettingsRow{"Target21", 0x540, 21, 65536, 1286},
    TargetSettingsRow{"Target24", 0x570, 24, 24576, 1286}),
    [](auto const& info) { return std::string(info.param.name); });

// With start and length 0 the container carries a firmware header but no image bytes. Loading
// accepts that; applying settings doesn't.
TEST_F(PayloadTest, SettingsNeedTheFirmware)
{
    Container container;
    container.start = 0;
    container.length = 0;
    ASSERT_EQ(load(container), 0);
    EXPECT_FALSE(payload->applyParameters(twoValues(), 2));
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::unknown);
}

} // namespace
