/*
 * Pins down how a Link behaves as a value that is a net, a register or a constant: equality and
 * hash, text forms, operand words, and replacing or clearing it. Inversion belongs to the pin, so
 * unbinding and rebinding keep it, and a constant, which cannot carry one, is refused on an
 * inverted pin.
 */
#include "kxapi/lib/src/kfd/link.h"

#include "../links.h"
#include "../printers.h"

#include <gtest/gtest.h>

using namespace kxapi;
using kxapi::test::ext;
using kxapi::test::net;

namespace {

Link literal(std::uint16_t val)
{
    return ConstLink{val};
}

struct EqualityRow {
    const char* name;
    Link a;
    Link b;
    bool equal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name for the
// parameter.
void PrintTo(EqualityRow const& row, std::ostream* os)
{
    *os << row.name;
}

class LinkEqualityTest : public testing::TestWithParam<EqualityRow> {};

TEST_P(LinkEqualityTest, ComparesKindAndIdentifyingFieldsOnly)
{
    EqualityRow const& row = GetParam();
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.b == row.a, row.equal);
    // Equal links must hash alike, but unequal ones may collide, so nothing is asked of their
    // hashes.
    if (row.equal) {
        EXPECT_EQ(row.a.hash(), row.b.hash());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LinkEqualityTest, testing::Values(
    EqualityRow{"NetSameIdOtherCellAndRecord", net(5, false, 10, 3), net(5, false, 20, 4), true},
    EqualityRow{"NetOtherId", net(5), net(6), false},
    EqualityRow{"NetOtherInversion", net(5, true), net(5, false), false},
    EqualityRow{"ExtSameAddress", ExtLink{1, 7, 3, false, true, true}, ExtLink{2, 7, std::nullopt, false, false, false}, true},
    EqualityRow{"ExtOtherAddress", ext(7), ext(8), false},
    EqualityRow{"ExtOtherInversion", ext(7, true), ext(7), false},
    EqualityRow{"ConstSameValue", literal(9), literal(9), true},
    EqualityRow{"ConstOtherValue", literal(9), literal(10), false},
    EqualityRow{"NetAgainstExt", net(7), ext(7), false},
    EqualityRow{"NetAgainstConst", net(7), literal(7), false}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(Link, TextForms)
{
    EXPECT_EQ(net(5).to_string(), "N_5");
    EXPECT_EQ(net(5, true).to_string(), "!N_5");
    // Addresses are printed in decimal: 0x30 gives 48.
    EXPECT_EQ(ext(0x30).to_string(), "E_48");
    EXPECT_EQ(ext(0x30, true).to_string(), "!E_48");
    EXPECT_EQ(literal(7).to_string(), "C_7");
    EXPECT_EQ(net(5, true, 2, 9).debug_string(),
              "NetLink { inv: true, addr: 2, id: 5, net_list_node_id: 9 }");
    EXPECT_EQ(
        Link(ExtLink{4, 3, 1, false, true, false}).debug_string(),
        "ExtLink { inv: false, addr: 3, val: 1, is_permanent: true, is_bit: false, net_list_node_id: 4 }");
    EXPECT_EQ(literal(7).debug_string(), "ConstLink { val: 7 }");
}

TEST(Link, NetIdOnlyForConnectedNetLinks)
{
    EXPECT_EQ(net(5).net_id(), 5);
    // Net id 0 means unconnected even when the pin is inverted, whereas address 0 and the value 0
    // below are real sources and count as bound.
    EXPECT_EQ(net(0, true).net_id(), std::nullopt);
    EXPECT_EQ(ext(5).net_id(), std::nullopt);
    EXPECT_EQ(literal(5).net_id(), std::nullopt);
    EXPECT_FALSE(Link{}.is_bound());
    EXPECT_TRUE(ext(0).is_bound());
    EXPECT_TRUE(literal(0).is_bound());
}

TEST(Link, OperandWords)
{
    // Inversion sets bit 0x2000 on the address, not on the net id: address 5 gives 0x2005, while
    // id 1 does not appear.
    EXPECT_EQ(net(1, true, 5).operand_word(), 0x2005);
    EXPECT_EQ(net(1, false, 5).operand_word(), 0x0005);
    EXPECT_EQ(ext(0x10, true).operand_word(), 0x2010);
    // A literal is never flagged: 0x2005 stands for itself.
    EXPECT_EQ(literal(0x2005).operand_word(), 0x2005);
}

TEST(Link, UnbindKeepsTheInversion)
{
    Link link = ext(7, true);
    link.unbind();
    // The debug text is compared because equality ignores a net link's address and record, which
    // must be reset too.
    EXPECT_EQ(link.debug_string(), net(0, true).debug_string());
    Link literal_link = literal(3);
    literal_link.unbind();
    EXPECT_EQ(literal_link.debug_string(), Link{}.debug_string());
}

TEST(Link, RebindKeepsTheReplacedInversion)
{
    Link link = net(4, true);
    ASSERT_TRUE(link.rebind(ext(9)).ok());
    EXPECT_EQ(link, ext(9, true));
    // The new link comes in plain, yet the result is inverted, because the pin's own inversion is
    // carried over.
    ASSERT_TRUE(link.rebind(net(2, false)).ok());
    EXPECT_EQ(link, net(2, true));
}

TEST(Link, ConstantsCannotBeInverted)
{
    Link link = literal(3);
    Status const inverted = link.set_inverted(true);
    ASSERT_FALSE(inverted.ok());
    EXPECT_EQ(inverted.error(), Error::Unknown);
    EXPECT_FALSE(link.is_inverted());
    // Clearing the inversion of a constant asks for nothing it cannot do, so it succeeds.
    EXPECT_TRUE(link.set_inverted(false).ok());

    Link inverted_pin = net(4, true);
    // The pin's inversion would pass to the constant, so the call fails and must leave the old
    // link untouched. The same constant is accepted on the plain pin below.
    Status const rebound = inverted_pin.rebind(literal(1));
    ASSERT_FALSE(rebound.ok());
    EXPECT_EQ(inverted_pin, net(4, true));

    Link plain_pin = net(4);
    ASSERT_TRUE(plain_pin.rebind(literal(1)).ok());
    EXPECT_EQ(plain_pin, literal(1));
}

} // namespace
