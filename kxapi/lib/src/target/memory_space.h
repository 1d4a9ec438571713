#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace kxapi::target {

// The controller's cell addresses, bit or word, that the machine can name: 0 to 4095.
constexpr std::size_t CELL_COUNT = 4096;

// A range of cell addresses, both ends included. Cells of a segment that is not allocatable belong to
// the controller itself; they are never handed out, but they still tell which addresses hold bits.
struct Segment {
    std::uint16_t from;
    std::uint16_t to;
    bool allocatable;

    friend bool operator==(Segment const& a, Segment const& b)
    {
        return a.from == b.from && a.to == b.to && a.allocatable == b.allocatable;
    }
};

enum class CellState : std::uint8_t { Reserved = 0, Free = 1, Used = 2 };

// The map of one kind of cell (bits or words) of a controller: which cells exist, which are still
// free, and where the next allocation looks first.
class MemorySpace {
public:
    explicit MemorySpace(std::vector<Segment> segments);

    // Hands out the lowest free cell at or above the cursor. Every call made when no cell is left
    // still counts down `free`, so that size - free tells how many cells the program would need.
    std::optional<std::uint16_t> alloc();

    // Takes the listed cells away from allocation. Returns true on a conflict: an address that was
    // already handed out, or one outside the cell map; the cells handled before it stay taken.
    bool reserve(std::vector<std::uint16_t> addresses);

    std::optional<bool> is_reserved(std::uint16_t address) const;
    // Whether some segment covers the address: the bit-cell test, made for every value the machine
    // writes, hence a table lookup.
    bool contains(std::uint16_t address) const { return address < CELL_COUNT && covered_[address]; }

    std::vector<Segment> const& segments() const { return segments_; }
    std::uint32_t size() const { return size_; }
    std::int32_t free() const { return free_; }
    std::uint32_t cell_idx() const { return cell_idx_; }
    CellState cell(std::uint16_t address) const { return cells_.at(address); }

    friend bool operator==(MemorySpace const& a, MemorySpace const& b);

private:
    std::vector<Segment> segments_;
    std::uint32_t size_ = 0;
    std::int32_t free_ = 0;
    std::uint32_t cell_idx_ = 0;
    // No cell from cell_idx up to here is free: allocations never free a cell, so the search for
    // the next one need not pass over the cells taken since cell_idx fell behind.
    std::uint32_t search_from_ = 0;
    std::array<CellState, CELL_COUNT> cells_{};
    // The addresses inside some segment, allocatable or not; a byte each, so that a test is one load.
    std::array<bool, CELL_COUNT> covered_{};
};

std::ostream& operator<<(std::ostream& out, Segment const& segment);
std::ostream& operator<<(std::ostream& out, CellState state);
std::ostream& operator<<(std::ostream& out, MemorySpace const& space);

} // namespace kxapi::target
