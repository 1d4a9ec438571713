/*
 * Checks byte for byte what the tests' own diagram writer produces. Each golden row writes one
 * message, or the smallest whole body, into a fresh KfdBody and compares the result with a stored
 * byte list; the record helpers supply the field values. Further tests cover the container around
 * a body, the md5 digest, and how texts and claimed sizes are written. The reader's tests build
 * their files with the same KfdBody, so a wrong byte here would mislead them too.
 */
#include "KfdBody.h"
#include "kfd_golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace kxapi::test;

namespace {

// Several values sit at the edge of a 16-bit range (0x7FFF, 65535, 0), so a narrowed field changes
// the bytes. The pin flags are mixed, and one pin name is empty while the other is not.
SceneRecord golden_composite_scene()
{
    SceneRecord s;
    s.parent = 1;
    s.width = 78;
    s.id_number = 0x7FFF;
    s.x = 260;
    s.y = 390;
    s.scene = 2;
    s.frame_width = 65535;
    s.frame_height = 0;
    s.locked = true;
    s.name = "Ab";
    s.enable = PinRef{4, true};
    s.inputs = {NamedPin{PinRef{5, false}, "x"}};
    s.outputs = {NamedPin{PinRef{6, true}, ""}};
    return s;
}

// The two bytes of 0x0102 differ, so a wrong byte order shows, and y is negative to cover the
// sign. Pin 0x8000 would turn negative in a signed 16-bit field.
ElementRecord and_element()
{
    ElementRecord e;
    e.scene = 1;
    e.type = 3;
    e.width = 65;
    e.id_number = 0x0102;
    e.x = 130;
    e.y = -13;
    e.inputs = {PinRef{7, false}, PinRef{0x8000, true}};
    e.outputs = {PinRef{9, false}};
    return e;
}

ConstantRecord constant_8000()
{
    ConstantRecord c;
    c.scene = 1;
    c.value = 0x8000;
    c.x = 0;
    c.y = 13;
    c.wire = 9;
    return c;
}

// The four bytes of 0x12345678 all differ, which pins down their order.
RegisterRecord register_ffff()
{
    RegisterRecord r;
    r.scene = 1;
    r.database_id = 0x12345678;
    r.address = 0xFFFF;
    r.x = -1;
    r.y = 0;
    r.wire = 7;
    r.perm = 2;
    r.bit = 1;
    r.short_name = "DI1";
    return r;
}

// The three colours differ, as do the two flags and the two alignments, so exchanging two fields
// of a kind changes the bytes.
CommentRecord comment_hi()
{
    CommentRecord c;
    c.scene = 1;
    c.width = 100;
    c.height = 50;
    c.font_pixel_size = 12;
    c.text_colour = 0xFF000000;
    c.outline_colour = 0xFF112233;
    c.fill_colour = 0x80FFFFFF;
    c.outline = true;
    c.fill = false;
    c.horizontal_alignment = 2;
    c.vertical_alignment = 3;
    c.text = "Hi";
    c.font_family = "Arial";
    return c;
}

struct GoldenRow {
    char const* name;
    std::function<void(KfdBody&)> write;
    // Only the address is kept, so the expected bytes must live as long as the tests run.
    golden::Bytes const* expected;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(GoldenRow const& row, std::ostream* os)
{
    *os << row.name;
}

class KfdBodyGoldenTest : public testing::TestWithParam<GoldenRow> {};

TEST_P(KfdBodyGoldenTest, WritesTheGoldenBytes)
{
    KfdBody body;
    GetParam().write(body);
    EXPECT_EQ(body.bytes(), *GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, KfdBodyGoldenTest, testing::Values(
    GoldenRow{"header", [](KfdBody& b) { b.header(17, 1, 0); }, &golden::header_message},
    GoldenRow{"root_scene", [](KfdBody& b) { b.root_scene(1, 1300, 650); }, &golden::root_scene_message},
    GoldenRow{"end", [](KfdBody& b) { b.end(); }, &golden::end_message},
    GoldenRow{"element", [](KfdBody& b) { b.element(and_element()); }, &golden::element_message},
    GoldenRow{"constant", [](KfdBody& b) { b.constant(constant_8000()); }, &golden::constant_message},
    GoldenRow{"input_register", [](KfdBody& b) { b.input_register(register_ffff()); },
              &golden::input_register_message},
    GoldenRow{"hor_wire", [](KfdBody& b) { b.hor_wire(WireRecord{1, 7, 39, {}}); }, &golden::hor_wire_message},
    GoldenRow{"ver_wire", [](KfdBody& b) { b.ver_wire(WireRecord{1, 8, 65, {WireLabel{13, 26, "n1"}}}); },
              &golden::ver_wire_message},
    GoldenRow{"comment", [](KfdBody& b) { b.comment(comment_hi()); }, &golden::comment_message},
    GoldenRow{"wire_link", [](KfdBody& b) { b.wire_link(7, 8); }, &golden::wire_link_message},
    GoldenRow{"composite_scene", [](KfdBody& b) { b.scene(golden_composite_scene()); }, &golden::composite_scene_message},
    GoldenRow{"internal_input", [](KfdBody& b) { b.internal_input(InternalPinRecord{2, 13, 26, 11, "x"}); },
              &golden::internal_input_message},
    GoldenRow{"raw_block", [](KfdBody& b) { b.raw_block({0xDE, 0xAD}); }, &golden::raw_block_message},
    GoldenRow{"smallest_body", [](KfdBody& b) { b.header(17).root_scene(1, 1300, 650).end(); },
              &golden::smallest_body}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(KfdContainer, SmallestFileIsMagicVersionBodyAndDigest)
{
    Bytes const file = kfd_file(golden::smallest_body);
    // 50 bytes surround the body: 34 of magic and version before it and 16 of digest after it. The
    // 76 are a header message of 18, a root scene of 50 and an end message of 8.
    EXPECT_EQ(file.size(), 50u + 76u);
    EXPECT_EQ(file, golden::smallest_file);
}

TEST(KfdContainer, Md5MatchesTheRfc1321Suite)
{
    auto const hex = [](Bytes const& digest) {
        static char const digits[] = "0123456789abcdef";
        std::string text;
        for (std::uint8_t b : digest) {
            text += digits[b >> 4];
            text += digits[b & 15];
        }
        return text;
    };
    auto const of = [](std::string const& s) { return Bytes(s.begin(), s.end()); };
    EXPECT_EQ(hex(md5(of(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(hex(md5(of("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    // 80 digits do not fit in one 64-byte md5 block, unlike the two inputs above.
    EXPECT_EQ(
        hex(md5(of("12345678901234567890123456789012345678901234567890123456789012345678901234567890"))),
        "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(KfdBody, TextsAreCutAtTheirFirstZeroAndSizesCanLie)
{
    KfdBody body;
    // The explicit length 5 keeps the inner zero in the string; a plain literal would already stop
    // at "ab". The message size is 16 bytes of numbers, 4 of text length and 3 of text, which
    // makes 23.
    body.internal_input(InternalPinRecord{2, 0, 0, 0, std::string("ab\0cd", 5)})
        .message_sized(99, 1000, {0x01});
    Bytes const expected = {
        0x0C, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, // id 12, 23 bytes
        0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 'a',  'b',  0x00, // "ab"
        0x63, 0x00, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00, 0x01,             // id 99 claiming 1000 bytes
    };
    EXPECT_EQ(body.bytes(), expected);
}

} // namespace
