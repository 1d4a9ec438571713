// Target types, usage in percent and the ROM image of both controller families.

#include "kxapi/lib/src/target/target.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

namespace kxapi::machine_tests {
namespace {

using target::HexFormat;
using target::Target;

// One row of the expected memory map. type_cases() fills the rows and the MemoryMap test compares
// each with what Target::create builds.
struct TypeCase {
    std::uint32_t type;
    std::uint32_t rom_size_w;
    HexFormat format;
    std::uint32_t bit_cells;
    std::uint32_t word_cells;
    std::vector<std::uint16_t> bit_segment_ends; // a last address inside each bit segment
    std::uint16_t not_a_bit;                     // an address just outside them
};

// gtest finds this overload by argument-dependent lookup and prints the type number when a case
// fails, where it would otherwise dump the bytes of the struct.
void PrintTo(TypeCase const& c, std::ostream* out)
{
    *out << "type " << c.type;
}

class TargetType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TargetType, MemoryMap)
{
    TypeCase const& c = GetParam();
    Result<Target> made = Target::create(c.type);
    // Must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(made.ok());
    Target const& t = *made;
    EXPECT_EQ(t.kxstd_id, c.type);
    EXPECT_EQ(t.opt_level, 0u);
    EXPECT_EQ(t.rom_size_w, c.rom_size_w);
    EXPECT_EQ(t.hex_format, c.format);
    EXPECT_EQ(t.bit_space.size(), c.bit_cells);
    // Nothing has been allocated yet, so the free count has to equal the size.
    EXPECT_EQ(t.bit_space.free(), std::int32_t(c.bit_cells));
    EXPECT_EQ(t.int_space.size(), c.word_cells);
    EXPECT_EQ(t.int_space.free(), std::int32_t(c.word_cells));
    EXPECT_TRUE(t.rom.empty() && t.ids.empty() && t.tags.empty());
    for (std::uint16_t a : c.bit_segment_ends)
        EXPECT_TRUE(t.bit_space.contains(a)) << std::hex << a;
    // The address often lies in a gap between segments and not past the last one. For type 0,
    // 0x47F is refused although 0x4FF above it is accepted, so a plain range check from first to
    // last address would fail here.
    EXPECT_FALSE(t.bit_space.contains(c.not_a_bit));
    // A fresh space stands at its first cell, 0x200 for bits and 1 for words. A space without
    // cells reports 0.
    EXPECT_EQ(t.bit_space.cell_idx(), c.bit_cells ? 0x200u : 0u);
    EXPECT_EQ(t.int_space.cell_idx(), c.word_cells ? 1u : 0u);
}

// Between them the rows name every type that SupportedTypes expects, 0 to 21 and 24, each once. A
// new type needs an entry in both places.
std::vector<TypeCase> type_cases()
{
    std::vector<TypeCase> cases;
    // Types with the same memory map share one call, which adds a separate row for each of them.
    auto add = [&](std::initializer_list<std::uint32_t> types, std::uint32_t rom, HexFormat f,
                   std::uint32_t bits, std::uint32_t words, std::vector<std::uint16_t> ends,
                   std::uint16_t outside) {
        for (std::uint32_t type : types)
            cases.push_back({type, rom, f, bits, words, ends, outside});
    };
    add({0}, 1536, HexFormat::Pic24, 512, 255, {0x3FF, 0x4FF}, 0x47F);
    add({1}, 4608, HexFormat::Pic24, 512, 511, {0x3FF, 0x4FF, 0x87F, 0x97F}, 0x880);
    add({2}, 2048, HexFormat::Pic18, 512, 255, {0x3FF, 0x4FF}, 0x47F);
    add({3, 4, 5, 8}, 4096, HexFormat::Pic18, 512, 255, {0x3FF, 0x4FF, 0x5FF}, 0x57F);
    add({6}, 4608, HexFormat::Pic24, 512, 511, {0x3FF, 0x4FF}, 0x500);
    add({7, 9}, 2560, HexFormat::Pic18, 512, 255, {0x3FF, 0x4FF, 0x5FF}, 0x57F);
    add({10, 12, 18, 20, 24}, 9216, HexFormat::Pic24, 512, 1023, {0x3FF, 0x4FF, 0x8FF, 0xAFF}, 0x9FF);
    add({11, 21}, 24576, HexFormat::Pic24, 512, 1023, {0x3FF, 0x4FF, 0x8FF, 0xAFF}, 0x9FF);
    add({14, 15, 16, 19}, 4608, HexFormat::Pic24, 512, 1023, {0x3FF, 0x4FF, 0x8FF, 0xAFF}, 0x9FF);
    // A valid type with no memory at all. The usage tests below rely on it for their zero totals.
    add({13}, 0, HexFormat::Pic24, 0, 0, {}, 0x200);
    add({17}, 98304, HexFormat::Pic24, 0, 4095, {}, 0x200);
    return cases;
}

// Test names have to be unique within the suite, which holds as long as no type number appears in
// two rows.
INSTANTIATE_TEST_SUITE_P(Table, TargetType, ::testing::ValuesIn(type_cases()),
                         [](auto const& info) { return "Type" + std::to_string(info.param.type); });

TEST(Target, UnknownTypesAreRefused)
{
    // 22 and 23 are the hole in the supported range, 25 is the first number after its end, and the
    // last value is the largest the parameter can hold.
    for (std::uint32_t type : {22u, 23u, 25u, 100u, 0xFFFFFFFFu}) {
        Result<Target> made = Target::create(type);
        ASSERT_FALSE(made.ok()) << type;
        EXPECT_EQ(made.error(), Error::Parsing);
    }
}

TEST(Target, SupportedTypes)
{
    // The vectors are compared element by element, so the list must come back in ascending order,
    // with 22 and 23 left out.
    std::vector<std::uint32_t> expected;
    for (std::uint32_t t = 0; t <= 21; ++t)
        expected.push_back(t);
    expected.push_back(24);
    EXPECT_EQ(target::supported_target_types(), expected);
}

// A default-constructed Target must match create(0) in its id, ROM size and both spaces, so code
// may use one without calling create first.
TEST(Target, DefaultIsType0)
{
    Target t;
    EXPECT_EQ(t.kxstd_id, 0u);
    EXPECT_EQ(t.rom_size_w, 1536u);
    EXPECT_EQ(t.int_space, Target::create(0)->int_space);
    EXPECT_EQ(t.bit_space, Target::create(0)->bit_space);
}

// The three counts say how much to use up on a fresh target of the given type; the two percentages
// are what usage_percent() must then report.
struct UsageCase {
    std::string name;
    std::uint32_t type;
    unsigned rom_words;
    unsigned word_allocs;
    unsigned bit_allocs;
    std::uint32_t rom_percent;
    std::uint32_t ram_percent;
};

void PrintTo(UsageCase const& c, std::ostream* out)
{
    *out << c.name;
}

class UsagePercent : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsagePercent, RoundsUp)
{
    UsageCase const& c = GetParam();
    Target t = Target::create(c.type).value();
    // Only the number of words matters for usage, so their content is left at 0.
    t.rom.assign(c.rom_words, 0);
    // The count may exceed the size of the space: the overflow rows go one cell past the end, and
    // alloc must still count that cell.
    for (unsigned i = 0; i < c.word_allocs; ++i)
        t.int_space.alloc();
    for (unsigned i = 0; i < c.bit_allocs; ++i)
        t.bit_space.alloc();
    // The qualification is needed because the plain name means the test fixture above.
    target::UsagePercent p = t.usage_percent();
    EXPECT_EQ(p.rom, c.rom_percent);
    EXPECT_EQ(p.ram, c.ram_percent);
}

