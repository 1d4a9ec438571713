/*
 * Checks that a block number is a distinct 16-bit type which mixes with plain integers only when
 * asked, and that it sorts as an unsigned number. The conversion rules are checked at compile
 * time, so breaking one stops the build. The comparisons run over pairs at the signed and unsigned
 * limits, and a map then shows the same order in use.
 */
#include "CaseName.h"

#include "items/BlockIdNumber.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <functional>
#include <map>
#include <ostream>
#include <type_traits>
#include <vector>

namespace {

// Made from and turned into the 16-bit number only on purpose, never by an implicit conversion.
static_assert(sizeof(BlockIdNumber) == 2);
static_assert(std::is_trivially_copyable_v<BlockIdNumber>);
static_assert(std::is_constructible_v<BlockIdNumber, quint16>);
// is_constructible also holds for an explicit constructor; only is_convertible shows that the
// constructor cannot be used implicitly.
static_assert(!std::is_convertible_v<quint16, BlockIdNumber>);
static_assert(!std::is_convertible_v<int, BlockIdNumber>);
static_assert(!std::is_convertible_v<BlockIdNumber, quint16>);
static_assert(!std::is_convertible_v<BlockIdNumber, int>);
static_assert(!std::is_convertible_v<BlockIdNumber, bool>);

TEST(BlockIdNumber, NewNumberIsZero)
{
    EXPECT_EQ(BlockIdNumber().value(), 0);
    EXPECT_EQ(BlockIdNumber(), BlockIdNumber(0));
}

// Two numbers, compared as unsigned 16-bit numbers are: a signed comparison would take 0x8000
// and above for less than 0x7FFF.
struct OrderCase {
    char const* name;
    quint16 left;
    quint16 right;
};

void PrintTo(OrderCase const& c, std::ostream* os)
{
    *os << c.name;
}

class BlockIdNumberOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BlockIdNumberOrder, ComparesAsTheUnsignedNumber)
{
    OrderCase const c = GetParam();
    BlockIdNumber const l(c.left);
    BlockIdNumber const r(c.right);
    EXPECT_EQ(l.value(), c.left);
    EXPECT_EQ(r.value(), c.right);
    // The expected results come from the plain quint16 values, which widen to int without loss:
    // 0x8000 is 32768 and stays above 32767.
    EXPECT_EQ(l == r, c.left == c.right);
    EXPECT_EQ(l != r, c.left != c.right);
    EXPECT_EQ(l < r, c.left < c.right);
    EXPECT_EQ(l > r, c.left > c.right);
    EXPECT_EQ(l <= r, c.left <= c.right);
    EXPECT_EQ(l >= r, c.left >= c.right);
    // The comparison that std::map uses by default, checked apart from the operators.
    EXPECT_EQ(std::less<BlockIdNumber>()(l, r), c.left < c.right);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, BlockIdNumberOrder,
                         ::testing::Values(OrderCase{"ZeroAndOne", 0, 1}, OrderCase{"OneAndZero", 1, 0},
                                           OrderCase{"ZeroAndZero", 0, 0},
                                           OrderCase{"LargestSignedAndNext", 0x7FFF, 0x8000},
                                           OrderCase{"NextAndLargestSigned", 0x8000, 0x7FFF},
                                           OrderCase{"OneAndLargest", 1, 0xFFFF},
                                           OrderCase{"LargestAndOneBelow", 0xFFFF, 0xFFFE},
                                           OrderCase{"LargestAndLargest", 0xFFFF, 0xFFFF}),
                         ByCaseName());

TEST(BlockIdNumber, MapKeyedByItGoesInNumericOrder)
{
    std::map<BlockIdNumber, int> byNumber;
    // The numbers go in unsorted. A signed order would put 0x8000 and 0xFFFF first, and comparing
    // the low byte first would put 0x0100 before 0x00FF.
    for (int n : {0xFFFF, 0x8000, 1, 0x7FFF, 0, 0x0100, 0x00FF})
        byNumber[BlockIdNumber(static_cast<quint16>(n))] = n;
    std::vector<int> order;
    for (auto const& entry : byNumber) {
        // Each entry holds its own key as an int, so the collected values show the order of the
        // keys.
        EXPECT_EQ(entry.first.value(), entry.second);
        order.push_back(entry.second);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFF}));
}

} // namespace
