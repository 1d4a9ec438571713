/*
 * Exercises NetTable, a map from 16-bit net numbers to Net values, through lookup, insertion,
 * erasure, walking and copying. Most tests fill a table by emplace or by indexing, change it, and
 * then compare its size, its lookups and the order in which a walk meets the numbers. The order
 * matters as much as the contents: an erased number disappears from walks and counts but keeps its
 * place for a later return.
 */
#include "kxapi/lib/src/kfd/net_table.h"

#include "../level_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace kxapi;
using kxapi::test::pins;

namespace {

// Lists the numbers in walk order, so comparing the result checks order and contents at once.
std::vector<std::uint16_t> numbers_of(NetTable const& table)
{
    std::vector<std::uint16_t> numbers;
    for (auto const& entry : table)
        numbers.push_back(entry.first);
    return numbers;
}

TEST(NetTable, StartsEmpty)
{
    NetTable const table;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.size(), 0u);
    EXPECT_TRUE(table.begin() == table.end());
    EXPECT_TRUE(table.find(0) == table.end());
    EXPECT_EQ(table.count(5), 0u);
    EXPECT_THROW(table.at(5), std::out_of_range);
}

TEST(NetTable, EmplaceKeepsTheFirstNetOfANumber)
{
    NetTable table;
    auto const first = table.emplace(7, Net::driven_by({1, 0}));
    EXPECT_TRUE(first.second);
    EXPECT_EQ(first.first->first, 7u);
    auto const second = table.emplace(7, Net::read_by({2, 1}));
    EXPECT_FALSE(second.second);
    EXPECT_TRUE(second.first == first.first);
    EXPECT_EQ(table.size(), 1u);
    // The second emplace offered a net with a reader and no driver. Finding the driver {1, 0} and
    // no readers shows that the offered net was dropped whole, not merged in.
    EXPECT_EQ(table.at(7).src, (PinBinding{1, 0}));
    EXPECT_TRUE(table.at(7).dst.empty());
}

TEST(NetTable, IndexingMakesAFreshNet)
{
    NetTable table;
    Net& made = table[9];
    EXPECT_TRUE(made.src.is_null());
    EXPECT_TRUE(made.dst.empty());
    EXPECT_EQ(made.val, std::nullopt);
    EXPECT_EQ(made.val_type, val_t::Auto);
    made.addr = 3;
    EXPECT_EQ(table[9].addr, 3u);
    EXPECT_EQ(table.size(), 1u);
}

// An erased number leaves its entry behind; the next net of that number must not inherit anything
// from the old one.
TEST(NetTable, AnErasedNumberComesBackAsANewNet)
{
    NetTable table;
    Net& old = table[3];
    old.src = {4, 0};
    old.dst = pins({{5, 1}, {6, 0}});
    old.addr = 12;
    old.val = 1;
    old.val_type = val_t::Bit;
    EXPECT_EQ(table.erase(3), 1u);
    EXPECT_EQ(table.erase(3), 0u);
    EXPECT_EQ(table.count(3), 0u);
    EXPECT_TRUE(table.empty());

    Net const& again = table[3];
    EXPECT_TRUE(again.src.is_null());
    EXPECT_TRUE(again.dst.empty());
    EXPECT_EQ(again.addr, 0u);
    EXPECT_EQ(again.val, std::nullopt);
    EXPECT_EQ(again.val_type, val_t::Auto);

    // The same number goes through the other pair of calls: erased by iterator instead of by
    // number, and brought back by emplace instead of by indexing.
    table.erase(table.find(3));
    ASSERT_TRUE(table.emplace(3, Net::read_by({8, 2})).second);
    EXPECT_TRUE(table.at(3).src.is_null());
    EXPECT_EQ(table.at(3).dst, pins({{8, 2}}));
}