// Bits are pooled with words at sixteen to a word, rounded up: 17 bits make 2 words, and 12 of 287
// is 4.2 percent, reported as 5. An overflow of one space must still show: 256 words would be only
// 90 percent of the pooled 287, so that row expects them measured against 255 alone. With a total
// of 0, no use gives 0 and any use gives the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Table, UsagePercent,
    ::testing::Values(UsageCase{"Empty", 0, 0, 0, 0, 0, 0},
                      UsageCase{"WordsOverflow", 0, 0, 256, 0, 0, 101}, // ceil(25600 / 255)
                      UsageCase{"BitsOverflow", 0, 0, 0, 513, 0, 101},  // ceil(51300 / 512)
                      UsageCase{"BitsCountSixteenToAWord", 0, 0, 10, 17, 0,
                                5}, // ceil((10 + 2) * 100 / (255 + 32))
                      UsageCase{"Full", 0, 1536, 255, 512, 100, 100},
                      UsageCase{"RomOneWordOver", 0, 1537, 0, 0, 101, 0}, // ceil(153700 / 1536)
                      UsageCase{"RomOneWord", 17, 1, 1, 0, 1, 1},
                      UsageCase{"NothingOverNothing", 13, 0, 0, 0, 0, 0},
                      UsageCase{"SomethingOverNothing", 13, 1, 1, 0, 4294967295u, 4294967295u}),
    [](auto const& info) { return info.param.name; });

