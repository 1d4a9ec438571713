// Cell maps: allocation order, exhaustion, reserve.

#include "kxapi/lib/src/target/target.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kxapi::machine_tests {
namespace {

using target::MemorySpace;
using target::Target;

Target make(std::uint32_t type)
{
    return Target::create(type).value();
}

// Stops at the first refusal, so a result shorter than `count` means the space ran out. Callers
// ask for exactly the number of cells they expect, because a refused alloc() still lowers free().
std::vector<std::uint16_t> drain(MemorySpace& space, unsigned count)
{
    std::vector<std::uint16_t> got;
    for (unsigned i = 0; i < count; ++i) {
        auto a = space.alloc();
        if (!a)
            break;
        got.push_back(*a);
    }
    return got;
}

TEST(MemorySpace, SimulationTargetHandsOutEveryAddressButZero)
{
    Target t = make(17);
    // 4095 is one less than the 4096 addresses of the cell map: address 0 is not handed out, so
    // got[i] is i + 1.
    std::vector<std::uint16_t> got = drain(t.int_space, 4095);
    ASSERT_EQ(got.size(), 4095u);
    for (unsigned i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], i + 1);
    EXPECT_EQ(t.int_space.free(), 0);
    EXPECT_FALSE(t.int_space.alloc().has_value());
    // The refused request is counted as well, which takes free() from 0 to -1.
    EXPECT_EQ(t.int_space.free(), -1);
    EXPECT_EQ(t.bit_space.size(), 0u);
    EXPECT_FALSE(t.bit_space.contains(0x200));
}

TEST(MemorySpace, ControllerWithoutDiagramHasNoCells)
{
    Target t = make(13);
    // With no cells at all, the first request is already refused, and the count goes on falling
    // with each one: -1, then -2.
    for (MemorySpace* space : {&t.bit_space, &t.int_space}) {
        EXPECT_EQ(space->size(), 0u);
        EXPECT_EQ(space->cell_idx(), 0u);
        EXPECT_FALSE(space->alloc().has_value());
        EXPECT_EQ(space->free(), -1);
        EXPECT_FALSE(space->alloc().has_value());
        EXPECT_EQ(space->free(), -2);
    }
}

// The word cells of type 10 come in two allocatable segments, the second listed after others.
TEST(MemorySpace, SecondSegmentFollowsTheFirst)
{
    Target t = make(10);
    std::vector<std::uint16_t> got = drain(t.int_space, 1023);
    ASSERT_EQ(got.size(), 1023u);
    EXPECT_EQ(got[0], 0x001);
    // The first segment, 0x001 to 0x1FF, has 511 cells, so index 510 is its last. The second,
    // 0x600 to 0x7FF, adds 512 and makes 1023.
    EXPECT_EQ(got[510], 0x1FF);
    EXPECT_EQ(got[511], 0x600);
    EXPECT_EQ(got[1022], 0x7FF);
    EXPECT_EQ(t.int_space.free(), 0);
    EXPECT_FALSE(t.int_space.alloc().has_value());
    EXPECT_EQ(t.int_space.free(), -1);
}

TEST(MemorySpace, BitCellsStartAt0x200)
{
    Target t = make(0);
    std::vector<std::uint16_t> got = drain(t.bit_space, 512);
    ASSERT_EQ(got.size(), 512u);
    EXPECT_FALSE(t.bit_space.alloc().has_value());
    EXPECT_EQ(got.front(), 0x200);
    EXPECT_EQ(got.back(), 0x3FF);
    // contains() also covers the segment 0x480 to 0x4FF, although alloc() gave out none of its
    // cells.
    EXPECT_TRUE(t.bit_space.contains(0x480));
    EXPECT_TRUE(t.bit_space.contains(0x4FF));
    EXPECT_FALSE(t.bit_space.contains(0x47F));
    EXPECT_FALSE(t.bit_space.contains(0x500));
}

TEST(MemorySpace, ReserveSkipsCellsAlreadyReserved)
{
    Target t = make(17);
    // reserve() returns true on a conflict. Naming a cell twice is none, and it is counted once:
    // 4095 - 1 = 4094 stay free.
    EXPECT_FALSE(t.int_space.reserve({0x005, 0x005}));
    EXPECT_EQ(t.int_space.free(), 4094);
    EXPECT_EQ(t.int_space.is_reserved(0x005), std::optional<bool>(true));
    std::vector<std::uint16_t> got = drain(t.int_space, 5);
    EXPECT_EQ(got, (std::vector<std::uint16_t>{1, 2, 3, 4, 6}));
}

TEST(MemorySpace, ReserveOfACellHandedOutIsAConflict)
{
    Target t = make(17);
    t.int_space.alloc();
    t.int_space.alloc();
    // Cells 1 and 2 are handed out by now. The list is worked through in order up to the conflict
    // at 0x002: 0x010 stays reserved and 0x011 is not reached, which leaves 4095 - 2 - 1 = 4092.
    EXPECT_TRUE(t.int_space.reserve({0x010, 0x002, 0x011}));
    EXPECT_EQ(t.int_space.is_reserved(0x010), std::optional<bool>(true));
    EXPECT_EQ(t.int_space.is_reserved(0x011), std::optional<bool>(false));
    EXPECT_EQ(t.int_space.free(), 4092);
}

TEST(MemorySpace, ReserveOutsideTheCellMapIsAConflict)
{
    Target t = make(17);
    // 0x1000 is one past the last address, 0xFFF. The cell named before it keeps its reservation.
    EXPECT_TRUE(t.int_space.reserve({0x007, 0x1000}));
    EXPECT_EQ(t.int_space.is_reserved(0x007), std::optional<bool>(true));
    EXPECT_EQ(t.int_space.free(), 4094);
}

TEST(MemorySpace, IsReservedKnowsTheCellMapOnly)
{
    Target t = make(0);
    EXPECT_EQ(t.int_space.is_reserved(0), std::optional<bool>(true));
    EXPECT_EQ(t.int_space.is_reserved(1), std::optional<bool>(false));
    // An address inside the map but in no allocatable segment reads as reserved; only one beyond
    // the map gives no answer.
    EXPECT_EQ(t.int_space.is_reserved(0x400), std::optional<bool>(true));
    EXPECT_EQ(t.int_space.is_reserved(4095), std::optional<bool>(true));
    EXPECT_EQ(t.int_space.is_reserved(4096), std::nullopt);
}

TEST(MemorySpace, TextForm)
{
    // Size counts allocatable cells only: 2, without the 128 of the second segment. One alloc()
    // uses 0x200, leaving 1 free and the index at 513.
    MemorySpace space({{0x200, 0x201, true}, {0x480, 0x4FF, false}});
    space.alloc();
    std::ostringstream out;
    out << space << " " << space.cell(0x200) << " " << space.cell(0x201) << " " << space.cell(0x480);
    EXPECT_EQ(out.str(), "{ Segments: [{ From: 512, To: 513, Allocatable: true }, { From: 1152, To: 1279, "
                         "Allocatable: false }],"
                         " Size: 2, Free: 1, CellIdx: 513 } Used Free Reserved");
}

} // namespace
} // namespace kxapi::machine_tests
