/*
 * Tracks which cell addresses of a controller can be allocated, and hands them out. Construction
 * turns the segment list into a per-address state map and a coverage table; reserve() then
 * withdraws single cells and alloc() takes the next free one. Both lower the free count while the
 * size stays, so size minus free covers reserved and allocated cells alike and can exceed the
 * size.
 */
#include "kxapi/lib/src/target/memory_space.h"

#include "kxapi/lib/src/stop.h"

#include <algorithm>

namespace kxapi::target {

MemorySpace::MemorySpace(std::vector<Segment> segments)
    : segments_(std::move(segments))
{
    cells_.fill(CellState::Reserved);
    // The 32-bit counter lets a segment ending at 0xFFFF stop at the map's edge instead of
    // wrapping round.
    for (Segment const& s : segments_)
        for (std::uint32_t a = s.from; a <= s.to && a < CELL_COUNT; ++a)
            covered_[a] = true;
    std::uint32_t count = 0;
    for (Segment const& s : segments_) {
        if (!s.allocatable)
            continue;
        std::uint32_t end = std::uint32_t(s.to) + 1;
        if (end < s.from || end > CELL_COUNT)
            stop_library("assertion failed: segment inside the cell map");
        for (std::uint32_t a = s.from; a < end; ++a)
            cells_[a] = CellState::Free;
        // Allocatable segments must not overlap, or shared cells would count twice. 0x200 to 0x3FF
        // adds 0x400 - 0x200 = 512.
        count += end - s.from;
    }
    size_ = count;
    free_ = std::int32_t(count);
    cell_idx_ = segments_.empty() ? 0 : segments_.front().from;
}

std::optional<std::uint16_t> MemorySpace::alloc()
{
    if (free_ <= 0) {
        --free_;
        return std::nullopt;
    }
    for (std::uint32_t a = std::max(cell_idx_, search_from_); a < CELL_COUNT; ++a) {
        if (cells_[a] == CellState::Free) {
            cells_[a] = CellState::Used;
            --free_;
            // The cursor moves by one per allocation, whatever cell was found. If it stands at 1
            // while 1 and 2 are reserved, the call returns 3, leaves the cursor at 2 and resumes
            // the next search at 4.
            ++cell_idx_;
            search_from_ = a + 1;
            return std::uint16_t(a);
        }
    }
    search_from_ = CELL_COUNT;
    return std::nullopt;
}

bool MemorySpace::reserve(std::vector<std::uint16_t> addresses)
{
    for (std::uint16_t a : addresses) {
        if (a >= CELL_COUNT)
            return true;
        switch (cells_[a]) {
        // An address listed twice lowers the free count once, since the second pass finds it
        // Reserved.
        case CellState::Reserved:
            break;
        case CellState::Free:
            cells_[a] = CellState::Reserved;
            --free_;
            break;
        case CellState::Used:
            return true;
        }
    }
    return false;
}

std::optional<bool> MemorySpace::is_reserved(std::uint16_t address) const
{
    if (address >= CELL_COUNT)
        return std::nullopt;
    return cells_[address] == CellState::Reserved;
}

bool operator==(MemorySpace const& a, MemorySpace const& b)
{
    return a.segments_ == b.segments_ && a.size_ == b.size_ && a.free_ == b.free_ &&
           a.cell_idx_ == b.cell_idx_ && a.cells_ == b.cells_;
}

std::ostream& operator<<(std::ostream& out, Segment const& segment)
{
    return out << "{ From: " << segment.from << ", To: " << segment.to
               << ", Allocatable: " << (segment.allocatable ? "true" : "false") << " }";
}

std::ostream& operator<<(std::ostream& out, CellState state)
{
    switch (state) {
    case CellState::Reserved:
        return out << "Reserved";
    case CellState::Free:
        return out << "Free";
    case CellState::Used:
        return out << "Used";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, MemorySpace const& space)
{
    out << "{ Segments: [";
    for (std::size_t i = 0; i < space.segments().size(); ++i)
        out << (i ? ", " : "") << space.segments()[i];
    return out << "], Size: " << space.size() << ", Free: " << space.free()
               << ", CellIdx: " << space.cell_idx() << " }";
}

} // namespace kxapi::target