// Counts are reported as they are, without clamping to the total: 300 words used of 255 must stay
// 300, so that an overflow can be seen.
TEST(Target, UsageCounts)
{
    Target t = Target::create(0).value();
    t.rom.assign(3, 0);
    for (int i = 0; i < 300; ++i)
        t.int_space.alloc();
    t.bit_space.alloc();
    target::Usage u = t.usage();
    EXPECT_EQ(u.rom_total, 1536u);
    EXPECT_EQ(u.rom_used, 3u);
    EXPECT_EQ(u.words_total, 255u);
    EXPECT_EQ(u.words_used, 300u);
    EXPECT_EQ(u.bits_total, 512u);
    EXPECT_EQ(u.bits_used, 1u);
}

// ROM images, byte for byte: each program word low byte first; Pic18 pads with 0xFF to 128 bytes,
// Pic24 pads to 96 bytes and gives every three bytes a fourth byte 0.
struct ImageCase {
    std::string name;
    HexFormat format;
    std::vector<std::uint16_t> rom;
    std::vector<std::uint8_t> image;
};

void PrintTo(ImageCase const& c, std::ostream* out)
{
    *out << c.name;
}

// Appends whole copies of the filler until the length is reached. The missing length must be a
// multiple of the filler's size, or the result comes out too long, and an empty filler would never
// end the loop.
std::vector<std::uint8_t> filled(std::vector<std::uint8_t> head, std::size_t length,
                                 std::vector<std::uint8_t> filler)
{
    while (head.size() < length)
        head.insert(head.end(), filler.begin(), filler.end());
    return head;
}

