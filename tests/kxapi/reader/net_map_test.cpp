/*
 * Checks how net_map_build joins wires into nets and numbers them. Each test fills a kfd_model by
 * hand, builds the map and asks net_of for the number of a horizontal wire. A spare wire declared
 * between two joined ones often shows which of the two became the root, because a net takes its
 * number from the place of its root.
 */
#include "kxapi/api/kfd/NetMap.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kxapi::api;

namespace {

kfd_model with_wires(std::initializer_list<kfd_wire> wires)
{
    kfd_model model;
    model.wires = wires;
    kfd_composite root;
    root.id = 1;
    model.composites = {root};
    model.root = 0;
    return model;
}

constexpr auto H = kfd_wire_direction::horizontal;
constexpr auto V = kfd_wire_direction::vertical;

// Nets are numbered from 1 in the order in which their root wires were first met, so which wire
// becomes the root of a join shows in the numbers.
TEST(NetMap, LinkPutsTheHorizontalWireUnderTheVertical)
{
    // Wire 5 comes first, but its root is the vertical wire 7, met third. So wire 6 holds net 1
    // and wire 5 gets net 2; the other way round the numbers would swap.
    kfd_model model = with_wires({{H, 5}, {H, 6}, {V, 7}});
    model.wire_links = {{5, 7}};
    auto const nets = net_map_build(model);
    ASSERT_TRUE(nets);
    EXPECT_EQ(nets->net_of(6), 1);
    EXPECT_EQ(nets->net_of(5), 2);
}

TEST(NetMap, EarlierLabelGoesUnderTheLater)
{
    kfd_model model = with_wires({{H, 5}, {H, 6}, {H, 7}});
    // The last value is the wire's position in the list, not its id: 0 is wire 5 and 2 is wire 7.
    model.wire_labels = {{1, "n", 0}, {1, "n", 2}};
    auto const nets = net_map_build(model);
    ASSERT_TRUE(nets);
    EXPECT_EQ(nets->net_of(6), 1);
    EXPECT_EQ(nets->net_of(5), 2);
    EXPECT_EQ(nets->net_of(7), 2);
}

TEST(NetMap, LaterInternalInputGoesUnderTheFirst)
{
    kfd_model model = with_wires({{H, 5}, {H, 6}, {H, 7}});
    // Composite 2 joins wires 5 and 7 by the name "a", across the entry on wire 0 between them.
    // Wire 6 has the same name in composite 3 and stays apart.
    model.internal_inputs = {{2, 5, 0, 0, "a"}, {2, 0, 0, 0, "a"}, {2, 7, 0, 0, "a"}, {3, 6, 0, 0, "a"}};
    auto const nets = net_map_build(model);
    ASSERT_TRUE(nets);
    EXPECT_EQ(nets->net_of(5), 1);
    EXPECT_EQ(nets->net_of(7), 1);
    EXPECT_EQ(nets->net_of(6), 2);
}

TEST(NetMap, RegistersJoinAtTheRootOnly)
{
    kfd_model model = with_wires({{H, 5}, {H, 6}, {H, 7}, {H, 8}});
    // Address 100 joins wires 7 and 8 in composite 1, the root, but not wires 5 and 6 in composite
    // 2. The output register on wire 5 has the same address and does not join it to the inputs.
    model.input_registers = {{2, 100, 5, 0, 0, false, false},
                             {2, 100, 6, 0, 0, false, false},
                             {1, 100, 7, 0, 0, false, false},
                             {1, 100, 8, 0, 0, false, false}};
    model.output_registers = {{1, 100, 5, 0, 0, false, false}};
    auto const nets = net_map_build(model);
    ASSERT_TRUE(nets);
    EXPECT_EQ(nets->net_of(5), 1);
    EXPECT_EQ(nets->net_of(6), 2);
    EXPECT_EQ(nets->net_of(7), 3);
    EXPECT_EQ(nets->net_of(8), 3);
}

TEST(NetMap, WireIdZeroAndUndeclaredWires)
{
    kfd_model model = with_wires({{H, 0}, {H, 5}});
    model.wire_links = {{9, 3}};
    auto const nets = net_map_build(model);
    ASSERT_TRUE(nets);
    // Wire 0 answers 0 but still uses up number 1, which is why wire 5 gets net 2.
    EXPECT_EQ(nets->net_of(0), 0);
    EXPECT_EQ(nets->net_of(5), 2);
    EXPECT_EQ(nets->net_of(9), 3); // met first in the link, under vertical wire 3
    EXPECT_EQ(nets->net_of(4), 0); // never met
    EXPECT_EQ(nets->net_of(3), 0); // a vertical wire has no net of a horizontal one
}

TEST(NetMap, LongChainsOfLinksFormOneNet)
{
    kfd_model model;
    model.composites = {kfd_composite{}};
    model.root = 0;
    for (std::int32_t i = 1; i <= 20000; ++i) {
        model.wires.push_back({H, i});
        model.wires.push_back({V, i});
        // The two links make one chain, H1-V1-H2-V2 and so on, 40000 links long. Its last wire,
        // 20001, is declared nowhere and met only in a link.
        model.wire_links.push_back({i, i});
        model.wire_links.push_back({i + 1, i});
    }
    auto const nets = net_map_build(model);
    ASSERT_TRUE(nets);
    for (std::int32_t i = 1; i <= 20001; ++i)
        ASSERT_EQ(nets->net_of(i), 1) << i;
}

TEST(NetMap, MoreNetsThanNumbersAreRefused)
{
    kfd_model model;
    model.composites = {kfd_composite{}};
    model.root = 0;
    // Net numbers are 16 bits wide and 0 means no net, so 65535 separate wires just fit and one
    // more makes the build fail.
    std::int32_t const most = std::numeric_limits<std::uint16_t>::max();
    for (std::int32_t i = 1; i <= most; ++i)
        model.wires.push_back({H, i});
    auto const all = net_map_build(model);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->net_of(most), most);
    model.wires.push_back({H, most + 1});
    EXPECT_FALSE(net_map_build(model));
}

} // namespace