TEST(NetTable, ClearingLeavesNoNet)
{
    NetTable table;
    table[1].src = {0, 0};
    table[2].dst = pins({{1, 0}});
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.begin() == table.end());
    EXPECT_EQ(table.count(1), 0u);
    // Indexing creates the net again, so the size below is 1. The empty dst shows that the {1, 0}
    // stored before the clear is gone.
    EXPECT_TRUE(table[2].dst.empty());
    EXPECT_EQ(table.size(), 1u);
}

TEST(NetTable, WalksTheNumbersInTheOrderTheyFirstCame)
{
    NetTable table;
    // Both ends of the 16-bit range are included, so neither 0 nor 65535 can serve as a mark for
    // an unused slot.
    for (std::uint16_t n : std::initializer_list<std::uint16_t>{40, 2, 17, 65535, 0})
        table[n];
    EXPECT_EQ(numbers_of(table), (std::vector<std::uint16_t>{40, 2, 17, 65535, 0}));
    table.erase(2);
    table.erase(0);
    EXPECT_EQ(numbers_of(table), (std::vector<std::uint16_t>{40, 17, 65535}));
    // Number 2 returns to its old place between 40 and 17 rather than at the end, while 0, which
    // is not asked for again, stays out of the walk.
    table[2];
    EXPECT_EQ(numbers_of(table), (std::vector<std::uint16_t>{40, 2, 17, 65535}));
}

TEST(NetTable, AWalkMayEraseTheNetItStandsOn)
{
    NetTable table;
    for (std::uint16_t n = 1; n <= 10; ++n)
        table[n];
    // The increment runs after the erase on the same iterator, so erasing must leave that iterator
    // able to step on to the next live entry.
    for (auto entry = table.begin(); entry != table.end(); ++entry)
        if (entry->first % 2 == 0)
            table.erase(entry);
    EXPECT_EQ(numbers_of(table), (std::vector<std::uint16_t>{1, 3, 5, 7, 9}));
    EXPECT_EQ(table.size(), 5u);
}

// Every 16-bit number, in an order that is neither ascending nor in runs, through every growth
// of the index.
TEST(NetTable, HoldsEveryNetNumber)
{
    constexpr std::size_t ALL = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;
    NetTable table;
    for (std::size_t k = 0; k < ALL; ++k) {
        // The factor is odd, so multiplying modulo 65536 maps each k to a different number: 0,
        // 40503, 15470 and so on. That is why each emplace must report a new entry.
        auto const n = static_cast<std::uint16_t>(k * 40503u);
        ASSERT_TRUE(table.emplace(n, Net::driven_by({k, 0})).second) << n;
    }
    EXPECT_EQ(table.size(), ALL);
    for (std::size_t k = 0; k < ALL; ++k) {
        auto const n = static_cast<std::uint16_t>(k * 40503u);
        auto const found = table.find(n);
        ASSERT_TRUE(found != table.end()) << n;
        EXPECT_EQ(found->second.src, (PinBinding{k, 0})) << n;
    }
    // Erasing the odd numbers leaves the 32768 even ones, of which 65534 is the largest.
    for (std::size_t n = 1; n < ALL; n += 2)
        table.erase(static_cast<std::uint16_t>(n));
    EXPECT_EQ(table.size(), ALL / 2);
    EXPECT_EQ(table.count(65534), 1u);
    EXPECT_EQ(table.count(65535), 0u);
}

TEST(NetTable, CopiesAreIndependent)
{
    NetTable original;
    original[1].dst = pins({{0, 0}});
    original[2].addr = 5;
    NetTable copy;
    // The target is not empty before the assignment. Net 9 must be gone afterwards, which the walk
    // over the copy confirms.
    copy[9];
    copy = original;
    copy[1].dst.push_back({3, 1});
    copy.erase(2);
    EXPECT_EQ(numbers_of(copy), (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(original.at(1).dst, pins({{0, 0}}));
    EXPECT_EQ(original.at(2).addr, 5u);
    EXPECT_EQ(original.size(), 2u);
    NetTable const constructed(original);
    EXPECT_EQ(numbers_of(constructed), (std::vector<std::uint16_t>{1, 2}));
}

} // namespace