std::vector<ImageCase> image_cases()
{
    std::vector<ImageCase> cases;
    // The bytes 34 12 78 56 BC 9A split into two groups of three, each closed by a 0. The padding
    // to 96 bytes adds 30 groups of 0xFF, so the image has 32 groups of four, 128 bytes.
    cases.push_back(
        {"Pic24ThreeWords",
         HexFormat::Pic24,
         {0x1234, 0x5678, 0x9ABC},
         filled({0x34, 0x12, 0x78, 0x00, 0x56, 0xBC, 0x9A, 0x00}, 128, {0xFF, 0xFF, 0xFF, 0x00})});
    cases.push_back({"Pic18ThreeWords",
                     HexFormat::Pic18,
                     {0x1234, 0x5678, 0x9ABC},
                     filled({0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A}, 128, {0xFF})});
    // Ten bytes do not divide by three: the fourth group holds the last data byte and two bytes of
    // padding.
    cases.push_back({"Pic24BoundaryValues",
                     HexFormat::Pic24,
                     {0x0000, 0x0001, 0x7FFF, 0x8000, 0xFFFF},
                     filled({0x00, 0x00, 0x01, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0xFF, 0x00, 0xFF,
                             0xFF, 0xFF, 0x00},
                            128, {0xFF, 0xFF, 0xFF, 0x00})});
    cases.push_back({"Pic18BoundaryValues",
                     HexFormat::Pic18,
                     {0x0000, 0x0001, 0x7FFF, 0x8000, 0xFFFF},
                     filled({0x00, 0x00, 0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFF}, 128, {0xFF})});
    // An empty program gives an empty image, not a block of padding.
    cases.push_back({"Pic24Empty", HexFormat::Pic24, {}, {}});
    cases.push_back({"Pic18Empty", HexFormat::Pic18, {}, {}});

    // 48 words are exactly 96 bytes, or 32 groups, so no padding block may follow.
    std::vector<std::uint16_t> words48(48, 0x0201);
    std::vector<std::uint8_t> exact24;
    for (int g = 0; g < 32; ++g) {
        // A group takes one and a half words, so the groups start in turn with the low byte 0x01
        // and the high byte 0x02.
        std::vector<std::uint8_t> group = g % 2 ? std::vector<std::uint8_t>{0x02, 0x01, 0x02, 0x00}
                                                : std::vector<std::uint8_t>{0x01, 0x02, 0x01, 0x00};
        exact24.insert(exact24.end(), group.begin(), group.end());
    }
    cases.push_back({"Pic24ExactlyOneBlock", HexFormat::Pic24, words48, exact24});
    std::vector<std::uint16_t> words49 = words48;
    words49.push_back(0xAABB);
    std::vector<std::uint8_t> next24 = exact24;
    // The 49th word opens a second block, which is padded in full and brings the image to 256
    // bytes.
    std::vector<std::uint8_t> tail = filled({0xBB, 0xAA, 0xFF, 0x00}, 128, {0xFF, 0xFF, 0xFF, 0x00});
    next24.insert(next24.end(), tail.begin(), tail.end());
    cases.push_back({"Pic24OneWordIntoTheNextBlock", HexFormat::Pic24, words49, next24});

    // For Pic18, 64 words fill the 128 bytes exactly; the 65th word below starts a new block
    // padded with 0xFF.
    std::vector<std::uint16_t> words64(64, 0xA55A);
    cases.push_back({"Pic18ExactlyOneBlock", HexFormat::Pic18, words64, filled({}, 128, {0x5A, 0xA5})});
    std::vector<std::uint16_t> words65 = words64;
    words65.push_back(0x0102);
    std::vector<std::uint8_t> next18 = filled({}, 128, {0x5A, 0xA5});
    next18.push_back(0x02);
    next18.push_back(0x01);
    next18.resize(256, 0xFF);
    cases.push_back({"Pic18OneWordIntoTheNextBlock", HexFormat::Pic18, words65, next18});
    return cases;
}

class RomImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(RomImage, Bytes)
{
    ImageCase const& c = GetParam();
    // Types 0 and 2 merely stand for their families. The assertion after this catches a change in
    // the type table that would make the comparison meaningless.
    Target t = Target::create(c.format == HexFormat::Pic24 ? 0 : 2).value();
    ASSERT_EQ(t.hex_format, c.format);
    t.rom = c.rom;
    EXPECT_EQ(t.write_rom_image(), c.image);
}

INSTANTIATE_TEST_SUITE_P(Table, RomImage, ::testing::ValuesIn(image_cases()),
                         [](auto const& info) { return info.param.name; });

TEST(Target, FamilyTextForm)
{
    std::ostringstream out;
    out << HexFormat::Pic24 << " " << HexFormat::Pic18;
    EXPECT_EQ(out.str(), "Pic24 Pic18");
}

} // namespace
} // namespace kxapi::machine_tests
